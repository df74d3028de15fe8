// What every keep does the same way: the first and second start, the default texts, damaged saves,
// the integrity test against values altered behind a keep's back, texts from the server and the
// bundle of all server keeps.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "Base/KeepFile.h"
#include "App/Lifecycle.h"
#include "Keep/KeepBundle.h"
#include "Keep/KeepFixture.h"

namespace {
using KeepBaseTest = KeepTest;
using KeepBundleTest = KeepTest;

/// The document as it stands, serialised past the keep's cache.
std::string documentOf(KeepBase* keep) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  keep->GetDocumentForTest().Accept(writer);
  return buffer.GetString();
}

/// Overwrites the first character of a level string in place, as a memory editor would.
void alterLevelString(KeepBase* keep, char c) {
  // Writes into the string storage rapidjson owns, so the length and the value's type stay the
  // same and no method of the keep runs. The string must hold at least one character, as on an
  // empty one the write would replace the terminator.
  const_cast<char*>(keep->GetDocumentForTest()["Data"].GetString())[0] = c;
}

// Sixty steps make the one second of the name: nothing may exist after step 59, and the file must
// be there after step 60. The other keeps hold plain defaults, which are not worth a file, so the
// directory lists a.bin alone.
TEST_F(KeepBaseTest, FirstStartWritesOnlyTheSettingsOneSecondAfterLaunchAndASecondStartWritesNothing) {
  CreateAll();
  step(59);
  EXPECT_TRUE(Files().empty());
  step(1);
  EXPECT_EQ(Files(), std::vector<std::string>{"a.bin"});
  EXPECT_EQ(Saved("a.bin"), R"({"MV":1.0,"EV":1.0,"Hot":[1,2,3,4],"AchRemind":0})");
  step(120);
  EXPECT_EQ(Files(), std::vector<std::string>{"a.bin"});

  // The time is read before the restart, because a second write of the same bytes would leave the
  // name and the text equal and show only here.
  const auto written = std::filesystem::last_write_time(writable_.path() + "a.bin");
  DestroyAll();
  CreateAll();
  step(120);
  EXPECT_EQ(Files(), std::vector<std::string>{"a.bin"});
  EXPECT_EQ(std::filesystem::last_write_time(writable_.path() + "a.bin"), written);
  EXPECT_EQ(Text(setKeep()), R"({"MV":1.0,"EV":1.0,"Hot":[1,2,3,4],"AchRemind":0})");
}

// Member order and number format count as well as values: 1.0 must not become 1, and ID stands
// before Name. The saves and the outgoing bundle are compared as text elsewhere in this suite, so
// a reordering here shows up there too.
TEST_F(KeepBaseTest, DefaultTextsByteForByte) {
  StartKeeps();
  const std::vector<std::pair<KeepBase*, std::string>> cases = {
      {setKeep(), R"({"MV":1.0,"EV":1.0,"Hot":[1,2,3,4],"AchRemind":0})"},
      {player(), R"({"ID":-1,"Name":"","Money":0,"Diamond":0,"FBID":"","SPet":"[1,30,20,[1277]]","HP":80,"Attack":120})"},
      {skills(), R"({"Data":"}}"})"},
      {talents(), R"({"Data":"}"})"},
      {bag(), R"({"Data":[]})"},
      {buffs(), R"({"RMD":0,"TDD":0})"},
  };
  for (const auto& [keep, text] : cases) EXPECT_EQ(Text(keep), text) << keep->GetKeepName();
}

