// The host program `tibolo` run as a player would run it: the main job's script, a known player's
// second run, a new player's naive sweeps of the first stage, a failed check, a disabled button, the
// background and the foreground, a store purchase, a Facebook sign-in against the loopback game
// server, the settings screens' script, and the friends script against the loopback server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "support/LoopbackGameServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/SavedText.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// Runs the built host program in child processes through the shell and judges each run by its exit
// status, its standard output and the files it leaves. The fixture gives each test its own
// writable folder, so runs inside one test build on each other's saves while tests stay apart. The
// tests expect status 0 for a script that passed, 1 for a step that failed or a frame limit
// reached, and 2 for a script or log file that was refused. Table helpers copy shipped JSON, alter
// it and lay it over links to the shipped resources. The last test plays the same two scripts
// twice from one seed and clock and compares traces and saves byte for byte.
struct HostRun {
  // Stays -1 when the command could not be started or did not exit normally, a value that matches
  // none of the statuses the tests expect.
  int status = -1;
  std::string out;
};

/// The host built next to this test program, or "" when it is not there.
std::string HostProgram() {
  // The link in /proc names the running test binary, and the host is looked for from there: a test
  // at build/tests/x gives build/host/tibolo. The working directory plays no part.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const fs::path host = self.parent_path().parent_path() / "host" / "tibolo";
  return fs::exists(host) ? host.string() : "";
}

