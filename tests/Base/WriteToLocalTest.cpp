// The local save file: the KeepFile layout, reading back, damaged files of every kind set aside,
// files that cannot be read kept as they are, the one size cap, writes interrupted at each step, and
// links in the save folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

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

// Writes the value little-endian, so 3 is stored as 03 00 00 00. Shifting the unsigned form keeps
// negative lengths well defined.
void putInt32(std::string* file, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) (*file)[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff);
}

/// A file whose checksum agrees with its body, whatever the body holds.
std::string withGoodSum(std::string file) {
  // The checksum is the sum of the stored, still scrambled body bytes modulo 256: 200 and 100 give
  // 44. With it made to agree, a damaged body can be refused only by the checks other than the
  // checksum.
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
  // These cases fit a mask that adds an odd index and takes off an even one twice: 1 gives +1, 2
  // gives -4, and 200 gives -400, which the cast wraps to a byte.
  EXPECT_EQ(KeepFile::Mask(0), KeepFile::kScramble);
  EXPECT_EQ(KeepFile::Mask(1), static_cast<uint8_t>(KeepFile::kScramble + 1));
  EXPECT_EQ(KeepFile::Mask(2), static_cast<uint8_t>(KeepFile::kScramble - 4));
  EXPECT_EQ(KeepFile::Mask(200), static_cast<uint8_t>(KeepFile::kScramble - 400));

  const std::string empty = KeepFile::Encode("{}");
  // Eight header bytes, two of text and the stored zero make 11. The length field counts the zero
  // too, hence 3.
  ASSERT_EQ(empty.size(), 11u);
  EXPECT_EQ(empty.substr(0, 4), bytesOf({3, 0, 0, 0}));
  EXPECT_EQ(static_cast<uint8_t>(empty[8]), '{' ^ KeepFile::Mask(0));
  EXPECT_EQ(static_cast<uint8_t>(empty[10]), KeepFile::Mask(2)) << "the stored zero is its mask";
  for (size_t n : {0u, 1u, 98u, 5000u}) EXPECT_EQ(KeepFile::Encode(std::string(n, 'a')).size(), n + 9);
}

TEST_F(WriteToLocalTest, WritesAndReadsTheSameTextBack) {
  TestKeep writer;
  // Starts the keep the way a missing file would and takes its check value before the first change
  // is made.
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
  // A missing file returns false and passes null on, while an empty one returns true and passes an
  // empty text. The two entries compared below are these two reads in order.
  EXPECT_FALSE(keep.local.Read());
  EXPECT_FALSE(fs::exists(path())) << "reading creates no file";
  put("");
  EXPECT_TRUE(keep.local.Read());
  EXPECT_EQ(keep.readTexts, (std::vector<std::optional<std::string>>{std::nullopt, std::string()}));
  EXPECT_EQ(debug()->GetWarnCount(), 0u);
}

