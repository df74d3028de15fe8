/*
 * Works as a view over one pet's JSON entry: cached pointers reach into the stored values, so
 * reads and writes go straight to the document. A pet is either wrapped from a stored entry and
 * completed by Bind, or rolled anew and bound at once. Upgrades and talent re-rolls follow the
 * same path: integrity test, price check, payment, write, new check value, save calls, then the
 * team refresh. Attack and HP are not stored but recomputed from base, level and kind, so they
 * must be updated before the team effect or the support text reads them.
 */
#include "Keep/PlayerPet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <list>
#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyPetLvDataMgr.h"
#include "Data/MyTalentDataMgr.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/MyTalentKeep.h"
#include "Keep/Saturate.h"

namespace {
constexpr const char* kBasic = "B";
constexpr const char* kWash = "W";
// Index of the talent array inside "B"; the six scalar values sit before it at 0 to 5.
constexpr unsigned kTalents = 6;

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
MyPetKeep* petKeep() { return MySingleton<MyPetKeep>::GetInstance(); }
MyTalentDataMgr* talentTable() { return MySingleton<MyTalentDataMgr>::GetInstance(); }

using Candidates = std::list<const TalentData*>;

/// The candidate at a drawn index, taken out of the list.
const TalentData* takeDrawn(Candidates& candidates) {
  // The modulo needs a non-empty list, so callers test for that first. Erasing the pick keeps a
  // talent from being drawn twice from the same list.
  auto pick = std::next(candidates.begin(), NextRandom() % static_cast<int32_t>(candidates.size()));
  const TalentData* talent = *pick;
  candidates.erase(pick);
  return talent;
}

/// A new pet's talents, drawn as the kind's fixed, group and random talents in this order.
std::vector<uint16_t> rollTalents(const PetBaseData& kind) {
  const int32_t roll = NextRandom() % 10000;
  uint8_t count = 0;
  // The first threshold above the roll wins, so the pairs work as cumulative limits in ascending
  // order. With thresholds 5000 and 10000, a roll of 4999 takes the first count and 5000 takes the
  // second. If no threshold is above the roll, the count stays 0.
  for (const PetBaseData::TalentCount& pair : kind.talentCounts) {
    if (pair.threshold > static_cast<uint16_t>(roll)) {
      count = pair.count;
      break;
    }
  }
  std::vector<uint16_t> talents;
  std::vector<uint16_t> groups;
  std::vector<uint16_t> ids;
  for (uint8_t i = 0; i < kind.greenTalents.GetSize(); ++i) {
    const uint16_t id = kind.greenTalents[i].Random();
    const TalentData* row = talentTable()->TryGetData(id);
    if (row->TalentID == 0) {
      debug()->Warn(RESULT_NOT_FOUND, "PlayerPet::PlayerPet fixed TalentID %d unexit", id);
      continue;
    }
    talents.push_back(row->TalentID);
    // A grouped talent bars its whole group from the later draws, while a talent without a group
    // bars only its own id.
    if (row->Talent_Group != 0) {
      groups.push_back(row->Talent_Group);
    } else {
      ids.push_back(row->TalentID);
    }
  }
  Candidates candidates;
  // With a count of 0 the candidate list stays empty, so the group step below adds nothing either.
  if (count > 0) talentTable()->GetTalentDataList(candidates, kind.talentMask, groups, ids);
  for (uint8_t i = 0; i < kind.greenGroupTalents.GetSize(); ++i) {
    const uint16_t group = kind.greenGroupTalents[i].Random();
    if (group == 0) {
      debug()->Warn(RESULT_DATA_TABLE, "PlayerPet::PlayerPet talent default group is 0");
      continue;
    }
    Candidates ofGroup;
    for (auto it = candidates.begin(); it != candidates.end();) {
      // The successor is taken before the splice, because afterwards the iterator belongs to the
      // other list and stepping it would walk that one.
      auto next = std::next(it);
      if ((*it)->Talent_Group == group) ofGroup.splice(ofGroup.end(), candidates, it);
      it = next;
    }
    // The splice took the whole group out of the candidates, so the random draws below cannot add
    // a second talent of this group.
    if (!ofGroup.empty()) talents.push_back(takeDrawn(ofGroup)->TalentID);
  }
  for (uint8_t k = 1; k <= count; ++k) {
    if (candidates.empty()) {
      debug()->Warn(RESULT_DATA_TABLE, "PlayerPet::PlayerPet talent random list is 0");
      break;
    }
    const TalentData* talent = takeDrawn(candidates);
    talents.push_back(talent->TalentID);
    // Talents of group 0 do not exclude each other. After the last draw the filter is skipped, as
    // nothing is drawn from the list any more.
    if (talent->Talent_Group != 0 && k < count)
      candidates.remove_if([talent](const TalentData* c) { return c->Talent_Group == talent->Talent_Group; });
  }
  return talents;
}

/// A base drawn from a minimum and a range; no draw for a range of 0.
int32_t rollBase(uint16_t min, uint16_t range) {
  // The range is exclusive at the top: a minimum of 100 and a range of 5 give 100 to 104.
  return range == 0 ? min : min + NextRandom() % range;
}
}  // namespace