TEST_F(KeepBaseTest, DamagedSaveIsSetAsideAndGivesTheDefaults) {
  struct Case {
    const char* file;
    std::string text;
    KeepBase* keep;
    std::string defaults;
  };
  // Each row breaks one rule. In the first it is the three entries of Hot, since a missing
  // AchRemind is filled in with 0, as SettingsNeverComeFromTheServer shows. Money of 3000000000 is
  // over the int limit of 2147483647. The two extreme buff counts fit an int and are still
  // refused. The last row is one long run of open brackets, which would cost a recursive parser a
  // stack frame per character and has to end as ordinary damage.
  const std::vector<Case> cases = {
      {"a.bin", R"({"MV":1.0,"EV":1.0,"Hot":[1,2,3]})", setKeep(), R"({"MV":1.0,"EV":1.0,"Hot":[1,2,3,4],"AchRemind":0})"},
      {"a.bin", R"({"MV":"loud","EV":1.0,"Hot":[1,2,3,4]})", setKeep(), R"({"MV":1.0,"EV":1.0,"Hot":[1,2,3,4],"AchRemind":0})"},
      {"b.bin", R"({"ID":5,"Name":"","Diamond":0,"FBID":"","SPet":"","HP":1,"Attack":1})", player(),
       R"({"ID":-1,"Name":"","Money":0,"Diamond":0,"FBID":"","SPet":"[1,30,20,[1277]]","HP":80,"Attack":120})"},
      {"b.bin", R"({"ID":5,"Name":"","Money":3000000000,"Diamond":0,"FBID":"","SPet":"","HP":1,"Attack":1})", player(),
       R"({"ID":-1,"Name":"","Money":0,"Diamond":0,"FBID":"","SPet":"[1,30,20,[1277]]","HP":80,"Attack":120})"},
      {"d.bin", R"({"Data":5})", skills(), R"({"Data":"}}"})"},
      {"c.bin", R"({"Data":"}")", talents(), R"({"Data":"}"})"},
      {"f.bin", R"({"Data":[[3]]})", bag(), R"({"Data":[]})"},
      {"f.bin", R"({"Data":[[3,"1"]]})", bag(), R"({"Data":[]})"},
      {"g.bin", R"({"RMD":1})", buffs(), R"({"RMD":0,"TDD":0})"},
      {"g.bin", R"({"RMD":2147483647,"TDD":0})", buffs(), R"({"RMD":0,"TDD":0})"},
      {"g.bin", R"({"RMD":0,"TDD":-2147483647})", buffs(), R"({"RMD":0,"TDD":0})"},
      {"g.bin", R"([1,2])", buffs(), R"({"RMD":0,"TDD":0})"},
      {"g.bin", std::string(KeepFile::kMaxBody - 1, '['), buffs(), R"({"RMD":0,"TDD":0})"},
  };
  for (const Case& c : cases) {
    Save(c.file, c.text);
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    // A KeepBase pointer does not offer Create and Bind here, so the cast goes across to the
    // Singletonable side of the same object. Create reads the damaged file just saved; Bind
    // follows because a keep may have its text only after it.
    dynamic_cast<Singletonable*>(c.keep)->Create();
    dynamic_cast<Singletonable*>(c.keep)->Bind();
    EXPECT_EQ(Text(c.keep), c.defaults) << c.text;
    // The sum accepts either severity but exactly one report, so damage that is reported twice
    // fails as well as damage that passes in silence.
    EXPECT_EQ(Warnings(RESULT_SAVE_DATA) + Errors(RESULT_SAVE_DATA), 1u) << c.text;
    EXPECT_TRUE(std::filesystem::exists(writable_.path() + c.file + ".bad")) << c.text;
    // Several rows use the same file name. Without the removal, the copy set aside for one row
    // would satisfy the check of the next.
    std::filesystem::remove(writable_.path() + c.file + ".bad");
  }
}

