// The local save file: the KeepFile layout, reading back, damaged files of every kind, and writes
// interrupted at each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Base/KeepFile.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "TestKeep.h"
#include "engine/core/FileUtils.h"
#include "support/GameFixture.h"

namespace {
namespace fs = std::filesystem;

std::string bytesOf(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

void putInt32(std::string* file, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) (*file)[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff);
}

/// A file whose checksum agrees with its body, whatever the body holds.
std::string withGoodSum(std::string file) {
  uint32_t sum = 0;
  for (size_t i = KeepFile::kHeaderSize; i < file.size(); ++i) sum = (sum + static_cast<uint8_t>(file[i])) % 256;
  putInt32(&file, 4, static_cast<int32_t>(sum));
  return file;
}

class WriteToLocalTest : public GameTest {
 protected:
  std::string path() const { return writable_.path() + "t.bin"; }
  std::string read(const std::string& p) const { return engine::FileUtils::readWholeFile(p); }
  void put(const std::string& contents) const { std::ofstream(path(), std::ios::binary) << contents; }
  static MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
};

TEST_F(WriteToLocalTest, LayoutIsLengthChecksumThenTheScrambledTextWithItsZero) {
  EXPECT_EQ(KeepFile::Mask(0), KeepFile::kScramble);
  EXPECT_EQ(KeepFile::Mask(1), static_cast<uint8_t>(KeepFile::kScramble + 1));
  EXPECT_EQ(KeepFile::Mask(2), static_cast<uint8_t>(KeepFile::kScramble - 4));
  EXPECT_EQ(KeepFile::Mask(200), static_cast<uint8_t>(KeepFile::kScramble - 400));

  const std::string empty = KeepFile::Encode("{}");
  ASSERT_EQ(empty.size(), 11u);
  EXPECT_EQ(empty.substr(0, 4), bytesOf({3, 0, 0, 0}));
  EXPECT_EQ(static_cast<uint8_t>(empty[8]), '{' ^ KeepFile::Mask(0));
  EXPECT_EQ(static_cast<uint8_t>(empty[10]), KeepFile::Mask(2)) << "the stored zero is its mask";
  for (size_t n : {0u, 1u, 98u, 5000u}) EXPECT_EQ(KeepFile::Encode(std::string(n, 'a')).size(), n + 9);
}

TEST_F(WriteToLocalTest, WritesAndReadsTheSameTextBack) {
  TestKeep writer;
  writer.ReadFinish(nullptr, false);
  writer.Change("Money", 120);
  EXPECT_TRUE(writer.local.Write());
  EXPECT_EQ(read(path()).size(), std::string(R"({"Money":120})").size() + 9);
  EXPECT_FALSE(fs::exists(path() + ".tmp"));

  TestKeep reader;
  EXPECT_TRUE(reader.local.Read());
  ASSERT_EQ(reader.readTexts.size(), 1u);
  EXPECT_EQ(reader.readTexts[0], R"({"Money":120})");
  EXPECT_EQ(debug()->GetWarnCount(), 0u);
}

TEST_F(WriteToLocalTest, MissingOrEmptyFilesGiveTheDefaultsWithoutReport) {
  TestKeep keep;
  EXPECT_FALSE(keep.local.Read());
  EXPECT_FALSE(fs::exists(path())) << "reading creates no file";
  put("");
  EXPECT_TRUE(keep.local.Read());
  EXPECT_EQ(keep.readTexts, (std::vector<std::optional<std::string>>{std::nullopt, std::string()}));
  EXPECT_EQ(debug()->GetWarnCount(), 0u);
}

TEST_F(WriteToLocalTest, DamagedFilesGiveTheDefaultsAndAreKeptAside) {
  const std::string good = KeepFile::Encode(R"({"Money":120})");
  std::vector<std::pair<std::string, std::string>> cases;
  for (size_t i = KeepFile::kHeaderSize; i < good.size(); ++i) {
    std::string flipped = good;
    flipped[i] = static_cast<char>(flipped[i] ^ 0x10);
    cases.push_back({"body byte " + std::to_string(i) + " flipped", flipped});
  }
  std::string sum = good;
  putInt32(&sum, 4, static_cast<uint8_t>(good[4]) + 1);
  cases.push_back({"checksum changed", sum});
  std::string sumAbove255 = good;
  putInt32(&sumAbove255, 4, static_cast<uint8_t>(good[4]) + 256);
  cases.push_back({"checksum above 255", sumAbove255});
  for (int32_t length : {0, -1, -2147483647 - 1, 15, KeepFile::kMaxBody + 1}) {
    std::string bad = good;
    putInt32(&bad, 0, length);
    cases.push_back({"length " + std::to_string(length), bad});
  }
  std::string huge(KeepFile::kHeaderSize + KeepFile::kMaxBody + 1, 'a');
  putInt32(&huge, 0, KeepFile::kMaxBody + 1);
  cases.push_back({"body over 1 MiB", withGoodSum(huge)});
  for (size_t n = 1; n < 8; ++n) cases.push_back({"header cut to " + std::to_string(n), good.substr(0, n)});
  cases.push_back({"body cut short", good.substr(0, good.size() - 3)});
  std::string noZero = good;
  noZero.back() = static_cast<char>('}' ^ KeepFile::Mask(static_cast<uint32_t>(good.size() - 9)));
  cases.push_back({"no terminating zero", withGoodSum(noZero)});
  std::string innerZero = good;
  innerZero[9] = static_cast<char>(KeepFile::Mask(1));
  cases.push_back({"a zero inside the text", withGoodSum(innerZero)});

  for (const auto& [name, contents] : cases) {
    put(contents);
    fs::remove(path() + ".bad");
    debug()->ResetReportCounts();
    TestKeep keep;
    EXPECT_FALSE(keep.local.Read()) << name;
    EXPECT_EQ(keep.readTexts, std::vector<std::optional<std::string>>{std::nullopt}) << name;
    EXPECT_EQ(debug()->GetWarnCount(RESULT_SAVE_DATA), 1u) << name;
    EXPECT_EQ(debug()->GetLastReport(), "User override save data!\n") << name;
    EXPECT_EQ(read(path()), contents) << name << ": the read leaves the file as it was";
    EXPECT_EQ(read(path() + ".bad"), contents) << name << ": a copy is kept aside";
  }
}

TEST_F(WriteToLocalTest, SwappedBodyBytesPassTheChecksumAndReachTheParser) {
  std::string file = KeepFile::Encode(R"({"Money":120})");
  std::swap(file[KeepFile::kHeaderSize + 10], file[KeepFile::kHeaderSize + 11]);
  put(file);
  TestKeep keep;
  EXPECT_TRUE(keep.local.Read());
  ASSERT_TRUE(keep.readTexts[0].has_value());
  EXPECT_NE(keep.readTexts[0], R"({"Money":120})");
  EXPECT_EQ(debug()->GetWarnCount(RESULT_SAVE_DATA), 0u);
}

TEST_F(WriteToLocalTest, AWriteKilledAtAnyStepLeavesTheOldFileWhole) {
  const WriteToLocal::Step steps[] = {WriteToLocal::Step::Open, WriteToLocal::Step::Write, WriteToLocal::Step::Sync,
                                      WriteToLocal::Step::Rename};
  for (WriteToLocal::Step failing : steps) {
    const std::string old = KeepFile::Encode(R"({"A":1})");
    put(old);
    TestKeep keep;
    keep.ReadFinish(nullptr, false);
    keep.Change("A", 2);
    debug()->ResetReportCounts();

    WriteToLocal::FailAtStepForTest(failing);
    EXPECT_FALSE(keep.local.Write());
    EXPECT_EQ(read(path()), old) << static_cast<int>(failing);
    EXPECT_FALSE(fs::exists(path() + ".tmp")) << static_cast<int>(failing);
    EXPECT_EQ(debug()->GetWarnCount(RESULT_SAVE_DATA), 1u) << static_cast<int>(failing);
    EXPECT_TRUE(keep.local.IsDirty()) << "the mark is kept";
    EXPECT_TRUE(keep.local.IsArmed()) << "and retried after the next delay";

    WriteToLocal::FailAtStepForTest(WriteToLocal::Step::None);
    step(60);
    EXPECT_EQ(read(path()), KeepFile::Encode(R"({"A":2})")) << static_cast<int>(failing);
    EXPECT_FALSE(keep.local.IsDirty());
  }
}

TEST_F(WriteToLocalTest, LongPathsAreHeldWhole) {
  const std::string deep = writable_.path() + std::string(120, 'd') + "/";
  engine::FileUtils::getInstance()->setWritablePath(deep);
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.Change("A", 1);
  EXPECT_TRUE(keep.local.Write());
  EXPECT_EQ(keep.local.GetPath(), deep + "t.bin");
  EXPECT_EQ(read(deep + "t.bin"), KeepFile::Encode(R"({"A":1})"));
}
}  // namespace
