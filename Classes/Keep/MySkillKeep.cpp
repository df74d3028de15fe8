/*
 * Turns requests to learn or upgrade a skill into checked changes of one level string, and works
 * out the level a skill plays at. LearnSkill and UpgradeSkill share one order: refuse bad
 * requests, test integrity, pay if there is a price, raise the level, renew the check value, then
 * send the event. The event comes last because the talent keep answers it by asking GetSkillWorkID
 * for the skills of the table. GetSkillWorkLv in turn reads that keep's enhancements, so the two
 * keeps need each other at run time.
 */
#include "Keep/MySkillKeep.h"

#include <algorithm>

#include "Base/CoreConstants.h"
#include "Base/KindLvID.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/SkillData.h"
#include "Data/SkillLevelData.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyTalentKeep.h"
#include "Mgr/MyNoticeMgr.h"
#include "engine/core/Director.h"

namespace {
constexpr const char* kData = "Data";
constexpr NotifyType kNotifySkillLearned = 19;

constexpr KeepBase::Member kMembers[] = {{kData, KeepBase::Kind::String}};

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

/// A price below 0 in the table is no payment: an upgrade never gives money or diamonds.
int32_t priceOf(int32_t tablePrice) { return std::max(tablePrice, 0); }
}  // namespace

MySkillKeep::MySkillKeep() : KeepBase(kName, kSaveSkill, SERVICE_READ_SKILL, SERVICE_WRITE_SKILL, "Skill") {}

void MySkillKeep::Create() {
  TraceStep(kName, "Create");
  data = nullptr;
  levels.Free();
  Read(false);
}

void MySkillKeep::Load() { TraceStep(kName, "Load"); }

void MySkillKeep::Bind() { TraceStep(kName, "Bind"); }

void MySkillKeep::Start() { TraceStep(kName, "Start"); }

void MySkillKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
  levels.Free();
}

bool MySkillKeep::LearnSkill(uint16_t kind) {
  if (kind == 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MySkillKeep::LearnSkill usKind_ = 0");
    return false;
  }
  if ((*this)[kind] != 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MySkillKeep::LearnSkill %d LV %d is not allow learn", kind, (*this)[kind]);
    return false;
  }
  if (!levels.IsStorable(kind)) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MySkillKeep::LearnSkill %d is over the highest kind %d", kind, kMaxKind);
    return false;
  }
  if (!CheckWithWarn()) return false;
  levels.Raise(kind);
  // GetCheckValue is computed from levels, so this has to follow Raise; before it, the value would
  // describe the old level.
  UpdateCheckValue(true, true);

  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kNotifySkillLearned);
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = SafeFormat::Format(row->title, {MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind)->Skill_Title});
  notice.text = row->description;
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);

  SendSkillUp(kind);
  return true;
}

bool MySkillKeep::UpgradeSkill(uint16_t kind) {
  const SkillLevelData* price = nullptr;
  switch (CheckUpgrade(kind, &price)) {
    case Upgrade::Allowed: break;
    case Upgrade::NoKind: debug()->Warn(RESULT_NOT_ENOUGH, "MySkillKeep::UpgradeSkill usKind_ = 0"); return false;
    case Upgrade::NotAllowed:
      debug()->Warn(RESULT_NOT_ENOUGH, "MySkillKeep::UpgradeSkill %d LV %d is not allow upgrade", kind, (*this)[kind]);
      return false;
    case Upgrade::NoPrice:
      debug()->Warn(RESULT_NOT_ENOUGH, "MySkillKeep::UpgradeSkill %d LV %d can't find", kind, (*this)[kind]);
      return false;
    case Upgrade::NoMoney: debug()->Warn(RESULT_NOT_ENOUGH, "MySkillKeep::UpgradeSkill %d no enough money", kind); return false;
  }
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  // Both keeps are tested before the first payment, so a failed test leaves money, diamonds and
  // level as they were.
  if (!CheckWithWarn() || !player->CheckWithWarn()) return false;
  // Prices are paid as negative amounts: a table price of 120 adds -120, while one of -5 is first
  // made 0 and adds nothing.
  if (!player->AddMoney(-priceOf(price->Skill_GCoin)) || !player->AddDiamond(-priceOf(price->Skill_MCoin)))
    return false;
  levels.Raise(kind);
  UpdateCheckValue(true, true);
  player->SaveAfter(*this);
  SendSkillUp(kind);
  return true;
}

