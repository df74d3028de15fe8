/*
 * Counts progress per type against a ladder of targets and keeps the best grade of each stage,
 * both saved in one JSON document. Index entries point straight into the "Record" array, so they
 * are rebuilt whenever the document is replaced. Public changes pass the integrity test first, go
 * through _AddValue and _SetValue, which neither test nor store, and end with a single
 * UpdateCheckValue. Grades are edited in stageString and reach the document only through
 * StoreStage.
 */
#include "Keep/MyAchieveKeep.h"

#include <algorithm>
#include <iterator>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/MySetKeep.h"
#include "Keep/MySkillKeep.h"
#include "Keep/Saturate.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyPlatformMgr.h"

namespace {
constexpr const char* kRecord = "Record";
constexpr const char* kStage = "Stage";
constexpr const char* kRank = "Rank";
constexpr NotifyType kAchievementNotice = 10;
// "/" comes directly before "0" in ASCII, so a stage not cleared compares below every grade;
// SetStageRecord relies on this.
constexpr char kNotCleared = '/';
// A level id is the type times 100 plus the level. The largest id, 6553599, divided by 100 gives
// 65535, so the type taken from an accepted id fits 16 bits.
constexpr uint32_t kMaxLevelId = 0xFFFF * 100u + 99u;

enum Progress : uint16_t {
  PROGRESS_STAGE = 3,
  PROGRESS_STARS = 5,
  PROGRESS_WINS = 7,
  PROGRESS_THREE_STAR_STAGE = 25,
};

/// The skills the first clear of a stage teaches.
struct StageSkill {
  uint16_t stage;
  uint16_t skill;
};
constexpr StageSkill kStageSkills[] = {{8, 3}, {16, 4}};

constexpr KeepBase::Member kMembers[] = {
    {kRecord, KeepBase::Kind::Array},
    {kStage, KeepBase::Kind::String},
    {kRank, KeepBase::Kind::Int, true},
};

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
MyAchieveDataMgr* table() { return MySingleton<MyAchieveDataMgr>::GetInstance(); }

// InitMap reads both elements without testing them, so the size and types have to be proven here,
// the size before any element is touched.
bool isRecord(const rapidjson::Value& record) {
  return record.IsArray() && record.Size() == 2 && record[0].IsUint() && record[0].GetUint() <= kMaxLevelId &&
         record[1].IsInt();
}

bool isStageGrade(char c) { return c == kNotCleared || (c >= '0' && c <= '3'); }

/// The row of a level id, null when the table has none.
const AchieveData* rowOf(uint32_t id) {
  // A row with key 0 stands for a missing one; callers get null instead.
  const AchieveData* row = table()->TryGetData(id);
  return row->key == 0 ? nullptr : row;
}
}  // namespace

MyAchieveKeep::MyAchieveKeep()
    : KeepBase(kName, kSaveAchieve, SERVICE_READ_ACHIEVE, SERVICE_WRITE_ACHIEVE, "Achieve") {}

void MyAchieveKeep::Create() {
  TraceStep(kName, "Create");
  records = stage = rank = nullptr;
  stageString.clear();
  CleanMap();
  Read(false);
}

void MyAchieveKeep::Load() { TraceStep(kName, "Load"); }

void MyAchieveKeep::Bind() {
  TraceStep(kName, "Bind");
  // Does what TakeDocument leaves out on a start-up read. InitMap has to come first, because the
  // check value covers the records it adds.
  InitMap();
  UpdateCheckValue(false, false);
}

void MyAchieveKeep::Start() { TraceStep(kName, "Start"); }

void MyAchieveKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
}

bool MyAchieveKeep::AddValue(uint16_t type, int amount) {
  if (amount < 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyAchieveKeep::AddValue Type %d, value %d is not right", type, amount);
    return false;
  }
  if (amount == 0) return true;
  if (!CheckWithWarn()) return false;
  if (_AddValue(type, amount)) UpdateCheckValue(true, true);
  return true;
}

bool MyAchieveKeep::AddValue(const std::map<uint16_t, int>& amounts) {
  if (!CheckWithWarn()) return false;
  // The call below stands left of the "||" so that it runs for each positive amount; with
  // `tracked` first, the types after the first tracked one would be skipped.
  bool tracked = false;
  for (const auto& [type, amount] : amounts)
    if (amount > 0) tracked = _AddValue(type, amount) || tracked;
  if (tracked) UpdateCheckValue(true, true);
  return true;
}

bool MyAchieveKeep::SetValue(uint16_t type, int value) {
  if (!CheckWithWarn()) return false;
  if (_SetValue(type, value)) UpdateCheckValue(true, true);
  return true;
}

