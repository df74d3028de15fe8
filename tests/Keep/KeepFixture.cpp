/*
 * Builds the small JSON tables, puts every test on an empty save directory and gives the suites
 * their means to start keeps and look at what they hold and wrote. SetUp runs the table fixture
 * first, writes and loads the tables, flushes the keeps, deletes the save files and clears the
 * reports, in that order. A test then starts the keeps with StartKeeps, changes them and compares
 * Text, the state in memory, with Saved, the state on disk. The keeps and table managers are
 * singletons that outlive a test, which is why SetUp has to clean up after the one before.
 * EventCount listens on the engine's dispatcher for as long as it lives.
 */
#include "Keep/KeepFixture.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "App/Lifecycle.h"
#include "Data/MyGiftDataMgr.h"
#include "Data/MyIntensifyDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Keep/MyPetKeep.h"
#include "engine/core/Director.h"
#include "support/SavedText.h"

namespace {
std::string item(int id, int max, int use) {
  std::ostringstream row;
  row << R"({"ItemDataID":)" << id << R"(,"ItemData_MaxNumber":)" << max << R"(,"ItemData_Name":"Item )" << id
      << R"(","ItemData_BoxPath":"Item/box.png","ItemData_Path":"Item/item.png","ItemData_SP":"","ItemData_Use":)"
      << use << "}";
  return row.str();
}

// Items: 3 holds at most 3; 9 to 15 are usable, 15 without a buff; 20 holds none; 30 to 45 hold 50.
std::string itemTable() {
  std::vector<std::string> rows = {item(1, 0, 0), item(2, 0, 0), item(3, 3, 0), item(5, 999, 0), item(20, 0, 0)};
  for (int id = 9; id <= 15; ++id) rows.push_back(item(id, 99, 1));
  for (int id = 30; id <= 45; ++id) rows.push_back(item(id, 50, 0));
  std::string table = "[";
  // The table begins as one bracket, so its size passes 1 only once a row is in, and the first row
  // gets no comma in front. With no rows the result is still a valid empty array.
  for (const std::string& row : rows) table += (table.size() > 1 ? "," : "") + row;
  return table + "]";
}

// The last two arguments become the single [type, value] pair in SkillLv_Data; the attack column
// stays 0.
std::string skillLevel(int kind, int level, int money, int diamonds, int type, int value) {
  std::ostringstream row;
  row << R"({"SkillLv_Kind":)" << kind << R"(,"SkillLv_Lv":)" << level << R"(,"Skill_GCoin":)" << money
      << R"(,"Skill_MCoin":)" << diamonds << R"(,"SkillLv_Atk":0,"SkillLv_Data":[[)" << type << "," << value << "]]}";
  return row.str();
}

// Kind 1 has levels 1 to 30 at 100 money and 1 diamond per level, setting intensify 101; kind 2
// levels 1 to 3 (102), kind 3 levels 1 and 2 (103), kind 7 levels 1 to 5 (107); kind 8 none.
std::string skillLevelTable() {
  std::vector<std::string> rows;
  // Costs and values grow with the level, so a test can tell which row was used: level 3 costs 300
  // money and 3 diamonds and sets intensify 101 to 30.
  for (int level = 1; level <= 30; ++level) rows.push_back(skillLevel(1, level, 100 * level, level, 101, 10 * level));
  for (int level = 1; level <= 3; ++level) rows.push_back(skillLevel(2, level, 50, 0, 102, level));
  for (int level = 1; level <= 2; ++level) rows.push_back(skillLevel(3, level, 50, 0, 103, level));
  for (int level = 1; level <= 5; ++level) rows.push_back(skillLevel(7, level, 50, 0, 107, 100 * level));
  std::string table = "[";
  for (const std::string& row : rows) table += (table.size() > 1 ? "," : "") + row;
  return table + "]";
}