// The number is the level's index in "B"; the matching base lies one place before it. Upgrade
// tells the two sides apart by address, so these objects must be passed by reference and never
// copied.
const PlayerPet::Side PlayerPet::kAttackSide = {3, PROP_ATTACK_MATERIAL_S, PROP_ATTACK_MATERIAL_M,
                                                PROP_ATTACK_MATERIAL_L, "UpgradeAttack"};
const PlayerPet::Side PlayerPet::kHpSide = {5, PROP_HP_MATERIAL_S, PROP_HP_MATERIAL_M, PROP_HP_MATERIAL_L,
                                            "UpgradeHp"};

// The kind stays null here, so attack and HP remain 0 and no further level is offered until Bind
// has run.
PlayerPet::PlayerPet(rapidjson::Document& doc, rapidjson::Value& stored) : document(doc), entry(&stored) {
  InitValueCache();
  checkValue = GetCheckValue();
}

PlayerPet::PlayerPet(rapidjson::Document& doc, rapidjson::Value& empty, const PetBaseData* petKind, uint32_t uid)
    : document(doc), entry(&empty), kind(petKind) {
  auto& allocator = document.GetAllocator();
  rapidjson::Value basic(rapidjson::kArrayType);
  basic.PushBack(uid, allocator).PushBack(kind->id, allocator);
  basic.PushBack(rollBase(kind->atkMin, kind->atkRange), allocator).PushBack(1, allocator);
  basic.PushBack(rollBase(kind->hpMin, kind->hpRange), allocator).PushBack(1, allocator);
  rapidjson::Value talents(rapidjson::kArrayType);
  for (uint16_t id : rollTalents(*kind)) talents.PushBack(id, allocator);
  basic.PushBack(talents, allocator);
  entry->AddMember(rapidjson::StringRef(kBasic), basic, allocator);
  // The pointers can be cached only once "B" is in the entry, and the check value reads through
  // them, which fixes the order of these calls.
  InitValueCache();
  UpdateCheckValue(true, true);
  UpdateAttack();
  UpdateHp();
}

void PlayerPet::Bind() {
  kind = MySingleton<MyPetBaseDataMgr>::GetInstance()->GetData(GetTID());
  UpdateAttack();
  UpdateHp();
}

// The entry is held by address, so a move of the keep's array elements leaves the old pointer
// stale until this call replaces it and every pointer derived from it.
void PlayerPet::_SetEntry(rapidjson::Value& moved) {
  entry = &moved;
  InitValueCache();
}

