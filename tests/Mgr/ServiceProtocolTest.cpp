// The protocol's pure pieces: the check value, the capped gzip buffer and the reply reader.
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <random>
#include <string>

#include "Mgr/MyServiceMgr.h"
#include "Mgr/PacketBuffer.h"
#include "Mgr/ServicePacket.h"
#include "Mgr/ServiceReply.h"
#include "support/LoopbackGameServer.h"

namespace {

// The fixed seed gives the same bytes in every run. Random bytes hardly compress, so the gzip form
// is no shorter than the text.
std::string Noise(size_t length) {
  std::mt19937 random(7);
  std::string text(length, '\0');
  for (char& c : text) c = static_cast<char>(random());
  return text;
}

TEST(ServiceProtocolTest, CheckValueAgreesWithTheServerAndTellsItsInputsApart) {
  // The negative and extreme inputs show that the result still lands in 0 to 999982, without a
  // negative remainder.
  const int pairs[][2] = {{104, 1}, {1, 104}, {201, 7}, {0, 0}, {-1, 2}, {INT_MIN, INT_MAX}, {122, 65536}};
  for (const auto& [a, b] : pairs) {
    const int value = MyServiceMgr::GetCheckValue(a, b);
    EXPECT_EQ(value, LoopbackGameServer::checkValue(a, b)) << a << ", " << b;
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 999983);
    // Requests carry the value over (SID, UID) and replies the one over (UID, SID). Swapped inputs
    // must therefore differ, or a request's own value sent back would pass as a reply's. Equal
    // inputs have nothing to tell apart.
    if (a != b) {
      EXPECT_NE(value, MyServiceMgr::GetCheckValue(b, a)) << a << ", " << b;
    }
  }
}

TEST(ServiceProtocolTest, BufferInflatesWholeStreamsUpToTheCap) {
  const std::string atCap(PacketBuffer::kCap, 'a');
  const std::string packet = R"({"SID":2,"UID":1})";
  std::string truncated = LoopbackGameServer::gzip(packet);
  // A gzip stream ends with a four-byte checksum and a four-byte size. Cutting three bytes leaves
  // the compressed data whole and only the size incomplete, which must still count as a failure.
  truncated.resize(truncated.size() - 3);
  std::string lyingSize = LoopbackGameServer::gzip(packet);
  // The size is stored lowest byte first, so this is its low byte. The packet has 17 characters
  // and the field now claims 16.
  lyingSize[lyingSize.size() - 4] = static_cast<char>(packet.size() - 1);
  struct Case {
    const char* name;
    std::string body;
    PacketBuffer::Status status;
    // Cases that fail keep this empty default, which makes the loop demand a size of 0 from them.
    std::string text = "";
  } cases[] = {
      {"a packet", LoopbackGameServer::gzip(packet), PacketBuffer::Status::Ok, packet},
      {"a text of exactly the cap", LoopbackGameServer::gzip(atCap), PacketBuffer::Status::Ok, atCap},
      {"a text one byte over the cap", LoopbackGameServer::gzip(atCap + "a"), PacketBuffer::Status::Oversized},
      {"plain JSON", packet, PacketBuffer::Status::Failed},
      {"a cut stream", truncated, PacketBuffer::Status::Failed},
      {"a stream whose size field lies", lyingSize, PacketBuffer::Status::Failed},
      {"nothing", "", PacketBuffer::Status::Failed},
  };
  // One buffer serves all cases, so a failure right after a success also shows that the earlier
  // text is gone.
  PacketBuffer buffer;
  for (const Case& c : cases) {
    EXPECT_EQ(buffer.Inflate(c.body), c.status) << c.name;
    EXPECT_EQ(std::string(buffer.GetData(), buffer.GetSize()), c.text) << c.name;
    if (c.status == PacketBuffer::Status::Ok) {
      // The terminator lies just past the counted size, so a text of exactly the cap needs room
      // for one byte more.
      EXPECT_EQ(buffer.GetData()[buffer.GetSize()], '\0') << c.name;
    }
  }
}

TEST(ServiceProtocolTest, BufferRefusesARequestBodyOverTheCap) {
  PacketBuffer buffer;
  const std::string packet = R"({"SID":104,"Parameter":"x"})";
  ASSERT_EQ(buffer.Compress(packet.data(), packet.size()), PacketBuffer::Status::Ok);
  PacketBuffer reader;
  ASSERT_EQ(reader.Inflate(std::string(buffer.GetData(), buffer.GetSize())), PacketBuffer::Status::Ok);
  EXPECT_EQ(std::string(reader.GetData(), reader.GetSize()), packet);

  // Text that compresses well may be larger than the cap; noise that does not may not.
  const std::string compressible(3 * PacketBuffer::kCap, 'z');
  // The cap binds the compressed size, not the input: three caps of one letter shrink to far less
  // than one.
  EXPECT_EQ(buffer.Compress(compressible.data(), compressible.size()), PacketBuffer::Status::Ok);
  const std::string noise = Noise(PacketBuffer::kCap + 1024);
  EXPECT_EQ(buffer.Compress(noise.data(), noise.size()), PacketBuffer::Status::Oversized);
  // The call before succeeded in the same buffer, so its output must not remain after the refusal.
  EXPECT_EQ(buffer.GetSize(), 0);
}