TEST_F(WriteToLocalTest, DamagedFilesGiveTheDefaultsAndAreSetAside) {
  const std::string good = KeepFile::Encode(R"({"Money":120})");
  std::vector<std::pair<std::string, std::string>> cases;
  // Flipping one bit moves the byte sum by 16 either way, so the checksum catches the change at
  // every position, including the stored zero.
  for (size_t i = KeepFile::kHeaderSize; i < good.size(); ++i) {
    std::string flipped = good;
    flipped[i] = static_cast<char>(flipped[i] ^ 0x10);
    cases.push_back({"body byte " + std::to_string(i) + " flipped", flipped});
  }
  std::string sum = good;
  putInt32(&sum, 4, static_cast<uint8_t>(good[4]) + 1);
  cases.push_back({"checksum changed", sum});
  // This sum equals the right one modulo 256, so it is refused only if the stored value is
  // compared whole.
  std::string sumAbove255 = good;
  putInt32(&sumAbove255, 4, static_cast<uint8_t>(good[4]) + 256);
  cases.push_back({"checksum above 255", sumAbove255});
  // The body is 13 characters and a zero, 14 bytes, so 15 claims just one byte more than there is.
  // The third value is the smallest int32_t, written so that the literal does not overflow.
  for (int32_t length : {0, -1, -2147483647 - 1, 15, KeepFile::kMaxBody + 1}) {
    std::string bad = good;
    putInt32(&bad, 0, length);
    cases.push_back({"length " + std::to_string(length), bad});
  }
  // Length, file size and checksum all agree here, which leaves the size cap as the only ground
  // for refusing the file.
  std::string huge(KeepFile::kHeaderSize + KeepFile::kMaxBody + 1, 'a');
  putInt32(&huge, 0, KeepFile::kMaxBody + 1);
  cases.push_back({"body over 1 MiB", withGoodSum(huge)});
  // Starts at 1 because a file of 0 bytes counts as empty, not as damaged.
  for (size_t n = 1; n < 8; ++n) cases.push_back({"header cut to " + std::to_string(n), good.substr(0, n)});
  cases.push_back({"body cut short", good.substr(0, good.size() - 3)});
  std::string noZero = good;
  // The file size less 9 is the index of the last body byte, 22 - 9 = 13. That byte now decodes to
  // '}' where the zero should be.
  noZero.back() = static_cast<char>('}' ^ KeepFile::Mask(static_cast<uint32_t>(good.size() - 9)));
  cases.push_back({"no terminating zero", withGoodSum(noZero)});
  std::string innerZero = good;
  // File offset 9 is body index 1. A byte equal to its own mask decodes to zero, which would end
  // the text early.
  innerZero[9] = static_cast<char>(KeepFile::Mask(1));
  cases.push_back({"a zero inside the text", withGoodSum(innerZero)});

  for (const auto& [name, contents] : cases) {
    put(contents);
    // Clears what the previous case left, so that the .bad file and the single warning found below
    // belong to this case.
    fs::remove(path() + ".bad");
    debug()->ResetReportCounts();
    TestKeep keep;
    EXPECT_FALSE(keep.local.Read()) << name;
    EXPECT_EQ(keep.readTexts, std::vector<std::optional<std::string>>{std::nullopt}) << name;
    EXPECT_EQ(debug()->GetWarnCount(RESULT_SAVE_DATA), 1u) << name;
    EXPECT_EQ(debug()->GetLastReport(), "User override save data!\n") << name;
    EXPECT_FALSE(fs::exists(path())) << name << ": the file is moved aside";
    EXPECT_EQ(read(path() + ".bad"), contents) << name << ": whole";
  }
}

