/*
 * Keeps a JSON document together with a text form that is rebuilt on demand. A change goes through
 * UpdateCheckValue, which stores the new check value and marks the text stale; the next GetJson or
 * GetJsonSize then verifies that value and serialises. Several changes in a row therefore cost one
 * serialisation.
 */
#include "Base/Keepable.h"

#include "engine/base/JsonNesting.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

namespace {
constexpr size_t kParseStack = 1024;
constexpr size_t kBufferCapacity = 256;
constexpr size_t kWriterDepth = 32;

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
}  // namespace

Keepable::Keepable()
    : document(nullptr, kParseStack), stringBuffer(nullptr, kBufferCapacity), writer(stringBuffer, nullptr, kWriterDepth) {}

int64_t Keepable::GetCheckValue() { return 0; }

bool Keepable::Check() { return checkValue == GetCheckValue(); }

bool Keepable::CheckWithWarn() {
  if (Check()) return true;
  debug()->Error(RESULT_SAVE_DATA, "Keepable check fail");
  return false;
}

void Keepable::SetDirty(bool, bool) { stale = true; }

bool Keepable::Read(bool) {
  debug()->Error(RESULT_NOT_OVERRIDDEN, "Keepable::Read should be overwrite");
  return false;
}

void Keepable::ResetDocument() {
  // Swapping with a fresh document also gives back the memory of the old one.
  rapidjson::Document fresh(nullptr, kParseStack);
  // A new rapidjson document is null, and members can be added only to an object.
  fresh.SetObject();
  document.Swap(fresh);
}

void Keepable::ReadFinish(const char* text, bool) {
  ResetDocument();
  if (!text || *text == '\0') return;
  engine::JsonNesting::Parse(document, text);
  if (document.HasParseError()) {
    debug()->Error(RESULT_SAVE_DATA, "Keepable init %s error %d", text, static_cast<int>(document.GetParseError()));
    ResetDocument();
  }
}

void Keepable::ReadFinish(rapidjson::Document&, bool) { ResetDocument(); }

bool Keepable::Write() {
  debug()->Warn(RESULT_NOT_OVERRIDDEN, "Keepable::Write should be overwrite");
  return false;
}

void Keepable::UpdateCheckValue(bool local, bool server) {
  checkValue = GetCheckValue();
  SetDirty(local, server);
}

void Keepable::UpdateJson() {
  if (!stale) return;
  // Cleared before the check, so a failing check reports once and not on every GetJson.
  stale = false;
  if (!CheckWithWarn()) return;
  stringBuffer.Clear();
  // A rapidjson writer takes one root value; without the reset a second document could not be
  // written.
  writer.Reset(stringBuffer);
  document.Accept(writer);
  // Points into stringBuffer and is no copy, so a pointer a caller holds is good only until the
  // next serialisation.
  cachedText = stringBuffer.GetString();
  cachedLength = static_cast<int32_t>(stringBuffer.GetSize());
}

const char* Keepable::GetJson() {
  UpdateJson();
  return cachedText;
}

int32_t Keepable::GetJsonSize() {
  UpdateJson();
  return cachedLength;
}
