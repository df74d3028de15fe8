/*
 * Draws daily tasks, counts progress on them and pays their rewards. Each task is a JSON row of
 * id, progress, last valid day and state in data, while index maps the id to its table row and to
 * pointers into that JSON row. Adding or erasing rows can move them in memory, so such changes end
 * with Repoint. The public operations test integrity, bring the day up to date with UpdateTask, do
 * their work and save if something changed. A task's state goes from open to done in _AddValue and
 * to rewarded in GetReward.
 */
#include "Keep/MyTaskKeep.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Base/SafeFormat.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyTaskDataMgr.h"
#include "Base/DateStamp.h"
#include "Keep/MyPropKeep.h"
#include "Keep/MySetKeep.h"
#include "Keep/Saturate.h"
#include "Mgr/MyNoticeMgr.h"

namespace {
constexpr const char* kData = "Data";
constexpr const char* kNDC = "NDC";
constexpr NotifyType kTaskNotice = 11;

constexpr KeepBase::Member kMembers[] = {{kData, KeepBase::Kind::Array}, {kNDC, KeepBase::Kind::Number}};

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

// The rest of the code reads these cells with GetUint and GetInt without asking for their type, so
// a row has to pass here first.
bool isTaskRow(const rapidjson::Value& row) {
  return row.IsArray() && row.Size() == 4 && row[0].IsUint() && row[0].GetUint() <= 0xFFFF && row[1].IsInt() &&
         row[2].IsUint() && row[3].IsInt() && row[3].GetInt() >= TASK_OPEN && row[3].GetInt() <= TASK_REWARDED;
}

uint16_t idOf(const rapidjson::Value& row) { return static_cast<uint16_t>(row[0].GetUint()); }

void pushDoneNotice(const TaskData& task) {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kTaskNotice);
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = SafeFormat::Format(row->title, {task.directions});
  notice.text = row->description;
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}
}  // namespace

MyTaskKeep::MyTaskKeep() : KeepBase(kName, kSaveTask, SERVICE_READ_TASK, SERVICE_WRITE_TASK, "Task") {}

void MyTaskKeep::Create() {
  TraceStep(kName, "Create");
  data = ndc = nullptr;
  CleanMap();
  Read(false);
}

void MyTaskKeep::Load() { TraceStep(kName, "Load"); }

void MyTaskKeep::Bind() {
  TraceStep(kName, "Bind");
  InitMap();
  UpdateCheckValue(UpdateTask(), false);
}

void MyTaskKeep::Start() { TraceStep(kName, "Start"); }

void MyTaskKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
}

bool MyTaskKeep::AddValue(uint16_t type, int32_t value) {
  if (value < 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyTaskKeep::AddValue Type %d, value %d is not right", type, value);
    return false;
  }
  if (value == 0) return true;
  if (!CheckWithWarn()) return false;
  // The day is renewed first, so the amount counts for today's tasks and not for expired ones.
  const bool refreshed = UpdateTask();
  const bool counted = _AddValue(type, value);
  SaveIf(refreshed || counted);
  return true;
}

bool MyTaskKeep::AddValue(const std::map<uint16_t, int32_t>& values) {
  if (!CheckWithWarn()) return false;
  bool changed = UpdateTask();
  // _AddValue stands left of the || so that it runs for each positive value, even after an earlier
  // one has set changed.
  for (const auto& [type, value] : values)
    if (value > 0) changed = _AddValue(type, value) || changed;
  SaveIf(changed);
  return true;
}

bool MyTaskKeep::Refresh() {
  if (!CheckWithWarn()) return false;
  SaveIf(UpdateTask());
  return true;
}

bool MyTaskKeep::GetReward(uint16_t id) {
  if (!CheckWithWarn()) return false;
  // A refresh may remove the very task asked for. It has to be saved even when the reward is then
  // refused, hence SaveIf on the failing paths.
  const bool refreshed = UpdateTask();
  auto found = index.find(id);
  if (found == index.end()) {
    debug()->Warn(RESULT_NOT_FOUND, "MyTaskKeep::GetReward usID_ %d is not exist", id);
    SaveIf(refreshed);
    return false;
  }
  const OneyTaskKeep& task = found->second;
  if (task.GetState() != TASK_DONE) {
    debug()->Warn(RESULT_BAD_STATE, "MyTaskKeep::GetReward usID_ %d is in state", id);
    SaveIf(refreshed);
    return false;
  }
  // The state changes only after the item was added, so a refused item leaves the task done and it
  // can be claimed again.
  if (!MySingleton<MyPropKeep>::GetInstance()->AddNumber(static_cast<PropType>(task.row->awardItem),
                                                          task.row->awardCount)) {
    SaveIf(refreshed);
    return false;
  }
  task.state->SetInt(TASK_REWARDED);
  SaveIf(true);
  return true;
}

const OneyTaskKeep* MyTaskKeep::GetData(uint16_t id) const {
  auto found = index.find(id);
  return found == index.end() ? nullptr : &found->second;
}

const OneyTaskKeep* MyTaskKeep::operator[](uint16_t n) const {
  return n < index.size() ? &std::next(index.begin(), n)->second : nullptr;
}

// NDC is the earliest stamp at which the next refresh runs. The default 0 lets a new document draw
// tasks at once; a date before NDC, as after setting the clock back, changes nothing.
bool MyTaskKeep::UpdateTask() {
  const DateStamp today = GetTodayDateStamp();
  if (today < ndc->GetUint()) return false;
  DeleteOutDateTask(today);
  AddDailyTask(today);
  ndc->SetUint(AddDateStamp(today, 0, 0, 1, 0));
  return true;
}

