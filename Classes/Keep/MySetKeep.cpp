/*
 * Holds the volumes, the hot skill slots and the achievement reminder directly in the document,
 * reached through cached pointers. The setters write through a pointer and end in Changed, which
 * marks both writers and then sends the change event. TakeDocument fills in a missing reminder
 * before it caches the pointers, so the getters can rely on all four.
 */
#include "Keep/MySetKeep.h"

#include <cmath>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/core/Director.h"

namespace {
constexpr const char* kMusic = "MV";
constexpr const char* kEffect = "EV";
constexpr const char* kHot = "Hot";
constexpr const char* kAchRemind = "AchRemind";

// The reminder alone carries the extra true: CheckMembers accepts a document without it and
// TakeDocument adds it.
constexpr KeepBase::Member kMembers[] = {
    {kMusic, KeepBase::Kind::Number},
    {kEffect, KeepBase::Kind::Number},
    {kHot, KeepBase::Kind::Array},
    {kAchRemind, KeepBase::Kind::Int, true},
};

// The upper limit keeps the cast to unsigned short in GetHotSkill from cutting off part of the
// value.
bool isSkillKind(const rapidjson::Value& v) { return v.IsUint() && v.GetUint() <= 0xFFFF; }
}  // namespace

MySetKeep::MySetKeep() : KeepBase(kName, kSaveSet) {}

void MySetKeep::Create() {
  TraceStep(kName, "Create");
  musicVolume = effectVolume = hot = achRemind = nullptr;
  Read(false);
}

void MySetKeep::Load() { TraceStep(kName, "Load"); }

void MySetKeep::Bind() { TraceStep(kName, "Bind"); }

void MySetKeep::Start() { TraceStep(kName, "Start"); }

void MySetKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
}

bool MySetKeep::SetMusicVolume(double v) { return SetVolume(musicVolume, v, "SetMusicVolume"); }

bool MySetKeep::SetEffectVolume(double v) { return SetVolume(effectVolume, v, "SetEffectVolume"); }

bool MySetKeep::SetVolume(rapidjson::Value* volume, double v, const char* operation) {
  // RapidJSON's writer by default refuses NaN and infinity, so such a value could not be saved.
  // NaN also differs from itself, so the comparison below would never see it as unchanged.
  if (!std::isfinite(v)) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "MySetKeep::%s refused a volume that is not a number",
                                              operation);
    return false;
  }
  // False here means no change, not an error: nothing is marked and no event is sent. A caller
  // cannot tell it from a refusal by the result alone.
  if (v == volume->GetDouble()) return false;
  volume->SetDouble(v);
  Changed();
  return true;
}

unsigned short MySetKeep::GetHotSkill(unsigned char slot) const {
  // The slot count must be tested first, because RapidJSON checks an array index only by
  // assertion. 0 is returned for a slot out of range.
  if (slot >= kHotSlots) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "MySetKeep::GetHotSkill over %d/%d", slot, kHotSlots);
    return 0;
  }
  return static_cast<unsigned short>((*hot)[slot].GetUint());
}

bool MySetKeep::SetHotSkill(unsigned char slot, unsigned short kind) {
  if (slot >= kHotSlots) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "MySetKeep::SetHotSkill over %d/%d", slot, kHotSlots);
    return false;
  }
  (*hot)[slot].SetUint(kind);
  Changed();
  return true;
}

bool MySetKeep::SetAchievementRemind(unsigned char v) {
  if (v == GetAchievementRemind()) return false;
  achRemind->SetInt(v);
  Changed();
  return true;
}

void MySetKeep::SetFinish() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventSetChange, nullptr);
}

void MySetKeep::Changed() {
  // The writers are marked before the event goes out, so listeners run when the change is
  // complete.
  UpdateCheckValue(true, true);
  SetFinish();
}

std::span<const KeepBase::Member> MySetKeep::GetMembers() const { return kMembers; }

const char* MySetKeep::GetDefaultText() const { return R"({"MV":1.0,"EV":1.0,"Hot":[1,2,3,4],"AchRemind":0})"; }

bool MySetKeep::CheckMembers(const rapidjson::Value& data) const {
  // Size() here and GetInt() below need the kinds declared in kMembers to hold already.
  const rapidjson::Value& slots = data[kHot];
  if (slots.Size() != kHotSlots) return false;
  for (const auto& slot : slots.GetArray())
    if (!isSkillKind(slot)) return false;
  auto remind = data.FindMember(kAchRemind);
  // The range is that of the setter's unsigned char, 0 to 255.
  return remind == data.MemberEnd() || (remind->value.GetInt() >= 0 && remind->value.GetInt() <= 0xFF);
}

void MySetKeep::TakeDocument(const TakeInfo& info) {
  // Must precede InitValueCache: adding a member can reallocate the object's members and leave
  // pointers taken earlier dangling.
  if (!document.HasMember(kAchRemind)) document.AddMember(rapidjson::StringRef(kAchRemind), 0, document.GetAllocator());
  InitValueCache();
  // Both writers are marked only when the document came from the defaults; one that was read is
  // not marked, even if the reminder was just added.
  UpdateCheckValue(info.defaulted, info.defaulted);
}

void MySetKeep::InitValueCache() {
  musicVolume = GetMember(kMusic);
  effectVolume = GetMember(kEffect);
  hot = GetMember(kHot);
  achRemind = GetMember(kAchRemind);
}
