/*
 * Manages the owned pets in three linked forms: JSON entries in the document, PlayerPet objects
 * keyed by uid that point at those entries, and a table of team slots pairing a pet with its
 * stored uid. Taking a document caches the member pointers, then InitMap builds the objects,
 * repairs the teams and assigns roles, and binding and the team effect follow. Later changes edit
 * document and objects together, renew the entry pointers when entries have moved, and finish with
 * UpdateCheckValue. The team sums are rebuilt from zero each time, before the talent keep is
 * refreshed.
 */
#include "Keep/MyPetKeep.h"

#include <algorithm>
#include <iterator>

#include "Base/CoreConstants.h"
#include "Base/GameConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyPetDestroyDataMgr.h"
#include "Data/PetEggData.h"
#include "Keep/MyPropKeep.h"
#include "Keep/MyTalentKeep.h"
#include "Mgr/GameStateType.h"
#include "Mgr/MyUIMgr.h"
#include "engine/core/EventDispatcher.h"

namespace {
constexpr const char* kNUID = "NUID";
constexpr const char* kMax = "Max";
constexpr const char* kNum = "Num";
constexpr const char* kData = "Data";
constexpr const char* kUse = "Use";
constexpr const char* kTeam = "Team";
constexpr const char* kBasic = "B";
constexpr const char* kWash = "W";
constexpr uint16_t kMaxCapacity = 0xFFFF;

constexpr KeepBase::Member kMembers[] = {
    {kNUID, KeepBase::Kind::Number}, {kMax, KeepBase::Kind::Int}, {kNum, KeepBase::Kind::Int},
    {kData, KeepBase::Kind::Array},  {kUse, KeepBase::Kind::Int}, {kTeam, KeepBase::Kind::Array},
};

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
MyTalentKeep* talentKeep() { return MySingleton<MyTalentKeep>::GetInstance(); }

bool isUint16(const rapidjson::Value& v) { return v.IsUint() && v.GetUint() <= 0xFFFF; }
bool isLevel(const rapidjson::Value& v) { return v.IsInt() && v.GetInt() >= 1 && v.GetInt() <= 0xFFFF; }
bool isBase(const rapidjson::Value& v) { return v.IsInt() && v.GetInt() >= 0; }

/// An entry {"B":[uid, kind, attack base, attack level, HP base, HP level, [talents]], "W":[id, n]}.
bool isPetEntry(const rapidjson::Value& entry) {
  if (!entry.IsObject()) return false;
  auto basic = entry.FindMember(kBasic);
  if (basic == entry.MemberEnd()) return false;
  const rapidjson::Value& b = basic->value;
  // The size is tested before any element is read, since indexing past the end is not allowed. A
  // uid of 0 is refused because 0 marks an empty team slot.
  if (!b.IsArray() || b.Size() != 7 || !b[0].IsUint() || b[0].GetUint() == 0 || !isUint16(b[1]) || !isBase(b[2]) ||
      !isLevel(b[3]) || !isBase(b[4]) || !isLevel(b[5]) || !b[6].IsArray() || b[6].Size() > 255)
    return false;
  for (const rapidjson::Value& id : b[6].GetArray())
    if (!isUint16(id)) return false;
  auto wash = entry.FindMember(kWash);
  // The wash part is optional, but when present it must be complete: an id and a count that is not
  // negative.
  if (wash == entry.MemberEnd()) return true;
  const rapidjson::Value& w = wash->value;
  return w.IsArray() && w.Size() == 2 && isUint16(w[0]) && w[1].IsInt() && w[1].GetInt() >= 0;
}

uint32_t uidOf(const rapidjson::Value& entry) { return entry[kBasic][0].GetUint(); }
}  // namespace

MyPetKeep::MyPetKeep() : KeepBase(kName, kSavePet, SERVICE_READ_PET, SERVICE_WRITE_PET, "Pet") {
  RegistEventGameStateChange();
}

void MyPetKeep::Create() {
  TraceStep(kName, "Create");
  nuidValue = maxValue = numValue = dataValue = useValue = teamValue = nullptr;
  initFlag = false;
  teamBlood = teamAttack = 0;
  CleanMap();
  Read(false);
}

void MyPetKeep::Load() { TraceStep(kName, "Load"); }

