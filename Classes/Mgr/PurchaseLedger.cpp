/*
 * Holds granted order ids in a set and open payloads in a queue, and mirrors both in one small
 * JSON file. ReadFinish fills the containers from the file's text. Issue adds a payload, and Grant
 * later replaces it by the order id; both change memory first and then call Save, which rebuilds
 * the whole document and writes it at once.
 */
#include "Mgr/PurchaseLedger.h"
#include "engine/base/JsonNesting.h"

#include <algorithm>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

namespace {
constexpr const char* kOrders = "Orders";
constexpr const char* kPayloads = "Payloads";

/// The texts of the array `name` of `object`; false when it is missing or holds anything else.
template <class Add>
bool readTexts(const rapidjson::Value& object, const char* name, Add add) {
  auto found = object.FindMember(name);
  if (found == object.MemberEnd() || !found->value.IsArray()) return false;
  for (const rapidjson::Value& element : found->value.GetArray()) {
    // Elements before a bad one have already been added by now, so a caller must empty its
    // container when this returns false.
    if (!element.IsString()) return false;
    add(std::string(element.GetString(), element.GetStringLength()));
  }
  return true;
}

template <class Texts>
rapidjson::Value textArray(const Texts& texts, rapidjson::Document::AllocatorType& allocator) {
  rapidjson::Value array(rapidjson::kArrayType);
  // The texts are copied into the document's allocator, so the document does not depend on the
  // containers afterwards.
  for (const std::string& text : texts)
    array.PushBack(rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
  return array;
}
}  // namespace

PurchaseLedger::PurchaseLedger() : file(kFileName, this) {}

void PurchaseLedger::Load() { file.Read(); }

bool PurchaseLedger::IsIssued(const std::string& payload) const {
  return std::find(payloads.begin(), payloads.end(), payload) != payloads.end();
}

bool PurchaseLedger::Issue(const std::string& payload) {
  payloads.push_back(payload);
  // A 17th payload pushes out the front one, which is the oldest, and leaves 16.
  if (payloads.size() > kMaxPayloads) payloads.pop_front();
  return Save();
}

bool PurchaseLedger::Grant(const std::string& orderId, const std::string& payload) {
  orders.insert(orderId);
  // Issue does not look for duplicates, so all equal payloads are removed here; a payload that has
  // already been forgotten is no error.
  payloads.erase(std::remove(payloads.begin(), payloads.end(), payload), payloads.end());
  return Save();
}

void PurchaseLedger::ReadFinish(const char* text, bool) {
  orders.clear();
  payloads.clear();
  // No text means an empty ledger, not a damaged one, so nothing is set aside or reported.
  if (!text || *text == '\0') return;
  // Parsed here rather than by the base, whose report of a bad text would log the order ids.
  rapidjson::Document parsed;
  engine::JsonNesting::Parse(parsed, text);
  // Reading stops at the first part that fails. The orders may be filled by then while the
  // payloads are not, which is why Damaged clears both again.
  const bool whole = !parsed.HasParseError() && parsed.IsObject() &&
                     readTexts(parsed, kOrders, [this](std::string id) { orders.insert(std::move(id)); }) &&
                     readTexts(parsed, kPayloads, [this](std::string p) { payloads.push_back(std::move(p)); });
  if (!whole) Damaged();
}

void PurchaseLedger::SetDirty(bool local, bool server) {
  Keepable::SetDirty(local, server);
  if (local) file.SetDirty();
}

bool PurchaseLedger::Save() {
  // Starts from an empty object, as AddMember does not replace a member of the same name and would
  // leave duplicates.
  document.SetObject();
  auto& allocator = document.GetAllocator();
  document.AddMember(rapidjson::StringRef(kOrders), textArray(orders, allocator), allocator);
  document.AddMember(rapidjson::StringRef(kPayloads), textArray(payloads, allocator), allocator);
  UpdateCheckValue(true, false);
  return Write();
}

void PurchaseLedger::Damaged() {
  orders.clear();
  payloads.clear();
  const std::string path = file.GetPath();
  file.SetAside();
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_SAVE_DATA, "PurchaseLedger::ReadFinish %s is damaged, emptied",
                                            path.c_str());
}