/// Runs the host with `arguments`; standard error is dropped unless they send it to a file ("2>FILE").
HostRun RunHost(const std::string& arguments) {
  HostRun run;
  // The arguments go to a shell as they stand, so a redirection inside them works, and a path with
  // a space in it would be split. The space before "2>" is part of what is looked for: without it
  // the default redirection to /dev/null is added after the caller's own and wins.
  const bool logged = arguments.find(" 2>") != std::string::npos;
  const std::string command = HostProgram() + " " + arguments + (logged ? "" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  // The pipe is read until the child closes it, before the wait in pclose. Waiting first could
  // hang, because a child with more output than the pipe holds blocks until someone reads.
  std::array<char, 4096> chunk{};
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.out.append(chunk.data(), n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not an exit code, so it has to be decoded. An end by a signal
  // that reaches this point gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

/// Runs a shell command line; its standard output and error together.
HostRun RunShell(const std::string& command) {
  HostRun run;
  // The braces make the outer 2>&1 cover the whole command line, and the shell needs the semicolon
  // before the closing brace. A redirection inside the command still acts first: with ">/dev/null"
  // in it, only standard error arrives here.
  FILE* pipe = popen(("{ " + command + "; } 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> chunk{};
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.out.append(chunk.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  // A newline ends a line rather than separating two, so "a\nb\n" gives two lines and no empty
  // third. Empty lines in the middle are kept, and empty text gives no lines.
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

std::string ReadText(const std::string& path) {
  // A file that cannot be opened reads as empty text, with no error. Callers that look for a
  // phrase in it then fail on the phrase.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string LastLine(const std::string& text) {
  // Trailing newlines are skipped first. For "a\nbc\n\n" the end is index 3, the newline before it
  // is at 1, and two characters from index 2 give "bc". For empty text both searches give npos,
  // the length wraps round to 0 and the result is empty.
  const size_t end = text.find_last_not_of('\n');
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

/// The shipped table `name` ("Level.json") as a document.
rapidjson::Document ShippedTable(const std::string& name) {
  // The path is fixed at build time to the source tree, so the tables are the shipped ones
  // whatever resource root the host is later given. The parse result is not checked here; callers
  // index the document as an array of rows straight away.
  std::ifstream in(std::string(TIBOLO_SOURCE_DIR) + "/Resources/Data/" + name);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  rapidjson::Document table;
  table.Parse(text.c_str());
  return table;
}

std::string JsonText(const rapidjson::Value& value) {
  // The Writer puts out compact JSON without line breaks. The text is copied into the returned
  // string, so it outlives the buffer.
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return buffer.GetString();
}

/// Appends to `table` a copy of its row whose `key` is `id`, with the members `changes` (a JSON
/// object's text) put over it.
void AddRowLike(rapidjson::Document& table, const char* key, int id, const std::string& changes) {
  // The row starts as null and is filled only when `id` is found, so `id` must name a row the
  // table has: the member calls below need an object. The search does not stop at a match, so the
  // last of several rows with the same id would be the one copied.
  rapidjson::Value row;
  for (const rapidjson::Value& shipped : table.GetArray())
    if (shipped[key].GetInt() == id) row.CopyFrom(shipped, table.GetAllocator());
  rapidjson::Document over;
  over.Parse(changes.c_str());
  for (auto& member : over.GetObject()) {
    // Name and value are deep copies made with the table's allocator. `over` and its memory go
    // when this function returns, while the row stays in the table.
    rapidjson::Value name(member.name, table.GetAllocator());
    rapidjson::Value value(member.value, table.GetAllocator());
    // AddMember does not look for an existing name, and a lookup returns the first match. Without
    // the removal the shipped value would stay in front and the change would have no effect.
    if (row.HasMember(name)) row.RemoveMember(name);
    row.AddMember(name, value, table.GetAllocator());
  }
  // PushBack moves the row into the table and may move the table's storage, so references to rows
  // taken before this call must not be used after it.
  table.PushBack(row, table.GetAllocator());
}

/// A resource root under `dir` that is the shipped one but for the tables `tables` (file name to
/// text): everything else links to its shipped file.
std::string ResourcesWith(const TempDir& dir, const std::map<std::string, std::string>& tables) {
  const fs::path shipped = fs::path(TIBOLO_SOURCE_DIR) / "Resources";
  // The root lives in the test's own folder and goes with it. A second call with the same folder
  // would throw, because the links are already there.
  const fs::path root = fs::path(dir.path()) / "resources";
  // "Data" has to be a real folder. If it were a link like the other entries, writing a
  // replacement table would write into the shipped resources.
  fs::create_directories(root / "Data");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Data") fs::create_symlink(entry.path(), root / entry.path().filename());
  // The walk goes over the shipped tables, so a replacement is written only when a shipped file
  // has the same name. An entry of `tables` with any other name is passed over without a word.
  for (const auto& entry : fs::directory_iterator(shipped / "Data")) {
    const std::string name = entry.path().filename().string();
    if (tables.contains(name))
      std::ofstream(root / "Data" / name) << tables.at(name);
    else
      fs::create_symlink(entry.path(), root / "Data" / name);
  }
  return root.string();
}

/// Tables a hostile hot update could ship: a summons whose chain summons it again, fired by every
/// skill; a skill of a 100,000-effect chain; conditions that double at every row and conditions
/// nested 2,000 deep; the first stage spending a budget of 65,535 a round every half second on
/// monsters of cost 1, a monster that does not move and one larger than the field; stages whose
/// rounds come every frame.
std::map<std::string, std::string> HostileTables() {
  // The five documents start as the shipped tables and get rows added or changed, so the shipped
  // content that is not touched still loads beside the hostile rows.
  rapidjson::Document effects = ShippedTable("SkillSet.json");
  auto& a = effects.GetAllocator();
  auto addEffect = [&](const std::string& row) {
    // The row is parsed into a document of its own and then copied with the table's allocator,
    // since the parsed document is gone when the lambda returns.
    rapidjson::Document parsed;
    parsed.Parse(row.c_str());
    effects.PushBack(rapidjson::Value(parsed, a), a);
  };
  // Effect 9001 names creation 900, and creation 900, added below, carries effect 9001 in its set.
  // That closes the circle. Both ids have to change together.
  addEffect(R"({"SkillSetID": 9001, "SkillSet_Type": 6, "SkillSet_Data1": 900})");
  // This is the row both chains below rest on: 9501 names it twice and 10000 names it once.
  addEffect(R"({"SkillSetID": 9500, "SkillSet_Type": 502})");
  // Each of the 39 rows names the row before it twice, so a full expansion doubles at every step:
  // 9501 reaches 9500 twice, 9502 four times, and 9539 2^39 times, over 549 billion. Code that
  // walks the conditions without a limit would not come to an end in any useful time.
  for (int id = 9501; id < 9540; ++id)
    addEffect(R"({"SkillSetID": )" + std::to_string(id) + R"(, "SkillSet_Type": 301, "SkillSet_Data1": 0,
        "SkillSet_Data2": [)" + std::to_string(id - 1) + ", " + std::to_string(id - 1) + R"(], "SkillSet_Data3": []})");
  // These 2,000 rows name the row before them once each, so nothing multiplies and only the depth
  // grows: 11999 leads through 11998 and so on down to 10000 and then 9500. It tries recursion
  // depth, where the rows above try the amount of work.
  for (int id = 10000; id < 12000; ++id)
    addEffect(R"({"SkillSetID": )" + std::to_string(id) + R"(, "SkillSet_Type": 301, "SkillSet_Data1": 0,
        "SkillSet_Data2": [)" + std::to_string(id == 10000 ? 9500 : id - 1) + R"(], "SkillSet_Data3": []})");

  rapidjson::Document creations = ShippedTable("SkillRes.json");
  AddRowLike(creations, "SkillResID", 101,
             R"({"SkillResID": 900, "SkillRes_Type": 1, "SkillRes_Set": [[2, 9001]], "SkillRes_Time": -20000})");

  rapidjson::Document skills = ShippedTable("Skill.json");
  // Effect 9001 goes in right after the first entry of every shipped skill's chain, so [3, 111]
  // becomes [3, 9001, 111], and an empty chain stays empty. The loop runs before the long skill is
  // added, which therefore keeps its chain as written.
  for (rapidjson::Value& skill : skills.GetArray()) {
    rapidjson::Value& chain = skill["Skill_Set"];
    // The new chain is built apart and then moved over the old one, because a rapidjson array can
    // only grow at its end. It uses the skill table's allocator, as the table owns it from then
    // on.
    rapidjson::Value summoning(rapidjson::kArrayType);
    for (rapidjson::SizeType i = 0; i < chain.Size(); ++i) {
      summoning.PushBack(chain[i].GetInt(), skills.GetAllocator());
      if (i == 0) summoning.PushBack(9001, skills.GetAllocator());
    }
    chain = summoning;
  }
  // The text opens the list with a 3 and the loop adds 111 a hundred thousand times, so the chain
  // has 100,001 entries. The closing brackets are added when it is parsed.
  std::string endless = R"({"Skill_Kind": 11, "Skill_Type": 5, "Skill_CD": 0, "Skill_Set": [3)";
  for (int i = 0; i < 100000; ++i) endless += ", 111";
  rapidjson::Document longSkill;
  longSkill.Parse((endless + "]}").c_str());
  skills.PushBack(rapidjson::Value(longSkill, skills.GetAllocator()), skills.GetAllocator());

  rapidjson::Document monsters = ShippedTable("Monster.json");
  // Three variants of monster 101 under ids of their own, so the shipped row stays as it is. The
  // altered stage below names all three; an id changed here has to be changed there too.
  AddRowLike(monsters, "MonsterID", 101, R"({"MonsterID": 9101, "Monster_Speed": 0})");
  AddRowLike(monsters, "MonsterID", 101, R"({"MonsterID": 9102, "Monster_Size": 100.0})");
  AddRowLike(monsters, "MonsterID", 101, R"({"MonsterID": 9103, "Monster_Cost": 1, "Monster_Speed": -5})");

  rapidjson::Document stages = ShippedTable("Level.json");
  // The two stages are copied from stage 1 before the first row is altered, so they keep its
  // shipped costs and differ only in their round time. The battle script in these tests starts
  // stage 1, so these rows are only loaded.
  AddRowLike(stages, "LevelID", 1, R"({"LevelID": 900, "Level_RoundTime": 0})");
  AddRowLike(stages, "LevelID", 1, R"({"LevelID": 901, "Level_RoundTime": -1})");
  // The reference is taken after the last row was added. Adding a row can move the array's
  // storage, and a reference taken earlier would then point at freed memory. The row is picked by
  // position, not by its id.
  rapidjson::Value& first = stages[0];
  first["Level_Cost"] = 65535;
  first["Level_CostUp"] = 65535;
  first["Level_SpecialCost1"] = 65535;
  first["Level_RoundTime"] = 0.5;
  // The ordinary monster 101 stays in the list beside the three altered ones. The assignment below
  // moves this array into the stage, so it must not be used afterwards.
  rapidjson::Value kinds(rapidjson::kArrayType);
  for (int id : {9101, 9102, 9103, 101}) kinds.PushBack(id, stages.GetAllocator());
  first["Level_Monster1"] = kinds;
  // The keys are the file names that ResourcesWith compares with the shipped folder, so they have
  // to match those names exactly.
  return {{"SkillSet.json", JsonText(effects)},
          {"SkillRes.json", JsonText(creations)},
          {"Skill.json", JsonText(skills)},
          {"Monster.json", JsonText(monsters)},
          {"Level.json", JsonText(stages)}};
}

// GoogleTest builds a new fixture for each test, so `dir` starts empty every time and a test that
// needs a known player has to make one first, mostly by running first-run.txt. Runs within a test
// share the folder and see each other's saves.
class HostRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a build without the host reports
    // skipped tests and not failures.
    if (HostProgram().empty()) GTEST_SKIP() << "the host program is not built";
  }
  // The script comes last, so a caller can put options such as "--seed 7 " in front, or add "
  // --server ..." or a redirection behind. File names are joined straight onto the folder's path
  // throughout, which relies on that path ending in a slash.
  std::string Args(const std::string& script) const { return "--writable " + dir.path() + " --script " + script; }
  TempDir dir;
};

TEST_F(HostRunTest, TheMainJobBringsANewPlayerToTheLobbyAndAKnownOneThroughThePlayPanel) {
  // This run starts with no saves and leaves a.bin and b.bin behind; the second run below uses the
  // same folder and so meets a known player.
  const HostRun first = RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/first-run.txt"));
  EXPECT_EQ(first.status, 0) << first.out;
  // The two trace lines are matched as one text, so the screen has to follow the scene with
  // nothing in between. The closing newline keeps "7" from matching "70".
  EXPECT_NE(first.out.find("scene WaitScene\nscreen UIWait 7\n"), std::string::npos) << first.out;
  EXPECT_NE(LastLine(first.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("screen UIWaitMap 9\nsnapshot"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("screen UIWaitBattleFriend 10\n"), std::string::npos) << first.out;
  for (const char* file : {"a.bin", "b.bin", "logo.png", "title.png", "lobby.png", "map.png", "prebattle.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;

  // The known player's script taps the play button alone and never touches the terms box, so it
  // passes only if the first run's saves were read.
  const std::string known = dir.write("known.txt",
                                      "wait shown UIHome HomePage_PlayBox 30\n"
                                      "tap UIHome HomePage_Button3\n"
                                      "wait scene WaitScene 5\n");
  const HostRun second = RunHost(Args(known));
  EXPECT_EQ(second.status, 0) << second.out;
  EXPECT_NE(LastLine(second.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << second.out;
}

TEST_F(HostRunTest, TheFirstBattleIsWonFromTheStageMapAndItsPayoutIsSavedAndALostOnePaysTheDropsOnly) {
  const std::string scripts = std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/";
  // The battle script needs the player this run saves. ASSERT stops the test here, since every
  // later check would fail for the same reason.
  ASSERT_EQ(RunHost(Args(scripts + "first-run.txt")).status, 0);
  const HostRun won = RunHost("--seed 7 " + Args(scripts + "first-battle.txt"));
  EXPECT_EQ(won.status, 0) << won.out;
  EXPECT_NE(won.out.find("screen UIWaitBattleFriend 10\nscene EmptyScene\nscene BattleScene\n"), std::string::npos)
      << won.out;
  // A check step leaves its line in the trace, so this shows that the script really made the
  // comparison with 310. The run's status shows that it held.
  EXPECT_NE(won.out.find("check UIGameResult GameResult_Data7 \"310\""), std::string::npos) << won.out;
  EXPECT_NE(LastLine(won.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << won.out;
  for (const char* file : {"battle-fight.png", "result.png", "lobby-after-battle.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;

  // The payout was saved: a new run of the game shows it.
  const std::string purse = dir.write("purse.txt",
                                      "wait shown UIHome HomePage_PlayBox 30\n"
                                      "tap UIHome HomePage_Button3\n"
                                      "wait scene WaitScene 5\n"
                                      "check UIWait Wait_MoneyNB \"310\"\n");
  const HostRun again = RunHost(Args(purse));
  EXPECT_EQ(again.status, 0) << again.out;

  // This run goes on from the won battle's saves. It ends in the battle scene, not in the lobby,
  // and still has to exit with 0, because the script is written to expect the loss.
  const HostRun lost = RunHost("--seed 7 " + Args(scripts + "lost-battle.txt"));
  EXPECT_EQ(lost.status, 0) << lost.out;
  EXPECT_NE(LastLine(lost.out).find(" scene=BattleScene warnings=0 errors=0"), std::string::npos) << lost.out;
  EXPECT_TRUE(fs::exists(dir.path() + "result-lost.png"));
}

// A new player on fresh saves sweeps stage 1 the way its instruction tells (a held finger where the
// monsters walk), in one of several naive ways, from several seeds: each way wins, and the won
// result's Next opens stage 2. The scripts fail on a loss, whose Next is disabled.
struct NaiveSweep {
  const char* script;
  unsigned seed;
};

// GoogleTest finds this function by its name and the parameter's type and uses it in failure
// messages. Without it a parameter would be shown as raw bytes.
void PrintTo(const NaiveSweep& sweep, std::ostream* out) { *out << sweep.script << " from seed " << sweep.seed; }

// HostRunTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base. The skip, the folder and Args come from the
// fixture as they are.
class NewPlayerStageOneTest : public HostRunTest, public ::testing::WithParamInterface<NaiveSweep> {};

TEST_P(NewPlayerStageOneTest, ANaiveSweepWinsTheFirstStage) {
  const std::string script = std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/" + GetParam().script;
  // Each combination of script and seed is a test of its own with an empty folder, so every sweep
  // is made by a new player and no win helps the next one.
  const HostRun run = RunHost("--seed " + std::to_string(GetParam().seed) + " " + Args(script));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(LastLine(run.out).find(" warnings=0 errors=0"), std::string::npos) << run.out;
}

std::vector<NaiveSweep> NaiveSweeps() {
  // Four scripts times three seeds make twelve tests. A new script has to begin with "new-player-"
  // and end in ".txt", because the test name is cut from between them.
  std::vector<NaiveSweep> sweeps;
  for (const char* script : {"new-player-fast-sweeps.txt", "new-player-zigzag.txt", "new-player-slow-top.txt",
                             "new-player-low-sweeps.txt"})
    for (unsigned seed : {1u, 2u, 3u}) sweeps.push_back({script, seed});
  return sweeps;
}

INSTANTIATE_TEST_SUITE_P(Sweeps, NewPlayerStageOneTest, ::testing::ValuesIn(NaiveSweeps()),
                         [](const ::testing::TestParamInfo<NaiveSweep>& info) {
                           std::string name = info.param.script;
                           // The prefix has 11 characters and the ending 4, hence 15.
                           // "new-player-zigzag.txt" has 21, so 6 are kept from index 11:
                           // "zigzag".
                           name = name.substr(11, name.size() - 15);  // "new-player-" ... ".txt"
                           // GoogleTest does not accept dashes in parameter names. "fast-sweeps"
                           // with seed 1 becomes "fastsweepsSeed1".
                           std::erase(name, '-');
                           return name + "Seed" + std::to_string(info.param.seed);
                         });

// The stage still asks for play: a new player who never touches the field loses it.
TEST_F(HostRunTest, ANewPlayerWhoNeverTouchesTheFieldLosesTheFirstStage) {
  const std::string script = std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/new-player-no-touch.txt";
  const HostRun run = RunHost("--seed 1 " + Args(script));
  // Status 0 means the script went as written, and here it is written for a loss. The "0%" check
  // line below shows that the result screen was reached.
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("check UIGameResult GameResult_Data2 \"0%\""), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(dir.path() + "new-player-no-touch-result.png"));
}

/// The counters of the achievement keep's records ([type * 100 + level, counter]) by type.
std::map<unsigned, int> AchievementCounters(const std::string& path) {
  std::map<unsigned, int> counters;
  rapidjson::Document doc;
  // A save that is missing or does not parse gives an empty map. The caller then reads 0 for every
  // type and fails on its own comparison.
  const std::string text = ReadSavedText(path).value_or("");
  if (doc.Parse(text.c_str()).HasParseError()) return counters;
  // A lambda cannot name itself, so it is handed to itself as `self`, and the return type is
  // written out because the recursive call comes before it could be deduced. The walk goes through
  // arrays and objects at any depth, so it does not depend on where the records sit in the save.
  auto visit = [&counters](const rapidjson::Value& v, auto& self) -> void {
    // Exactly two whole numbers count as a record: [1503, 42] sets type 15 to 42, as 1503 / 100 is
    // 15. Other arrays are searched further. A later record of the same type replaces an earlier
    // one.
    if (v.IsArray() && v.Size() == 2 && v[0].IsUint() && v[1].IsInt()) {
      counters[v[0].GetUint() / 100] = v[1].GetInt();
      return;
    }
    if (v.IsArray())
      for (const auto& e : v.GetArray()) self(e, self);
    else if (v.IsObject())
      for (const auto& m : v.GetObject()) self(m.value, self);
  };
  visit(doc, visit);
  return counters;
}

TEST_F(HostRunTest, TheMainJobsBattleCountsItsOrbsAndABattlePausedAcrossItsEndStaysDecided) {
  const std::string scripts = std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/";
  ASSERT_EQ(RunHost(Args(scripts + "first-run.txt")).status, 0);
  ASSERT_EQ(RunHost("--seed 7 " + Args(scripts + "first-battle.txt")).status, 0);
  // The map is not const because operator[] adds a 0 for a type that has no record, so the sum
  // below works when an element was never collected.
  std::map<unsigned, int> orbs = AchievementCounters(dir.path() + "j.bin");
  // This comes before the sum, which alone would also hold with every counter at 0.
  EXPECT_GT(orbs[15], 0) << "the orbs the battle dropped into the stock";
  EXPECT_EQ(orbs[16] + orbs[17] + orbs[18] + orbs[19], orbs[15]) << "each counted by its element";

  const std::string log = dir.path() + "pauses.log";
  // The " 2>" makes RunHost leave out its own redirection, so the device log lands in this file
  // and the trace still comes back in `out`.
  const HostRun paused = RunHost("--seed 7 " + Args(scripts + "pause-at-the-end.txt") + " 2>" + log);
  EXPECT_EQ(paused.status, 0) << paused.out;
  EXPECT_NE(LastLine(paused.out).find(" warnings=0 errors=0"), std::string::npos) << paused.out;
  std::ifstream lines(log);
  // One entry for each state change in the log, in order. The searched text is 31 characters long
  // with its closing space, so the number starts right behind it, and stoi stops at the first
  // character that is not a digit.
  std::vector<int> states;
  for (std::string line; std::getline(lines, line);)
    if (const size_t at = line.find("MyGameStateMgr::ChangGameState "); at != std::string::npos)
      states.push_back(std::stoi(line.substr(at + 31)));
  // State 7 is counted as a pause, and `decided` ends as the index of the last 5. For 4, 7, 4, 7,
  // 5, 7, 5 that gives three pauses and index 6.
  size_t decided = 0, pauses = 0;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i] == 7) ++pauses;
    if (states[i] == 5) decided = i;
  }
  // Index 0 stands for "no 5 was found", so a log without a decided battle fails here and the loop
  // below does not pass for want of anything to look at.
  ASSERT_GT(decided, 0u);
  EXPECT_GT(pauses, 50u) << "paused again and again";
  // From the decision on, a 4 would mean the fight went on. The loop ends at the first 1 or at the
  // end of the log, so a later battle is not held against this one.
  for (size_t i = decided + 1; i < states.size() && states[i] != 1; ++i)
    EXPECT_NE(states[i], 4) << "the decided battle ran again at log entry " << i;
  EXPECT_TRUE(fs::exists(dir.path() + "result-after-pauses.png"));
}

// `make run`'s main job, again and again: on new save files, on the saves it left itself, and on
// those of a run cut off in the middle of its battle. It tells what it plays, each run's summary
// line and where the pictures are, and nothing else; the device log goes to the folder.
TEST_F(HostRunTest, TheMainJobPassesOnWhateverSavesTheLastRunLeftAndTellsOnlyWhatItPlays) {
  // The script is given the host program and then the folder, which each call below adds. Unlike
  // RunHost, RunShell keeps standard error, so anything the job lets through to the terminal is
  // seen.
  const std::string job = std::string(TIBOLO_SOURCE_DIR) + "/scripts/main-job " + HostProgram() + " ";
  const HostRun fresh = RunShell(job + dir.path());
  ASSERT_EQ(fresh.status, 0) << fresh.out;
  EXPECT_NE(fresh.out.find("first-battle.txt"), std::string::npos) << fresh.out;
  // The same folder again, now with a known player's saves, so the job has to leave out the first
  // battle and still pass.
  const HostRun again = RunShell(job + dir.path());
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(again.out.find("first-battle.txt"), std::string::npos) << "the first battle is a new player's" << again.out;
  // Both outputs are checked together and line by line. A stray message from a library or the
  // shell would have neither prefix and be printed as the failure.
  for (const std::string& line : LinesOf(fresh.out + again.out))
    EXPECT_TRUE(line.starts_with("tibolo: ") || line.starts_with("frames=")) << line;
  EXPECT_NE(LastLine(again.out).find(dir.path()), std::string::npos) << again.out;
  EXPECT_NE(ReadText(dir.path() + "log.txt").find("D/Tibolo: "), std::string::npos);
  EXPECT_NE(ReadText(dir.path() + "trace.txt").find("scene WaitScene\n"), std::string::npos);

  TempDir cut;
  const std::string scripts = std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/";
  ASSERT_EQ(RunHost("--writable " + cut.path() + " --script " + scripts + "first-run.txt").status, 0);
  // The limit of 1,500 frames ends the run with status 1. The summary has to name the battle
  // scene, or the cut came at another point and the saves are not those this case is about.
  const HostRun halfway =
      RunHost("--seed 7 --frames 1500 --writable " + cut.path() + " --script " + scripts + "first-battle.txt");
  ASSERT_EQ(halfway.status, 1) << "the frame limit stops it in the battle" << halfway.out;
  ASSERT_NE(LastLine(halfway.out).find(" scene=BattleScene "), std::string::npos) << halfway.out;
  const HostRun after = RunShell(job + cut.path());
  EXPECT_EQ(after.status, 0) << after.out;
}

// With a log file the whole device log goes there, a library's own messages on standard error
// included, and the terminal shows only the warnings, the errors and the host's own words.
TEST_F(HostRunTest, WithALogFileTheTerminalShowsOnlyWarningsErrorsAndTheHostsMessages) {
  const std::string script = dir.write("no-stage.txt", "wait scene LoadingScene 10\nbattle 999\n");
  // The trace on standard output is thrown away inside the command, so `run.out` holds only what
  // came on standard error. That is the terminal output this test is about.
  const HostRun run = RunShell(HostProgram() + " --writable " + dir.path() + " --log " + dir.path() +
                               "run.log --script " + script + " >/dev/null");
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> shown = LinesOf(run.out);
  // Without this an empty output would pass the loop below.
  ASSERT_FALSE(shown.empty());
  for (const std::string& line : shown)
    EXPECT_TRUE(line.starts_with("W/") || line.starts_with("E/") || line.starts_with("tibolo: ")) << line;
  EXPECT_NE(run.out.find("W/Tibolo: MyStageDataMgr::GetData can't find 999"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("tibolo: script line 2: "), std::string::npos) << run.out;
  const std::string log = ReadText(dir.path() + "run.log");
  EXPECT_NE(log.find("D/main: host entry"), std::string::npos) << log;
  EXPECT_NE(log.find("W/Tibolo: MyStageDataMgr::GetData can't find 999"), std::string::npos) << log;
  EXPECT_EQ(log.find("tibolo: script line"), std::string::npos) << "the host's own words are the player's" << log;

  // A log file that cannot be opened is refused with 2. The limit of one frame keeps the run short
  // should the host start all the same.
  EXPECT_EQ(RunHost("--log " + dir.path() + "no/such/folder/run.log --frames 1").status, 2);
}

TEST_F(HostRunTest, TheLobbyScreensScriptVisitsAndSnapshotsEachScreen) {
  const HostRun run = RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/lobby-screens.txt"));
  EXPECT_EQ(run.status, 0) << run.out;
  // The number and the newline belong to the match, so a screen that appears under another number
  // fails too.
  for (const char* screen : {"screen UIWaitAd 23\n", "screen UIWaitAchievement 12\n", "screen UIWaitSkill 13\n",
                             "screen UIWaitShop 15\n"})
    EXPECT_NE(run.out.find(screen), std::string::npos) << screen << run.out;
  EXPECT_NE(LastLine(run.out).find(" warnings=0 errors=0"), std::string::npos) << run.out;
  for (const char* file : {"promotions.png", "achievements.png", "tasks.png", "skills.png", "shop.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;
}

TEST_F(HostRunTest, ThePetScreensScriptSummonsWithGrantedCoinsAndSnapshotsEachScreen) {
  // The seed fixes the random draws, so the summons come out the same each time.
  const HostRun run = RunHost("--seed 7 " + Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/pet-screens.txt"));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("check UIWait Wait_MoneyNB \"11000\""), std::string::npos) << run.out;
  EXPECT_NE(LastLine(run.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << run.out;
  for (const char* file : {"summon.png", "summon-reveal.png", "summon-ten.png", "team.png", "team-page2.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;

  // A status of 2 and not 1 shows that the line itself was refused, where a well-formed step that
  // does not work out gives 1.
  const std::string bad = dir.write("bad-grant.txt", "grant 0 5\n");
  EXPECT_EQ(RunHost(Args(bad)).status, 2) << "item 0 is no item";
}

TEST_F(HostRunTest, TheStorehouseScriptDragsAPetInLevelsItAndReRollsATalent) {
  const HostRun run = RunHost("--seed 7 " + Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/pet-storehouse.txt"));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("check UIWaitTeam WaitTeamLvUP_AtkLvNB \"2\""), std::string::npos) << run.out;
  EXPECT_NE(LastLine(run.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << run.out;
  for (const char* file : {"storehouse.png", "storehouse-dropped.png", "pet-detail.png", "level-up-raised.png",
                           "talent-wash-rerolled.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;

  // The sixth number is the hold, and -1 is out of its range, so the script is refused with 2
  // although the number of arguments is right.
  const std::string bad = dir.write("bad-hold.txt", "swipe 1 2 3 4 0.3 -1\n");
  EXPECT_EQ(RunHost(Args(bad)).status, 2) << "a hold below 0 is refused";
}

TEST_F(HostRunTest, TheBattleScriptFightsTheFirstStageAndSnapshotsTheField) {
  ASSERT_EQ(RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/first-run.txt")).status, 0);
  const HostRun run = RunHost("--seed 7 " + Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/battle.txt"));
  EXPECT_EQ(run.status, 0) << run.out;
  // Only the scene is compared here: the script stops in the middle of the fight, and the
  // summary's counts are left out of the check.
  EXPECT_NE(LastLine(run.out).find(" scene=BattleScene "), std::string::npos) << run.out;
  for (const char* file : {"battle-wave.png", "battle-line.png"}) EXPECT_TRUE(fs::exists(dir.path() + file)) << file;

  // The line is well formed, so the script is accepted and fails only when the stage is looked up.
  // That is why 1 is expected here, where a bad grant or hold gives 2.
  const std::string bad = dir.write("bad-battle.txt", "battle 999\n");
  EXPECT_EQ(RunHost(Args(bad)).status, 1) << "no such stage";
}

TEST_F(HostRunTest, TheTreasureScriptUsesACharmThatTheNextLaunchsLobbyShowsWithItsIcon) {
  ASSERT_EQ(RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/first-run.txt")).status, 0);
  const std::string script = std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/treasure-ready.txt";
  // The second launch builds its lobby with the first one's charm still working.
  for (const char* log : {"first.txt", "second.txt"}) {
    // Both launches use the same folder and the same script, and each log gets its own name there.
    // The charm saved by the first launch is what the second one builds its lobby with.
    const HostRun run = RunHost(Args(script) + " 2>" + dir.path() + log);
    EXPECT_EQ(run.status, 0) << log << "\n" << run.out;
    EXPECT_NE(LastLine(run.out).find(" warnings=0 errors=0"), std::string::npos) << log << "\n" << run.out;
    // The missing icon would show only as a message in the device log, so the log is searched for
    // it. The file's text is printed on failure.
    EXPECT_EQ(ReadText(dir.path() + log).find("no sprite frame"), std::string::npos) << ReadText(dir.path() + log);
  }
  for (const char* file : {"lobby-charms.png", "bag-treasure-charm.png", "lobby-charmed.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;
}

TEST_F(HostRunTest, HostileTablesLoadWithWarningsAndABattleOnThemEnds) {
  ASSERT_EQ(RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/first-run.txt")).status, 0);
  // The saves come from a run on the shipped tables, and only the next run reads the altered ones,
  // so the hostile rows meet a player who already exists.
  const std::string resources = ResourcesWith(dir, HostileTables());
  // The "tap?" steps pass over widgets that are not shown, so the script gets through the title
  // whether or not the terms are asked for. The last wait is the real test: a battle that has not
  // reached its result within 240 seconds fails the run.
  const std::string script = dir.write("hostile-battle.txt",
                                       "wait scene LoadingScene 10\n"
                                       "wait hidden UIHome HomePage_Loading 30\n"
                                       "tap? UIHome HomePage_CheckBox\n"
                                       "tap? UIHome HomePage_Button2\n"
                                       "wait 0.5\n"
                                       "tap? UIHome Message_YN_Y\n"
                                       "tap? UIHome HomePage_Button3\n"
                                       "wait scene WaitScene 10\n"
                                       "battle 1\n"
                                       "wait scene BattleScene 5\n"
                                       "wait 1\n"
                                       "touch 320 568\n"
                                       "repeat 3\n"
                                       "  swipe 40 500 600 500 1.5\n"
                                       "  swipe 600 500 40 500 1.5\n"
                                       "end\n"
                                       "wait shown UIGameResult GameResult_Map 240\n");
  const HostRun run = RunHost("--seed 7 --resources " + resources + " " + Args(script));
  EXPECT_EQ(run.status, 0) << LastLine(run.out);
  const std::string last = LastLine(run.out);
  EXPECT_NE(last.find(" scene=BattleScene "), std::string::npos) << last;
  // The match must fail here: the run has to report at least one warning. Without any, the altered
  // tables were not read or their rows were taken in silently.
  EXPECT_EQ(last.find(" warnings=0 "), std::string::npos) << "the refused rows are reported: " << last;
}

TEST_F(HostRunTest, AScriptedRunDoesNotWaitForTheServerLogsReplies) {
  // A server whose log never answers: a frame held for each post's reply would never come.
  LoopbackHttpServer server;
  // Requests to this path are held open without an answer. The hostile tables are used because
  // their refused rows give the run warnings to report.
  server.addStall("/log");
  server.start();
  const std::string resources = ResourcesWith(dir, HostileTables());
  const std::string script = dir.write("title.txt",
                                       "wait scene LoadingScene 10\n"
                                       "wait hidden UIHome HomePage_Loading 30\n"
                                       "wait 2\n");
  const HostRun run = RunHost("--resources " + resources + " --server " + server.url("") + " " + Args(script));
  EXPECT_EQ(run.status, 0) << LastLine(run.out);
  EXPECT_EQ(LastLine(run.out).find(" warnings=0 "), std::string::npos) << "the refused rows are reported";
  // The stall is lifted only after the run has ended, so the host had to finish without a single
  // reply.
  server.release();
}

TEST_F(HostRunTest, AFailedCheckEndsTheRunWithAFailureAndABadScriptIsRefused) {
  // The version shown is not "99", so the script is accepted, runs and fails at its second line
  // with status 1.
  const std::string failing = dir.write("failing.txt",
                                        "wait scene LoadingScene 10\n"
                                        "check UIHome DataVersionNB \"99\"\n");
  const HostRun run = RunHost(Args(failing));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(LastLine(run.out).find("frames="), std::string::npos) << "the summary still comes";

  // "tap" needs a screen and a widget. With the widget left out the script is refused with 2.
  const std::string bad = dir.write("bad.txt", "tap UIHome\n");
  EXPECT_EQ(RunHost(Args(bad)).status, 2);
}

TEST_F(HostRunTest, ATapOfADisabledWidgetFailsLikeAHiddenOneAndTapIfShownStaysSilent) {
  // Facebook stays disabled until the terms are agreed to.
  const std::string silent = dir.write("silent.txt",
                                       "wait scene LoadingScene 10\n"
                                       "wait hidden UIHome HomePage_Loading 30\n"
                                       "tap? UIHome HomePage_Button1\n"
                                       "tap UIHome HomePage_CheckBox\n"
                                       "tap UIHome HomePage_Button1\n");
  EXPECT_EQ(RunHost(Args(silent)).status, 0);
  // Here the box is not ticked, so the plain tap fails. The run uses the same folder as the one
  // before, so the test also relies on that run's tick not being carried over.
  const std::string failing = dir.write("failing.txt",
                                        "wait scene LoadingScene 10\n"
                                       "wait hidden UIHome HomePage_Loading 30\n"
                                        "tap UIHome HomePage_Button1\n");
  EXPECT_EQ(RunHost(Args(failing)).status, 1);
}

TEST_F(HostRunTest, AScriptSignsInWithFacebookThroughTheTitleScreenAgainstTheGameServer) {
  LoopbackGameServer server;
  // The id 5551 is the one the scripts give in "facebook login ok", and the account is looked up
  // by it at the end.
  server.setFacebookToken("5551", "host-token-5551");
  const std::string script = dir.write("facebook.txt",
                                       "wait scene LoadingScene 10\n"
                                       "wait hidden UIHome HomePage_Loading 30\n"
                                       "facebook login ok 5551\n"  // nothing is waiting yet
                                       "\n");
  EXPECT_EQ(RunHost(Args(script) + " --server " + server.host()).status, 1) << "an answer needs a request";

  // The order matters: the box enables the Facebook button, the tap starts the sign-in, and only
  // then is there a request for each of the two answers. The quotes keep the name with its space
  // together as one argument.
  const std::string login = dir.write("login.txt",
                                      "wait scene LoadingScene 10\n"
                                       "wait hidden UIHome HomePage_Loading 30\n"
                                      "tap UIHome HomePage_CheckBox\n"
                                      "tap UIHome HomePage_Button1\n"
                                      "facebook login ok 5551 \"Ada Lin\"\n"
                                      "facebook graph ok\n"
                                      "wait scene WaitScene 10\n"
                                      "wait 3\n");
  const HostRun run = RunHost(Args(login) + " --server " + server.host());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(LastLine(run.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << run.out;
  const std::optional<int> account = server.accountOf("5551");
  // These ASSERTs stand before the values are read, since reading an empty optional is undefined.
  ASSERT_TRUE(account.has_value()) << run.out;
  const std::optional<std::string> bundle = server.bundleOf(*account);
  ASSERT_TRUE(bundle.has_value());
  EXPECT_NE(bundle->find("Ada Lin"), std::string::npos) << *bundle;
}

TEST_F(HostRunTest, AnswersToTheStandInsAreReadAndAnAnswerWithNothingWaitingFails) {
  // Each line has a missing, unknown or surplus word, so the script is refused with 2 before it
  // matters whether anything is waiting.
  for (const char* line : {"facebook login", "facebook login ok", "facebook graph maybe", "facebook invite ok x",
                           "facebook share ok", "facebook permission", "facebook permission yes", "ad", "ad skip"}) {
    const std::string bad = dir.write("bad.txt", std::string(line) + "\n");
    EXPECT_EQ(RunHost(Args(bad)).status, 2) << line;
  }
  // These lines are well formed, but no request is open on the loading screen, so they fail when
  // they are reached, with 1.
  for (const char* line : {"facebook login cancel", "facebook graph fail", "facebook invite ok", "facebook permission ok",
                           "ad complete"}) {
    const std::string early = dir.write("early.txt", "wait scene LoadingScene 10\n" + std::string(line) + "\n");
    EXPECT_EQ(RunHost(Args(early)).status, 1) << line;
  }
}
TEST_F(HostRunTest, InTheBackgroundNoGameTimePassesUntilTheForegroundAndTheSameMoveTwiceFails) {
  // Ten seconds in front take the logo on to the title; ten in the background leave it showing.
  const std::string front = dir.write("front.txt", "wait 1\nwait 10\nwait scene LoadingScene 0\n");
  EXPECT_EQ(RunHost(Args(front)).status, 0);
  // The "tap?" while away has to be passed over without an error, though a plain tap there fails,
  // as the list below shows.
  const std::string away = dir.write("away.txt",
                                     "wait 1\n"
                                     "background\n"
                                     "wait 10\n"
                                     "tap? UIHome HomePage_CheckBox\n"
                                     "foreground\n"
                                     "wait 1\n");
  const HostRun run = RunHost(Args(away));
  EXPECT_EQ(run.status, 0) << run.out;
  // 60 frames, none while away, the foreground's frame (advancing no time) and 60 more.
  EXPECT_EQ(LastLine(run.out), "frames=121 scene=LogoScene warnings=0 errors=0") << run.out;

  // The first three repeat a move that has already been made, and the others touch the game while
  // it is away. Each must end with 1, so the script is accepted and the step itself fails.
  for (const char* failing : {"background\nbackground\n", "foreground\n", "background\nforeground\nforeground\n",
                              "background\ntouch 100 100\n", "background\ntap UIHome HomePage_CheckBox\n",
                              "background\nswipe 1 2 3 4\n"}) {
    const std::string script = dir.write("failing.txt", failing);
    EXPECT_EQ(RunHost(Args(script)).status, 1) << failing;
  }
}

TEST_F(HostRunTest, AShopPurchaseFromTheStoreStandInIsGrantedOnlyWhenTheRunTrustsIt) {
  // A new player reaches the lobby, puts the day's notices away and buys the first diamond pack.
  const std::string buy = dir.write("buy.txt",
                                    "# The lobby's achievements, skills, shop and promotion screens (docs/host.md). A new player reaches\n"
                                    "# the lobby as in first-run.txt; the day's first visit opens the promotions over the lobby. Each\n"
                                    "# screen is opened by its tool button and snapshotted next to the save files.\n"
                                    "wait scene LoadingScene 10\n"
                                    "wait hidden UIHome HomePage_Loading 30\n"
                                    "tap? UIHome HomePage_CheckBox\n"
                                    "tap? UIHome HomePage_Button2\n"
                                    "wait 0.5\n"
                                    "tap? UIHome Message_YN_Y\n"
                                    "tap? UIHome HomePage_Button3\n"
                                    "wait scene WaitScene 10\n"
                                    "wait 1\n"
                                    "tap? UINotify Message_Y_Y\n"
                                    "wait 1\n"
                                    "tap? UINotify Message_Y_Y\n"
                                    "wait 1\n"
                                    "wait shown UIWaitAd WaitSetADP1\n"
                                    "tap UIWaitAd WaitSetAD_Close\n"
                                    "wait hidden UIWaitAd WaitSetAD_Board\n"
                                    "wait 1\n"
                                    "tap? UINotify Message_Y_Y\n"
                                    "wait 1\n"
                                    "tap? UIWait Wait_FirstIns\n"
                                    "wait 0.5\n"
                                    "check UIWait Wait_DiamondNB \"0\"\n"
                                    "tap UIWait Wait_Shop\n"
                                    "wait shown UIWaitShop WaitShop_ListView\n"
                                    "tap UIWaitShop WaitShop_Item1Buy_P1\n"
                                    "wait 1\n"
                                    "tap UIWaitShop WaitShop_Close\n"
                                    "wait hidden UIWaitShop WaitShop_ListView\n"
                                    "check UIWait Wait_DiamondNB \"60\"\n");
  const std::string pinned = "--seed 7 --clock 1798794000 ";
  // Without the trust option the purchase is turned down with a single warning, and the missing
  // diamonds give status 1. This run uses the fixture's folder, so the runs below still start with
  // a new player.
  const HostRun refused = RunHost(pinned + Args(buy));
  EXPECT_EQ(refused.status, 1) << "the stand-in's signature is not the store's";
  EXPECT_NE(LastLine(refused.out).find(" warnings=1 "), std::string::npos) << refused.out;

  std::vector<std::string> ledgers;
  for (int run = 0; run < 2; ++run) {
    // A folder for each round, because the script expects a new player with no diamonds and the
    // two ledgers must not build on each other.
    TempDir fresh;
    const HostRun granted = RunHost(pinned + "--trust-store-stand-in --writable " + fresh.path() + " --script " + buy);
    EXPECT_EQ(granted.status, 0) << granted.out;
    EXPECT_NE(LastLine(granted.out).find(" warnings=0 errors=0"), std::string::npos) << granted.out;
    std::ifstream in(fresh.path() + "pay.bin", std::ios::binary);
    // The ledger is read before the game is started again on the same folder, so it holds what the
    // purchase wrote and nothing later.
    ledgers.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The follow-up start is needed once only; the second round is there for its ledger. That
    // start does not pass the trust option, so the saved diamonds do not depend on it.
    if (run > 0) continue;
    // The diamonds were saved: the next start of the game shows them.
    const std::string again = dir.write("again.txt",
                                        "wait shown UIHome HomePage_PlayBox 30\n"
                                        "tap UIHome HomePage_Button3\n"
                                        "wait scene WaitScene 5\n"
                                        "check UIWait Wait_DiamondNB \"60\"\n");
    EXPECT_EQ(RunHost("--writable " + fresh.path() + " --script " + again).status, 0);
  }
  // Two missing files would compare as equal, so the first must have content before they are
  // compared.
  ASSERT_FALSE(ledgers[0].empty()) << "the order is recorded";
  EXPECT_EQ(ledgers[0], ledgers[1]) << "the granted purchase's random payload leaves the ledger";
}

TEST_F(HostRunTest, TheSettingsScriptVisitsTheHubAndEveryScreenItOpens) {
  const HostRun run = RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/settings-screens.txt"));
  EXPECT_EQ(run.status, 0) << run.out;
  for (const char* screen : {"UIWaitSet 8", "UIWaitGift 18", "UIWaitItem 17", "UIWaitMonster 16", "UIWaitIns 19"})
    EXPECT_NE(run.out.find(std::string("screen ") + screen + "\n"), std::string::npos) << screen;
  EXPECT_NE(LastLine(run.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << run.out;
  for (const char* file : {"settings.png", "gift-box.png", "items-used.png", "monster.png", "instruction-page.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;
}

TEST_F(HostRunTest, TheFriendsScriptKeepsThisDevicesSaveUnderTheAccountAndAFailedSignInBeforeABattleListsTheBuiltInPets) {
  LoopbackGameServer server;
  server.setFacebookToken("5551", "host-token-5551");
  // The returned account number is compared below with the player id in the game's own request.
  const int account = server.addFriend("5551", 40, 30, "[1, 30, 20, []]");
  const HostRun run =
      RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/friends.txt") + " --server " + server.host());
  EXPECT_EQ(run.status, 0) << run.out;
  for (const char* screen : {"UIWaitFriend 20", "UIWaitCheckData 21"})
    EXPECT_NE(run.out.find(std::string("screen ") + screen + "\n"), std::string::npos) << screen;
  EXPECT_NE(LastLine(run.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << run.out;
  for (const char* file : {"friends.png", "save-choice.png", "save-confirm.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;
  const auto written = server.requests(102);
  // The count is asserted before the first element is read. A second write, or none, is a failure
  // as well.
  ASSERT_EQ(written.size(), 1u) << "every keep written under the account";
  EXPECT_EQ(written[0].playerId, account);

  // Now with an account, on a fresh start (Facebook signed out): the pre-battle screen's friend
  // fetch starts a sign-in that fails, and the screen lists the built-in pets and closes.
  const HostRun prebattle = RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/prebattle-signin-failed.txt") +
                                    " --server " + server.host());
  EXPECT_EQ(prebattle.status, 0) << prebattle.out;
  EXPECT_NE(LastLine(prebattle.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << prebattle.out;
  for (const char* file : {"prebattle-signing-in.png", "prebattle-signin-failed.png", "prebattle-closed.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;

  // Friends who play, named in other scripts and at length, are listed on the friends screen.
  for (const char* id : {"6001", "6002", "6003"}) server.addFriend(id, 40, 30, "[1, 30, 20, []]");
  // The count of 3 stands for the three ids just added. 5551 is the player's own id and is not
  // among them.
  const HostRun names =
      RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/friend-names.txt") + " --server " + server.host());
  EXPECT_EQ(names.status, 0) << names.out;
  EXPECT_NE(names.out.find("check UIWaitFriend WaitFriends_NB \"3\""), std::string::npos) << names.out;
  EXPECT_TRUE(fs::exists(dir.path() + "friend-names.png"));
}

TEST_F(HostRunTest, AFailedSignInOnTheFriendsScreenStopsTheSpinnerAndCloseClosesTheScreen) {
  const HostRun run = RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/friends-signin-failed.txt"));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(LastLine(run.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << run.out;
  for (const char* file :
       {"friends-signing-in.png", "friends-signin-failed.png", "friends-closed.png", "friends-closed-waiting.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;
}
}  // namespace

namespace {
/// Every file of the folder, by name, with its bytes.
std::map<std::string, std::string> FilesOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Pictures are left out, so the comparison covers the saves alone. Subfolders are not entered.
    if (!entry.is_regular_file() || entry.path().extension() == ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(HostReplayTest, TheMainJobFromOneSeedAndClockWritesTheSameSavesAndTrace) {
  // This test has no fixture, so it makes the check for the host itself.
  if (HostProgram().empty()) GTEST_SKIP() << "the host program is not built";
  const std::string scripts = std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/";
  const std::string pinned = "--seed 7 --clock 1798794000 ";  // 2027-01-01 09:00 UTC, the same instant both times
  std::vector<std::string> traces;
  std::vector<std::map<std::string, std::string>> saves;
  for (int run = 0; run < 2; ++run) {
    // Each round starts from an empty folder, and the two scripts inside a round share it, because
    // the battle needs the player the first one saved.
    TempDir dir;
    std::string trace;
    for (const char* script : {"first-run.txt", "first-battle.txt"}) {
      const HostRun host = RunHost(pinned + "--writable " + dir.path() + " --script " + scripts + script);
      ASSERT_EQ(host.status, 0) << host.out;
      trace += host.out;
    }
    // Snapshot lines name the run's own folder.
    for (size_t at = trace.find(dir.path()); at != std::string::npos; at = trace.find(dir.path(), at))
      trace.replace(at, dir.path().size(), "DIR/");
    // Stored only after the folder's name was replaced. The folder differs between the rounds and
    // would make the traces unequal by itself.
    traces.push_back(trace);
    saves.push_back(FilesOf(dir.path()));
  }
  EXPECT_EQ(traces[0], traces[1]);
  // Guards the loop below, which would pass without comparing anything if no file had been saved.
  ASSERT_FALSE(saves[0].empty());
  // Indexing the second map adds an empty entry for a name it lacks, so a missing file shows up as
  // differing bytes.
  for (const auto& [name, bytes] : saves[0]) EXPECT_EQ(bytes, saves[1][name]) << name << " differs between the runs";
  // The loop goes over the first round's names only. The sizes catch a file that just the second
  // round wrote.
  EXPECT_EQ(saves[0].size(), saves[1].size());
}
}  // namespace