TEST_F(KeepBaseTest, AlteredValueIsCaughtAndTheLastGoodTextIsWritten) {
  struct Case {
    KeepBase* keep;
    const char* file;
    std::function<bool(int round)> change;
    std::function<void()> tamper;
    std::function<bool()> attempt;
  };
  // The numbers are chosen so that the alteration is the reason for the refusal. Item 5 may be
  // held up to 999, so 900 plus 1 would fit the limit. RMD is raised from 0 to 500, which leaves
  // plenty to use. The skill row learns 3 and then 4 by round, so that both changes meet a skill
  // not yet learned.
  const std::vector<Case> cases = {
      {player(), "b.bin", [](int) { return player()->AddMoney(10); },
       [] { player()->GetDocumentForTest()["Money"].SetInt(99999); }, [] { return player()->AddMoney(5); }},
      {buffs(), "g.bin", [](int) { return buffs()->_AddTBoxDropDoubleTimes(5); },
       [] { buffs()->GetDocumentForTest()["RMD"].SetInt(500); }, [] { return buffs()->_UseRewoardMoneyDouble(); }},
      {bag(), "f.bin", [](int) { return bag()->AddNumber(PropType(5), 4); },
       [] { bag()->GetDocumentForTest()["Data"][0][1].SetInt(900); }, [] { return bag()->AddNumber(PropType(5), 1); }},
      {skills(), "d.bin", [](int round) { return skills()->LearnSkill(static_cast<uint16_t>(3 + round)); },
       [] { alterLevelString(skills(), '`'); }, [] { return skills()->LearnSkill(5); }},
      {talents(), "c.bin", [](int) { return talents()->LearnTalent(2); }, [] { alterLevelString(talents(), '!'); },
       [] { return talents()->LearnTalent(5); }},
  };
  for (const Case& c : cases) {
    StartKeeps();
    ASSERT_TRUE(c.change(0)) << c.file;
    const std::string good = Text(c.keep);
    step(60);
    ASSERT_EQ(Saved(c.file), good);
    // This second change is still unwritten when the value is altered. For the player, the file
    // holds 10, the keep reaches 20 and the alteration makes it 99999; at the end the file must
    // still hold 10, neither the pending 20 nor the altered value.
    ASSERT_TRUE(c.change(1)) << c.file;
    c.tamper();
    // Taken past the cache, so that the comparison after the attempt shows the refused call
    // neither repaired the document nor added its own change to it.
    const std::string tampered = documentOf(c.keep);
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    EXPECT_FALSE(c.attempt()) << c.file;
    EXPECT_EQ(Errors(RESULT_SAVE_DATA), 1u) << c.file;
    EXPECT_EQ(documentOf(c.keep), tampered) << c.file;
    step(60);
    EXPECT_EQ(Saved(c.file), good) << c.file;
  }
}

TEST_F(KeepBaseTest, ServerTextIsTakenWholeOrNotAtAll) {
  StartKeeps();
  // Moves RMD away from its default of 0. A bad text that reset the keep, instead of leaving it
  // alone, would then differ from the text kept in before.
  ASSERT_TRUE(buffs()->_AddRewoardMoneyDoubleTimes(5));
  const std::string before = Text(buffs());
  // Both required members come first and are valid, so only the million open brackets after them
  // (1 << 20) can spoil this text. It checks that nesting depth is handled as a parse failure and
  // that the good members in front are not taken.
  const std::string deep = R"({"RMD":3,"TDD":4,"X":)" + std::string(1 << 20, '[');
  for (const char* bad : {R"({"RMD":3)", R"({"RMD":3})", R"({"RMD":3,"TDD":"4"})", R"([3,4])", deep.c_str()}) {
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    buffs()->ReadFinish(bad, true);
    EXPECT_EQ(Text(buffs()), before) << bad;
    // A bad server text counts as a bad record, not as a damaged save, so the save data errors
    // must stay at zero.
    EXPECT_EQ(Warnings(RESULT_BAD_RECORD), 1u) << bad;
    EXPECT_EQ(Errors(RESULT_SAVE_DATA), 0u) << bad;
  }
  // Writes out the change to 5 first. The file then has a known text, and the wait measured below
  // starts with the server text instead of an older mark.
  step(60);
  const std::optional<std::string> saved = Saved("g.bin");

  buffs()->ReadFinish(R"({"RMD":3,"TDD":4})", true);
  EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes(), 3);
  EXPECT_EQ(buffs()->GetTBoxDropDoubleTimes(), 4);
  step(59);
  EXPECT_EQ(Saved("g.bin"), saved);
  step(1);
  EXPECT_EQ(Saved("g.bin"), R"({"RMD":3,"TDD":4})");

  // A null text is not treated like the bad ones above: it puts the keep back to its defaults
  // instead of leaving 3 and 4 in place.
  buffs()->ReadFinish(nullptr, true);
  EXPECT_EQ(Text(buffs()), R"({"RMD":0,"TDD":0})");
}