// The wash pointers are both set or both null, so testing the first one is enough to know whether
// "W" exists.
void PlayerPet::InitValueCache() {
  rapidjson::Value& basic = (*entry)[kBasic];
  for (unsigned i = 0; i < std::size(b); ++i) b[i] = &basic[i];
  auto wash = entry->FindMember(kWash);
  const bool washed = wash != entry->MemberEnd();
  w[0] = washed ? &wash->value[0] : nullptr;
  w[1] = washed ? &wash->value[1] : nullptr;
}

// Each step multiplies the running value before adding, so the order of the values counts as well:
// the same talents in other slots give another result. Unsigned arithmetic wraps by definition,
// and signed values are widened with their sign first. The extra step before the wash values makes
// an entry with "W" differ in length of the sequence from one without.
uint64_t PlayerPet::GetCheckValue() const {
  uint64_t value = 0x5A17C3E9B24D6F01ull;
  auto mix = [&value](uint64_t x) { value = value * 1000003u + x; };
  mix(b[0]->GetUint());
  mix(b[1]->GetUint());
  for (unsigned i = 2; i < kTalents; ++i) mix(static_cast<uint64_t>(static_cast<int64_t>(b[i]->GetInt())));
  for (const rapidjson::Value& id : b[kTalents]->GetArray()) mix(id.GetUint());
  if (w[0]) {
    mix(0x77u);
    mix(w[0]->GetUint());
    mix(static_cast<uint64_t>(static_cast<int64_t>(w[1]->GetInt())));
  }
  return value;
}

// Must follow each change to the stored values; otherwise the next Check compares the old value
// with the changed entry and fails.
void PlayerPet::UpdateCheckValue(bool local, bool server) {
  checkValue = GetCheckValue();
  petKeep()->SetDirty(local, server);
}

bool PlayerPet::Check() const {
  if (checkValue == GetCheckValue()) return true;
  debug()->Error(RESULT_SAVE_DATA, "PlayerPet check fail");
  return false;
}

uint8_t PlayerPet::GetRank() const { return kind ? kind->rank : 0; }

uint16_t PlayerPet::GetTalentID(uint8_t i) const {
  return i < b[kTalents]->Size() ? static_cast<uint16_t>((*b[kTalents])[i].GetUint()) : 0;
}

const TalentData* PlayerPet::GetTalent(uint8_t i) const {
  return i < b[kTalents]->Size() ? talentTable()->GetData(GetTalentID(i)) : talentTable()->Empty();
}

bool PlayerPet::HaveNextAttackLv() const { return HaveNextLv(kAttackSide); }

bool PlayerPet::HaveNextHpLv() const { return HaveNextLv(kHpSide); }

bool PlayerPet::HaveNextLv(const Side& side) const {
  // With a maximum of 10, level 9 still has a next level and level 10 has none. The 64-bit sum
  // keeps the addition from overflowing at the largest int.
  return kind && static_cast<int64_t>(kind->maxLevel) >= static_cast<int64_t>(b[side.level]->GetInt()) + 1;
}

void PlayerPet::SetRoleType(PetRoleType value) {
  role = value;
  // An unbound pet only stores the role, since its attack and HP are not computed yet. Bind does
  // not publish the text afterwards.
  if (kind && role == PET_ROLE_LEADER) SetAsSupport();
}

void PlayerPet::_SubUsing() {
  // The counter is unsigned, so taking one from 0 would wrap to 255 and the pet would count as in
  // use.
  if (useCount == 0) {
    debug()->Error(RESULT_SAVE_DATA, "PlayerPet::_SubUsing error");
    return;
  }
  --useCount;
}

void PlayerPet::_Work() const {
  if (!IsInTeam()) {
    debug()->Error(RESULT_SAVE_DATA, "PlayerPet::_Work is not in team");
    return;
  }
  MyPetKeep* pets = petKeep();
  // Uses the cached HP and attack, so UpdateAttack and UpdateHp must have run since the last level
  // change.
  pets->_AddBlood(hp);
  pets->_AddAttack(attack);
  MyTalentKeep* talents = MySingleton<MyTalentKeep>::GetInstance();
  for (const rapidjson::Value& id : b[kTalents]->GetArray()) talents->BindTalent(static_cast<uint16_t>(id.GetUint()));
}

