/*
 * Derives bonuses from talents in a fixed chain. InitTalent copies the learned ids into
 * workTalents, pets add theirs through BindTalent, UpdateUniqueTalent marks which entries count,
 * and RefreshGift replays those into the intensify table, skill enhancements and tags before
 * UpdateGiftCache passes results on. The derived tables are cleared and rebuilt whole, so a change
 * to workTalents reaches them only at the next refresh. LearnTalent and ForgetTalent refresh by
 * themselves, while BindTalent and UnbindTalent leave that to the caller. Until InitTalent has set
 * initFlag, RefreshWorkTalent and the skill event do nothing.
 */
#include "Keep/MyTalentKeep.h"

#include <algorithm>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Data/IntensifyData.h"
#include "Data/MyIntensifyDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/MyTalentDataMgr.h"
#include "Data/TalentData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MySkillKeep.h"

namespace {
constexpr const char* kData = "Data";
constexpr const char* kDefaultLevels = "}";

constexpr KeepBase::Member kMembers[] = {{kData, KeepBase::Kind::String}};

// Intensify ids this keep reads itself.
constexpr uint16_t kTeamHP = 1;
constexpr uint16_t kLineRegen = 2;
constexpr uint16_t kTeamAttack = 3;
constexpr uint16_t kElementDrop = 9;
constexpr uint16_t kFirstElementDrop = 10;

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
}  // namespace

MyTalentKeep::MyTalentKeep() : KeepBase(kName, kSaveTalent, SERVICE_READ_TALENT, SERVICE_WRITE_TALENT, "Talent") {
  RegistEventSkillUp();
}

void MyTalentKeep::Create() {
  TraceStep(kName, "Create");
  data = nullptr;
  levels.Free();
  initFlag = false;
  workTalents.clear();
  intensifyTable.clear();
  skillEnhance.clear();
  tags.clear();
  Read(false);
}

void MyTalentKeep::Load() { TraceStep(kName, "Load"); }

void MyTalentKeep::Bind() {
  TraceStep(kName, "Bind");
  InitTalent();
}

void MyTalentKeep::Start() { TraceStep(kName, "Start"); }

void MyTalentKeep::Destroy() {
  TraceStep(kName, "Destroy");
  // Write comes first because the Data member refers to the level string that Free releases.
  Write();
  levels.Free();
}

bool MyTalentKeep::BindTalent(uint16_t id) {
  const TalentData* row = FindPetTalent(id, "BindTalent");
  if (!row) return false;
  AddTalent(row);
  return true;
}

bool MyTalentKeep::UnbindTalent(uint16_t id) {
  const TalentData* row = FindPetTalent(id, "UnbindTalent");
  if (!row) return false;
  if ((*this)[id] == 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyTalentKeep::UnbindTalent %d is not bind yet", id);
    return false;
  }
  DeleteTalent(row);
  return true;
}

// The id test keeps learnable ids out of the pet side. The two Clean methods rely on this split,
// as they tell learned from bound entries by id alone: 1000 is learned, 1001 is bound. A row with
// TalentID 0 means the table has none.
const TalentData* MyTalentKeep::FindPetTalent(uint16_t id, const char* operation) const {
  if (id <= kMaxLearnID) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyTalentKeep::%s %d is not allow bind", operation, id);
    return nullptr;
  }
  const TalentData* row = MySingleton<MyTalentDataMgr>::GetInstance()->GetData(id);
  if (row->TalentID == 0) {
    debug()->Warn(RESULT_NOT_FOUND, "MyTalentKeep::%s can't find data %d", operation, id);
    return nullptr;
  }
  return row;
}

void MyTalentKeep::CleanBindWorkTalent() {
  std::erase_if(workTalents, [](const auto& entry) { return entry.first > kMaxLearnID; });
}

void MyTalentKeep::CleanLearnWorkTalent() {
  std::erase_if(workTalents, [](const auto& entry) { return entry.first <= kMaxLearnID; });
}