TEST_F(WriteToLocalTest, ADamagedFileOfAnySizeIsSetAsideWithoutACopy) {
  // The length field still says 8 while the file grows to 256 MiB, so the two disagree.
  put(KeepFile::Encode(R"({"A":1})").substr(0, 6));
  fs::resize_file(path(), 256u << 20);  // sparse: nothing is written to make it
  struct stat before {};
  ASSERT_EQ(::stat(path().c_str(), &before), 0);
  // An older .bad file must give way to the rename and not stop it.
  std::ofstream(path() + ".bad") << "an older copy";

  TestKeep keep;
  EXPECT_FALSE(keep.local.Read());
  struct stat after {};
  ASSERT_EQ(::stat((path() + ".bad").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, renamed";
  EXPECT_EQ(after.st_size, before.st_size);
  // Once the damaged file has moved, nothing at the path needs protecting, so the keep may write
  // again.
  EXPECT_FALSE(keep.local.IsHeld());

  keep.Change("A", 2);
  step(60);
  EXPECT_EQ(read(path()), KeepFile::Encode(R"({"A":2})"));
}

TEST_F(WriteToLocalTest, OneSizeCapForWritingAndReading) {
  TestKeep writer;
  writer.ReadFinish(nullptr, false);
  auto& allocator = writer.Document().GetAllocator();
  // The empty frame is 8 characters and the stored zero takes one more byte, so both come off the
  // cap to find the longest value.
  const size_t frame = std::string(R"({"A":""})").size();
  // The largest text a body holds, then one byte more.
  const std::string largest(KeepFile::kMaxBody - 1 - frame, 'x');
  writer.Document().AddMember("A", rapidjson::Value(largest.c_str(), allocator).Move(), allocator);
  // The document was edited directly and not through Change, so the local writer has to be marked
  // by hand.
  writer.SetDirty(true, false);
  ASSERT_TRUE(writer.local.Write());
  const std::string good = read(path());
  ASSERT_EQ(good.size(), KeepFile::kHeaderSize + static_cast<size_t>(KeepFile::kMaxBody));
  TestKeep reader;
  EXPECT_TRUE(reader.local.Read());
  EXPECT_EQ(reader.readTexts[0]->size(), static_cast<size_t>(KeepFile::kMaxBody - 1));

  // One byte over the cap. Reading would refuse such a file, so writing must refuse it first and
  // leave the last readable one in place.
  writer.Document()["A"].SetString((largest + "x").c_str(), allocator);
  writer.SetDirty(true, false);
  debug()->ResetReportCounts();
  step(60);
  EXPECT_EQ(debug()->GetErrorCount(RESULT_SAVE_DATA), 1u);
  EXPECT_FALSE(writer.local.Write());
  EXPECT_EQ(read(path()), good) << "the last good file is kept";
  EXPECT_FALSE(fs::exists(path() + ".tmp"));
  EXPECT_TRUE(writer.local.IsDirty()) << "the change is not taken as saved";
  debug()->ResetReportCounts();
  // The same text would fail again, so the writer stays dirty but waits for a new mark. A failed
  // file step, in contrast, is retried.
  step(120);
  EXPECT_EQ(debug()->GetErrorCount(RESULT_SAVE_DATA), 0u) << "not retried until the keep changes again";

  writer.Document()["A"].SetString("small");
  writer.SetDirty(true, false);
  step(60);
  EXPECT_EQ(read(path()), KeepFile::Encode(R"({"A":"small"})"));
}

TEST_F(WriteToLocalTest, ASaveThatCannotBeReadIsReportedAndNeverWrittenOver) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<void()> undo;
  };
  const std::string good = KeepFile::Encode(R"({"A":1})");
  const std::vector<Case> cases = {
      {"a directory", [&] { fs::create_directory(path()); }, [&] { fs::remove(path()); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0); }, [&] { fs::remove(path()); }},
      {"an I/O error",
       [&] {
         put(good);
         WriteToLocal::FailAtStepForTest(WriteToLocal::Step::Read);
       },
       [] { WriteToLocal::FailAtStepForTest(WriteToLocal::Step::None); }},
  };
  for (const Case& c : cases) {
    c.make();
    const fs::file_status status = fs::status(path());
    // Only a regular file is read, because reading the FIFO would block the test itself.
    const std::string contents = fs::is_regular_file(status) ? read(path()) : std::string();
    debug()->ResetReportCounts();
    clearLines();
    TestKeep keep;
    EXPECT_FALSE(keep.local.Read()) << c.what << ": the read returns, also on a FIFO";
    EXPECT_EQ(keep.readTexts, std::vector<std::optional<std::string>>{std::nullopt}) << c.what;
    EXPECT_EQ(debug()->GetErrorCount(RESULT_SAVE_DATA), 1u) << c.what;
    EXPECT_NE(std::find_if(lines().begin(), lines().end(),
                           [&](const std::string& line) { return line.find(path() + " cannot be read") != line.npos; }),
              lines().end())
        << c.what << ": names the file";
    // The file may still hold a good save, so a keep that started from the defaults is barred from
    // replacing it.
    EXPECT_TRUE(keep.local.IsHeld()) << c.what;

    keep.Change("A", 2);
    step(120);
    EXPECT_FALSE(keep.local.Write()) << c.what;
    // A rename onto the path would turn the FIFO into a regular file, so an unchanged type shows
    // that nothing was put there.
    EXPECT_EQ(fs::status(path()).type(), status.type()) << c.what;
    if (fs::is_regular_file(status)) {
      EXPECT_EQ(read(path()), contents) << c.what;
    }
    EXPECT_FALSE(fs::exists(path() + ".bad")) << c.what;
    c.undo();

    // Once it can be read, the file is the keep's again.
    keep.local.Read();
    EXPECT_FALSE(keep.local.IsHeld()) << c.what;
    keep.Change("A", 3);
    step(60);
    EXPECT_EQ(read(path()), KeepFile::Encode(R"({"A":3})")) << c.what;
    fs::remove(path());
  }
}