void MyPetKeep::Bind() {
  TraceStep(kName, "Bind");
  BindPets();
  UpdateTeamEffect();
}

void MyPetKeep::Start() { TraceStep(kName, "Start"); }

void MyPetKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
  CleanMap();
  supportPet.reset();  // a friend's pet joins one battle of this run, not the next run's
}

void MyPetKeep::OnEventGameStateChange(engine::EventCustom* event) {
  const auto* state = static_cast<const int*>(event->getUserData());
  if (state && *state == GameState_Over) UpdateTeamEffect();
}

bool MyPetKeep::Check() {
  if (!Keepable::Check()) return false;
  return std::all_of(pets.begin(), pets.end(), [](const auto& entry) { return entry.second->Check(); });
}

bool MyPetKeep::CheckWithWarn() {
  if (Check()) return true;
  debug()->Error(RESULT_SAVE_DATA, "MyPetKeep check fail");
  return false;
}

int64_t MyPetKeep::GetCheckValue() {
  uint64_t value = 0x3C6EF372FE94F82Bull;
  // Multiplying before adding makes the order count: uids 1 and 2 swapped between two team slots
  // give a different value. The pets' own data is not mixed in here, as Check asks each pet
  // separately.
  auto mix = [&value](uint64_t x) { value = value * 1000033u + x; };
  mix(nuidValue->GetUint());
  mix(static_cast<uint64_t>(static_cast<int64_t>(maxValue->GetInt())));
  mix(static_cast<uint64_t>(static_cast<int64_t>(numValue->GetInt())));
  for (const rapidjson::Value& uid : teamValue->GetArray()) mix(uid.GetUint());
  return static_cast<int64_t>(value);
}

bool MyPetKeep::Add(const PetBaseData* kind, PlayerPet*& pet) {
  if (!kind || kind->id == 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::Add BaseData_ is NULL");
    return false;
  }
  const uint32_t uid = nuidValue->GetUint();
  // The highest uid is never given out, because raising the counter past it would wrap to 0, the
  // mark of an empty slot.
  if (IsFull() || uid == UINT32_MAX) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::Add fail because full");
    return false;
  }
  if (!CheckWithWarn()) return false;
  // The counter stays above every uid in use, which CheckMembers demands when the document is
  // taken: with a counter of 8 the new pet gets uid 8 and 9 is stored.
  nuidValue->SetUint(uid + 1);
  dataValue->PushBack(rapidjson::Value(rapidjson::kObjectType), document.GetAllocator());
  // Appending can move the existing entries, so the older pets are pointed at them again. The new
  // entry is still an empty object without a basic part and is skipped, as no pet exists for it
  // yet.
  RepointPets();
  auto* created = new PlayerPet(document, (*dataValue)[dataValue->Size() - 1], kind, uid);
  pets[uid] = created;
  newPets.insert(uid);
  numValue->SetInt(static_cast<int>(pets.size()));
  UpdateCheckValue(true, true);
  pet = created;
  return true;
}

bool MyPetKeep::Add(const PetEggData* egg, PlayerPet*& pet) {
  if (!egg) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::Add EggData_ is NULL");
    return false;
  }
  // Element 0 holds the total, and the elements after it are running upper bounds for ranks 1, 2
  // and so on.
  const uint16_t total = egg->rankWeights[0];
  if (total == 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::Add EggData_ %d is prob 0", egg->id);
    return false;
  }
  const auto draw = static_cast<uint16_t>(NextRandom() % total);
  // With weights {100, 60, 90, 100} a draw of 59 stays at rank 1, a draw of 60 moves on to rank 2,
  // and a draw of 95 reaches rank 3.
  uint8_t rank = 1;
  while (rank < egg->rankWeights.size() && egg->rankWeights[rank] <= draw) ++rank;
  // This is reached when the last bound lies below the total, for example a total of 100 with a
  // last bound of 90 and a draw of 95.
  if (rank == egg->rankWeights.size()) {
    debug()->Warn(RESULT_PLAIN, "MyPetKeep::Add EggData_ %d is something wrong by rand vlaue %d", egg->id, draw);
    return false;
  }
  return Add(MySingleton<MyPetBaseDataMgr>::GetInstance()->GetRandomData(rank, egg->eggMask), pet);
}

