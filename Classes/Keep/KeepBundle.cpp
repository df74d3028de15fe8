/*
 * Packs the keeps into one JSON message and unpacks such a message again. Link lets each keep add
 * its own part and GetText serialises the result. Apply goes over the same table twice, first only
 * testing and then handing the parts over, so a bad last text cannot leave earlier keeps already
 * replaced.
 */
#include "Keep/KeepBundle.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Base/MyDebug.h"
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

namespace {
template <class T>
KeepBase* keepOf() {
  return MySingleton<T>::GetInstance();
}

/// The keeps carried as texts, in the bundle's order.
using KeepGetter = KeepBase* (*)();
// Functions rather than pointers, so GetInstance runs when a bundle is built or applied and not
// during static initialisation.
constexpr KeepGetter kTextKeeps[] = {
    &keepOf<MyPetKeep>,     &keepOf<MySkillKeep>,   &keepOf<MyTalentKeep>,
    &keepOf<MyPropKeep>,    &keepOf<MyBuffKeep>,    &keepOf<MyMissionKeep>,
    &keepOf<MyPresentKeep>, &keepOf<MyAchieveKeep>, &keepOf<MyTaskKeep>,
};

bool refuse(const char* part) {
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_BAD_RECORD, "KeepBundle::Apply refused a bundle without a whole %s",
                                            part);
  return false;
}
}  // namespace

void KeepBundle::Link(rapidjson::Document& bundle) {
  bundle.SetObject();
  MySingleton<MyPlayerKeep>::GetInstance()->LinkJson(bundle);
  for (KeepGetter get : kTextKeeps) get()->LinkJson(bundle);
}

std::string KeepBundle::GetText() {
  rapidjson::Document bundle;
  Link(bundle);
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  bundle.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool KeepBundle::Apply(rapidjson::Document& bundle) {
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  if (!player->IsWellFormed(bundle)) return refuse("player");
  for (KeepGetter get : kTextKeeps) {
    const KeepBase* keep = get();
    auto text = bundle.FindMember(keep->GetBundleKey());
    // The tests depend on their order: the end iterator must not be dereferenced, nor GetString
    // called on a value that is no string. An empty text passes and resets its keep to the
    // defaults.
    if (text == bundle.MemberEnd() || !text->value.IsString() || !keep->IsTakeable(text->value.GetString()))
      return refuse(keep->GetBundleKey());
  }
  player->ReadFinish(bundle, true);
  for (KeepGetter get : kTextKeeps) {
    KeepBase* keep = get();
    keep->ReadFinish(bundle[keep->GetBundleKey()].GetString(), true);
  }
  return true;
}
