// A game-server reply packet read from its inflated text: the six members with their JSON types.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>

class ServiceReply {
 public:
  enum class Status { Ok, NotJson, MissingMember, MistypedMember };

  /// Reads `length` bytes of `text` (which need not end in a zero byte). Ok only for an object that
  /// holds the integers "SID", "UID", "Result", "PlayerID", "CheckValue" (each 32-bit) and the
  /// string "Parameter"; a text that is no JSON, or is JSON but no object or lacks a member, or has
  /// a member of another type, gives the matching status and leaves the members at 0 and "".
  Status Parse(const char* text, size_t length);

  int32_t sid = 0;
  int32_t uid = 0;
  int32_t result = 0;
  int32_t playerId = 0;
  int32_t checkValue = 0;
  /// The reply's "Parameter", held by this reply until the next Parse.
  const char* parameter = "";

 private:
  rapidjson::Document document;
};