TEST(ServiceProtocolTest, ReplyNeedsEveryMemberWithItsType) {
  const std::string good = R"({"SID":104,"UID":3,"Result":1,"PlayerID":9,"CheckValue":12,"Parameter":"p"})";
  // An array is valid JSON yet reports a missing member, not broken JSON. 3.5 and 4294967296,
  // which is 2 to the power of 32, are numbers but do not fit a 32-bit integer, so they count as
  // mistyped.
  struct Case {
    std::string text;
    ServiceReply::Status status;
  } cases[] = {
      {good, ServiceReply::Status::Ok},
      {"{\"SID\":104", ServiceReply::Status::NotJson},
      {"[1,2]", ServiceReply::Status::MissingMember},
      {R"({"SID":104,"UID":3,"Result":1,"PlayerID":9,"Parameter":"p"})", ServiceReply::Status::MissingMember},
      {R"({"SID":104,"UID":3,"Result":1,"PlayerID":9,"CheckValue":12})", ServiceReply::Status::MissingMember},
      {R"({"SID":"104","UID":3,"Result":1,"PlayerID":9,"CheckValue":12,"Parameter":"p"})",
       ServiceReply::Status::MistypedMember},
      {R"({"SID":104,"UID":3.5,"Result":1,"PlayerID":9,"CheckValue":12,"Parameter":"p"})",
       ServiceReply::Status::MistypedMember},
      {R"({"SID":104,"UID":3,"Result":1,"PlayerID":4294967296,"CheckValue":12,"Parameter":"p"})",
       ServiceReply::Status::MistypedMember},
      {R"({"SID":104,"UID":3,"Result":1,"PlayerID":9,"CheckValue":12,"Parameter":7})",
       ServiceReply::Status::MistypedMember},
  };
  // The first case fills this object with the parameter "p". Each later failure must reset it to
  // an empty text, which stays readable as a string.
  ServiceReply reply;
  for (const Case& c : cases) {
    EXPECT_EQ(reply.Parse(c.text.data(), c.text.size()), c.status) << c.text;
    if (c.status != ServiceReply::Status::Ok) {
      EXPECT_STREQ(reply.parameter, "") << c.text;
    }
  }

  // Read by length: what follows the text does not count.
  const std::string padded = good + "trailing bytes";
  ASSERT_EQ(reply.Parse(padded.data(), good.size()), ServiceReply::Status::Ok);
  EXPECT_EQ(reply.sid, 104);
  EXPECT_EQ(reply.uid, 3);
  EXPECT_EQ(reply.playerId, 9);
  EXPECT_EQ(reply.checkValue, 12);
  EXPECT_STREQ(reply.parameter, "p");
}

TEST(ServiceProtocolTest, PacketIsBuiltCompactAndRepliesAreCheckedInOrder) {
  ServicePacket packet;
  // The length 7 covers just {"a":1}, so "xyz" must not reach the packet. Inside the packet the
  // parameter is a JSON string, hence its escaped quotes.
  ASSERT_EQ(packet.Build({104, 7, 1001}, "{\"a\":1}xyz", 7), PacketBuffer::Status::Ok);
  const std::string text = R"({"SID":104,"UID":7,"PlayerID":1001,"CheckValue":)" +
                           std::to_string(LoopbackGameServer::checkValue(104, 7)) + R"(,"Parameter":"{\"a\":1}"})";
  EXPECT_EQ(packet.GetText(), text);
  PacketBuffer reader;
  ASSERT_EQ(reader.Inflate(packet.GetBody()), PacketBuffer::Status::Ok);
  EXPECT_EQ(std::string(reader.GetData(), reader.GetSize()), text);

  const auto reply = [](int sid, int uid, int player, int check) {
    return LoopbackGameServer::gzip(R"({"SID":)" + std::to_string(sid) + R"(,"UID":)" + std::to_string(uid) +
                                    R"(,"Result":1,"PlayerID":)" + std::to_string(player) + R"(,"CheckValue":)" +
                                    std::to_string(check) + R"(,"Parameter":"p"})");
  };
  const ServicePacket::Sent sent{104, 7, 1001};
  // The inputs are swapped against those of the request, as a reply is checked over (UID, SID).
  const int good = LoopbackGameServer::checkValue(7, 104);
  struct Case {
    const char* name;
    std::string body;
    bool waiting;
    ServicePacket::Verdict verdict;
  } cases[] = {
      {"the answer", reply(104, 7, 1001, good), true, ServicePacket::Verdict::Ok},
      {"not gzip", "{}", true, ServicePacket::Verdict::Unzip},
      {"not JSON", LoopbackGameServer::gzip("{"), true, ServicePacket::Verdict::NotJson},
      {"another player, before the check value", reply(104, 7, 5, 0), true, ServicePacket::Verdict::OtherPlayer},
      {"check value over (SID, UID)", reply(104, 7, 1001, LoopbackGameServer::checkValue(104, 7)), true,
       ServicePacket::Verdict::BadCheckValue},
      {"not waiting", reply(104, 7, 1001, good), false, ServicePacket::Verdict::NotWaiting},
      {"another request's", reply(106, 7, 1001, LoopbackGameServer::checkValue(7, 106)), true,
       ServicePacket::Verdict::NotItsRequest},
  };
  for (const Case& c : cases) {
    ServicePacket::Verdict verdict = packet.Inflate(c.body);
    // Check judges the reply that Inflate has read, so it runs only once that step succeeded.
    if (verdict == ServicePacket::Verdict::Ok) verdict = packet.Check(sent, [&](int32_t) { return c.waiting; });
    EXPECT_EQ(verdict, c.verdict) << c.name;
  }
  // The same packet object has just refused a reply, and a good one must still pass and leave its
  // parameter readable.
  ASSERT_EQ(packet.Inflate(reply(104, 7, 1001, good)), ServicePacket::Verdict::Ok);
  ASSERT_EQ(packet.Check(sent, [](int32_t) { return true; }), ServicePacket::Verdict::Ok);
  EXPECT_STREQ(packet.GetReply().parameter, "p");
}

}  // namespace
