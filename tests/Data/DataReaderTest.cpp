// The table reader's parse reports and row hand-out, the checked member accessors, and the nested
// random choice's shapes and distribution.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "Base/MyDebug.h"
#include "Base/Random.h"
#include "Data/DataGroup.h"
#include "Data/DataReader.h"
#include "Data/DataRow.h"
#include "support/TableFixture.h"

namespace {
// The smallest row type DataReader can build: it only needs a constructor taking a DataRow. A
// missing or mistyped v leaves value at 0, since GetInt reports the fault and returns 0.
struct Probe {
  explicit Probe(DataRow& row) : value(row.GetInt("v")) {}
  int32_t value;
};

// Parsing this way copies strings into the document, so the json argument may be a temporary. The
// returned document owns the values, and the tests keep it in a local while rows and groups read
// from it.
rapidjson::Document Parse(const std::string& json) {
  rapidjson::Document doc;
  doc.Parse(json.c_str());
  return doc;
}
}  // namespace

// Errors 1 and 2 are RapidJSON's codes for an empty document and for content after the root value.
// An object parses well but is refused because a table has to be an array. The last case counts
// two rows for plain numbers: the size is that of the array, and whether an entry is an object is
// only looked at when it is handed out.
TEST_F(TableTest, DataReaderReportsParseFailuresAsErrors) {
  // A leading byte-order mark is skipped, as it is for saves and replies.
  struct Case {
    const char* name;
    const char* content;  // null: no file
    const char* report;   // null: no report
    uint32_t rows;
  };
  const Case cases[] = {
      {"whitespace", " \n\t ", "DataReader parse Data/Probe.json error 1\n", 0},
      {"second value", "[] []", "DataReader parse Data/Probe.json error 2\n", 0},
      {"object", "{}", "DataReader parse Data/Probe.json error, is not array\n", 0},
      {"byte-order mark", "\xEF\xBB\xBF[1]", nullptr, 1},
      {"empty array", "[]", nullptr, 0},
      {"numbers", "[1, 2]", nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without the file the previous one wrote.
    std::remove((resources_.path() + "Data/Probe.json").c_str());
    if (c.content) WriteTable("Probe.json", c.content);
    ResetReports();
    clearLines();
    DataReader<Probe> reader("Data/Probe.json");
    EXPECT_EQ(reader.GetSize(), c.rows);
    // A refused table costs exactly one error, and a case without a report must raise none. An
    // empty array therefore counts as a good table with 0 rows.
    EXPECT_EQ(Errors(RESULT_DATA_TABLE), c.report ? 1u : 0u);
    if (c.report) {
      EXPECT_TRUE(Reported(c.report));
    }
  }
}

// A missing file is counted as a warning under the save-data code, not as a table error, and its
// name is added to the unread list.
TEST_F(TableTest, DataReaderReportsAMissingTableAsAnUnreadFile) {
  // The list is shared by all readers and keeps its names between them, so names left by earlier
  // reads would break the exact comparison at the end.
  DataReaderBase::ResetUnread();
  DataReader<Probe> reader("Data/Probe.json");
  EXPECT_EQ(reader.GetSize(), 0u);
  EXPECT_EQ(Warns(RESULT_SAVE_DATA), 1u);
  EXPECT_EQ(Errors(RESULT_DATA_TABLE), 0u);
  EXPECT_TRUE(Reported("DataReader can't read Data/Probe.json\n"));
  WriteTable("Probe.json", "[]");
  DataReader<Probe> present("Data/Probe.json");
  // The name listed is the one from the first, failed read. The second read succeeds with 0 rows
  // and neither adds an entry nor removes the old one.
  EXPECT_EQ(DataReaderBase::GetUnread(), std::vector<std::string>{"Data/Probe.json"}) << "a table that reads is not listed";
}

// A parser that recurses once per bracket would need three million stack frames for this input.
// The reader has to give up early and report a parse error.
TEST_F(TableTest, DataReaderRefusesATableNestedTooDeepInsteadOfOverflowingTheStack) {
  WriteTable("Probe.json", std::string(3000000, '['));
  DataReader<Probe> reader("Data/Probe.json");
  EXPECT_EQ(reader.GetSize(), 0u);
  EXPECT_EQ(Errors(RESULT_DATA_TABLE), 1u);
  EXPECT_TRUE(Reported("DataReader parse Data/Probe.json error"));
  // Thirty nested arrays inside the row object inside the table array make 32 levels, which still
  // have to load.
  std::string nested = "[{\"v\": 1, \"g\": " + std::string(30, '[') + std::string(30, ']') + "}]";
  WriteTable("Probe.json", nested);
  DataReader<Probe> fits("Data/Probe.json");
  EXPECT_EQ(fits.GetSize(), 1u) << "nesting within the limit reads";
}

// A file under Res/ in the writable directory takes precedence over the packaged table of the same
// name. When it doesn't parse, it is renamed with .bad added, so a later load no longer finds it
// under the table's name, and the packaged table's two rows are used. This counts as one
// asset-update warning and not as a table error.
TEST_F(TableTest, ADownloadedTableThatDoesNotParseIsSetAsideAndThePackagedOneRead) {
  WriteTable("Probe.json", R"([{"v": 1}, {"v": 2}])");
  const std::string download = writable_.write("Res/Data/Probe.json", std::string(3000000, '['));
  DataReader<Probe> reader("Data/Probe.json");
  EXPECT_EQ(reader.GetSize(), 2u);
  EXPECT_EQ(Errors(RESULT_DATA_TABLE), 0u);
  EXPECT_EQ(Warns(RESULT_ASSET_UPDATE), 1u);
  EXPECT_TRUE(Reported("Downloaded Data/Probe.json does not load, set aside: parse error"));
  EXPECT_FALSE(std::filesystem::exists(download));
  EXPECT_TRUE(std::filesystem::exists(download + ".bad"));
}

// The three entries show the three outcomes: a good row, an entry that is no object and gives
// null, and an object with a bad member, which is still handed out with 0 in its place. The row
// numbers in these reports count from 0.
TEST_F(TableTest, DataReaderHandsOutRowsAndSkipsWhatIsNoRow) {
  WriteTable("Probe.json", R"([{"v": 4}, 7, {"v": "x"}])");
  DataReader<Probe> reader("Data/Probe.json");
  ASSERT_EQ(reader.GetSize(), 3u);
  // GetData creates the row and passes ownership to the caller, hence the unique_ptr.
  std::unique_ptr<Probe> first(reader.GetData(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value, 4);
  EXPECT_EQ(reader.GetData(1), nullptr);
  EXPECT_TRUE(Reported("Data/Probe.json row 1 is not an object, row skipped"));
  std::unique_ptr<Probe> third(reader.GetData(2));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->value, 0);
  EXPECT_TRUE(Reported("Data/Probe.json row 2 key v is missing or not an integer"));
  ResetReports();
  // Index 3 is one past the last row. It gives null without a warning, unlike the skipped entry at
  // index 1.
  EXPECT_EQ(reader.GetData(reader.GetSize()), nullptr);
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 0u);
}