std::string PlayerPet::GetSupportText() const {
  // Kind 12 with attack 340, HP 900 and talents 5 and 8 gives "[12,340,900,[5,8]]"; without
  // talents the inner list is "[]".
  std::string text = "[" + std::to_string(GetTID()) + "," + std::to_string(attack) + "," + std::to_string(hp) + ",[";
  for (uint8_t i = 0; i < GetTalentNumber(); ++i) text += (i > 0 ? "," : "") + std::to_string(GetTalentID(i));
  return text + "]]";
}

void PlayerPet::SetAsSupport() const {
  MySingleton<MyPlayerKeep>::GetInstance()->_SetSupportPet(GetSupportText().c_str());
}

bool PlayerPet::IsUpgradeAttackable() const { return IsUpgradeable(kAttackSide); }

bool PlayerPet::IsUpgradeHpable() const { return IsUpgradeable(kHpSide); }

bool PlayerPet::IsUpgradeable(const Side& side) const {
  if (!HaveNextLv(side)) return false;
  // The price row is that of the current level, so going from level 3 to 4 costs row 3. Amounts
  // are negated because the checks take a change, not a price.
  const PetLvData* price =
      MySingleton<MyPetLvDataMgr>::GetInstance()->GetData(static_cast<uint8_t>(b[side.level]->GetInt()));
  const MyPropKeep* bag = MySingleton<MyPropKeep>::GetInstance();
  return bag->AddNumberCheck(side.small, -price->smallCount) && bag->AddNumberCheck(side.medium, -price->mediumCount) &&
         bag->AddNumberCheck(side.large, -price->largeCount) &&
         MySingleton<MyPlayerKeep>::GetInstance()->AddMoneyCheck(SaturateToInt32(-static_cast<int64_t>(price->money)));
}

bool PlayerPet::UpgradeAttack() { return Upgrade(kAttackSide); }

bool PlayerPet::UpgradeHp() { return Upgrade(kHpSide); }

bool PlayerPet::Upgrade(const Side& side) {
  if (!petKeep()->CheckWithWarn()) return false;
  if (!IsUpgradeable(side)) {
    debug()->Warn(RESULT_NOT_ENOUGH, "PlayerPet::%s is no enough money", side.operation);
    return false;
  }
  const PetLvData* price =
      MySingleton<MyPetLvDataMgr>::GetInstance()->GetData(static_cast<uint8_t>(b[side.level]->GetInt()));
  // Materials and money go into one list so that a single call takes the price, rather than
  // leaving it half paid when one part is refused.
  const std::vector<PropNumberData> taken = {{side.small, -price->smallCount},
                                             {side.medium, -price->mediumCount},
                                             {side.large, -price->largeCount},
                                             {PROP_MONEY, SaturateToInt32(-static_cast<int64_t>(price->money))}};
  if (!MySingleton<MyPropKeep>::GetInstance()->AddNumber(taken)) {
    debug()->Error(RESULT_NOT_ENOUGH, "PlayerPet::%s %u consume fail", side.operation, GetUID());
    return false;
  }
  // The level rises only after the payment succeeded, and the check value is renewed before the
  // save calls.
  b[side.level]->SetInt(b[side.level]->GetInt() + 1);
  UpdateCheckValue(true, true);
  // The price came from two keeps, materials from the bag and money from the player keep, so both
  // get the call.
  MySingleton<MyPropKeep>::GetInstance()->SaveAfter(*petKeep());
  MySingleton<MyPlayerKeep>::GetInstance()->SaveAfter(*petKeep());
  if (&side == &kAttackSide) {
    UpdateAttack();
  } else {
    UpdateHp();
  }
  // Comes after the recomputation, because the support text and the team effect use the new attack
  // or HP.
  RefreshTeam();
  return true;
}

