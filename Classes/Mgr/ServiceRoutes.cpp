/*
 * Maps a request code to a constant row that tells the service's kind, its finish handler and the
 * keep it carries. Find hands out pointers into that table, and ServerKeeps a view of the list
 * that a write of all keeps walks. Both tables hold getter functions instead of keeps, so a keep
 * is fetched only when a caller invokes its getter.
 */
#include "Mgr/ServiceRoutes.h"

#include <algorithm>
#include <iterator>

#include "Base/MySingleton.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyMissionKeep.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPresentKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/MySkillKeep.h"
#include "Keep/MyTalentKeep.h"
#include "Keep/MyTaskKeep.h"
#include "Mgr/MyServiceMgr.h"
#include "Base/ServiceType.h"

namespace {
using Kind = ServiceRoute::Kind;

// Gives the differently typed singletons one signature, so their getters fit in a single table;
// the return converts each keep to its KeepBase.
template <class Keep>
KeepBase* keepOf() {
  return MySingleton<Keep>::GetInstance();
}

// ForEachWrittenKeep visits this list from first to last for SERVICE_WRITE_ALL, so its order is
// the order of the bundle. A keep that has only its own rows in kRoutes is left out of that write.
KeepBase* (*const kServerKeeps[])() = {
    &keepOf<MyPlayerKeep>,  &keepOf<MyPetKeep>,     &keepOf<MySkillKeep>,   &keepOf<MyTalentKeep>,
    &keepOf<MyPropKeep>,    &keepOf<MyBuffKeep>,    &keepOf<MyMissionKeep>, &keepOf<MyPresentKeep>,
    &keepOf<MyAchieveKeep>, &keepOf<MyTaskKeep>,
};

// A WriteKeep row must name its keep, since ForEachWrittenKeep calls the getter without a null
// test. Members left out of a row fall back to null, as the finish and keep of SERVICE_PARAM_TEST
// do.
const ServiceRoute kRoutes[] = {
    {SERVICE_PARAM_TEST, Kind::ParamTest},
    {SERVICE_READ_ALL, Kind::ReadAll, &MyServiceMgr::ReadAllFinish},
    {SERVICE_WRITE_ALL, Kind::WriteAll},
    {SERVICE_READ_PLAYER, Kind::ReadKeep, &MyServiceMgr::ReadPlayerFinish, &keepOf<MyPlayerKeep>},
    {SERVICE_WRITE_PLAYER, Kind::WriteKeep, nullptr, &keepOf<MyPlayerKeep>},
    {SERVICE_READ_SKILL, Kind::ReadKeep, &MyServiceMgr::ReadSkillFinish, &keepOf<MySkillKeep>},
    {SERVICE_WRITE_SKILL, Kind::WriteKeep, nullptr, &keepOf<MySkillKeep>},
    {SERVICE_READ_PET, Kind::ReadKeep, &MyServiceMgr::ReadPetFinish, &keepOf<MyPetKeep>},
    {SERVICE_WRITE_PET, Kind::WriteKeep, nullptr, &keepOf<MyPetKeep>},
    {SERVICE_READ_TALENT, Kind::ReadKeep, &MyServiceMgr::ReadTalentFinish, &keepOf<MyTalentKeep>},
    {SERVICE_WRITE_TALENT, Kind::WriteKeep, nullptr, &keepOf<MyTalentKeep>},
    {SERVICE_READ_PROP, Kind::ReadKeep, &MyServiceMgr::ReadPropFinish, &keepOf<MyPropKeep>},
    {SERVICE_WRITE_PROP, Kind::WriteKeep, nullptr, &keepOf<MyPropKeep>},
    {SERVICE_READ_BUFF, Kind::ReadKeep, &MyServiceMgr::ReadBuffFinish, &keepOf<MyBuffKeep>},
    {SERVICE_WRITE_BUFF, Kind::WriteKeep, nullptr, &keepOf<MyBuffKeep>},
    {SERVICE_READ_MISSION, Kind::ReadKeep, &MyServiceMgr::ReadMissionFinish, &keepOf<MyMissionKeep>},
    {SERVICE_WRITE_MISSION, Kind::WriteKeep, nullptr, &keepOf<MyMissionKeep>},
    {SERVICE_READ_PRESENT, Kind::ReadKeep, &MyServiceMgr::ReadPresentFinish, &keepOf<MyPresentKeep>},
    {SERVICE_WRITE_PRESENT, Kind::WriteKeep, nullptr, &keepOf<MyPresentKeep>},
    {SERVICE_READ_ACHIEVE, Kind::ReadKeep, &MyServiceMgr::ReadAchieveFinish, &keepOf<MyAchieveKeep>},
    {SERVICE_WRITE_ACHIEVE, Kind::WriteKeep, nullptr, &keepOf<MyAchieveKeep>},
    {SERVICE_READ_TASK, Kind::ReadKeep, &MyServiceMgr::ReadTaskFinish, &keepOf<MyTaskKeep>},
    {SERVICE_WRITE_TASK, Kind::WriteKeep, nullptr, &keepOf<MyTaskKeep>},
    {SERVICE_CREATE_ACCOUNT, Kind::CreateAccount, &MyServiceMgr::CreateAccountFinish},
    {SERVICE_GET_ID_BY_FBID, Kind::IdByFacebookId, &MyServiceMgr::GetIDByFBIDFinish},
    {SERVICE_GET_PLAYER_BY_FBID, Kind::PlayerByFacebookId, &MyServiceMgr::GetPlayerDataByFBIDFinish},
    {SERVICE_GET_FRIENDS_BY_FBIDS, Kind::FriendBatch, &MyServiceMgr::GetFriendDataByFBIDListFinish},
};
}  // namespace

// Searches from the top, so the first of two rows with one code would win. The pointer refers to
// the static table: callers may hold on to it and must not free it.
const ServiceRoute* ServiceRoutes::Find(int code) {
  auto found = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                            [code](const ServiceRoute& route) { return route.code == code; });
  return found == std::end(kRoutes) ? nullptr : &*found;
}

std::span<KeepBase* (*const)()> ServiceRoutes::ServerKeeps() { return kServerKeeps; }