TEST_F(KeepBaseTest, SettingsNeverComeFromTheServer) {
  StartKeeps();
  // Zero differs from the 1.0 in both received texts, so a setting that slipped through would show
  // in the volume read back below.
  ASSERT_TRUE(setKeep()->SetMusicVolume(0.0));
  rapidjson::Document received;
  received.Parse(R"({"MV":1.0,"EV":0.5,"Hot":[4,3,2,1]})");
  setKeep()->ReadFinish(received, true);
  setKeep()->ReadFinish(R"({"MV":1.0,"EV":0.5,"Hot":[4,3,2,1],"AchRemind":1})", true);
  EXPECT_FALSE(setKeep()->Read(true));
  // One warning for each of the three refused calls: the document, the text and the read. The two
  // ReadFinish calls share one message, whose line is written once while both are counted.
  EXPECT_EQ(Warnings(RESULT_NOT_ENOUGH), 3u);
  EXPECT_EQ(countLines("MySetKeep::ReadFinish unsupport from server\n"), 1u) << "written once, counted twice";
  EXPECT_EQ(countLines("MySetKeep::Read unsupport from server\n"), 1u);
  EXPECT_EQ(setKeep()->GetMusicVolume(), 0.0);

  // With false the same document is not from the server and is taken. It is the object refused
  // above, so the refusal must have left it whole. AchRemind is absent from it and becomes 0.
  setKeep()->ReadFinish(received, false);
  EXPECT_EQ(Text(setKeep()), R"({"MV":1.0,"EV":0.5,"Hot":[4,3,2,1],"AchRemind":0})");
}

/// Every keep created, then bound, as a start-up walks them: a keep that builds its index in Bind
/// has a text only from then on.
void StartAllKeeps() {
  CreateKeep();
  BindKeep();
}

/// A received bundle: every keep as it stands, with new values for the player and the keeps here.
void receivedBundle(rapidjson::Document& bundle) {
  // Link has to come first: it creates the members that the lines below overwrite, and rapidjson's
  // operator[] may not be used on a member that is absent. The player's values lie directly in the
  // bundle, while the other keeps set here are strings that hold JSON of their own. The allocator
  // makes the bundle own copies of the strings.
  KeepBundle::Link(bundle);
  auto& allocator = bundle.GetAllocator();
  bundle["ID"].SetInt(7);
  bundle["FBID"].SetString("fb7", allocator);
  bundle["Name"].SetString("Seven", allocator);
  bundle["Money"].SetInt(500);
  bundle["Diamond"].SetInt(20);
  bundle["SPet"].SetString("[2,1,1,[]]", allocator);
  bundle["Attack"].SetInt(9);
  bundle["HP"].SetInt(8);
  bundle["Skill"].SetString(R"({"Data":"}|~}"})", allocator);
  bundle["Talent"].SetString(R"({"Data":"}|"})", allocator);
  bundle["Prop"].SetString(R"({"Data":[[5,7],[3,2]]})", allocator);
  bundle["Buff"].SetString(R"({"RMD":3,"TDD":4})", allocator);
}