bool PlayerPet::IsWashable(PropType pay, int& cost) const {
  const MySetUp* setUp = MySingleton<MySetUp>::GetInstance();
  // Ranks beyond the price table use its last entry: with 5 entries, rank 7 reads index 4.
  const size_t rank = std::min<size_t>(GetRank(), setUp->washDiamond.size() - 1);
  const MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  switch (pay) {
    case PROP_MONEY: {
      // The price grows with each re-roll paid in money: a base of 1000 and a growth of 2 cost
      // 8000 after three of them. The cap at INT_MAX is needed because converting a larger double
      // to int is undefined; its negation still fits an int.
      const double price = setUp->washMoneyBase[rank] *
                           std::pow(static_cast<double>(setUp->washMoneyGrowth), static_cast<double>(GetWashNumber()));
      cost = price >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(price);
      return player->AddMoneyCheck(-cost);
    }
    case PROP_DIAMOND:
      cost = setUp->washDiamond[rank];
      return player->AddDiamondCheck(-cost);
    case PROP_WASH_TALENT:
      cost = 1;
      return MySingleton<MyPropKeep>::GetInstance()->GetNumber(PROP_WASH_TALENT) >= 1;
    default:
      return false;
  }
}

bool PlayerPet::WashTalent(unsigned short& talentId, PropType pay) {
  if (!petKeep()->CheckWithWarn()) return false;
  // Once a re-roll has happened, the caller's choice is replaced by the last washed talent, even
  // if a later step fails.
  if (w[0]) talentId = GetWashID();
  int cost = 0;
  if (!IsWashable(pay, cost)) {
    debug()->Warn(RESULT_NOT_ENOUGH, "PlayerPet::WashTalent is not enough %d", static_cast<int>(pay));
    return false;
  }
  auto talents = b[kTalents]->GetArray();
  auto slot = std::find_if(talents.begin(), talents.end(),
                           [talentId](const rapidjson::Value& id) { return id.GetUint() == talentId; });
  if (slot == talents.end()) {
    debug()->Warn(RESULT_NOT_FOUND, "PlayerPet::WashTalent delete TalentID_ %d unexit in json list", talentId);
    return false;
  }
  std::vector<uint16_t> groups;
  std::vector<uint16_t> ids;
  // The talent being replaced is barred by id only, so others of its group stay possible.
  // Replacing 5 (group 2) in a pet with 5, 8 (group 3) and 9 (no group) bars ids 5 and 9 and group
  // 3.
  for (const rapidjson::Value& value : talents) {
    const auto id = static_cast<uint16_t>(value.GetUint());
    const TalentData* row = talentTable()->TryGetData(id);
    if (row->TalentID == 0) {
      debug()->Warn(RESULT_NOT_FOUND, "PlayerPet::WashTalent list TalentID %d unexit in json list", id);
    } else if (id == talentId || row->Talent_Group == 0) {
      ids.push_back(id);
    } else {
      groups.push_back(row->Talent_Group);
    }
  }
  Candidates candidates;
  talentTable()->GetTalentDataList(candidates, kind ? kind->talentMask : 0, groups, ids);
  if (candidates.empty()) {
    debug()->Warn(RESULT_DATA_TABLE, "PlayerPet::WashTalent talent random list is 0");
    return false;
  }
  // The draw comes before the payment, so an empty candidate list costs nothing, and a refused
  // payment leaves the slot as it was.
  const uint16_t washed = takeDrawn(candidates)->TalentID;
  if (!Pay(pay, cost)) return false;
  talentId = washed;
  slot->SetUint(washed);
  // The first wash value must follow the slot, as the next re-roll uses it to find the talent to
  // replace. The second counts money re-rolls only, because it drives the money price; a first
  // re-roll paid otherwise stores 0.
  if (w[0]) {
    w[0]->SetUint(washed);
    if (pay == PROP_MONEY) w[1]->SetInt(SaturateToInt32(static_cast<int64_t>(w[1]->GetInt()) + 1));
  } else {
    auto& allocator = document.GetAllocator();
    rapidjson::Value wash(rapidjson::kArrayType);
    wash.PushBack(washed, allocator).PushBack(pay == PROP_MONEY ? 1 : 0, allocator);
    entry->AddMember(rapidjson::StringRef(kWash), wash, allocator);
    // The wash pointers were null until now; without this call the new check value would leave "W"
    // out.
    InitValueCache();
  }
  UpdateCheckValue(true, true);
  PaidFrom(pay)->SaveAfter(*petKeep());
  // Talents do not enter attack or HP, so neither is recomputed; only the text and the team effect
  // change.
  RefreshTeam();
  return true;
}