void MyTalentKeep::RefreshWorkTalent() {
  if (!initFlag || !MySingleton<MyPetKeep>::GetInstance()->IsInit()) return;
  // The active flags have to be settled first, since RefreshGift plays only active entries.
  UpdateUniqueTalent();
  RefreshGift();
}

// Removing the learned entries first lets this run repeatedly without counting them twice; the
// pets' grants stay. initFlag is set before the refresh, which would otherwise return at once.
void MyTalentKeep::InitTalent() {
  CleanLearnWorkTalent();
  MyTalentDataMgr* table = MySingleton<MyTalentDataMgr>::GetInstance();
  for (uint16_t id = 1; id <= levels.GetLength(); ++id)
    if (levels.GetLevel(id) != 0) AddTalent(table->GetData(id));
  initFlag = true;
  RefreshWorkTalent();
}

// Reads the grants in the work set, not the saved level, which levels.GetLevel gives.
uint8_t MyTalentKeep::operator[](uint16_t id) const {
  auto found = workTalents.find(id);
  return found == workTalents.end() ? 0 : found->second.count;
}

bool MyTalentKeep::IsActive(uint16_t id) const {
  auto found = workTalents.find(id);
  return found != workTalents.end() && found->second.active;
}

void MyTalentKeep::AddTalent(const TalentData* row) {
  // A new entry counts as active until UpdateUniqueTalent decides; for an id already present
  // try_emplace changes nothing and only the count grows.
  auto [entry, added] = workTalents.try_emplace(row->TalentID, WorkTalentData{true, 1, row});
  if (!added) ++entry->second.count;
}

void MyTalentKeep::DeleteTalent(const TalentData* row) {
  auto found = workTalents.find(row->TalentID);
  if (found == workTalents.end()) {
    debug()->Warn(RESULT_NOT_FOUND, "MyTalentKeep::DeleteTalent can't find data %d", row->TalentID);
    return;
  }
  // The last grant removes the entry, so an id in the map has at least one grant and operator[]
  // gives 0 only for an absent one.
  if (found->second.count == 1) {
    workTalents.erase(found);
  } else {
    --found->second.count;
  }
}

// Walks the map in rising id order with one leader per group. With ids 5, 8 and 9 at group levels
// 1, 3 and 3, id 8 takes over from 5, and 9 is switched off because an equal level doesn't replace
// the leader. The pointers in best stay valid because nothing is inserted or erased here.
void MyTalentKeep::UpdateUniqueTalent() {
  std::map<uint16_t, WorkTalentData*> best;
  for (auto& [id, talent] : workTalents) {
    talent.active = true;
    if (!talent.row->IsUnique()) continue;
    WorkTalentData*& leader = best[talent.row->Talent_Group];
    if (!leader) {
      leader = &talent;
    } else if (leader->row->Talent_GroupLv < talent.row->Talent_GroupLv) {
      leader->active = false;
      leader = &talent;
    } else {
      talent.active = false;
    }
  }
}

bool MyTalentKeep::IsTalentLearnable(uint16_t id) const {
  if (id > kMaxLearnID) return false;
  const TalentData* row = MySingleton<MyTalentDataMgr>::GetInstance()->TryGetData(id);
  return row->TalentID != 0 && (!row->IsUnique() || (*this)[id] == 0) && levels.CanRaise(id);
}

bool MyTalentKeep::LearnTalent(uint16_t id) {
  if (id > kMaxLearnID) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyTalentKeep::LearnTalent %d is not allow learn", id);
    return false;
  }
  const TalentData* row = MySingleton<MyTalentDataMgr>::GetInstance()->TryGetData(id);
  if (row->TalentID == 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyTalentKeep::LearnTalent can't find data %d", id);
    return false;
  }
  if (row->IsUnique() && (*this)[id] != 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyTalentKeep::LearnTalent %d is unique and already learn", id);
    return false;
  }
  if (!levels.CanRaise(id)) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyTalentKeep::LearnTalent %d is at the highest level", id);
    return false;
  }
  if (!CheckWithWarn()) return false;
  levels.Raise(id);
  UpdateCheckValue(true, true);
  AddTalent(row);
  RefreshWorkTalent();
  return true;
}

