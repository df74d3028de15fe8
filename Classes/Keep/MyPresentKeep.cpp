/*
 * Stores presents as JSON objects in the document and keeps a map from unique id to pointers into
 * those objects. Add and Receive change the JSON array first, then rebuild the map with InitMap
 * and only then call UpdateCheckValue, because GetCheckValue walks the map. Any change to the
 * array can move its elements, so the map's entries and the pointers handed out by operator[] hold
 * only until the next rebuild. Receive pays through MyPropKeep before it removes anything.
 */
#include "Keep/MyPresentKeep.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <set>
#include <vector>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/MyPropKeep.h"

namespace {
constexpr const char* kNUID = "NUID";
constexpr const char* kPresent = "Present";
constexpr const char* kID = "ID";
constexpr const char* kU = "U";
constexpr const char* kT = "T";
constexpr const char* kV = "V";
constexpr const char* kP = "P";

constexpr KeepBase::Member kMembers[] = {{kNUID, KeepBase::Kind::Number}, {kPresent, KeepBase::Kind::Array}};

bool hasInt(const rapidjson::Value& object, const char* key) {
  auto found = object.FindMember(key);
  return found != object.MemberEnd() && found->value.IsInt();
}

// Add writes these same five members. InitMap and Receive use them without testing, so a present
// that lacks one must be turned away here.
bool isPresent(const rapidjson::Value& present) {
  if (!present.IsObject()) return false;
  auto id = present.FindMember(kID);
  return id != present.MemberEnd() && id->value.IsString() && hasInt(present, kU) && hasInt(present, kT) &&
         hasInt(present, kV) && hasInt(present, kP);
}
}  // namespace

MyPresentKeep::MyPresentKeep()
    : KeepBase(kName, kSavePresent, SERVICE_READ_PRESENT, SERVICE_WRITE_PRESENT, "Present") {}

void MyPresentKeep::Create() {
  TraceStep(kName, "Create");
  nuid = presents = nullptr;
  CleanMap();
  Read(false);
}

void MyPresentKeep::Load() { TraceStep(kName, "Load"); }

void MyPresentKeep::Bind() {
  TraceStep(kName, "Bind");
  // Builds the map also when TakeDocument left it empty because the document was not complete; the
  // check value is then refreshed without marking a writer.
  InitMap();
  UpdateCheckValue(false, false);
}

void MyPresentKeep::Start() { TraceStep(kName, "Start"); }

void MyPresentKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
}

bool MyPresentKeep::Add(const char* source, int32_t item, int32_t count, int32_t number) {
  if (!CheckWithWarn()) return false;
  const uint32_t uid = nuid->GetUint();
  // The id is stored as a signed int and the counter must stay within CheckMembers' limit. The
  // last id given is therefore 2147483646, which leaves the counter at 2147483647.
  if (uid >= static_cast<uint32_t>(INT_MAX)) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "MyPresentKeep::Add no unique id left");
    return false;
  }
  // The counter only goes up, so an id is not reused after its present is removed. From the
  // default text the first present gets 1 and the counter becomes 2.
  nuid->SetUint(uid + 1);
  auto& allocator = document.GetAllocator();
  rapidjson::Value present(rapidjson::kObjectType);
  present.AddMember(rapidjson::StringRef(kID), rapidjson::Value(source ? source : "", allocator), allocator);
  present.AddMember(rapidjson::StringRef(kU), static_cast<int32_t>(uid), allocator);
  present.AddMember(rapidjson::StringRef(kT), item, allocator);
  present.AddMember(rapidjson::StringRef(kV), count, allocator);
  present.AddMember(rapidjson::StringRef(kP), number, allocator);
  presents->PushBack(present, allocator);
  // PushBack may reallocate the array, which would leave the map's pointers dangling.
  InitMap();
  UpdateCheckValue(true, true);
  return true;
}

bool MyPresentKeep::Receive(uint32_t uid) {
  if (!CheckWithWarn()) return false;
  // An id above the int range would turn negative in the cast, so it is treated as not found.
  auto found = uid <= static_cast<uint32_t>(INT_MAX) ? index.find(static_cast<int32_t>(uid)) : index.end();
  if (found == index.end()) {
    UpdateCheckValue(true, true);
    return false;
  }
  const OnePresentKeep& present = found->second;
  // Payment comes before removal: if the bag refuses, the present stays and can be taken later.
  if (!MySingleton<MyPropKeep>::GetInstance()->AddNumber(static_cast<PropType>(present.GetItem()),
                                                          present.GetNumber()))
    return false;
  auto stored = presents->GetArray();
  // The search finds an element, since the map was built from this same array. Erase shifts the
  // later elements, so `present` must not be used after it.
  presents->Erase(std::find_if(stored.begin(), stored.end(), [uid](const rapidjson::Value& p) {
    return p[kU].GetInt() == static_cast<int32_t>(uid);
  }));
  InitMap();
  UpdateCheckValue(true, true);
  return true;
}

void MyPresentKeep::ReceiveAll() {
  // The ids are copied first because each Receive clears and rebuilds the map, which would
  // invalidate a running iterator. A refused present does not stop the rest.
  std::vector<int32_t> uids;
  for (const auto& [uid, present] : index) uids.push_back(uid);
  for (int32_t uid : uids) Receive(static_cast<uint32_t>(uid));
}

const OnePresentKeep* MyPresentKeep::operator[](uint16_t n) const {
  return n < index.size() ? &std::next(index.begin(), n)->second : nullptr;
}

void MyPresentKeep::InitMap() {
  index.clear();
  for (rapidjson::Value& present : presents->GetArray())
    index[present[kU].GetInt()] = {&present[kID], &present[kU], &present[kT], &present[kV], &present[kP]};
}

int64_t MyPresentKeep::GetCheckValue() {
  // Each step multiplies the running value, so order counts as well as content; the map's
  // ascending ids make the order repeatable. Overflow wraps, as the type is unsigned.
  uint64_t value = 0x2545F4914F6CDD1Dull + nuid->GetUint();
  for (const auto& [uid, present] : index)
    value = value * 1000037u + static_cast<uint64_t>(static_cast<int64_t>(present.GetNumber()));
  return static_cast<int64_t>(value);
}

std::span<const KeepBase::Member> MyPresentKeep::GetMembers() const { return kMembers; }

const char* MyPresentKeep::GetDefaultText() const { return R"({"NUID":1,"Present":[]})"; }

bool MyPresentKeep::CheckMembers(const rapidjson::Value& doc) const {
  const rapidjson::Value& next = doc[kNUID];
  if (!next.IsUint() || next.GetUint() < 1 || next.GetUint() > static_cast<uint32_t>(INT_MAX)) return false;
  std::set<int32_t> uids;
  for (const rapidjson::Value& present : doc[kPresent].GetArray()) {
    if (!isPresent(present)) return false;
    const int32_t uid = present[kU].GetInt();
    // An id at or above the counter would be handed out again by Add, and a duplicate would
    // overwrite another present in the map. With a counter of 5, valid ids are 1 to 4.
    if (uid < 1 || static_cast<uint32_t>(uid) >= next.GetUint() || !uids.insert(uid).second) return false;
  }
  return true;
}

void MyPresentKeep::TakeDocument(const TakeInfo& info) {
  // The old entries point into the previous document, so they go before the early return for an
  // incomplete one.
  CleanMap();
  nuid = GetMember(kNUID);
  presents = GetMember(kPresent);
  if (!info.complete) return;
  InitMap();
  UpdateCheckValue(info.fromServer, false);
}
