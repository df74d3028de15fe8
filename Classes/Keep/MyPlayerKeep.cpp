/*
 * Reads and writes the player's values directly in the inherited JSON document, through one cached
 * pointer per member, so there is no second copy to keep in step. TakeDocument sets the pointers
 * with InitValueCache, refreshes the check value and passes the id on; the getters dereference the
 * pointers, so a document must have been taken first. A change runs CheckWithWarn, writes through
 * the pointer and then calls UpdateCheckValue, whose first argument marks the local writer and
 * whose second marks the server writer. Money and diamonds also send an event once the new value
 * is in place.
 */
#include "Keep/MyPlayerKeep.h"

#include <cstring>

#include "Base/GameConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/Saturate.h"
#include "Mgr/MyServiceMgr.h"
#include "engine/base/JsonNesting.h"
#include "engine/core/Director.h"

namespace {
constexpr const char* kID = "ID";
constexpr const char* kFBID = "FBID";
constexpr const char* kNameKey = "Name";
constexpr const char* kMoney = "Money";
constexpr const char* kDiamond = "Diamond";
constexpr const char* kSPet = "SPet";
constexpr const char* kAttack = "Attack";
constexpr const char* kHP = "HP";

// In the order the bundle and the document form carry them.
constexpr KeepBase::Member kMembers[] = {
    {kID, KeepBase::Kind::Int},    {kFBID, KeepBase::Kind::String},    {kNameKey, KeepBase::Kind::String},
    {kMoney, KeepBase::Kind::Int}, {kDiamond, KeepBase::Kind::Int},    {kSPet, KeepBase::Kind::String},
    {kAttack, KeepBase::Kind::Int}, {kHP, KeepBase::Kind::Int},
};

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
}  // namespace

MyPlayerKeep::MyPlayerKeep() : KeepBase(kName, kSavePlayer, SERVICE_READ_PLAYER, SERVICE_WRITE_PLAYER, nullptr) {}

void MyPlayerKeep::Create() {
  TraceStep(kName, "Create");
  // The pointers lead into the document, so they are cleared before Read and set again only by
  // InitValueCache.
  id = name = money = diamond = fbid = supportPet = attack = hp = nullptr;
  Read(false);
}

void MyPlayerKeep::Load() { TraceStep(kName, "Load"); }

void MyPlayerKeep::Bind() { TraceStep(kName, "Bind"); }

void MyPlayerKeep::Start() { TraceStep(kName, "Start"); }

void MyPlayerKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
}

// The sum is formed in 64 bits because a negative purse plus a large spending could overflow an
// int. With 20 held, -20 gives 0 and passes, while -21 gives -1 and fails.
bool MyPlayerKeep::AddMoneyCheck(int n) const { return n >= 0 || static_cast<int64_t>(GetMoney()) + n >= 0; }

bool MyPlayerKeep::AddDiamondCheck(int n) const { return n >= 0 || static_cast<int64_t>(GetDiamond()) + n >= 0; }

bool MyPlayerKeep::AddMoney(int n) { return AddCurrency(money, n, "AddMoney", kEventMoneyUpdate); }

bool MyPlayerKeep::AddDiamond(int n) { return AddCurrency(diamond, n, "AddDiamond", kEventDiamondUpdate); }

bool MyPlayerKeep::AddCurrency(rapidjson::Value* value, int n, const char* operation, const std::string& event) {
  if (n == 0) return true;
  if (!CheckWithWarn()) return false;
  // Widened before adding, so a gain on a nearly full purse does not overflow: 2147483647 + 10
  // stays exact here and is cut back to 2147483647 when stored.
  const int64_t sum = static_cast<int64_t>(value->GetInt()) + n;
  if (n < 0 && sum < 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPlayerKeep::%s: %d + %d = %lld", operation, value->GetInt(), n,
                  static_cast<long long>(sum));
    return false;
  }
  value->SetInt(SaturateToInt32(sum));
  UpdateCheckValue(true, true);
  // Sent last, so a listener that reads the purse gets the new amount.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, nullptr);
  return true;
}

