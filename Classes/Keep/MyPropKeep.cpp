/*
 * Changes item counts in two phases, so that a refusal leaves everything as it was. PlanAdd works
 * out each element against the bag and what is already planned, collecting final counts and the
 * sums of money and diamonds. Carry then checks the player keep, and only after that do Apply and
 * the currency calls change anything. Lookups go through a PropIndex attached to the document's
 * "Data" array, which InitMap must build before counts are read. Use follows the same order across
 * two keeps, testing both before it takes the item.
 */
#include "Keep/MyPropKeep.h"

#include <algorithm>
#include <iterator>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/MyPropDataMgr.h"
#include "Data/PropData.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/Saturate.h"

namespace {
constexpr const char* kData = "Data";

constexpr KeepBase::Member kMembers[] = {{kData, KeepBase::Kind::Array}};

/// What using a buff item gives: battles of the money-double or of the treasure-drop-double buff.
struct BuffItem {
  PropType id;
  int battles;
  bool moneyDouble;
};
constexpr BuffItem kBuffItems[] = {
    {PROP_MONEY_DOUBLE_5, 5, true},  {PROP_MONEY_DOUBLE_10, 10, true}, {PROP_MONEY_DOUBLE_20, 20, true},
    {PROP_TBOX_DOUBLE_5, 5, false},  {PROP_TBOX_DOUBLE_10, 10, false}, {PROP_TBOX_DOUBLE_20, 20, false},
};

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

// Guards the casts to uint16_t: without it, id 65537 would become 1 and reach another kind.
bool isItemId(int32_t id) { return id >= 0 && id <= 0xFFFF; }
}  // namespace

MyPropKeep::MyPropKeep() : KeepBase(kName, kSaveProp, SERVICE_READ_PROP, SERVICE_WRITE_PROP, "Prop") {}

void MyPropKeep::Create() {
  TraceStep(kName, "Create");
  index.Attach(nullptr);
  Read(false);
}

void MyPropKeep::Load() { TraceStep(kName, "Load"); }

void MyPropKeep::Bind() {
  TraceStep(kName, "Bind");
  // Needed when TakeDocument stopped at an incomplete document: it has attached the rows by then
  // but not built the index.
  InitMap();
  UpdateCheckValue(false, false);
}

void MyPropKeep::Start() { TraceStep(kName, "Start"); }

void MyPropKeep::Destroy() {
  TraceStep(kName, "Destroy");
  Write();
}

PropNumberData MyPropKeep::operator[](unsigned short n) const {
  if (n >= GetSize()) return {};
  auto entry = std::next(index.GetEntries().begin(), n);
  return {entry->first, entry->second.count->GetInt()};
}

int MyPropKeep::GetNumber(PropType id) const { return isItemId(id) ? index.GetCount(static_cast<uint16_t>(id)) : 0; }

bool MyPropKeep::AddNumberCheck(PropType id, int n) const {
  // A kind not held counts as 0, so only a take is refused. The kind's maximum plays no part: a
  // gain that AddNumber would cap still passes.
  if (!isItemId(id) || !index.Find(static_cast<uint16_t>(id))) return n >= 0;
  return static_cast<int64_t>(GetNumber(id)) + n >= 0;
}

bool MyPropKeep::AddNumber(PropType id, int n) {
  // Zero returns before the integrity test. The list and map forms run the test even when they
  // have nothing to add.
  if (n == 0) return true;
  if (!CheckWithWarn()) return false;
  Plan plan;
  return PlanAdd(id, n, plan) && Carry(plan);
}

bool MyPropKeep::AddNumber(const std::vector<PropNumberData>& list) {
  if (!CheckWithWarn()) return false;
  Plan plan;
  // A refused element drops the whole plan; since nothing has been applied yet, there is nothing
  // to undo.
  for (const PropNumberData& element : list)
    if (!PlanAdd(element.item, element.number, plan)) return false;
  return Carry(plan);
}

bool MyPropKeep::AddNumber(const std::map<uint16_t, int>& items) {
  if (!CheckWithWarn()) return false;
  Plan plan;
  for (const auto& [id, n] : items)
    if (!PlanAdd(id, n, plan)) return false;
  return Carry(plan);
}

bool MyPropKeep::Use(PropType id) {
  if (!isItemId(id)) return false;
  const OnePropKeep* held = index.Find(static_cast<uint16_t>(id));
  if (!held || !held->row->usable) return false;
  if (!CheckWithWarn()) return false;
  const auto* item = std::find_if(std::begin(kBuffItems), std::end(kBuffItems),
                                  [id](const BuffItem& buff) { return buff.id == id; });
  if (item == std::end(kBuffItems)) {
    debug()->Warn(RESULT_UNSUPPORTED, "MyPropKeep::Use unsupport %d", static_cast<int>(id));
    return false;
  }
  MyBuffKeep* buffs = MySingleton<MyBuffKeep>::GetInstance();
  // Both keeps are tested before either changes, so a failure in the buff keep cannot cost the
  // player the item.
  if (!buffs->CheckWithWarn()) return false;
  Plan plan;
  // Cannot go below 0, because InitMap drops rows below 1 and a held kind therefore has at least
  // one. `held` must not be used after Apply, which may remove the row.
  PlanAdd(id, -1, plan);
  if (Apply(plan)) UpdateCheckValue(true, true);
  if (item->moneyDouble) {
    buffs->_AddRewoardMoneyDoubleTimes(item->battles);
  } else {
    buffs->_AddTBoxDropDoubleTimes(item->battles);
  }
  SaveAfter(*buffs);
  return true;
}