bool MyTalentKeep::ForgetTalent(uint16_t id) {
  if (id > kMaxLearnID) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyTalentKeep::ForgetTalent %d is not allow learn", id);
    return false;
  }
  const TalentData* row = MySingleton<MyTalentDataMgr>::GetInstance()->TryGetData(id);
  if (row->TalentID == 0) {
    debug()->Warn(RESULT_NOT_FOUND, "MyTalentKeep::ForgetTalent can't find data %d", id);
    return false;
  }
  if (levels.GetLevel(id) == 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyTalentKeep::ForgetTalent %d is not learned yet", id);
    return false;
  }
  if (!CheckWithWarn()) return false;
  levels.Lower(id);
  UpdateCheckValue(true, true);
  DeleteTalent(row);
  RefreshWorkTalent();
  return true;
}

bool MyTalentKeep::ResetAllLearnTalent() {
  if (!CheckWithWarn()) return false;
  // SetObject discards the member that data points to, so TakeLevels has to fetch it again.
  // StringRef stores only a pointer to the default text, which is fine for a constant that lives
  // as long as the program.
  document.SetObject();
  document.AddMember(rapidjson::StringRef(kData), rapidjson::StringRef(kDefaultLevels), document.GetAllocator());
  TakeLevels();
  UpdateCheckValue(true, true);
  CleanLearnWorkTalent();
  RefreshWorkTalent();
  return true;
}

const IntensifyST* MyTalentKeep::GetIntensifyST(int id) const {
  if (id <= 0) {
    debug()->Warn(RESULT_NOT_FOUND, "MyTalentKeep::GetIntensifyST %d", id);
    return &zeroEntry;
  }
  return &Find(static_cast<uint16_t>(id));
}

int MyTalentKeep::GetIntensifyValue(int id) const {
  // A literal of -150 yields 150. The lowest 32-bit value has no positive counterpart, so it
  // yields the highest one instead of overflowing.
  if (id <= 0) return id == INT32_MIN ? INT32_MAX : -id;
  auto found = intensifyTable.find(static_cast<uint16_t>(id));
  return found == intensifyTable.end() ? 0 : found->second.GetValue();
}