TEST_F(KeepBundleTest, OutgoingBundleText) {
  StartAllKeeps();
  // The team effect of the pet keep's Bind has set the team's HP and attack; back to the defaults.
  player()->Create();
  const std::string text = KeepBundle::GetText();
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // text begins with this piece. The end of the bundle is left open.
  EXPECT_EQ(text.rfind(R"({"ID":-1,"FBID":"","Name":"","Money":0,"Diamond":0,"SPet":"[1,30,20,[1277]]",)"
                       R"("Attack":120,"HP":80,)",
                       0),
            0u)
      << text;
  // A keep's text is carried as a string, so its quotes arrive escaped: {"Data":[]} becomes
  // "{\"Data\":[]}" within the bundle.
  EXPECT_NE(text.find(R"("Skill":"{\"Data\":\"}}\"}","Talent":"{\"Data\":\"}\"}","Prop":"{\"Data\":[]}",)"
                      R"("Buff":"{\"RMD\":0,\"TDD\":0}")"),
            std::string::npos)
      << text;

  // The keys stand in the bundle's order, whichever keeps are carried.
  rapidjson::Document parsed;
  parsed.Parse(text.c_str());
  std::vector<std::string> keys;
  for (const auto& member : std::as_const(parsed).GetObject()) keys.emplace_back(member.name.GetString());
  const std::vector<std::string> order = {"ID",    "FBID",   "Name", "Money",   "Diamond", "SPet",    "Attack",
                                          "HP",    "Pet",    "Skill", "Talent", "Prop",    "Buff",    "Mission",
                                          "Present", "Achieve", "Task"};
  std::vector<std::string> expected;
  // Filters the full order by what is present, so a keep that is not carried does no harm. A key
  // unknown to the list, or one that appears twice, makes keys longer than expected and fails the
  // comparison.
  for (const std::string& key : order)
    if (parsed.HasMember(key.c_str())) expected.push_back(key);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(keys.size(), parsed.MemberCount());
}

TEST_F(KeepBundleTest, ReceivedBundleRebuildsEveryKeepAndIsSaved) {
  StartAllKeeps();
  // Writes out whatever the start-up marked, so that the files read after the second wait show the
  // bundle's values.
  step(60);
  EventCount money(kEventMoneyUpdate);
  rapidjson::Document bundle;
  receivedBundle(bundle);
  ASSERT_TRUE(KeepBundle::Apply(bundle));

  EXPECT_EQ(player()->GetID(), 7);
  EXPECT_EQ(player()->GetMoney(), 500);
  // Money went from 0 to 500 without the update event: applying a bundle replaces the value and
  // does not announce it as a change.
  EXPECT_EQ(money.count, 0);
  EXPECT_EQ((*skills())[2], 2);
  EXPECT_EQ((*skills())[4], 1);
  EXPECT_EQ((*talents())[2], 1);
  EXPECT_EQ(bag()->GetNumber(PropType(5)), 7);
  // The size counts the item entries, 5 and 3, not the nine pieces they hold.
  EXPECT_EQ(bag()->GetSize(), 2);
  EXPECT_EQ(buffs()->GetTBoxDropDoubleTimes(), 4);

  step(60);
  // The team's HP and attack are recomputed from the received pets and talents.
  rapidjson::Document saved;
  // A missing file becomes an empty text, which fails to parse and leaves a value that is no
  // object. The assertion below then stops the test before any member is looked up.
  saved.Parse(Saved("b.bin").value_or("").c_str());
  ASSERT_TRUE(saved.IsObject());
  EXPECT_EQ(saved["ID"].GetInt(), 7);
  EXPECT_STREQ(saved["Name"].GetString(), "Seven");
  EXPECT_EQ(saved["Money"].GetInt(), 500);
  EXPECT_EQ(saved["Diamond"].GetInt(), 20);
  const std::vector<std::pair<const char*, std::string>> files = {
      {"d.bin", R"({"Data":"}|~}"})"},
      {"c.bin", R"({"Data":"}|"})"},
      {"f.bin", R"({"Data":[[5,7],[3,2]]})"},
      {"g.bin", R"({"RMD":3,"TDD":4})"},
  };
  for (const auto& [file, text] : files) EXPECT_EQ(Saved(file), text) << file;
}

TEST_F(KeepBundleTest, BadBundleChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(rapidjson::Document&)> spoil;
  };
  // Everything else in each bundle is valid and new. If the keeps took their parts one by one
  // before the whole was checked, a fault in Talent, for example, would leave the player's money
  // already at 500.
  const std::vector<Case> cases = {
      {"money as text", [](rapidjson::Document& b) { b["Money"].SetString("500"); }},
      {"no name", [](rapidjson::Document& b) { b.RemoveMember("Name"); }},
      {"no buff", [](rapidjson::Document& b) { b.RemoveMember("Buff"); }},
      {"count as text", [](rapidjson::Document& b) { b["Prop"].SetString(R"({"Data":[[5,"7"]]})"); }},
      {"broken skill text", [](rapidjson::Document& b) { b["Skill"].SetString(R"({"Data":)"); }},
      {"talent as number", [](rapidjson::Document& b) { b["Talent"].SetInt(5); }},
  };
  StartAllKeeps();
  // Gives the bag content of its own. The received bundle holds two of item 3, so a count of 1 at
  // the end tells the old state from the new.
  ASSERT_TRUE(bag()->AddNumber(PropType(3), 1));
  const std::vector<KeepBase*> keeps = {player(), skills(), talents(), bag(), buffs()};
  std::vector<std::string> before;
  // Compares the documents themselves, since a cached text could still look right after the
  // document under it had changed.
  for (KeepBase* keep : keeps) before.push_back(documentOf(keep));
  for (const Case& c : cases) {
    rapidjson::Document bundle;
    receivedBundle(bundle);
    c.spoil(bundle);
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    EXPECT_FALSE(KeepBundle::Apply(bundle)) << c.what;
    EXPECT_EQ(Warnings(RESULT_BAD_RECORD), 1u) << c.what;
    for (size_t i = 0; i < keeps.size(); ++i) EXPECT_EQ(documentOf(keeps[i]), before[i]) << c.what;
  }
  // The documents were compared above; this asks the bag through its own lookup, which has to
  // agree with its unchanged document.
  EXPECT_EQ(bag()->GetNumber(PropType(3)), 1);
}

}  // namespace