bool MyPropKeep::PlanAdd(int32_t id, int n, Plan& plan) const {
  if (n == 0) return true;
  if (id == PROP_MONEY) {
    // Currency is only summed here and judged as a total in Carry, so a list may spend first and
    // earn later. Item counts are judged at every element instead.
    plan.money += n;
    return true;
  }
  if (id == PROP_DIAMOND) {
    plan.diamond += n;
    return true;
  }
  if (!isItemId(id)) {
    // A bad id is warned about and skipped with true, so the other elements of a list still go
    // through.
    debug()->Warn(RESULT_BAD_ID, "MyPropKeep::AddNumber bad item id %d", id);
    return true;
  }
  const auto key = static_cast<uint16_t>(id);
  // A kind already in the plan continues from its planned count, not from the bag. With 2 held, +3
  // and then -4 gives 5 and then 1.
  auto touched = std::find_if(plan.counts.begin(), plan.counts.end(), [key](const Plan::Count& c) { return c.id == key; });
  const OnePropKeep* held = index.Find(key);
  int64_t current = 0;
  const PropData* row = nullptr;
  if (touched != plan.counts.end()) {
    current = touched->number;
    row = touched->row;
  } else if (held) {
    current = held->count->GetInt();
    row = held->row;
  } else {
    row = MySingleton<MyPropDataMgr>::GetInstance()->GetData(key);
  }
  int64_t next = current + n;
  // The maximum caps what is added; a take takes whatever the count held.
  if (n > 0 && next > row->maxNumber) {
    if (current >= row->maxNumber) return true;
    next = row->maxNumber;
  }
  if (next < 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPropKeep::AddNumber: Prop %d change %d = %lld", id, n,
                  static_cast<long long>(next));
    return false;
  }
  if (touched != plan.counts.end()) {
    touched->number = static_cast<int32_t>(next);
  } else if (next != current) {
    // An untouched kind enters the plan only if its count changes, so a change without effect does
    // not mark the writers.
    plan.counts.push_back({key, static_cast<int32_t>(next), row});
  }
  return true;
}

bool MyPropKeep::Carry(const Plan& plan) {
  // Saturating cannot let an oversized spending through: -3000000000 becomes -2147483648, which is
  // still below zero when added to the largest possible purse, 2147483647.
  const int money = SaturateToInt32(plan.money);
  const int diamond = SaturateToInt32(plan.diamond);
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  if (money != 0 || diamond != 0) {
    // Tested before Apply, because a currency call that failed afterwards would leave the items
    // changed and the money not.
    if (!player->CheckWithWarn()) return false;
    if (!player->AddMoneyCheck(money) || !player->AddDiamondCheck(diamond)) {
      debug()->Warn(RESULT_NOT_ENOUGH, "MyPropKeep::AddNumber not enough money %d or diamonds %d", money, diamond);
      return false;
    }
  }
  // The items change before the currency, so listeners to the money and diamond events already
  // find the new counts. A currency sum of 0 returns at once without an event.
  if (Apply(plan)) UpdateCheckValue(true, true);
  player->AddMoney(money);
  player->AddDiamond(diamond);
  return true;
}

bool MyPropKeep::Apply(const Plan& plan) {
  bool changed = false;
  // Put stands on the left of || so that it runs for every count, also once `changed` is true.
  for (const Plan::Count& count : plan.counts)
    changed = index.Put(count.id, count.number, count.row, document.GetAllocator()) || changed;
  return changed;
}

void MyPropKeep::InitMap() {
  if (index.Build(document.GetAllocator())) UpdateCheckValue(true, false);
}

int64_t MyPropKeep::GetCheckValue() {
  // Each count is weighted by its id, so moving a count to another kind changes the sum: 3 of id 9
  // add 3 * 35 = 105, 3 of id 10 add 3 * 37 = 111. Addition makes the row order irrelevant.
  uint64_t sum = 0x3E8D5A1Bu;
  for (const auto& [id, entry] : index.GetEntries())
    sum += static_cast<uint64_t>(static_cast<int64_t>(entry.count->GetInt())) * (2u * id + 17u);
  return static_cast<int64_t>(sum);
}

std::span<const KeepBase::Member> MyPropKeep::GetMembers() const { return kMembers; }

const char* MyPropKeep::GetDefaultText() const { return R"({"Data":[]})"; }

bool MyPropKeep::CheckMembers(const rapidjson::Value& doc) const {
  const auto rows = doc[kData].GetArray();
  return std::all_of(rows.begin(), rows.end(), [](const rapidjson::Value& row) {
    // Only the form is tested. Counts below 1 and repeated ids pass here and are sorted out by
    // InitMap.
    return row.IsArray() && row.Size() == 2 && row[0].IsUint() && row[0].GetUint() <= 0xFFFF && row[1].IsInt();
  });
}

void MyPropKeep::TakeDocument(const TakeInfo& info) {
  // Attached before the early return, so that Bind has rows to build from.
  index.Attach(GetMember(kData));
  if (!info.complete) return;
  InitMap();
  UpdateCheckValue(info.fromServer, false);
}
