// The shared utilities: gzip, date stamps, ids, rates, angles, wandering, colours and node trees.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <set>
#include <vector>

#include "Base/DateStamp.h"
#include "Base/Degree.h"
#include "Base/Gzip.h"
#include "Base/KindLvID.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/NodeTree.h"
#include "Base/Random.h"
#include "engine/scene/Node.h"
#include "support/GameFixture.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Compresses at level 1. A refused compression gives an empty vector, so callers see failure as
// size 0.
Bytes gzip(const std::string& text, int capacity = 16384) {
  Bytes out(static_cast<size_t>(capacity));
  const int32_t n = GzipCompress(text.data(), static_cast<int32_t>(text.size()), out.data(), capacity, 1);
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

struct Unzipped {
  int32_t count;
  std::string text;  // up to the first zero
  bool allZero;
};

Unzipped gunzip(const Bytes& data, int capacity = 16384) {
  // Filled with 'x' so that any zero found afterwards was written by GzipUncompress and was not
  // there before.
  std::vector<char> out(static_cast<size_t>(capacity), 'x');
  const int32_t n = GzipUncompress(data.data(), static_cast<int32_t>(data.size()), out.data(), capacity);
  bool allZero = true;
  for (char c : out) allZero = allZero && c == 0;
  // The search for the zero is bounded by the buffer size, since the buffer need not contain one.
  return {n, std::string(out.data(), strnlen(out.data(), out.size())), allZero};
}

TEST(GzipTest, OnlyACompleteStreamThatFitsWithRoomForAZeroDecodes) {
  const std::string text = R"({"SID":104,"UID":1,"Parameter":"{\"Money\":120}"})";
  const Bytes good = gzip(text);
  // A gzip stream has at least a 10-byte header and an 8-byte trailer, so more than 18 bytes means
  // there is compressed data between them.
  ASSERT_GT(good.size(), 18u);
  EXPECT_EQ(good[0], 0x1f);
  EXPECT_EQ(good[1], 0x8b);

  Bytes badTrailer = good;
  // The trailer is four CRC bytes followed by four length bytes, so the fifth byte from the end is
  // the last one of the CRC.
  badTrailer[badTrailer.size() - 5] ^= 0xff;  // the CRC
  Bytes zlibWrapped(256);
  uLongf zlen = zlibWrapped.size();
  // Packs the same text in a zlib wrapper instead of a gzip one. zlen goes in as the capacity and
  // comes back as the size used.
  compress(zlibWrapped.data(), &zlen, reinterpret_cast<const Bytef*>(text.data()), text.size());
  zlibWrapped.resize(zlen);
  const int exact = static_cast<int>(text.size());

  struct Case {
    const char* name;
    Bytes input;
    int capacity;
    int32_t count;
  };
  // The decoder needs one byte beyond the text for its zero: a capacity of exact + 1 succeeds and
  // exact fails, although the text itself would fit.
  const std::vector<Case> cases = {
      {"round trip", good, 16384, exact},
      {"room for exactly one zero", good, exact + 1, exact},
      {"a stream that fills the buffer exactly", good, exact, -1},
      {"a bad trailer", badTrailer, 16384, -1},
      {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2), 16384, -1},
      {"empty input", {}, 16384, -1},
      {"plain text", Bytes(text.begin(), text.end()), 16384, -1},
      {"a zlib stream", zlibWrapped, 16384, -1},
  };
  for (const Case& c : cases) {
    const Unzipped got = gunzip(c.input, c.capacity);
    EXPECT_EQ(got.count, c.count) << c.name;
    if (c.count >= 0) {
      EXPECT_EQ(got.text, text) << c.name;
    } else {
      // A failure must leave no partial text. With the bad trailer the whole text can be decoded
      // before the CRC is compared, so those bytes have to be wiped again.
      EXPECT_TRUE(got.allZero) << c.name;
    }
  }
}

TEST(GzipTest, CompressRefusesBadLevelsAndOutputThatDoesNotFit) {
  std::string text;
  // The products modulo 10007 give digits with little repetition, so the text cannot shrink to the
  // 64 bytes offered below.
  for (int i = 0; i < 2000; ++i) text += std::to_string(i * 7919 % 10007);
  Bytes out(64);
  EXPECT_EQ(GzipCompress(text.data(), static_cast<int32_t>(text.size()), out.data(), 64, 1), -1);
  // zlib's levels end at 9, so 10 is refused even though the output would fit.
  EXPECT_EQ(GzipCompress("a", 1, out.data(), 64, 10), -1);
  const Bytes whole = gzip(text, 65536);
  EXPECT_EQ(gunzip(whole, 65536).text, text);
}