bool MyPetKeep::Delete(const std::map<uint16_t, uint32_t>& selection) {
  if (selection.empty()) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::Delete nothing selected");
    return false;
  }
  // A uid selected at two positions is kept once. Release looks each uid up in the pet map and
  // removes it, so a repeated uid would no longer be found there.
  std::vector<uint32_t> uids;
  for (const auto& [position, uid] : selection)
    if (std::find(uids.begin(), uids.end(), uid) == uids.end()) uids.push_back(uid);
  MyPropKeep* bag = MySingleton<MyPropKeep>::GetInstance();
  // Every test runs before Release, which deletes pets and cannot be undone.
  if (!IsReleasable(uids) || !CheckWithWarn() || !bag->CheckWithWarn()) return false;
  std::map<uint16_t, int> totals;
  for (const PropNumberData& part : Release(uids)) totals[static_cast<uint16_t>(part.item)] += part.number;
  if (!bag->AddNumber(totals)) debug()->Warn(RESULT_PLAIN, "MyPetKeep::Delete pets destory item fail");
  MySingleton<MyUIMgr>::GetInstance()->RunUI(kTeamScreen, UIRun_ShowDeleteInfo, &totals, nullptr);
  return true;
}

bool MyPetKeep::Delete(uint32_t uid) {
  MyPropKeep* bag = MySingleton<MyPropKeep>::GetInstance();
  if (!IsReleasable({uid}) || !CheckWithWarn() || !bag->CheckWithWarn()) return false;
  // The rank is read now because Release deletes the pet object, and the warning below still needs
  // it.
  const uint8_t rank = GetPet(uid)->GetRank();
  if (!bag->AddNumber(Release({uid}))) debug()->Warn(RESULT_PLAIN, "MyPetKeep::Delete add %d destory item fail", rank);
  return true;
}

bool MyPetKeep::IsReleasable(const std::vector<uint32_t>& uids) const {
  for (uint32_t uid : uids) {
    const PlayerPet* pet = GetPet(uid);
    if (!pet) {
      debug()->Warn(RESULT_NOT_FOUND, "MyPetKeep::Delete UID %u unexit", uid);
      return false;
    }
    // The use count covers all teams and not just the active one, so a pet in an idle team is
    // refused too. This keeps Release from leaving a slot that points at a deleted pet.
    if (pet->IsUsing()) {
      debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::Delete UID %u is using", uid);
      return false;
    }
  }
  return true;
}

// Expects distinct uids that IsReleasable has accepted, since neither the map lookup nor the entry
// search is tested for a miss.
std::vector<PropNumberData> MyPetKeep::Release(const std::vector<uint32_t>& uids) {
  MyPetDestroyDataMgr* rewards = MySingleton<MyPetDestroyDataMgr>::GetInstance();
  std::vector<PropNumberData> parts;
  for (uint32_t uid : uids) {
    auto found = pets.find(uid);
    const PetDestroyData* row = rewards->GetRandomData(found->second->GetRank());
    const struct {
      uint8_t amount;
      PropType attackItem;
      PropType hpItem;
    } splits[] = {{row->smallCount, PROP_ATTACK_MATERIAL_S, PROP_HP_MATERIAL_S},
                  {row->mediumCount, PROP_ATTACK_MATERIAL_M, PROP_HP_MATERIAL_M},
                  {row->largeCount, PROP_ATTACK_MATERIAL_L, PROP_HP_MATERIAL_L}};
    for (const auto& split : splits) {
      // The attack share is drawn from 0 to the amount inclusive and HP gets the rest: of 5
      // pieces, a draw of 2 gives 2 and 3. An amount of 0 takes the remainder by 1 and yields two
      // parts of zero.
      const int toAttack = NextRandom() % (split.amount + 1);
      parts.push_back({split.attackItem, toAttack});
      parts.push_back({split.hpItem, split.amount - toAttack});
    }
    auto entries = dataValue->GetArray();
    dataValue->Erase(std::find_if(entries.begin(), entries.end(),
                                  [uid](const rapidjson::Value& entry) { return uidOf(entry) == uid; }));
    delete found->second;
    pets.erase(found);
    newPets.erase(uid);
  }
  // Erasing shifts the entries behind the removed one, so the remaining pets are pointed at their
  // entries again. Map and array must already agree, because RepointPets looks up a pet for each
  // entry.
  RepointPets();
  numValue->SetInt(static_cast<int>(pets.size()));
  UpdateCheckValue(true, true);
  return parts;
}

