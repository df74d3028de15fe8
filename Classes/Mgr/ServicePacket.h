// One game-server exchange as packets: the request built as its compact JSON text and gzip body, and
// the reply read back from its body and checked against the request it answers. The packet format is
// in docs/protocol.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "Mgr/PacketBuffer.h"
#include "Mgr/ServiceReply.h"

class ServicePacket {
 public:
  /// The request the reply must answer, and whose id the player holds.
  struct Sent {
    int32_t sid = 0;
    int32_t uid = 0;
    int32_t playerId = 0;
  };
  /// The first check a reply fails, in the order they run; Ok when it passes all.
  enum class Verdict {
    Ok,
    Unzip,            // the body is not one complete gzip stream
    Oversized,        // its text is over PacketBuffer::kCap
    NotJson,          // the text does not parse
    MissingMember,    // no object, or one of the six members is missing
    MistypedMember,   // a member of another JSON type
    OtherPlayer,      // "PlayerID" is not the player's
    BadCheckValue,    // "CheckValue" is not CheckValue(UID, SID)
    NotWaiting,       // the UID was never sent or was answered before
    NotItsRequest,    // "SID" and "UID" are not those of the request the reply came back for
  };

  /// The protocol's check value of two integers: requests carry (SID, UID), replies (UID, SID).
  static int32_t CheckValue(int32_t a, int32_t b);

  /// Builds the request {"SID","UID","PlayerID","CheckValue","Parameter"} (members in that order, no
  /// white space; the check value over (sid, uid)) from `length` bytes of `param`, and compresses it
  /// as the body. Ok, or why there is no body (over the cap, or zlib failed).
  PacketBuffer::Status Build(const Sent& request, const char* param, size_t length);
  /// The request text of the last Build.
  const std::string& GetText() const { return text; }
  /// The body of the last Build that succeeded.
  std::string GetBody() const { return std::string(buffer.GetData(), static_cast<size_t>(buffer.GetSize())); }

  /// Inflates a reply body; Ok, Unzip or Oversized. The text is then GetReplyText().
  Verdict Inflate(const std::string& body);
  /// The inflated reply text, zero-terminated ("" when Inflate failed).
  const char* GetReplyText() const { return buffer.GetSize() > 0 ? buffer.GetData() : ""; }
  /// Checks the inflated reply against `request`, in order: its members and their types, the player,
  /// the check value, that `isWaiting` knows its UID, and that it answers `request`.
  Verdict Check(const Sent& request, const std::function<bool(int32_t uid)>& isWaiting);
  /// The reply that Check read; its parameter lives until the next Check.
  const ServiceReply& GetReply() const { return reply; }

 private:
  std::string text;
  PacketBuffer buffer;
  ServiceReply reply;
};