// Six of the reads fail, and each adds one warning: f and big as int, i as string, s as array, and
// the two paths. Reading big as unsigned and i as double is allowed and stays silent.
TEST_F(TableTest, DataRowAccessorsGiveNeutralValuesForBadMembers) {
  const rapidjson::Document doc =
      Parse(R"({"i": 5, "f": 1.5, "big": 4294967295, "s": "t", "a": [1], "up": "../x", "abs": "/etc/x", "k": 70000})");
  DataRow row("Data/Probe.json", 3, doc);
  EXPECT_EQ(row.GetInt("i"), 5);
  EXPECT_EQ(row.GetInt("f"), 0);
  // 4294967295 exceeds the int32 maximum of 2147483647, so the result is 0 and not a wrapped -1.
  EXPECT_EQ(row.GetInt("big"), 0);
  EXPECT_EQ(row.GetUint("big"), 4294967295u);
  EXPECT_EQ(row.GetDouble("i"), 5.0);
  EXPECT_EQ(row.GetString("i"), "");
  EXPECT_EQ(row.GetString("s"), "t");
  EXPECT_TRUE(row.GetArray("s").IsArray());
  EXPECT_EQ(row.GetArray("a").Size(), 1u);
  // A path that climbs out with .. or starts at the root comes back empty, so a table can't point
  // outside the resource directories.
  EXPECT_EQ(row.GetPath("up"), "");
  EXPECT_EQ(row.GetPath("abs"), "");
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 6u);
  EXPECT_TRUE(Reported("Data/Probe.json row 3 key f is missing or not an integer"));
  // Six bad members have been read by now and the row still counts as usable. Only a bad key
  // rejects it, as 70000 does next by exceeding 65535: a row stored under a cut-down key could
  // take another row's place.
  EXPECT_FALSE(row.IsRejected());
  EXPECT_EQ(row.GetKey("k", 0xFFFF), 0u);
  EXPECT_TRUE(row.IsRejected());
  EXPECT_TRUE(Reported("Data/Probe.json row 3 key k is out of range (70000), row skipped"));
}