PlayerPet* MyPetKeep::GetPet(uint32_t uid) const {
  auto found = pets.find(uid);
  return found == pets.end() ? nullptr : found->second;
}

PlayerPet* MyPetKeep::operator[](uint16_t i) const {
  return i < pets.size() ? std::next(pets.begin(), i)->second : nullptr;
}

bool MyPetKeep::AddMax(uint16_t n) {
  if (n == 0) return true;
  if (!CheckWithWarn()) return false;
  // The sum is formed as int, so it cannot wrap at 16 bits before the limit applies: 65530 plus 10
  // gives 65540 and is stored as 65535.
  maxValue->SetInt(std::min<int>(maxValue->GetInt() + n, kMaxCapacity));
  UpdateCheckValue(true, true);
  return true;
}

PlayerPet* MyPetKeep::GetTeamMember(uint8_t team, uint8_t pos) const {
  if (team >= kTeams || pos >= kTeamSize) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::GetTeamMember param error ucTeam_ %d ucPos_ %d", team, pos);
    return nullptr;
  }
  // Teams lie one after another in the table, so team 2, slot 3 is element 2 * 4 + 3 = 11.
  return slots[team * kTeamSize + pos].pet;
}

bool MyPetKeep::SetTeamMember(uint8_t team, uint8_t pos, uint32_t uid) {
  if (team >= kTeams || pos >= kTeamSize) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::SetTeamMember param error ucTeam_ %d ucPos_ %d", team, pos);
    return false;
  }
  PlayerPet* pet = GetPet(uid);
  if (!pet) {
    debug()->Warn(RESULT_NOT_FOUND, "MyPetKeep::SetTeamMember can't find pet %u", uid);
    return false;
  }
  // A pet may stand in several teams but only once in each. Putting it into the slot it already
  // holds is refused as well.
  if (IsInTeam(team, uid)) {
    debug()->Warn(RESULT_ALREADY, "MyPetKeep::SetTeamMember already in team %u", uid);
    return false;
  }
  if (!CheckWithWarn()) return false;
  Slot& slot = slots[team * kTeamSize + pos];
  // Only pets of the active team carry a role, so a change to an idle team adjusts the use counts
  // and leaves the roles alone.
  const bool active = team == GetNowTeam();
  if (slot.pet) {
    slot.pet->_SubUsing();
    if (active) slot.pet->SetRoleType(PET_ROLE_NONE);
  }
  pet->_AddUsing();
  if (active) pet->SetRoleType(pos == 0 ? PET_ROLE_LEADER : PET_ROLE_MEMBER);
  // Pointer and stored uid change together: the team effect follows the pointer, while the
  // membership tests and the saved document use the uid.
  slot.pet = pet;
  slot.uid->SetUint(uid);
  UpdateCheckValue(true, true);
  return true;
}

bool MyPetKeep::UseTeam(uint8_t team) {
  if (team >= kTeams) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::UseTeam param error ucTeam_ %d", team);
    return false;
  }
  if (!CheckWithWarn()) return false;
  // Tested before FillTeam, so a refused team is left unchanged.
  if (HasPetTwice(team)) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::UseTeam team %d holds one pet twice", team);
    return false;
  }
  bool changed = FillTeam(team);
  if (team != GetNowTeam()) {
    // The old roles are cleared before the active team changes, because GetNowTeam reads the
    // stored number. Clearing also has to precede the new roles, or a pet standing in both teams
    // would end up without one.
    SetTeamRoles(GetNowTeam(), false);
    useValue->SetInt(team);
    changed = true;
  }
  if (changed) {
    // Also on the active team, whose slots may just have been filled.
    SetTeamRoles(team, true);
    UpdateCheckValue(true, true);
  }
  UpdateTeamEffect();
  return true;
}

void MyPetKeep::UpdateTeamEffect() {
  // The stored support pet is kept, but SumTeam does not play it, so its share vanishes from the
  // sums.
  SumTeam();
  // Raised once the sums are complete and before the refresh, because the talent keep plays its
  // gifts only when the flag is set.
  initFlag = true;
  talentKeep()->RefreshWorkTalent();
}