bool MyPlayerKeep::_SetID(int value) {
  if (value == GetID()) return true;
  if (!CheckWithWarn()) return false;
  id->SetInt(value);
  // An id change marks the local writer only, unlike money, attack or HP, which mark both.
  UpdateCheckValue(true, false);
  PassID();
  return true;
}

bool MyPlayerKeep::_SetFBID(const char* value) {
  // The stored id is tested before anything else, so a second call is refused even with the same
  // text. An empty text leaves the length at 0 and a later call can still set the id.
  if (fbid->GetStringLength() != 0) {
    debug()->Warn(RESULT_PLAIN, "MyPlayerKeep::SetFBID already exist");
    return false;
  }
  return SetText(fbid, value, false);
}

bool MyPlayerKeep::_SetName(const char* value) { return SetText(name, value, false); }

bool MyPlayerKeep::_SetSupportPet(const char* text) {
  // Null counts as the empty text, here and in SetText, so null on an empty member is no change.
  if (std::strcmp(text ? text : "", GetSupportPet()) == 0) return true;
  return SetText(supportPet, text, true);
}

bool MyPlayerKeep::_SetAttack(int value) { return SetNumber(attack, value); }

bool MyPlayerKeep::_SetHP(int value) { return SetNumber(hp, value); }

bool MyPlayerKeep::SetText(rapidjson::Value* value, const char* text, bool server) {
  if (!CheckWithWarn()) return false;
  // The allocator overload copies the characters into the document, so the caller's buffer may go
  // away afterwards.
  value->SetString(text ? text : "", document.GetAllocator());
  UpdateCheckValue(true, server);
  return true;
}

bool MyPlayerKeep::SetNumber(rapidjson::Value* value, int v) {
  if (v == value->GetInt()) return true;
  if (!CheckWithWarn()) return false;
  value->SetInt(v);
  UpdateCheckValue(true, true);
  return true;
}

void MyPlayerKeep::LinkJson(rapidjson::Document& bundle) {
  const char* text = GetJson();
  if (!text) return;
  // The values are taken from a fresh parse of the GetJson text, not from the live document. They
  // are then deep-copied with the bundle's allocator, because this local document dies on return;
  // the names can stay references, since they are constants.
  rapidjson::Document good;
  engine::JsonNesting::Parse(good, text, static_cast<size_t>(GetJsonSize()));
  auto& allocator = bundle.GetAllocator();
  for (const Member& member : kMembers)
    bundle.AddMember(rapidjson::StringRef(member.name), rapidjson::Value(good[member.name], allocator), allocator);
}

int64_t MyPlayerKeep::GetCheckValue() {
  // Unsigned arithmetic lets large or negative values wrap in a defined way. The different weights
  // make a shift between members show: moving 1 from money to diamonds changes the sum by 7 - 3 =
  // 4.
  const uint32_t sum = 0x2F6B1D35u + 3u * static_cast<uint32_t>(GetMoney()) + 7u * static_cast<uint32_t>(GetDiamond()) +
                       11u * static_cast<uint32_t>(GetAttack()) + 13u * static_cast<uint32_t>(GetHP());
  return static_cast<int32_t>(sum);
}

std::span<const KeepBase::Member> MyPlayerKeep::GetMembers() const { return kMembers; }

const char* MyPlayerKeep::GetDefaultText() const { return kDefaultPlayerKeep; }

void MyPlayerKeep::TakeDocument(const TakeInfo& info) {
  // Must come first: GetCheckValue and PassID both read through the cached pointers.
  InitValueCache();
  UpdateCheckValue(info.fromServer, false);
  PassID();
}

void MyPlayerKeep::InitValueCache() {
  id = GetMember(kID);
  name = GetMember(kNameKey);
  money = GetMember(kMoney);
  diamond = GetMember(kDiamond);
  fbid = GetMember(kFBID);
  supportPet = GetMember(kSPet);
  attack = GetMember(kAttack);
  hp = GetMember(kHP);
}

void MyPlayerKeep::PassID() const {
  MySingleton<MyServiceMgr>::GetInstance()->_SetPlayerID(GetID());
  MySingleton<MyDebug>::GetInstance()->_SetPlayerID(GetID());
}
