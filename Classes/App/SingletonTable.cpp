/*
 * Holds one row per singleton and turns the rows into ordered call lists. RunGroup asks GroupOrder
 * for the rows of a group that take part in a step, then runStep makes the matching call on each
 * member. A row's position decides when it is created, its laterOrder when the other steps reach
 * it, so a new singleton needs both chosen with care.
 */
#include "App/SingletonTable.h"

#include <algorithm>
#include <array>

#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Battle/MyBossBlood.h"
#include "Battle/MyPlayerBlood.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAdDataMgr.h"
#include "Data/MyAnimDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/MyGiftDataMgr.h"
#include "Data/MyIntensifyDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyPetDestroyDataMgr.h"
#include "Data/MyPetEggDataMgr.h"
#include "Data/MyPetLvDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MyTalentDataMgr.h"
#include "Data/MyTaskDataMgr.h"
#include "Data/MyTreasureDataMgr.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyMissionKeep.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPresentKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/MySetKeep.h"
#include "Keep/MySkillKeep.h"
#include "Keep/MyTalentKeep.h"
#include "Keep/MyTaskKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyConsoleMgr.h"
#include "Mgr/MyContactMgr.h"
#include "Mgr/MyControlMgr.h"
#include "Mgr/MyFBMgr.h"
#include "Mgr/MyFriendMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyPaymentMgr.h"
#include "Mgr/MyPlatformMgr.h"
#include "Mgr/MyResourceMgr.h"
#include "Mgr/MySceneMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "Mgr/MyUIMgr.h"