bool MyPetKeep::AddSupportPet(const SupportPet* pet) {
  if (!pet || !pet->IsValid()) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPetKeep::AddSupportPet refused a pet without a text");
    return false;
  }
  supportPet = *pet;
  // The sums restart from zero here, so the support pet has to be added afterwards. A second call
  // therefore replaces the earlier friend's share and does not stack on it.
  SumTeam();
  supportPet->_Work();
  initFlag = true;
  talentKeep()->RefreshWorkTalent();
  return true;
}

void MyPetKeep::SumTeam() {
  teamBlood = teamAttack = 0;
  // Talents bound by an earlier run are dropped along with the sums; otherwise each recomputation
  // would add the same team again.
  talentKeep()->CleanBindWorkTalent();
  for (uint8_t pos = 0; pos < kTeamSize; ++pos)
    if (const PlayerPet* pet = slots[GetNowTeam() * kTeamSize + pos].pet) pet->_Work();
}

std::span<const KeepBase::Member> MyPetKeep::GetMembers() const { return kMembers; }

const char* MyPetKeep::GetDefaultText() const { return kDefaultPetKeep; }

bool MyPetKeep::CheckMembers(const rapidjson::Value& doc) const {
  const rapidjson::Value& nuid = doc[kNUID];
  if (!nuid.IsUint() || doc[kMax].GetInt() < 0 || doc[kMax].GetInt() > kMaxCapacity || doc[kNum].GetInt() < 0 ||
      doc[kTeam].Size() != kTeams * kTeamSize)
    return false;
  std::set<uint32_t> uids;
  for (const rapidjson::Value& entry : doc[kData].GetArray()) {
    // The form is tested first because uidOf indexes without checks. Duplicate uids are refused
    // since InitMap stores one object per uid, and a second would overwrite the only pointer to
    // the first.
    if (!isPetEntry(entry) || uidOf(entry) >= nuid.GetUint() || !uids.insert(uidOf(entry)).second) return false;
  }
  // Only the type matters at this point. A uid without a pet passes, and InitMap turns it into an
  // empty slot.
  return std::all_of(doc[kTeam].Begin(), doc[kTeam].End(), [](const rapidjson::Value& uid) { return uid.IsUint(); });
}

void MyPetKeep::TakeDocument(const TakeInfo& info) {
  initFlag = false;
  // The member pointers come first, as the following steps read the document through them.
  InitValueCache();
  // This can precede InitMap because the check value needs only the cached members and no pet
  // objects. If InitMap then repairs something, it updates the value again.
  UpdateCheckValue(info.fromServer, false);
  InitMap();
  // For an incomplete take, binding the pets and computing the team effect are left to Bind.
  if (!info.complete) return;
  BindPets();
  UpdateTeamEffect();
}

void MyPetKeep::InitValueCache() {
  nuidValue = GetMember(kNUID);
  maxValue = GetMember(kMax);
  numValue = GetMember(kNum);
  dataValue = GetMember(kData);
  useValue = GetMember(kUse);
  teamValue = GetMember(kTeam);
}

