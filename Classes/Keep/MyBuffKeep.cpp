/*
 * Holds two counters of remaining battles, each changed in place through a cached pointer into the
 * JSON document. The public calls only choose the counter; UseOne takes one battle and AddBattles
 * adds or subtracts several, both testing integrity before the change and storing the new check
 * value after it.
 */
#include "Keep/MyBuffKeep.h"

#include <algorithm>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Mgr/MyUIMgr.h"

namespace {
constexpr const char* kMoneyDouble = "RMD";
constexpr const char* kTBoxDouble = "TDD";
constexpr int kLobbyShell = 7;

constexpr KeepBase::Member kMembers[] = {
    {kMoneyDouble, KeepBase::Kind::Int},
    {kTBoxDouble, KeepBase::Kind::Int},
};
}  // namespace

MyBuffKeep::MyBuffKeep() : KeepBase(kName, kSaveBuff, SERVICE_READ_BUFF, SERVICE_WRITE_BUFF, "Buff") {}

void MyBuffKeep::Create() {
  TraceStep(kName, "Create");
  moneyDouble = tboxDouble = nullptr;
  Read(false);
}

void MyBuffKeep::Load() { TraceStep(kName, "Load"); }

// Nothing is left to do here: TakeDocument has already cached the members and stored the check
// value, even for a start-up read.
void MyBuffKeep::Bind() { TraceStep(kName, "Bind"); }

void MyBuffKeep::Start() { TraceStep(kName, "Start"); }

void MyBuffKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
}

bool MyBuffKeep::_UseRewoardMoneyDouble() { return UseOne(moneyDouble); }

bool MyBuffKeep::_UseTBoxDropDouble() { return UseOne(tboxDouble); }

bool MyBuffKeep::_AddRewoardMoneyDoubleTimes(int n) {
  return AddBattles(moneyDouble, n, "_AddRewoardMoneyDoubleTimes");
}

bool MyBuffKeep::_AddTBoxDropDoubleTimes(int n) { return AddBattles(tboxDouble, n, "_AddTBoxDropDoubleTimes"); }

bool MyBuffKeep::UseOne(rapidjson::Value* battles) {
  // An empty buff is the ordinary case at a battle start, so it returns before the integrity test.
  if (battles->GetInt() < 1) return false;
  if (!CheckWithWarn()) return false;
  battles->SetInt(battles->GetInt() - 1);
  UpdateCheckValue(true, true);
  return true;
}

bool MyBuffKeep::AddBattles(rapidjson::Value* battles, int n, const char* operation) {
  if (n == 0) return true;
  if (!CheckWithWarn()) return false;
  // Summed in 64 bits so that a large `n` cannot overflow: 99990 + 20 is stored as 99999, while 3
  // - 5 gives -2 and is refused.
  const int64_t sum = static_cast<int64_t>(battles->GetInt()) + n;
  if (sum < 0) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "MyBuffKeep::%s: %d + %d = %lld", operation,
                                              battles->GetInt(), n, static_cast<long long>(sum));
    return false;
  }
  battles->SetInt(static_cast<int>(std::min<int64_t>(sum, kMaxBattles)));
  UpdateCheckValue(true, true);
  MySingleton<MyUIMgr>::GetInstance()->RunUI(kLobbyShell, UIRun_RefreshBuffList, nullptr, nullptr);
  return true;
}

int64_t MyBuffKeep::GetCheckValue() {
  // Different weights tell the two counts apart: 1 and 2 add 23, 2 and 1 add 19.
  const uint32_t sum = 0x6C0F3A91u + 5u * static_cast<uint32_t>(GetRewoardMoneyDoubleTimes()) +
                       9u * static_cast<uint32_t>(GetTBoxDropDoubleTimes());
  return static_cast<int32_t>(sum);
}

std::span<const KeepBase::Member> MyBuffKeep::GetMembers() const { return kMembers; }

const char* MyBuffKeep::GetDefaultText() const { return R"({"RMD":0,"TDD":0})"; }

bool MyBuffKeep::CheckMembers(const rapidjson::Value& data) const {
  // GetInt requires an integer, so the member types have to be tested before this check runs.
  auto inRange = [&data](const char* name) { return data[name].GetInt() >= 0 && data[name].GetInt() <= kMaxBattles; };
  return inRange(kMoneyDouble) && inRange(kTBoxDouble);
}

void MyBuffKeep::TakeDocument(const TakeInfo& info) {
  // Must come first, as the check value reads both counts through these pointers.
  InitValueCache();
  UpdateCheckValue(info.fromServer, false);
}

void MyBuffKeep::InitValueCache() {
  moneyDouble = GetMember(kMoneyDouble);
  tboxDouble = GetMember(kTBoxDouble);
}