namespace {
// The enum value is the bit's position: Create is 0 and gives 1, Start is 3 and gives 8, Destroy
// is 4 and gives 16.
constexpr uint8_t bit(LifecycleStep step) { return static_cast<uint8_t>(1u << static_cast<unsigned>(step)); }

// The five low bits, one per step. A sixth step would need this mask widened, or rows with the
// default steps would miss it.
constexpr uint8_t kAllSteps = 0x1f;
// 0x1f without 0x08 leaves 0x17.
constexpr uint8_t kAllButStart = kAllSteps & ~bit(LifecycleStep::Start);
// 0x1f without 0x02 leaves 0x1d. Rows with this mask are loaded by another table's Load, so a Load
// bit here would load them a second time.
constexpr uint8_t kAllButLoad = kAllSteps & ~bit(LifecycleStep::Load);
constexpr uint8_t kCreateAndLoad = bit(LifecycleStep::Create) | bit(LifecycleStep::Load);

// Gives every singleton's getter the same signature. The GetInstance functions can't be stored
// directly in one pointer type, as the table needs the base class pointer as their return type.
// Storing a function instead of an object also lets the table be a compile-time constant.
template <class T>
Singletonable* instance() {
  return MySingleton<T>::GetInstance();
}

// The parameters put laterOrder before steps so that steps can have a default, while the struct
// holds them the other way round. Both are uint8_t, so swapping them here would compile without an
// error.
template <class T>
constexpr SingletonEntry entry(SingletonGroup group, uint8_t laterOrder, uint8_t steps = kAllSteps) {
  return {group, &instance<T>, steps, laterOrder};
}

using G = SingletonGroup;

// MyResourceMgr is started by the loading scene, not by the managers' start runner. MyUIMgr comes
// before MyContactMgr in every manager runner but the create runner. The talent, skill and creation
// tables are loaded by the gift and effect tables; the effect table is only created and loaded (the
// load runner destroys it last, once the skills and creations have cloned their chains).
constexpr std::array kTable = {
    entry<MyDebug>(G::Base, 0),
    entry<MySetUp>(G::Base, 1),
    entry<MyGlobal>(G::Base, 2),

    entry<MyBossBlood>(G::Blood, 0),
    entry<MyPlayerBlood>(G::Blood, 1),

    entry<MySceneMgr>(G::Mgr, 0),
    entry<MyScreenMgr>(G::Mgr, 1),
    entry<MyGameStateMgr>(G::Mgr, 2),
    entry<MyConsoleMgr>(G::Mgr, 3),
    entry<MyNoticeMgr>(G::Mgr, 4),
    entry<MyTimeMgr>(G::Mgr, 5),
    entry<MyControlMgr>(G::Mgr, 6),
    entry<MyContactMgr>(G::Mgr, 8),
    entry<MyUIMgr>(G::Mgr, 7),
    entry<MyAudioMgr>(G::Mgr, 9),
    entry<MyResourceMgr>(G::Mgr, 10, kAllButStart),
    entry<MyItemMgr>(G::Mgr, 11),
    entry<MyServiceMgr>(G::Mgr, 12),
    entry<MyFriendMgr>(G::Mgr, 13),
    entry<MyFBMgr>(G::Mgr, 14),
    entry<MyPaymentMgr>(G::Mgr, 15),
    entry<MyBattleMgr>(G::Mgr, 16),
    entry<MyPlatformMgr>(G::Mgr, 17),

    entry<MySetKeep>(G::Keep, 0),
    entry<MyPlayerKeep>(G::Keep, 1),
    entry<MySkillKeep>(G::Keep, 2),
    entry<MyTalentKeep>(G::Keep, 3),
    entry<MyPetKeep>(G::Keep, 4),
    entry<MyPropKeep>(G::Keep, 5),
    entry<MyBuffKeep>(G::Keep, 6),
    entry<MyMissionKeep>(G::Keep, 7),
    entry<MyPresentKeep>(G::Keep, 8),
    entry<MyAchieveKeep>(G::Keep, 9),
    entry<MyTaskKeep>(G::Keep, 10),

    entry<MyMsgDataMgr>(G::DataMgr, 0),
    entry<MyAdDataMgr>(G::DataMgr, 1),
    entry<MyAudioDataMgr>(G::DataMgr, 2),
    entry<MyNotifyDataMgr>(G::DataMgr, 3),
    entry<MyAnimDataMgr>(G::DataMgr, 4),
    entry<MyIntensifyDataMgr>(G::DataMgr, 5),
    entry<MyGiftDataMgr>(G::DataMgr, 6),
    entry<MyTalentDataMgr>(G::DataMgr, 7, kAllButLoad),
    entry<MyEffectDataMgr>(G::DataMgr, 8, kCreateAndLoad),
    entry<MySkillDataMgr>(G::DataMgr, 9, kAllButLoad),
    entry<MySkillLevelDataMgr>(G::DataMgr, 10),
    entry<MyCreationDataMgr>(G::DataMgr, 11, kAllButLoad),
    entry<MyPetBaseDataMgr>(G::DataMgr, 12),
    entry<MyPetLvDataMgr>(G::DataMgr, 13),
    entry<MyPetDestroyDataMgr>(G::DataMgr, 14),
    entry<MyPetEggDataMgr>(G::DataMgr, 15),
    entry<MyPropDataMgr>(G::DataMgr, 16),
    entry<MyMissionDataMgr>(G::DataMgr, 17),
    entry<MyAchieveDataMgr>(G::DataMgr, 18),
    entry<MyTaskDataMgr>(G::DataMgr, 19),
    entry<MyMonsterDataMgr>(G::DataMgr, 20),
    entry<MyStageDataMgr>(G::DataMgr, 21),
    entry<MyTreasureDataMgr>(G::DataMgr, 22),
};
// 3 base, 2 blood, 18 manager, 11 keep and 23 table rows. Adding or removing a singleton means
// changing this number too.
static_assert(kTable.size() == 57);

// The switch has no default, so a compiler that checks enum switches can point out a step added
// without a call here.
void runStep(Singletonable* member, LifecycleStep step) {
  switch (step) {
    case LifecycleStep::Create: member->Create(); break;
    case LifecycleStep::Load: member->Load(); break;
    case LifecycleStep::Bind: member->Bind(); break;
    case LifecycleStep::Start: member->Start(); break;
    case LifecycleStep::Destroy: member->Destroy(); break;
  }
}
}  // namespace

// For Mgr and Create the rows come as written, MyContactMgr before MyUIMgr. For Load the sort puts
// MyUIMgr, with 7, before MyContactMgr, with 8. The pointers lead into the constant table, so they
// stay valid for the whole run.
std::vector<const SingletonEntry*> GroupOrder(SingletonGroup group, LifecycleStep step) {
  std::vector<const SingletonEntry*> members;
  for (const SingletonEntry& e : kTable)
    if (e.group == group && (e.steps & bit(step))) members.push_back(&e);
  // Create skips the sort because the table is already written in that order. The sort is stable,
  // so rows with equal laterOrder would keep their table order.
  if (step != LifecycleStep::Create)
    std::stable_sort(members.begin(), members.end(),
                     [](const SingletonEntry* a, const SingletonEntry* b) { return a->laterOrder < b->laterOrder; });
  // Must follow the sort, which would undo it. Base is then destroyed as MyGlobal, MySetUp,
  // MyDebug; the other groups are destroyed in the same order as they are loaded.
  if (group == SingletonGroup::Base && step == LifecycleStep::Destroy) std::reverse(members.begin(), members.end());
  return members;
}

// The list is built afresh on each call, and each instance is fetched just before its step runs.
void RunGroup(SingletonGroup group, LifecycleStep step) {
  for (const SingletonEntry* member : GroupOrder(group, step)) runStep(member->instance(), step);
}