// A bare number is a leaf of size 1, while an array is a group even when it has one entry.
// Anything else, and an empty array, has size 0 and draws 0. The value 70000 is cut to 16 bits:
// 70000 - 65536 = 4464. For [[9]] the draw goes down through both levels.
TEST_F(TableTest, DataGroupShapes) {
  struct Case {
    const char* json;
    uint8_t size;
    bool group;
    uint16_t draw;
  };
  const Case cases[] = {
      {"7", 1, false, 7},    {"[]", 0, false, 0},     {"\"x\"", 0, false, 0},
      {"null", 0, false, 0}, {"[5]", 1, true, 5},     {"70000", 1, false, 4464},
      {"{}", 0, false, 0},   {"[[9]]", 1, true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const rapidjson::Document doc = Parse(c.json);
    DataGroup<uint16_t> group;
    group.Init(doc);
    EXPECT_EQ(group.GetSize(), c.size);
    EXPECT_EQ(group.IsGroup(), c.group);
    EXPECT_EQ(group.Random(), c.draw);
  }
  const rapidjson::Document leafDoc = Parse("7");
  DataGroup<uint16_t> leaf;
  leaf.Init(leafDoc);
  // A leaf answers index 0 with itself, so a caller can loop over a single value as over a list.
  // An index past the size gives the shared Empty object, which draws 0.
  EXPECT_EQ(&leaf[0], &leaf);
  EXPECT_EQ(&leaf[1], &DataGroup<uint16_t>::Empty);
  EXPECT_EQ(leaf[1].Random(), 0);
}

// The size is held in 8 bits, where 256 entries would wrap to 0 and 257 to 1. The level is cut at
// 255 instead, with one warning however many entries are dropped. Entry i holds i + 1, so index
// 254 draws 255.
TEST_F(TableTest, DataGroupKeepsTheFirst255EntriesOfALongerLevel) {
  for (int size : {256, 257}) {
    std::string json = "[";
    for (int i = 0; i < size; ++i) json += (i ? "," : "") + std::to_string(i + 1);
    const rapidjson::Document doc = Parse(json + "]");
    const rapidjson::Document rowDoc = Parse("{}");
    DataRow row("Data/Demon.json", 0, rowDoc);
    ResetReports();
    DataGroup<uint16_t> group;
    group.Init(doc, &row, "Demon_GreenTalent");
    EXPECT_EQ(group.GetSize(), 255);
    EXPECT_EQ(group[254].Random(), 255);
    EXPECT_EQ(Warns(RESULT_DATA_TABLE), 1u);
  }
}

// The limit is 8 levels. The first text has exactly 8 and draws its 5. The second wraps the same
// nesting in one more array, so its innermost group is the ninth level and becomes empty, while
// the levels above it and the leaf 3 keep their places.
TEST_F(TableTest, DataGroupReadsAGroupNestedTooDeepAsAnEmptyEntry) {
  const int depth = DataGroup<uint16_t>::kMaxDepth;
  const rapidjson::Document fits = Parse(std::string(depth, '[') + "5" + std::string(depth, ']'));
  const rapidjson::Document deep = Parse("[3, " + std::string(depth, '[') + "5" + std::string(depth, ']') + "]");
  const rapidjson::Document rowDoc = Parse("{}");
  DataRow row("Data/Demon.json", 0, rowDoc);
  DataGroup<uint16_t> within;
  within.Init(fits, &row, "Demon_GreenTalent");
  EXPECT_EQ(within.Random(), 5);
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 0u);
  DataGroup<uint16_t> beyond;
  beyond.Init(deep, &row, "Demon_GreenTalent");
  EXPECT_EQ(beyond.GetSize(), 2);
  EXPECT_EQ(beyond[1].GetSize(), 1);
  EXPECT_TRUE(Reported("Data/Demon.json row 0 key Demon_GreenTalent nests groups deeper than 8 levels"));
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 1u);
}

// Each level picks evenly among its own entries and then descends. So 4 comes up with 1/2, and 1,
// 2 and 3 with 1/2 * 1/3 = 1/6 each, instead of 1/4 for all four values.
TEST_F(TableTest, DataGroupDrawsEveryEntryOfALevelAlike) {
  const rapidjson::Document doc = Parse("[[1, 2, 3], 4]");
  DataGroup<uint16_t> group;
  group.Init(doc);
  // The fixed seed makes the counts repeatable, so the tolerance of 0.02, or 1200 of the 60000
  // draws, can't fail by chance from run to run.
  SeedRandom(7);
  std::map<uint16_t, int> seen;
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) ++seen[group.Random()];
  // Checked before the lookups below, because operator[] on the map would insert a value that was
  // never drawn.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[4] / double(kDraws), 0.5, 0.02);
  for (uint16_t v : {1, 2, 3}) EXPECT_NEAR(seen[v] / double(kDraws), 1.0 / 6.0, 0.02) << v;
  EXPECT_EQ(group[1].Random(), 4);
}