bool MySkillKeep::IsSkillUpgradable(uint16_t kind) const {
  const SkillLevelData* price = nullptr;
  return CheckUpgrade(kind, &price) == Upgrade::Allowed;
}

// Sets *price only once the level is between 1 and 29, so for NoKind and NotAllowed the caller's
// pointer stays null. The row is that of the present level: going from 5 to 6 costs what row 5
// says.
MySkillKeep::Upgrade MySkillKeep::CheckUpgrade(uint16_t kind, const SkillLevelData** price) const {
  if (kind == 0) return Upgrade::NoKind;
  const uint8_t level = (*this)[kind];
  if (level == 0 || level >= kMaxLevel) return Upgrade::NotAllowed;
  *price = MySingleton<MySkillLevelDataMgr>::GetInstance()->GetData(kind, level);
  if ((*price)->key == 0) return Upgrade::NoPrice;
  const MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  if (player->GetMoney() < priceOf((*price)->Skill_GCoin) || player->GetDiamond() < priceOf((*price)->Skill_MCoin))
    return Upgrade::NoMoney;
  return Upgrade::Allowed;
}

// Learned 29 plus an enhancement of 3 gives 32; if the kind's rows end at 30, the result is 30. A
// kind above 4 can work unlearned: 0 plus 2 gives 2.
uint8_t MySkillKeep::GetSkillWorkLv(uint16_t kind) const {
  const uint8_t learned = (*this)[kind];
  if (kind <= 4 && learned == 0) return 0;
  if (kind > kMaxKind) return 0;
  const auto working =
      static_cast<uint8_t>(learned + MySingleton<MyTalentKeep>::GetInstance()->GetSkillEnhance(kind));
  if (working == 0) return 0;
  const uint8_t highest = GetHighestTableLevel(kind);
  return std::min(working, highest == 0 ? kMaxKeyLevel : highest);
}

uint16_t MySkillKeep::GetSkillWorkID(uint16_t kind) const { return MakeKindLvID(kind, GetSkillWorkLv(kind)); }

// Searches downward from 99, so gaps among the lower levels don't matter and the first row found
// is the answer. A row whose key is 0 counts as missing.
uint8_t MySkillKeep::GetHighestTableLevel(uint16_t kind) {
  MySkillLevelDataMgr* table = MySingleton<MySkillLevelDataMgr>::GetInstance();
  for (uint8_t level = kMaxKeyLevel; level > 0; --level)
    if (table->TryGetData(kind, level)->key != 0) return level;
  return 0;
}

// The payload is the address of this call's parameter, so a listener has to copy the kind and not
// keep the pointer.
void MySkillKeep::SendSkillUp(uint16_t kind) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventSkillUp, &kind);
}

int64_t MySkillKeep::GetCheckValue() { return levels.GetCheckValue(); }

std::span<const KeepBase::Member> MySkillKeep::GetMembers() const { return kMembers; }

const char* MySkillKeep::GetDefaultText() const { return R"({"Data":"}}"})"; }

// The check value is renewed after Take, so that it describes the levels as they stand after a
// repair.
void MySkillKeep::TakeDocument(const TakeInfo& info) {
  data = GetMember(kData);
  if (!levels.Take(*data))
    debug()->Warn(RESULT_SAVE_DATA, "MySkillKeep::ReadFinish repaired the skill levels \"%s\"", levels.GetText().c_str());
  UpdateCheckValue(info.fromServer, false);
}