TEST_F(WriteToLocalTest, LinksInTheSaveFolderAreNeverWrittenThrough) {
  const std::string victim = writable_.path() + "victim";
  std::ofstream(victim) << "untouched";
  // The link sits on the temporary name, so a writer that simply opened and truncated that name
  // would overwrite the victim.
  fs::create_symlink(victim, path() + ".tmp");
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.Change("A", 1);
  EXPECT_TRUE(keep.local.Write());
  EXPECT_EQ(read(path()), KeepFile::Encode(R"({"A":1})"));
  // symlink_status looks at the link itself. A check that follows links would report on the victim
  // instead.
  EXPECT_FALSE(fs::exists(fs::symlink_status(path() + ".tmp")));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path())));
  EXPECT_EQ(read(victim), "untouched");

  fs::create_symlink(victim, path() + ".bad");
  put("damaged");
  EXPECT_FALSE(keep.local.Read());
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path() + ".bad")));
  EXPECT_EQ(read(path() + ".bad"), "damaged");
  EXPECT_EQ(read(victim), "untouched");
}

TEST_F(WriteToLocalTest, SwappedBodyBytesPassTheChecksumAndReachTheParser) {
  std::string file = KeepFile::Encode(R"({"Money":120})");
  // These are the scrambled '2' and '0' of 120. A sum does not depend on order, so the checksum
  // still agrees, but each byte is now unmasked with the other's mask and the text differs.
  std::swap(file[KeepFile::kHeaderSize + 10], file[KeepFile::kHeaderSize + 11]);
  put(file);
  TestKeep keep;
  EXPECT_TRUE(keep.local.Read());
  ASSERT_TRUE(keep.readTexts[0].has_value());
  EXPECT_NE(keep.readTexts[0], R"({"Money":120})");
  EXPECT_EQ(debug()->GetWarnCount(RESULT_SAVE_DATA), 0u);
}

TEST_F(WriteToLocalTest, AWriteKilledAtAnyStepLeavesTheOldFileWhole) {
  // Step::Read is absent because it belongs to loading; these are the steps of a write.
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
    // The temporary file must be gone even when the failure comes after it was opened or fully
    // written.
    EXPECT_FALSE(fs::exists(path() + ".tmp")) << static_cast<int>(failing);
    EXPECT_EQ(debug()->GetWarnCount(RESULT_SAVE_DATA), 1u) << static_cast<int>(failing);
    EXPECT_TRUE(keep.local.IsDirty()) << "the mark is kept";
    EXPECT_TRUE(keep.local.IsArmed()) << "and retried after the next delay";

    WriteToLocal::FailAtStepForTest(WriteToLocal::Step::None);
    // No new Change is made: the kept mark and the armed delay alone bring the second attempt.
    step(60);
    EXPECT_EQ(read(path()), KeepFile::Encode(R"({"A":2})")) << static_cast<int>(failing);
    EXPECT_FALSE(keep.local.IsDirty());
  }
}

TEST_F(WriteToLocalTest, LongPathsAreHeldWhole) {
  // A folder name of 120 characters shows up a path cut to a short buffer, both in GetPath and in
  // where the file lands.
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