// Eight kinds get a skill row, but skillLevelTable has levels only for 1, 2, 3 and 7. The others
// stand for a skill without any level row.
std::string skillTable() {
  std::string table = "[";
  for (int kind = 1; kind <= 8; ++kind)
    table += (kind > 1 ? "," : "") + std::string(R"({"Skill_Kind":)") + std::to_string(kind) +
             R"(,"Skill_Set":[],"Skill_CD":0,"Skill_Title":"Skill )" + std::to_string(kind) +
             R"(","Skill_Exp":"","Skill_Type":1,"Skill_Element":0,"Skill_StartAnim":"","Skill_AnimTime":0,"Skill_EndAnim":""})";
  return table + "]";
}

// The gifts argument is put in unquoted, so it has to be valid JSON itself, such as "[2,2]" for a
// talent that names gift 2 twice.
std::string talent(int id, const std::string& gifts, int group, int groupLv) {
  return R"({"TalentID":)" + std::to_string(id) + R"(,"Talent_Type":)" + gifts + R"(,"Talent_Group":)" +
         std::to_string(group) + R"(,"Talent_GroupLv":)" + std::to_string(groupLv) +
         R"(,"Talent_Mask":1,"Talent_Skills":0,"Talent_Data":0,"Talent_PS":"","Talent_Path":"Talent/t.png"})";
}

// Gifts: 1 adds 5 to intensify 100; 2 sets tag 7; 3 gives kind 7 two working levels; 4 adds 10 to
// every intensify of mask 1; 5 adds rate 1500 to intensify 1; 6 adds 200 to intensify 1; 7 adds 30
// to intensify 10; 8 adds 4 to intensify 9.
constexpr const char* kGiftTable = R"([
  {"GiftID":1,"Gift_Type":1,"Gift_Data1":100,"Gift_Data2":5},
  {"GiftID":2,"Gift_Type":5,"Gift_Data1":7,"Gift_Data2":0},
  {"GiftID":3,"Gift_Type":6,"Gift_Data1":7,"Gift_Data2":2},
  {"GiftID":4,"Gift_Type":2,"Gift_Data1":1,"Gift_Data2":10},
  {"GiftID":5,"Gift_Type":3,"Gift_Data1":1,"Gift_Data2":1500},
  {"GiftID":6,"Gift_Type":1,"Gift_Data1":1,"Gift_Data2":200},
  {"GiftID":7,"Gift_Type":1,"Gift_Data1":10,"Gift_Data2":30},
  {"GiftID":8,"Gift_Type":1,"Gift_Data1":9,"Gift_Data2":4}])";

// Talents 1 to 8 are learnable (6 unique); the unique groups 10001 to 10003 pair talents of levels
// 3 and 2, 2 and 3, 2 and 2; 1020 is an ordinary pet talent.
std::string talentTable() {
  const std::vector<std::string> rows = {
      talent(1, "[1]", 0, 0),         talent(2, "[2,2]", 0, 0),      talent(5, "[3]", 0, 0),
      talent(6, "[1]", 10004, 1),     talent(7, "[6,5]", 0, 0),      talent(8, "[7,8]", 0, 0),
      talent(1005, "[1]", 10001, 3),  talent(1010, "[4]", 10001, 2), talent(1105, "[1]", 10002, 2),
      talent(1110, "[1]", 10002, 3),  talent(1205, "[1]", 10003, 2), talent(1210, "[1]", 10003, 2),
      talent(1020, "[1]", 0, 0)};
  std::string table = "[";
  for (const std::string& row : rows) table += (table.size() > 1 ? "," : "") + row;
  return table + "]";
}

// Only 100 and 101 carry mask 1, so gift 4, which works by mask, reaches those two and leaves 102
// with its mask 2 alone. The skill levels also name 103 and 107, which have no row here.
constexpr const char* kIntensifyTable = R"([
  {"IntensifyID":1,"Intensify_Mask":0,"Intensify_PS":""},{"IntensifyID":2,"Intensify_Mask":0,"Intensify_PS":""},
  {"IntensifyID":3,"Intensify_Mask":0,"Intensify_PS":""},{"IntensifyID":9,"Intensify_Mask":0,"Intensify_PS":""},
  {"IntensifyID":10,"Intensify_Mask":0,"Intensify_PS":""},{"IntensifyID":100,"Intensify_Mask":1,"Intensify_PS":""},
  {"IntensifyID":101,"Intensify_Mask":1,"Intensify_PS":""},{"IntensifyID":102,"Intensify_Mask":2,"Intensify_PS":""}])";