void MyPetKeep::InitMap() {
  CleanMap();
  bool repaired = false;
  if (static_cast<rapidjson::SizeType>(numValue->GetInt()) != dataValue->Size()) {
    debug()->Warn(RESULT_SAVE_DATA, "MyPetKeep::InitData pet number unmatch %d/%u", numValue->GetInt(),
                  dataValue->Size());
    numValue->SetInt(static_cast<int>(dataValue->Size()));
    repaired = true;
  }
  // The pets are built before the team loop, which looks them up by uid.
  for (rapidjson::Value& entry : dataValue->GetArray()) pets[uidOf(entry)] = new PlayerPet(document, entry);
  for (rapidjson::SizeType j = 0; j < teamValue->Size(); ++j) {
    Slot& slot = slots[j];
    slot.uid = &(*teamValue)[j];
    const uint32_t uid = slot.uid->GetUint();
    if (uid == 0) continue;
    // This is the first slot of the same team: for j = 6 it is 6 - 2 = 4, so slots 4 and 5 are
    // compared with slot 6. Their uid pointers were set in earlier rounds of this loop.
    const rapidjson::SizeType first = j - j % kTeamSize;
    if (std::any_of(&slots[first], &slots[j], [uid](const Slot& earlier) { return earlier.uid->GetUint() == uid; })) {
      debug()->Warn(RESULT_SAVE_DATA, "MyPetKeep::InitData pet UID %u stands twice in team %u", uid, j / kTeamSize);
      slot.uid->SetUint(0);
      repaired = true;
      continue;
    }
    slot.pet = GetPet(uid);
    if (slot.pet) {
      slot.pet->_AddUsing();
    } else {
      debug()->Warn(RESULT_SAVE_DATA, "MyPetKeep::InitData can't find pet UID %u", uid);
      slot.uid->SetUint(0);
      repaired = true;
    }
  }
  // The full integer is tested because GetNowTeam narrows it to eight bits, where 258 would pass
  // as team 2.
  if (useValue->GetInt() < 0 || useValue->GetInt() >= kTeams) {
    debug()->Warn(RESULT_SAVE_DATA, "MyPetKeep::InitData active team %d out of range", useValue->GetInt());
    useValue->SetInt(0);
    repaired = true;
  }
  // FillTeam stands on the left so that it runs even when an earlier repair has already set the
  // flag. Roles are given afterwards to include the pets it places.
  repaired = FillTeam(GetNowTeam()) || repaired;
  SetTeamRoles(GetNowTeam(), true);
  if (repaired) UpdateCheckValue(true, true);
}

// The map owns the pets and the slots only borrow them. The slots lose their uid pointers too, so
// the team methods that read stored uids need InitMap to run first.
void MyPetKeep::CleanMap() {
  for (auto& [uid, pet] : pets) delete pet;
  pets.clear();
  for (Slot& slot : slots) slot = {};
}

void MyPetKeep::RepointPets() {
  for (rapidjson::Value& entry : dataValue->GetArray())
    if (entry.HasMember(kBasic)) pets.at(uidOf(entry))->_SetEntry(entry);
}

void MyPetKeep::BindPets() {
  for (auto& [uid, pet] : pets) pet->Bind();
}

bool MyPetKeep::FillTeam(uint8_t team) {
  bool filled = false;
  for (uint8_t pos = 0; pos < kTeamSize; ++pos) {
    Slot& slot = slots[team * kTeamSize + pos];
    if (slot.pet) continue;
    // Each search starts again at the lowest uid. With pets 3, 5 and 8 and only 5 in slot 0, slot
    // 1 takes 3, slot 2 takes 8 and slot 3 stays empty. Pets used by other teams qualify as well.
    auto spare = std::find_if(pets.begin(), pets.end(), [&](const auto& entry) { return !IsInTeam(team, entry.first); });
    if (spare == pets.end()) return filled;
    debug()->Warn(RESULT_SAVE_DATA, "MyPetKeep::FillTeam team %d slot %d takes pet UID %u", team, pos, spare->first);
    slot.pet = spare->second;
    // The uid is written before the next round because IsInTeam compares stored uids; without it
    // the same pet would be chosen again. Roles and the check value are left to the caller.
    slot.uid->SetUint(spare->first);
    slot.pet->_AddUsing();
    filled = true;
  }
  return filled;
}

bool MyPetKeep::IsInTeam(uint8_t team, uint32_t uid) const {
  for (uint8_t pos = 0; pos < kTeamSize; ++pos)
    if (slots[team * kTeamSize + pos].uid->GetUint() == uid) return true;
  return false;
}

bool MyPetKeep::HasPetTwice(uint8_t team) const {
  std::set<uint32_t> seen;
  for (uint8_t pos = 0; pos < kTeamSize; ++pos) {
    const uint32_t uid = slots[team * kTeamSize + pos].uid->GetUint();
    // Zeros are passed over, since several empty slots in one team are no repetition.
    if (uid != 0 && !seen.insert(uid).second) return true;
  }
  return false;
}

void MyPetKeep::SetTeamRoles(uint8_t team, bool on) {
  for (uint8_t pos = 0; pos < kTeamSize; ++pos) {
    PlayerPet* pet = slots[team * kTeamSize + pos].pet;
    if (!pet) continue;
    pet->SetRoleType(!on ? PET_ROLE_NONE : pos == 0 ? PET_ROLE_LEADER : PET_ROLE_MEMBER);
  }
}