KeepBase* PlayerPet::PaidFrom(PropType pay) {
  if (pay == PROP_MONEY || pay == PROP_DIAMOND) return MySingleton<MyPlayerKeep>::GetInstance();
  return MySingleton<MyPropKeep>::GetInstance();
}

bool PlayerPet::Pay(PropType pay, int cost) {
  switch (pay) {
    case PROP_MONEY: return MySingleton<MyPlayerKeep>::GetInstance()->AddMoney(-cost);
    case PROP_DIAMOND: return MySingleton<MyPlayerKeep>::GetInstance()->AddDiamond(-cost);
    // Other pay types do not get this far, since IsWashable refuses everything but money, diamonds
    // and the re-roll item.
    default: return MySingleton<MyPropKeep>::GetInstance()->AddNumber(PROP_WASH_TALENT, -cost);
  }
}

void PlayerPet::RefreshTeam() const {
  if (!IsInTeam()) return;
  if (role == PET_ROLE_LEADER) SetAsSupport();
  petKeep()->UpdateTeamEffect();
}

void PlayerPet::UpdateAttack() {
  if (kind) attack = ComputeValue(b[2]->GetInt(), b[3]->GetInt(), kind->atkGrowth, kind->maxLevel);
}

void PlayerPet::UpdateHp() {
  if (kind) hp = ComputeValue(b[4]->GetInt(), b[5]->GetInt(), kind->hpGrowth, kind->maxLevel);
}

uint16_t PlayerPet::HighestValue(uint16_t min, uint16_t range, float growth, uint8_t maxLevel) {
  // The highest base a draw can give, matching rollBase: a minimum of 100 and a range of 5 give
  // 104.
  const int32_t base = range == 0 ? min : min + range - 1;
  uint16_t most = 0;
  // Each level is tried because the result keeps only 16 bits: a higher level can pass 65535 and
  // come out smaller than the one before. A maximum level of 0 still tries level 1.
  for (int32_t level = 1; level <= std::max<int32_t>(maxLevel, 1); ++level)
    most = std::max(most, ComputeValue(base, level, growth, maxLevel));
  return most;
}

uint16_t PlayerPet::ComputeValue(int32_t base, int32_t level, float growth, uint8_t maxLevel) {
  const float most = static_cast<float>(maxLevel);
  const float lv = static_cast<float>(level);
  // For a base of 100, a growth of 2 and a maximum level of 50, t is 200 - 100 = 100. Level 25
  // gives 100^0.5 + 50 + 100 = 160, and level 50 gives 100 + 100 + 100 = 300.
  const float t = static_cast<float>(base) * growth - 2.0f * most;
  const float power = maxLevel > 0 && t > 0.0f ? std::pow(t, lv / most) : 0.0f;
  const float s = (power + 2.0f * lv) + static_cast<float>(base);
  // Written as a negated test so that a NaN also ends here as 0.
  if (!(s > 0.0f)) return 0;
  // A float of 2^32 or more cannot be converted to 32 bits with a defined result, so it is
  // answered before the cast. Below that limit the low 16 bits remain: 65537 becomes 1.
  if (s >= 4294967296.0f) return 0xFFFF;
  return static_cast<uint16_t>(static_cast<uint32_t>(s));
}
