/*
 * Pays login events by walking the event table, handing the next due reward of a running event to
 * the gift box, and recording the progress in a JSON array. The index maps an event id to pointers
 * at the claims and stamp values inside that array, so reads and updates work directly on the
 * document. Those pointers hold only while the array stays where it is, so InitMap has to run
 * after a document is taken or a record is appended, and before the check value is computed.
 */
#include "Keep/MyMissionKeep.h"

#include <algorithm>

#include "Base/CoreConstants.h"
#include "Base/DateStamp.h"
#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Base/DateStamp.h"
#include "Keep/MyPresentKeep.h"
#include "Keep/Saturate.h"
#include "Mgr/MyNoticeMgr.h"

namespace {
constexpr const char* kMission = "Mission";
constexpr const char* kID = "ID";
constexpr const char* kN = "N";
constexpr const char* kL = "L";
constexpr NotifyType kLoginRewardNotice = 8;

constexpr KeepBase::Member kMembers[] = {{kMission, KeepBase::Kind::Array}};

bool isRecord(const rapidjson::Value& record) {
  if (!record.IsObject()) return false;
  auto id = record.FindMember(kID);
  auto claims = record.FindMember(kN);
  auto last = record.FindMember(kL);
  return id != record.MemberEnd() && id->value.IsString() && claims != record.MemberEnd() && claims->value.IsInt() &&
         last != record.MemberEnd() && last->value.IsUint();
}

/// The notice of a paid stage. Its title names the reward as the gift box does, by the event's own
/// line for that day, so one reward goes by one name on both.
void pushNotice(const MissionData& event, const MissionStageData& stage) {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kLoginRewardNotice);
  const PropData* item = MySingleton<MyPropDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(stage.item));
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = SafeFormat::Format(row->title, {SafeFormat::Format(event.explanation, {stage.day})});
  notice.text = SafeFormat::Format(row->description, {item->name, stage.count});
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}
}  // namespace

MyMissionKeep::MyMissionKeep()
    : KeepBase(kName, kSaveMission, SERVICE_READ_MISSION, SERVICE_WRITE_MISSION, "Mission") {}

void MyMissionKeep::Create() {
  TraceStep(kName, "Create");
  // The pointer and the index refer to values inside the document, so both are emptied before
  // reading starts anew.
  records = nullptr;
  CleanMap();
  Read(false);
}

void MyMissionKeep::Load() { TraceStep(kName, "Load"); }

void MyMissionKeep::Bind() {
  TraceStep(kName, "Bind");
  InitMap();
  UpdateCheckValue(false, false);
}

void MyMissionKeep::Start() { TraceStep(kName, "Start"); }

void MyMissionKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
}

void MyMissionKeep::MissionCheck() {
  const DateStamp now = GetNowDateStamp();
  MyPresentKeep* box = MySingleton<MyPresentKeep>::GetInstance();
  for (const auto& [id, event] : MySingleton<MyMissionDataMgr>::GetInstance()->GetMap()) {
    // Both ends are inclusive: an event still pays at exactly its start stamp and its end stamp.
    if (event->start > now || now > event->end) continue;
    const auto [claims, last] = GetMissionData(id);
    // Zero means the event already paid on this date. A negative difference, as after the clock
    // was set back, pays nothing either.
    if (GetDayStampDiff(last, now) <= 0) continue;
    // The claim count is compared with the day numbers in table order. With stages for days 1, 2
    // and 3 and one claim, day 2 is picked; after three claims nothing matches and the event is
    // finished.
    auto due = std::find_if(event->awards.begin(), event->awards.end(),
                            [claims = claims](const MissionStageData& stage) { return stage.day > claims; });
    if (due == event->awards.end()) continue;
    // The gift box comes first because a refusal leaves claims and stamp untouched, so the same
    // stage is tried again at the next check.
    if (!box->Add(id.c_str(), due->item, due->count, due->day)) continue;
    SetMissionData(id, SaturateToInt32(static_cast<int64_t>(claims) + 1), now);
    pushNotice(*event, *due);
  }
}

std::pair<int32_t, uint32_t> MyMissionKeep::GetMissionData(const std::string& id) const {
  auto found = index.find(id);
  if (found == index.end()) return {0, 0};
  return {found->second.claims->GetInt(), found->second.last->GetUint()};
}

void MyMissionKeep::SetMissionData(const std::string& id, int32_t claims, uint32_t stamp) {
  auto found = index.find(id);
  if (found != index.end()) {
    found->second.claims->SetInt(claims);
    found->second.last->SetUint(stamp);
  } else {
    auto& allocator = document.GetAllocator();
    rapidjson::Value record(rapidjson::kObjectType);
    // The id is copied into the document's allocator because the caller's string may not outlive
    // the record. The member names are constants and are only referenced.
    record.AddMember(rapidjson::StringRef(kID), rapidjson::Value(id.c_str(), allocator), allocator);
    record.AddMember(rapidjson::StringRef(kN), claims, allocator);
    record.AddMember(rapidjson::StringRef(kL), stamp, allocator);
    records->PushBack(record, allocator);
    // Appending can move the array to a larger block, which would leave the indexed pointers
    // dangling, so the whole index is rebuilt and not just extended.
    InitMap();
  }
  UpdateCheckValue(true, true);
}

void MyMissionKeep::InitMap() {
  index.clear();
  for (rapidjson::Value& record : records->GetArray()) {
    std::string id = record[kID].GetString();
    index[id] = {id, &record[kN], &record[kL]};
  }
}

int64_t MyMissionKeep::GetCheckValue() {
  uint64_t value = 0x6A09E667F3BCC909ull;
  // The map yields ids in sorted order, so the result does not depend on the order of the stored
  // records. Unsigned arithmetic makes the overflow wrap in a defined way.
  for (const auto& [id, record] : index) {
    value = value * 1000039u + static_cast<uint64_t>(static_cast<int64_t>(record.claims->GetInt()));
    value = value * 1000039u + record.last->GetUint();
  }
  return static_cast<int64_t>(value);
}

std::span<const KeepBase::Member> MyMissionKeep::GetMembers() const { return kMembers; }

const char* MyMissionKeep::GetDefaultText() const { return R"({"Mission":[]})"; }

bool MyMissionKeep::CheckMembers(const rapidjson::Value& doc) const {
  const auto& stored = doc[kMission];
  return std::all_of(stored.Begin(), stored.End(), isRecord);
}

void MyMissionKeep::TakeDocument(const TakeInfo& info) {
  CleanMap();
  records = GetMember(kMission);
  // The check value is computed from the index, so the index is built first. For an incomplete
  // take it stays empty until Bind performs both steps.
  if (!info.complete) return;
  InitMap();
  UpdateCheckValue(info.fromServer, false);
}
