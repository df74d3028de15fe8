/*
 * Writes a request as compact JSON, compresses it, and later inflates the reply and judges it.
 * Build and Inflate work on one shared PacketBuffer, so GetBody has to be read before Inflate puts
 * the reply text in its place. Check reads that text, so it belongs after an Inflate that gave Ok.
 */
#include "Mgr/ServicePacket.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

// The order of the arguments counts: (1, 2) gives 7919 + 209458 + 40503 = 257880, while (2, 1)
// gives 161070. Going through uint32_t keeps the remainders of negative ids from being negative,
// and the 64-bit sum cannot overflow.
int32_t ServicePacket::CheckValue(int32_t a, int32_t b) {
  constexpr uint64_t kModulus = 999983;
  const uint64_t first = static_cast<uint32_t>(a) % kModulus;
  const uint64_t second = static_cast<uint32_t>(b) % kModulus;
  return static_cast<int32_t>((first * 7919 + second * 104729 + 40503) % kModulus);
}

PacketBuffer::Status ServicePacket::Build(const Sent& request, const char* param, size_t length) {
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  writer.StartObject();
  writer.Key("SID");
  writer.Int(request.sid);
  writer.Key("UID");
  writer.Int(request.uid);
  writer.Key("PlayerID");
  writer.Int(request.playerId);
  writer.Key("CheckValue");
  writer.Int(CheckValue(request.sid, request.uid));
  writer.Key("Parameter");
  writer.String(param ? param : "", static_cast<rapidjson::SizeType>(param ? length : 0));
  writer.EndObject();
  text.assign(out.GetString(), out.GetSize());
  return buffer.Compress(text.data(), text.size());
}

ServicePacket::Verdict ServicePacket::Inflate(const std::string& body) {
  switch (buffer.Inflate(body)) {
    case PacketBuffer::Status::Ok: return Verdict::Ok;
    case PacketBuffer::Status::Oversized: return Verdict::Oversized;
    case PacketBuffer::Status::Failed: break;
  }
  return Verdict::Unzip;
}

ServicePacket::Verdict ServicePacket::Check(const Sent& request, const std::function<bool(int32_t)>& isWaiting) {
  switch (reply.Parse(buffer.GetData(), static_cast<size_t>(buffer.GetSize()))) {
    case ServiceReply::Status::Ok: break;
    case ServiceReply::Status::NotJson: return Verdict::NotJson;
    case ServiceReply::Status::MissingMember: return Verdict::MissingMember;
    case ServiceReply::Status::MistypedMember: return Verdict::MistypedMember;
  }
  if (reply.playerId != request.playerId) return Verdict::OtherPlayer;
  // Reply ids go in swapped, so a request's value echoed back does not pass for unequal ids.
  if (reply.checkValue != CheckValue(reply.uid, reply.sid)) return Verdict::BadCheckValue;
  if (!isWaiting(reply.uid)) return Verdict::NotWaiting;
  if (reply.sid != request.sid || reply.uid != request.uid) return Verdict::NotItsRequest;
  return Verdict::Ok;
}