constexpr const char* kNotifyTable =
    R"([{"NotifyType":19,"NotifyShowType":1,"NotifyTitle":"Learned %s","NotifyDescription":"A new skill"}])";

}  // namespace

// The listener keeps a pointer to this object, which is why copying is deleted in the header. The
// payload is the sender's raw pointer and is not copied, so it should be compared, or read only
// while the sender's data still lives.
EventCount::EventCount(const std::string& name)
    : id(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
          name, 10, [this](engine::EventCustom* event) {
            ++count;
            payload = event->getUserData();
          })) {}

// Without the removal, a later dispatch would write through a pointer to a counter that is gone.
EventCount::~EventCount() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(id); }

void KeepTest::SetUp() {
  TableTest::SetUp();
  LoadTables();
  // The keeps' destroy step writes out a mark an earlier test left (its timer went with the engine's
  // reset), so that no write of this test carries it. The pet keep is read but not bound: the talent
  // keep plays its gifts only when a test asks.
  DestroyKeep();
  // Has to follow DestroyKeep, since that step may just have written files of the test before.
  for (const std::string& name : Files()) std::filesystem::remove(writable_.path() + name);
  MySingleton<MyPetKeep>::GetInstance()->Create();
  // Comes last, so reports made while tables load or old marks are written do not count towards a
  // test's expected numbers.
  ResetReports();
}

void KeepTest::LoadTables() const {
  // All the files are written before any manager loads. The gift manager brings in the talents
  // during its own load, so Talent.json must already be there when its turn comes.
  WriteTable("ItemData.json", itemTable());
  WriteTable("SkillLv.json", skillLevelTable());
  WriteTable("Skill.json", skillTable());
  WriteTable("Gift.json", kGiftTable);
  WriteTable("Talent.json", talentTable());
  WriteTable("Intensify.json", kIntensifyTable);
  WriteTable("Notify.json", kNotifyTable);
  // The gift table loads the talents.
  for (TableMgr* table : std::initializer_list<TableMgr*>{
           MySingleton<MyNotifyDataMgr>::GetInstance(), MySingleton<MyIntensifyDataMgr>::GetInstance(),
           MySingleton<MyGiftDataMgr>::GetInstance(), MySingleton<MySkillDataMgr>::GetInstance(),
           MySingleton<MySkillLevelDataMgr>::GetInstance(), MySingleton<MyPropDataMgr>::GetInstance()})
    table->Load();
}

void KeepTest::StartKeeps() {
  const std::vector<Singletonable*> keeps = {setKeep(), player(), skills(), talents(), bag(), buffs()};
  // Every Create runs before the first Bind, so a Bind that looks at another of these keeps finds
  // it already read. A test may call this again to start from the files as they are then.
  for (Singletonable* keep : keeps) keep->Create();
  for (Singletonable* keep : keeps) keep->Bind();
}

std::string KeepTest::Text(KeepBase* keep) {
  // A null text gives an empty string. Otherwise the length comes from the keep, not from a search
  // for the terminator, so a wrong GetJsonSize shows as a text that is cut or too long.
  const char* text = keep->GetJson();
  return text ? std::string(text, static_cast<size_t>(keep->GetJsonSize())) : std::string();
}

std::optional<std::string> KeepTest::Saved(const std::string& name) const {
  // The name is appended without a separator, so the path has to end in one.
  return ReadSavedText(writable_.path() + name);
}

void KeepTest::Save(const std::string& name, const std::string& text) const {
  WriteSavedText(writable_.path() + name, text);
}

std::vector<std::string> KeepTest::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(writable_.path()))
    names.push_back(entry.path().filename().string());
  // A directory is walked in no fixed order; sorting lets the tests compare with a written-out
  // list.
  std::sort(names.begin(), names.end());
  return names;
}