bool MyTalentKeep::GetTag(uint16_t tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

uint8_t MyTalentKeep::GetSkillEnhance(uint16_t kind) const {
  auto found = skillEnhance.find(kind);
  return found == skillEnhance.end() ? 0 : found->second;
}

void MyTalentKeep::RefreshGift() {
  // The gifts add to what is there, so without clearing, each refresh would count the same bonuses
  // again.
  intensifyTable.clear();
  skillEnhance.clear();
  tags.clear();
  // A unique talent plays once however many grants it has; another one with three grants plays
  // with 3.
  for (const auto& [id, talent] : workTalents)
    if (talent.active) talent.row->Play(talent.row->IsUnique() ? 1 : talent.count);
  // The skill rows must follow the gifts, because GetSkillWorkID reads the skillEnhance values the
  // gifts have just set. A kind 7 learned at 3 with 2 extra levels is looked up as 705; in the
  // other order it would be 703.
  const MySkillKeep* skills = MySingleton<MySkillKeep>::GetInstance();
  MySkillLevelDataMgr* levelTable = MySingleton<MySkillLevelDataMgr>::GetInstance();
  for (const auto& [kind, skill] : MySingleton<MySkillDataMgr>::GetInstance()->GetMap())
    levelTable->Work(skills->GetSkillWorkID(kind));
  UpdateGiftCache();
}

void MyTalentKeep::UpdateGiftCache() {
  const MyPetKeep* pets = MySingleton<MyPetKeep>::GetInstance();
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  MyGlobal* global = MySingleton<MyGlobal>::GetInstance();
  player->_SetHP(Find(kTeamHP).GetValueOver(pets->GetBlood()));
  global->giftIntensify2 = GetIntensifyValue(kLineRegen);
  player->_SetAttack(Find(kTeamAttack).GetValueOver(pets->GetAttack()));
  for (uint16_t i = 0; i < global->giftIntensifyElem.size(); ++i) {
    // Each element gets the shared entry 9 plus its own entry 10 + i: with 5 in entry 9 and 20 in
    // entry 12, element 2 gets 25. Adding in 64 bits keeps the sum of two 32-bit values from
    // overflowing.
    const int64_t bonus = static_cast<int64_t>(Find(kElementDrop).add) + Find(kFirstElementDrop + i).add;
    global->giftIntensifyElem[i] = static_cast<uint16_t>(bonus);
  }
}

// Replaces only the base, so amounts and rates already added by gifts survive; a second call for
// the same id wins.
void MyTalentKeep::_BaseSet(uint16_t id, int v) { Entry(id).base = v; }

void MyTalentKeep::_DataChange(uint16_t id, int v) { Entry(id).AddAmount(v); }

void MyTalentKeep::_DataRateChange(uint16_t id, int v) { Entry(id).AddRate(v); }

// One shared bit is enough: mask 6 reaches rows with mask 2 or 4, but not 1.
void MyTalentKeep::_MaskDataChange(uint32_t mask, int v) {
  for (const auto& [id, row] : MySingleton<MyIntensifyDataMgr>::GetInstance()->GetMap())
    if (row->Intensify_Mask & mask) _DataChange(id, v);
}

void MyTalentKeep::_MaskDataRateChange(uint32_t mask, int v) {
  for (const auto& [id, row] : MySingleton<MyIntensifyDataMgr>::GetInstance()->GetMap())
    if (row->Intensify_Mask & mask) _DataRateChange(id, v);
}

void MyTalentKeep::_SetFlag(uint16_t tag) {
  // RefreshGift empties the list beforehand, so this warning means the tag was set twice within
  // one refresh.
  if (GetTag(tag)) {
    debug()->Warn(RESULT_ALREADY, "MyTalentKeep::_SetFlag already own %d", tag);
    return;
  }
  tags.push_back(tag);
}

void MyTalentKeep::_SkillEnhance(uint16_t kind, uint8_t n) {
  uint8_t& levelsMore = skillEnhance[kind];
  levelsMore = static_cast<uint8_t>(levelsMore + n);
}

void MyTalentKeep::OnEventSkillUp(engine::EventCustom*) {
  // A skill's level doesn't change the work set, so the active flags can stay and only the gifts
  // are replayed.
  if (initFlag) RefreshGift();
}

int64_t MyTalentKeep::GetCheckValue() { return levels.GetCheckValue(); }

std::span<const KeepBase::Member> MyTalentKeep::GetMembers() const { return kMembers; }

const char* MyTalentKeep::GetDefaultText() const { return R"({"Data":"}"})"; }

void MyTalentKeep::TakeDocument(const TakeInfo& info) {
  // Holds refreshes back until InitTalent has rebuilt the learned entries from the new levels.
  // When the document is not complete, the flag stays false until a later InitTalent, such as the
  // one in Bind.
  initFlag = false;
  TakeLevels();
  UpdateCheckValue(info.fromServer, false);
  if (info.complete) InitTalent();
}

const IntensifyST& MyTalentKeep::Find(uint16_t id) const {
  auto found = intensifyTable.find(id);
  return found == intensifyTable.end() ? zeroEntry : found->second;
}

void MyTalentKeep::TakeLevels() {
  data = GetMember(kData);
  if (!levels.Take(*data))
    debug()->Warn(RESULT_SAVE_DATA, "MyTalentKeep::ReadFinish repaired the talent levels \"%s\"",
                  levels.GetText().c_str());
}
