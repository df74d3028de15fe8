/*
 * Parses reply text into a document the object keeps, then copies out the integers and points
 * parameter into that document. The members are filled only after all six have passed, so a failed
 * Parse leaves the defaults.
 */
#include "Mgr/ServiceReply.h"
#include "engine/base/JsonNesting.h"

namespace {
const char* const kIntegerMembers[] = {"SID", "UID", "Result", "PlayerID", "CheckValue"};
const char* const kParameter = "Parameter";
}  // namespace

ServiceReply::Status ServiceReply::Parse(const char* text, size_t length) {
  sid = uid = result = playerId = checkValue = 0;
  parameter = "";
  // A fresh document each time, so the memory of the last reply is given back.
  rapidjson::Document fresh;
  engine::JsonNesting::Parse(fresh, text, length);
  document.Swap(fresh);
  if (document.HasParseError()) return Status::NotJson;
  if (!document.IsObject()) return Status::MissingMember;
  // Presence is settled for all six before a type is looked at, so a reply with both faults
  // reports MissingMember; document[name] also requires the member to exist.
  for (const char* name : kIntegerMembers)
    if (!document.HasMember(name)) return Status::MissingMember;
  if (!document.HasMember(kParameter)) return Status::MissingMember;
  for (const char* name : kIntegerMembers)
    if (!document[name].IsInt()) return Status::MistypedMember;
  if (!document[kParameter].IsString()) return Status::MistypedMember;
  sid = document["SID"].GetInt();
  uid = document["UID"].GetInt();
  result = document["Result"].GetInt();
  playerId = document["PlayerID"].GetInt();
  checkValue = document["CheckValue"].GetInt();
  parameter = document[kParameter].GetString();
  return Status::Ok;
}
