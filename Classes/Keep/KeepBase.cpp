/*
 * Keeps one JSON document in step with a local store and, when the longer constructor is used, a
 * server store. Read asks a store to load; ReadFinish checks the result, puts it in document and
 * calls TakeDocument, so that call sees either checked data or the defaults. SetDirty marks the
 * stores that need saving, and Write goes through both while WriteLocal touches just the local
 * one.
 */
#include "Keep/KeepBase.h"

#include "engine/base/JsonNesting.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

namespace {
MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

bool hasKind(const rapidjson::Value& value, KeepBase::Kind kind) {
  switch (kind) {
    case KeepBase::Kind::Int: return value.IsInt();
    case KeepBase::Kind::Number: return value.IsNumber();
    case KeepBase::Kind::String: return value.IsString();
    case KeepBase::Kind::Array: return value.IsArray();
  }
  return false;
}
}  // namespace

KeepBase::KeepBase(const char* name, const char* fileName) : keepName(name), local(fileName, this) {}

KeepBase::KeepBase(const char* name, const char* fileName, ServiceType readService, ServiceType writeService,
                   const char* key)
    : keepName(name), bundleKey(key), local(fileName, this), server(std::in_place, readService, writeService, this) {}

bool KeepBase::Read(bool fromServer) {
  if (RefuseServer(fromServer, "Read")) return false;
  if (fromServer) {
    server->Read();
  } else {
    local.Read();
  }
  return true;
}

void KeepBase::ReadFinish(const char* text, bool fromServer) {
  if (RefuseServer(fromServer, "ReadFinish")) return;
  // Null or empty text is not treated as damage: the defaults are taken without a warning or
  // SetAside.
  const bool noText = !text || *text == '\0';
  rapidjson::Document parsed;
  const bool taken = !noText && ParseWhole(text, parsed);
  if (!noText && !taken) {
    if (fromServer) {
      debug()->Warn(RESULT_BAD_RECORD, "%s::ReadFinish refused a damaged text from the server", keepName);
      // Leaves the current document untouched, whereas damaged local text goes on to be replaced
      // by the defaults.
      return;
    }
    ReportDamaged(text, parsed);
  }
  // The default text does not pass through IsWellFormed, so it has to be kept in line with
  // GetMembers and CheckMembers by hand.
  if (!taken) engine::JsonNesting::Parse(parsed, GetDefaultText());
  // Swaps the allocators along with the values, so nothing is copied and the old tree is released
  // with parsed.
  document.Swap(parsed);
  TakeDocument({fromServer, fromServer, !taken});
}

void KeepBase::ReadFinish(rapidjson::Document& received, bool fromServer) {
  if (RefuseServer(fromServer, "ReadFinish")) return;
  // Checked before anything is changed, so a refused document leaves the present data as it was.
  if (!IsWellFormed(received)) {
    debug()->Warn(RESULT_BAD_RECORD, "%s::ReadFinish refused a damaged document", keepName);
    return;
  }
  Keepable::ReadFinish(received, fromServer);
  auto& allocator = document.GetAllocator();
  const rapidjson::Value& source = received;
  for (const Member& member : GetMembers()) {
    auto found = source.FindMember(member.name);
    // Optional members may be absent; IsWellFormed has already required the others.
    if (found == source.MemberEnd()) continue;
    // The value is copied deeply into document's allocator, because received owns the original
    // memory. The name is only referenced, so member.name must outlive document.
    document.AddMember(rapidjson::StringRef(member.name), rapidjson::Value(found->value, allocator), allocator);
  }
  TakeDocument({fromServer, true, false});
}

void KeepBase::SetDirty(bool toLocal, bool toServer) {
  Keepable::SetDirty(toLocal, toServer);
  if (toLocal) local.SetDirty();
  if (toServer && server) server->SetDirty();
}

bool KeepBase::Write() {
  local.Write();
  if (server) server->Write();
  return true;
}

bool KeepBase::WriteLocal() { return local.Write(); }

void KeepBase::SaveAfter(KeepBase& gain) { local.WriteAfter(gain.local); }

void KeepBase::LinkJson(rapidjson::Document& bundle) {
  if (!bundleKey) return;
  const char* text = GetJson();
  if (!text) return;
  auto& allocator = bundle.GetAllocator();
  // The record goes in as one JSON string, not as a nested object. Its text is copied, but
  // bundleKey is only referenced and must outlive the bundle.
  bundle.AddMember(rapidjson::StringRef(bundleKey),
                   rapidjson::Value(text, static_cast<rapidjson::SizeType>(GetJsonSize()), allocator), allocator);
}

bool KeepBase::IsWellFormed(const rapidjson::Value& data) const {
  if (!data.IsObject()) return false;
  for (const Member& member : GetMembers()) {
    auto found = data.FindMember(member.name);
    if (found == data.MemberEnd()) {
      if (member.optional) continue;
      return false;
    }
    if (!hasKind(found->value, member.kind)) return false;
  }
  // Runs last, so an override can rely on required members being present and on every listed
  // member found having its declared kind.
  return CheckMembers(data);
}

bool KeepBase::IsTakeable(const char* text) const {
  // ReadFinish turns empty text into the defaults, so it counts as takeable.
  if (!text || *text == '\0') return true;
  rapidjson::Document parsed;
  return ParseWhole(text, parsed);
}

bool KeepBase::CheckMembers(const rapidjson::Value&) const { return true; }

// The name must exist in document: a missing one yields the end iterator, which may not be
// dereferenced. Check optional members first.
rapidjson::Value* KeepBase::GetMember(const char* name) { return &document.FindMember(name)->value; }

// True means refused, so callers return at once; local requests always pass.
bool KeepBase::RefuseServer(bool fromServer, const char* operation) const {
  if (!fromServer || server) return false;
  debug()->Warn(RESULT_NOT_ENOUGH, "%s::%s unsupport from server", keepName, operation);
  return true;
}

bool KeepBase::ParseWhole(const char* text, rapidjson::Document& out) const {
  engine::JsonNesting::Parse(out, text);
  // The parse error is tested first, so IsWellFormed only sees a completely parsed tree.
  return !out.HasParseError() && IsWellFormed(out);
}

void KeepBase::ReportDamaged(const char* text, const rapidjson::Document& parsed) {
  if (parsed.HasParseError()) {
    // Unparsable text is left to the base class; text that parses but breaks the member rules gets
    // the warning below. Both end in SetAside, and only local text comes here.
    Keepable::ReadFinish(text, false);
  } else {
    debug()->Warn(RESULT_SAVE_DATA, "%s::ReadFinish damaged save data, defaults taken", keepName);
  }
  local.SetAside();
}