void MyTaskKeep::DeleteOutDateTask(DateStamp today) {
  // The position advances only past kept rows, because Erase moves the next row into the freed
  // place. The id is read before Erase, after which the reference no longer means this row.
  for (rapidjson::SizeType i = 0; i < data->Size();) {
    const rapidjson::Value& row = (*data)[i];
    if (row[2].GetUint() >= today) {
      ++i;
      continue;
    }
    if (index.erase(idOf(row)) == 0)
      debug()->Warn(RESULT_NOT_FOUND, "MyTaskKeep::DeleteOutDateTask delete %d is not exist in map", idOf(row));
    data->Erase(data->Begin() + i);
  }
  Repoint();
}

void MyTaskKeep::AddDailyTask(DateStamp today) {
  const MySetUp* setUp = MySingleton<MySetUp>::GetInstance();
  const struct {
    PropType item;
    uint8_t count;
  } draws[] = {{PROP_MONEY, setUp->dailyTaskCount1}, {PROP_DIAMOND, setUp->dailyTaskCount2}};
  std::set<uint16_t> stored;
  for (const rapidjson::Value& row : data->GetArray()) stored.insert(idOf(row));
  auto& allocator = document.GetAllocator();
  for (const auto& draw : draws) {
    std::vector<const TaskData*> candidates;
    MySingleton<MyTaskDataMgr>::GetInstance()->GetListByRewardType(candidates, draw.item);
    std::erase_if(candidates, [&stored](const TaskData* task) { return stored.contains(task->id); });
    // Each pick leaves the candidates, so a draw can't repeat a task, and a short list simply ends
    // it early. The remainder is the index: 10 with 4 candidates picks index 2.
    for (uint8_t drawn = 0; drawn < draw.count && !candidates.empty(); ++drawn) {
      auto pick = candidates.begin() + static_cast<uint32_t>(NextRandom()) % candidates.size();
      rapidjson::Value row(rapidjson::kArrayType);
      row.PushBack((*pick)->id, allocator).PushBack(0, allocator).PushBack(today, allocator).PushBack(TASK_OPEN, allocator);
      data->PushBack(row, allocator);
      // Only the table row is set here. Pointers to the cells would go stale when a later PushBack
      // enlarges the array, so Repoint fills them after the loop.
      index[(*pick)->id] = {*pick};
      candidates.erase(pick);
    }
  }
  Repoint();
}

bool MyTaskKeep::_AddValue(uint16_t type, int32_t value) {
  bool counted = false;
  for (auto& [id, task] : index) {
    if (task.row->type != type || task.GetState() > TASK_OPEN) continue;
    // The sum is made in 64 bits and held to the 32-bit range. Progress isn't cut at the target: 8
    // plus 5 with a target of 10 stores 13 and makes the task done.
    task.progress->SetInt(SaturateToInt32(static_cast<int64_t>(task.GetProgress()) + value));
    counted = true;
    if (task.GetProgress() < task.row->target) continue;
    task.state->SetInt(TASK_DONE);
    pushDoneNotice(*task.row);
    MySingleton<MySetKeep>::GetInstance()->SetAchievementRemind(1);
  }
  return counted;
}

void MyTaskKeep::InitMap() {
  index.clear();
  MyTaskDataMgr* table = MySingleton<MyTaskDataMgr>::GetInstance();
  for (const rapidjson::Value& row : data->GetArray()) {
    const TaskData* task = table->GetData(idOf(row));
    // A row whose id the table doesn't return stays in data but out of index, so it gains no
    // progress and can't be rewarded.
    if (task->id == idOf(row)) {
      index[task->id] = {task};
    } else {
      debug()->Warn(RESULT_NOT_FOUND, "MyTaskKeep::InitMap %d is get %d", idOf(row), task->id);
    }
  }
  Repoint();
}

void MyTaskKeep::Repoint() {
  for (rapidjson::Value& row : data->GetArray()) {
    auto found = index.find(idOf(row));
    if (found == index.end()) continue;
    found->second.id = &row[0];
    found->second.progress = &row[1];
    found->second.day = &row[2];
    found->second.state = &row[3];
  }
}

void MyTaskKeep::SaveIf(bool changed) {
  if (changed) UpdateCheckValue(true, true);
}

// The map yields the ids in rising order, so the order of rows in data has no influence. Unsigned
// arithmetic is used because it may wrap.
int64_t MyTaskKeep::GetCheckValue() {
  uint64_t value = 0x9B05688C2B3E6C1Full + ndc->GetUint();
  for (const auto& [id, task] : index)
    value = (value * 1000099u + id) * 1000099u + static_cast<uint64_t>(static_cast<int64_t>(task.GetProgress()));
  return static_cast<int64_t>(value);
}

std::span<const KeepBase::Member> MyTaskKeep::GetMembers() const { return kMembers; }

const char* MyTaskKeep::GetDefaultText() const { return R"({"Data":[],"NDC":0})"; }

// A repeated id is refused because index has one entry per id and could point to only one of the
// rows.
bool MyTaskKeep::CheckMembers(const rapidjson::Value& doc) const {
  if (!doc[kNDC].IsUint()) return false;
  std::set<uint16_t> ids;
  for (const rapidjson::Value& row : doc[kData].GetArray())
    if (!isTaskRow(row) || !ids.insert(idOf(row)).second) return false;
  return true;
}

void MyTaskKeep::TakeDocument(const TakeInfo& info) {
  CleanMap();
  data = GetMember(kData);
  ndc = GetMember(kNDC);
  // The check value is computed from index, which is still empty here; Bind fills it and renews
  // the value later.
  if (!info.complete) return;
  InitMap();
  const bool refreshed = UpdateTask();
  UpdateCheckValue(info.fromServer || refreshed, false);
}