TEST(DateStampTest, StampsAreDigitsWithoutCalendarCarry) {
  std::tm feb1{};
  // std::tm counts years from 1900 and months from 0, so month 1 is February and the stamp reads
  // 2024020100.
  feb1.tm_year = 2024 - 1900;
  feb1.tm_mon = 1;
  feb1.tm_mday = 1;
  feb1.tm_hour = 0;
  const DateStamp feb1Stamp = GetDateStampOf(feb1);
  EXPECT_EQ(feb1Stamp, 2024020100u);
  const DateStamp jan31Late = MakeDateStamp(2024, 1, 31, 23);
  // The hour digits are dropped before subtracting: 20240201 - 20240131 = 70. Subtracting the full
  // stamps first would give 6977, which is 69 after dividing by 100. The result is a difference of
  // digits, not a number of days.
  EXPECT_EQ(GetDayStampDiff(jan31Late, feb1Stamp), 70);
  EXPECT_EQ(GetDayStampDiff(MakeDateStamp(2024, 2, 1, 0), MakeDateStamp(2024, 2, 1, 23)), 0);
  EXPECT_LT(GetDayStampDiff(MakeDateStamp(2024, 2, 2, 0), feb1Stamp), 0);
  // Across a year the gap in the digits is larger still: 20240101 - 20231231 = 8870. Only the sign
  // and zero carry over to real dates.
  EXPECT_EQ(GetDayStampDiff(MakeDateStamp(2023, 12, 31, 5), MakeDateStamp(2024, 1, 1, 5)), 8870);

  // Adding a day to 31 January gives day 32 and no new month. The order still holds, because
  // 2024013200 is below 2024020100.
  const DateStamp jan32 = AddDateStamp(MakeDateStamp(2024, 1, 31, 0), 0, 0, 1, 0);
  EXPECT_EQ(jan32, 2024013200u);
  EXPECT_LT(jan32, MakeDateStamp(2024, 2, 1, 0));
  EXPECT_EQ(GetTodayDateStamp() % 100, 0u);
  EXPECT_EQ(GetDayStampDiff(GetNowDateStamp()), 0);
}

class KindLvIDTest : public GameTest {};

TEST_F(KindLvIDTest, KindLevelIdsPackSixteenBitsAndRefuseKindsOver654OrLevelsOver99) {
  // An id is kind * 100 + level. 700 gives 70000, which wraps in sixteen bits to 70000 - 65536 =
  // 4464, while the Int form keeps it whole.
  EXPECT_EQ(MakeKindLvID(700, 0), 4464);
  EXPECT_EQ(MakeKindLvIDInt(700, 0), 70000);
  EXPECT_EQ(GetKindByID(static_cast<uint32_t>(MakeKindLvIDInt(700, 5))), 700);
  // 65499 is the largest id accepted. Kind 655 is refused at every level, even though 65500 would
  // fit, because its level 99 would be 65599 and overflow.
  EXPECT_EQ(GetSkillID(654, 99), 65499);
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);
  EXPECT_EQ(GetSkillID(655, 0), 0);
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetLastReport(), "GetSkillID Kind 655 Lv 0 is error\n");
  EXPECT_EQ(GetSkillID(1, 100), 0);
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(RESULT_BAD_ID), 2u);
}

TEST(ClampRateTest, ClampRateKeepsTenThousandths) {
  // The clamp has to come before the narrowing to sixteen bits, or -5 would become 65531 and
  // 2147483647 would become 65535.
  const std::pair<int32_t, uint16_t> cases[] = {{-5, 0}, {0, 0}, {5000, 5000}, {10000, 10000}, {10001, 10000},
                                                {2147483647, 10000}};
  for (auto [in, out] : cases) EXPECT_EQ(ClampRate(in), out) << in;
}

