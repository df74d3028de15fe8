// The keep base and its deferred writers: lazy serialisation under the integrity check, and when
// the local file and the server copy are written, on the scheduler's simulated time.
#include <gtest/gtest.h>

#include "Base/KeepFile.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "TestKeep.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "support/GameFixture.h"

namespace {
// These tests drive a TestKeep through ReadFinish, Change and Tamper and judge it from outside: by
// the decoded save file, by the captured log lines and by the counters of MyDebug. ReadFinish
// comes before the first Change, as the keep needs its document. Time passes by stepped frames, so
// a delay of one second is 60 steps and the expected write times are exact.
constexpr int kFramesPerSecond = 60;
const std::string kServerWrite = "ResponseHandle 104: Result 2, Param: \n";

class KeepableTest : public GameTest {
 protected:
  static MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
  std::string path() const { return writable_.path() + "t.bin"; }
  /// The text the save file holds, or nullopt while there is none (or it does not decode).
  std::optional<std::string> saved() const {
    std::string text;
    const std::string bytes = engine::FileUtils::readWholeFile(path());
    if (bytes.empty() || KeepFile::Decode(bytes, &text) != KeepFile::Result::Text) return std::nullopt;
    return text;
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 0.5 s gives 30.5, cut to 30 frames.
  static void seconds(double s) { step(static_cast<int>(s * kFramesPerSecond + 0.5)); }
};

TEST_F(KeepableTest, ReadFinishTakesTextsAndReportsOnlyWhatDoesNotParse) {
  struct Case {
    const char* text;
    bool isObject;
    bool reported;
  };
  const Case cases[] = {{nullptr, true, false}, {"", true, false}, {"[1,2]", false, false},
                        {R"({"a":1})", true, false}, {"{broken", true, true}};
  for (const Case& c : cases) {
    TestKeep keep;
    // The counters live in a singleton, so a report left from one text would be charged to the
    // next.
    debug()->ResetReportCounts();
    keep.ReadFinish(c.text, false);
    EXPECT_EQ(keep.Document().IsObject(), c.isObject) << (c.text ? c.text : "null");
    EXPECT_EQ(debug()->GetErrorCount(RESULT_SAVE_DATA), c.reported ? 1u : 0u) << (c.text ? c.text : "null");
  }
  EXPECT_EQ(countLines("Keepable init {broken error 4\n"), 1u);
}

TEST_F(KeepableTest, SerialisesOncePerChangeAndKeepsTheLastGoodTextWhenTheCheckFails) {
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.Change("Money", 5);
  // Taken after Change, so that checks made by the change itself stay out. The first GetJson then
  // adds one check and the second returns the kept text without another.
  const int before = keep.checkValueCalls;
  EXPECT_STREQ(keep.GetJson(), R"({"Money":5})");
  EXPECT_STREQ(keep.GetJson(), R"({"Money":5})");
  EXPECT_EQ(keep.GetJsonSize(), 11);
  EXPECT_EQ(keep.checkValueCalls, before + 1);

  keep.Change("Money", 6);
  keep.Tamper();
  // The document already holds 6, but the text from before the failed check is returned. Asking
  // twice still leaves a single error.
  EXPECT_STREQ(keep.GetJson(), R"({"Money":5})");
  EXPECT_STREQ(keep.GetJson(), R"({"Money":5})");
  EXPECT_EQ(debug()->GetErrorCount(RESULT_SAVE_DATA), 1u);
}

TEST_F(KeepableTest, MarksMadeWithinTheDelayJoinOneWrite) {
  struct Case {
    double secondChangeAt;
    std::vector<double> localWrites;  // seconds at which the file changes
  };
  const Case cases[] = {{0.5, {1.0}}, {5.0, {1.0, 6.0}}};
  for (const Case& c : cases) {
    engine::Director::getInstance()->reset();
    RegistSingletonReceivers();
    // A file left by the first case would differ from the empty last and count as a write at frame
    // 1.
    std::remove(path().c_str());
    clearLines();
    TestKeep keep;
    keep.ReadFinish(nullptr, false);

    std::vector<double> writes;
    std::optional<std::string> last;
    keep.Change("A", 1);
    for (int frame = 1; frame <= 60 * kFramesPerSecond; ++frame) {
      step();
      // The change follows the step of its frame. At 0.5 s that is frame 30, before the first
      // write at frame 60, which then holds both values; at 5.0 s it is frame 300 and needs a
      // second write at frame 360.
      if (frame == static_cast<int>(c.secondChangeAt * kFramesPerSecond)) keep.Change("B", 2);
      if (saved() != last) {
        last = saved();
        writes.push_back(frame / static_cast<double>(kFramesPerSecond));
      }
      ASSERT_TRUE(frame == 60 * kFramesPerSecond || countLines(kServerWrite) == 0) << "frame " << frame;
    }
    EXPECT_EQ(writes, c.localWrites) << c.secondChangeAt;
    EXPECT_EQ(last, R"({"A":1,"B":2})");
    EXPECT_EQ(countLines(kServerWrite), 1u) << "one server request at 60 s holding both";
  }
}

TEST_F(KeepableTest, DestroyWritesAtOnceAndTheLateCallbacksWriteNothing) {
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.Change("A", 1);
  keep.Write();
  EXPECT_EQ(saved(), R"({"A":1})");
  EXPECT_EQ(countLines(kServerWrite), 1u);
  // With the file gone, a late write would show by creating it again; 61 s outlasts both the local
  // and the server delay.
  std::remove(path().c_str());
  seconds(61);
  EXPECT_EQ(saved(), std::nullopt);
  EXPECT_EQ(countLines(kServerWrite), 1u);
}

TEST_F(KeepableTest, NothingIsWrittenWhileTheFrameLoopIsStopped) {
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.Change("A", 1);
  seconds(0.5);
  engine::Director::getInstance()->stopAnimation();
  seconds(10);
  EXPECT_EQ(saved(), std::nullopt);
  engine::Director::getInstance()->startAnimation();
  // 30 frames ran before the stop and 29 count here, which makes 59 of the 60 the delay needs; the
  // next step completes it.
  step(1 + 29);  // the first frame after the start has dt 0
  EXPECT_EQ(saved(), std::nullopt);
  step();
  EXPECT_EQ(saved(), R"({"A":1})");
}

TEST_F(KeepableTest, MarksOnlyTheWritersTheFlagsName) {
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.UpdateCheckValue(false, false);
  EXPECT_FALSE(keep.local.IsDirty());
  EXPECT_FALSE(keep.server.IsDirty());
  keep.UpdateCheckValue(true, false);
  EXPECT_TRUE(keep.local.IsDirty());
  EXPECT_FALSE(keep.server.IsDirty());
}

TEST_F(KeepableTest, AKeepWithoutAGoodTextWritesNothingAndStaysMarked) {
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.Change("A", 1);
  keep.Tamper();
  seconds(60);
  EXPECT_EQ(saved(), std::nullopt);
  EXPECT_TRUE(keep.local.IsDirty());
  EXPECT_TRUE(keep.server.IsDirty());
  EXPECT_EQ(countLines(kServerWrite), 0u);
  EXPECT_EQ(debug()->GetErrorCount(RESULT_SAVE_DATA), 1u);

  // Takes the offset out of the integrity value again, so that the next change yields a good text
  // and the local writer can finish.
  keep.integrity -= 1000;
  keep.Change("A", 2);
  seconds(1);
  EXPECT_EQ(saved(), R"({"A":2})");
}

TEST_F(KeepableTest, BaseOperationsThatKeepsMustOverrideReport) {
  struct Bare : Keepable {
    void LinkJson(rapidjson::Document&) override {}
  } bare;
  EXPECT_FALSE(bare.Read(false));
  EXPECT_EQ(debug()->GetErrorCount(RESULT_NOT_OVERRIDDEN), 1u);
  EXPECT_FALSE(bare.Write());
  EXPECT_EQ(debug()->GetWarnCount(RESULT_NOT_OVERRIDDEN), 1u);
  EXPECT_EQ(bare.GetCheckValue(), 0);
  EXPECT_TRUE(bare.CheckWithWarn());
}
}  // namespace