bool MyAchieveKeep::_AddValue(uint16_t type, int amount) {
  auto found = index.find(type);
  if (found == index.end()) return false;
  OneyAchieveKeep& entry = found->second;
  // The sum is made in 64 bits before it is limited, so 2147483647 + 1 stays 2147483647 instead of
  // overflowing.
  entry.counter->SetInt(SaturateToInt32(static_cast<int64_t>(entry.counter->GetInt()) + amount));
  // `done` lets a level complete once: with target 10, a counter of 8 and an amount of 5 give 13
  // and one notice, and later amounts only count until GetReward moves the type on.
  if (entry.row && !entry.done && entry.counter->GetInt() >= entry.row->target) {
    entry.done = true;
    Complete(entry, type, amount, true);
  }
  return true;
}

bool MyAchieveKeep::_SetValue(uint16_t type, int value) {
  auto found = index.find(type);
  if (found == index.end()) return false;
  OneyAchieveKeep& entry = found->second;
  // Equality, not "at least": for target 20 a value of 21 completes nothing. A null row means the
  // ladder has no current level.
  if (entry.done || !entry.row || value != entry.row->target) return false;
  entry.counter->SetInt(value);
  entry.done = true;
  Complete(entry, type, 0, false);
  return true;
}

void MyAchieveKeep::Complete(const OneyAchieveKeep& entry, uint16_t type, int starGain, bool starSpecial) {
  MyPlatformMgr* service = MySingleton<MyPlatformMgr>::GetInstance();
  if (starSpecial && type == PROGRESS_STARS) {
    service->IncreaseAchievement_EarnStar(starGain);
  } else if (!entry.row->platformId.empty()) {
    service->UnlockAchievement(entry.row->platformId.c_str());
  }
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kAchievementNotice);
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = SafeFormat::Format(row->title, {entry.row->directions});
  notice.text = row->description;
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
  MySingleton<MySetKeep>::GetInstance()->SetAchievementRemind(1);
}

bool MyAchieveKeep::SetStageRecord(uint16_t stageId, int8_t stars) {
  if (stageId == 0 || stars < 0 || stars > 3) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyAchieveKeep::SetStageRecord stage %d stars %d is not right", stageId, stars);
    return false;
  }
  if (!CheckWithWarn()) return false;
  // Skipped stages are filled with "/": a record of 3 characters and stage 6 give "/" for stages 4
  // to 6. This must precede taking the reference to the grade, as growing can move the characters.
  if (stageString.size() < stageId) stageString.resize(stageId, kNotCleared);
  _AddValue(PROGRESS_WINS, 1);
  _SetValue(PROGRESS_STAGE, stageId);
  if (stars == 3) _SetValue(PROGRESS_THREE_STAR_STAGE, stageId);
  char& grade = stageString[stageId - 1];
  const char reached = static_cast<char>('0' + stars);
  if (grade < reached) {
    // Read before the grade is overwritten, since the skill loop still needs it. A clear with 0
    // stars counts as a first clear too.
    const bool firstClear = grade == kNotCleared;
    // Only the improvement is added: "1" to "3" adds 2. A first clear adds the stars themselves,
    // because "2" minus "/" would give 3 instead of 2.
    _AddValue(PROGRESS_STARS, firstClear ? stars : reached - grade);
    grade = reached;
    for (const StageSkill& unlock : kStageSkills)
      if (firstClear && unlock.stage == stageId) MySingleton<MySkillKeep>::GetInstance()->LearnSkill(unlock.skill);
  }
  StoreStage();
  UpdateCheckValue(true, true);
  return true;
}

int8_t MyAchieveKeep::GetStageRecord(uint16_t stageId) const {
  if (stageId == 0 || stageId > stageString.size()) return -1;
  const char grade = stageString[stageId - 1];
  return grade == kNotCleared ? -1 : static_cast<int8_t>(grade - '0');
}

bool MyAchieveKeep::GetReward(uint16_t type) {
  if (!CheckWithWarn()) return false;
  auto found = index.find(type);
  if (found == index.end()) {
    debug()->Warn(RESULT_NOT_FOUND, "MyAchieveKeep::GetReward usType_ %d is not exist", type);
    return false;
  }
  OneyAchieveKeep& entry = found->second;
  if (!entry.done) {
    debug()->Warn(RESULT_BAD_STATE, "MyAchieveKeep::GetReward usType_ %d is not match", type);
    return false;
  }
  // The bag is paid before the level moves, so a refusal leaves the record as it was and the
  // reward can be taken again later.
  if (!MySingleton<MyPropKeep>::GetInstance()->AddNumber(static_cast<PropType>(entry.row->awardItem),
                                                          entry.row->awardCount))
    return false;
  // The next level is the id plus one, 301 to 302. The type comparison below ends the ladder where
  // the following row belongs to another type; the row is then null and no further level
  // completes.
  entry.id->SetUint(entry.id->GetUint() + 1);
  const AchieveData* next = rowOf(entry.id->GetUint());
  entry.row = next && next->type == type ? next : nullptr;
  // The counter is not reset by a reward: at 50 with a next target of 30 the new level is done at
  // once, without a call of Complete and so without a notice.
  entry.done = entry.row && entry.counter->GetInt() >= entry.row->target;
  UpdateCheckValue(true, true);
  return true;
}