TEST(DegreeTest, AnglesFollowTheScreenConvention) {
  // The angle is truncated toward zero before it is wrapped: -0.5 becomes 0, while -1.5 becomes -1
  // and then 359. NAN gives 0.
  const std::pair<float, int32_t> normalized[] = {{-360.0f, 0}, {-1.5f, 359}, {-0.5f, 0}, {725.0f, 5}, {NAN, 0}};
  for (auto [in, out] : normalized) EXPECT_EQ(NormalizeDegree(in), out) << in;
  // This value is far outside int32_t, where a direct cast is undefined, so only the range of the
  // result is checked.
  const int32_t huge = NormalizeDegree(3e30f);
  EXPECT_TRUE(huge >= 0 && huge < 360) << "no angle is too large to truncate";
  const std::pair<float, int32_t> absolute[] = {{-190.0f, 170}, {180.0f, 180}, {540.0f, 180}, {359.0f, 1}};
  for (auto [in, out] : absolute) EXPECT_EQ(GetAbsDegree(in), out) << in;
  struct Vector {
    float x, y, degrees;
  };
  // Zero degrees points along +y and angles grow towards +x. For a vector pointing left the sign
  // of a zero y decides between -90 and 270, which is why both forms are listed.
  const Vector vectors[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, -90}, {0, 0, 0}, {-1, -0.0f, 270}};
  for (const Vector& v : vectors) EXPECT_NEAR(GetDegreeByVector(engine::Vec2(v.x, v.y)), v.degrees, 1e-4) << v.x << "," << v.y;
  engine::Vec2 right;
  GetVectorByDegree(90.0f, right);
  EXPECT_NEAR(right.x, 1.0f, 1e-6);
  EXPECT_NEAR(right.y, 0.0f, 1e-6);
}

TEST(DegreeTest, WanderingTurnsBackAtEachBorder) {
  // A fixed seed makes the random draws repeat from run to run.
  SeedRandom(7);
  struct Case {
    engine::Vec2 position;
    int signX;  // required sign of x: 1 non-negative, -1 non-positive, 0 any
    int signY;
  };
  const Case cases[] = {{{50, 600}, 1, 0},  {{600, 600}, -1, 0}, {{320, 300}, 0, 1},
                        {{320, 1000}, 0, -1}, {{50, 1000}, 1, -1}, {{100, 930}, 0, 0}};
  for (const Case& c : cases) {
    bool negativeX = false, negativeY = false, positiveX = false, positiveY = false;
    for (int i = 0; i < 400; ++i) {
      engine::Vec2 d;
      GetWanderDirection(c.position, d);
      EXPECT_NEAR(d.length(), 1.0f, 1e-5);
      EXPECT_TRUE(c.signX == 0 || d.x * c.signX >= 0.0f) << d.x;
      EXPECT_TRUE(c.signY == 0 || d.y * c.signY >= 0.0f) << d.y;
      negativeX |= d.x < -0.1f;
      positiveX |= d.x > 0.1f;
      negativeY |= d.y < -0.1f;
      positiveY |= d.y > 0.1f;
    }
    // An axis without a border nearby must show both signs within the 400 draws; a function stuck
    // on one direction would pass the sign checks above.
    EXPECT_TRUE(c.signX != 0 || (negativeX && positiveX)) << "x free at " << c.position.x;
    EXPECT_TRUE(c.signY != 0 || (negativeY && positiveY)) << "y free at " << c.position.y;
  }
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    engine::Vec2 d;
    GetWanderDirection(engine::Vec2(320, 600), d);
    // Passing x before y measures the angle from +y, as GetDegreeByVector does. Adding 360 keeps
    // the value positive for the remainder, and rounding removes the float error.
    seen.insert(static_cast<int>(std::lround(std::atan2(d.x, d.y) * 180.0 / M_PI + 360.0)) % 360);
  }
  // 20000 draws over 360 whole degrees average about 55 each, so a missing degree means that it
  // cannot be drawn.
  EXPECT_EQ(seen.size(), 360u);
}

TEST(LerpColorTest, LerpTruncates) {
  // The factor is the weight of the first colour: 255 * 0.5 = 127.5, cut to 127. A factor of 1
  // returns the first colour and 0 the second.
  EXPECT_EQ(LerpColor(engine::Color3B::White(), engine::Color3B::Black(), 0.5f), engine::Color3B(127, 127, 127));
  EXPECT_EQ(LerpColor(engine::Color3B(10, 20, 30), engine::Color3B::Black(), 1.0f), engine::Color3B(10, 20, 30));
  EXPECT_EQ(LerpColor(engine::Color3B(10, 20, 30), engine::Color3B(1, 2, 3), 0.0f), engine::Color3B(1, 2, 3));
}

class NodeTreeTest : public GameTest {};

TEST_F(NodeTreeTest, PauseAndResumeReachEveryDescendant) {
  engine::RefPtr<engine::Node> root = engine::Node::create();
  engine::Node* child = engine::Node::create();
  engine::Node* grandchild = engine::Node::create();
  root->addChild(child);
  child->addChild(grandchild);
  PauseNodeTree(root.get());
  EXPECT_TRUE(root->isPaused() && child->isPaused() && grandchild->isPaused());
  ResumeNodeTree(root.get());
  EXPECT_FALSE(root->isPaused() || child->isPaused() || grandchild->isPaused());
  SetCascadeColorTree(root.get(), true);
  EXPECT_TRUE(grandchild->isCascadeColorEnabled());
}
}  // namespace