OneyAchieveKeep* MyAchieveKeep::GetData(uint16_t type) {
  auto found = index.find(type);
  return found == index.end() ? nullptr : &found->second;
}

OneyAchieveKeep* MyAchieveKeep::operator[](size_t n) {
  return n < index.size() ? &std::next(index.begin(), static_cast<std::ptrdiff_t>(n))->second : nullptr;
}

bool MyAchieveKeep::SetScored() {
  if (IsScored() || !CheckWithWarn()) return false;
  if (!MySingleton<MyPlayerKeep>::GetInstance()->AddDiamond(kRatingDiamonds)) return false;
  document.AddMember(rapidjson::StringRef(kRank), 1, document.GetAllocator());
  // AddMember can move the object's members, which would leave `records` and `stage` dangling, so
  // they are fetched again. This also sets `rank`, whose presence alone makes IsScored true.
  InitValueCache();
  InitMap();
  UpdateCheckValue(true, true);
  return true;
}

void MyAchieveKeep::InitMap() {
  index.clear();
  // Positions are kept instead of pointers while records are still being added, because PushBack
  // can move the whole array.
  std::map<uint16_t, rapidjson::SizeType> positions;
  for (rapidjson::SizeType i = 0; i < records->Size(); ++i) {
    const rapidjson::Value& record = (*records)[i];
    const auto type = static_cast<uint16_t>(record[0].GetUint() / 100u);
    const AchieveData* row = rowOf(record[0].GetUint());
    // When two records share a type, the later one wins here and in `positions`. A record whose id
    // has no row stays indexed with a null row, so its counter still counts.
    index[type] = {row && record[1].GetInt() >= row->target, row};
    positions[type] = i;
  }
  auto& allocator = document.GetAllocator();
  for (const auto& [key, row] : table()->GetMap()) {
    // A type already stored keeps its record; for a new type the first row met in the table
    // becomes its starting level, with counter 0.
    if (index.contains(row->type)) continue;
    rapidjson::Value record(rapidjson::kArrayType);
    record.PushBack(row->key, allocator).PushBack(0, allocator);
    records->PushBack(record, allocator);
    index[row->type] = {false, row.get()};
    positions[row->type] = records->Size() - 1;
  }
  // The array has its final size now, so the element addresses stay valid until the document
  // changes again.
  for (const auto& [type, position] : positions) {
    index[type].id = &(*records)[position][0];
    index[type].counter = &(*records)[position][1];
  }
}

int64_t MyAchieveKeep::GetCheckValue() {
  uint64_t value = 0x510E527FADE682D1ull;
  // Multiplying before each addition makes the order count, and unsigned overflow simply wraps.
  // The index is sorted by type, so the order of the saved records does not matter.
  auto mix = [&value](uint64_t x) { value = value * 1000081u + x; };
  for (const auto& [type, entry] : index) {
    mix(entry.id->GetUint());
    mix(static_cast<uint64_t>(static_cast<int64_t>(entry.counter->GetInt())));
  }
  for (char grade : stageString) mix(static_cast<unsigned char>(grade));
  return static_cast<int64_t>(value);
}

std::span<const KeepBase::Member> MyAchieveKeep::GetMembers() const { return kMembers; }

const char* MyAchieveKeep::GetDefaultText() const { return R"({"Record":[],"Stage":""})"; }

bool MyAchieveKeep::CheckMembers(const rapidjson::Value& doc) const {
  const auto& stored = doc[kRecord];
  // The explicit length keeps characters after an embedded zero in view, so such a text is
  // refused. The limit of 0xFFFF matches the 16-bit stage ids.
  const std::string_view grades(doc[kStage].GetString(), doc[kStage].GetStringLength());
  return std::all_of(stored.Begin(), stored.End(), isRecord) && grades.size() <= 0xFFFF &&
         std::all_of(grades.begin(), grades.end(), isStageGrade);
}

void MyAchieveKeep::TakeDocument(const TakeInfo& info) {
  // The entries point into the replaced data, so they go first, before the member pointers are
  // renewed.
  CleanMap();
  InitValueCache();
  stageString.assign(stage->GetString(), stage->GetStringLength());
  if (!info.complete) return;
  InitMap();
  UpdateCheckValue(info.fromServer, false);
}

void MyAchieveKeep::InitValueCache() {
  records = GetMember(kRecord);
  stage = GetMember(kStage);
  auto found = document.FindMember(kRank);
  rank = found == document.MemberEnd() ? nullptr : &found->value;
}

void MyAchieveKeep::StoreStage() {
  // The allocator form copies the text, so later edits of stageString do not show in the document
  // until this runs again.
  stage->SetString(stageString.c_str(), static_cast<rapidjson::SizeType>(stageString.size()), document.GetAllocator());
}
