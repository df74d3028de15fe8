// The lookup contract every table shares: default rows and the warning of a miss, silent tries, a
// later duplicate replacing the earlier row, keys out of range skipped, and a reload after Destroy.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "Base/MySingleton.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAdDataMgr.h"
#include "Data/MyAnimDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/MyGiftDataMgr.h"
#include "Data/MyIntensifyDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyPetEggDataMgr.h"
#include "Data/MyPetLvDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MyTalentDataMgr.h"
#include "Data/MyTaskDataMgr.h"
#include "Effect/Gift.h"
#include "support/TableFixture.h"

namespace {
// Hands out the shared manager itself, so rows loaded through one call are there for the next call
// with the same type.
template <class T>
T* Get() {
  return MySingleton<T>::GetInstance();
}
}  // namespace

// No table is written here, so key 9 is absent everywhere. What a miss gives differs by table: the
// gift and effect tables give a null pointer, the talent and pet base tables their shared Empty()
// row, and the others a row whose checked fields are neutral. Code that calls GetData on the first
// two has to test for null.
TEST_F(TableTest, TableMissesGiveTheDefaultRowAfterTheTablesWarning) {
  struct Case {
    // The code is part of the contract: the audio, creation and mission tables warn with 1011, the
    // other tables listed here with 105.
    int code;
    const char* message;
    // Held as a function so that the lookup runs inside the loop, after the counters are cleared,
    // and not while the array is being built.
    std::function<bool()> missIsDefault;
  };
  const Case cases[] = {
      {105, "MyMsgDataMgr::GetData can't find 9", [] { return Get<MyMsgDataMgr>()->GetData(9)->content.empty(); }},
      {105, "MyAdDataMgr::GetData can't find 9", [] { return Get<MyAdDataMgr>()->GetData(9)->id == 0; }},
      {1011, "MyAudioDataMgr::GetData can't find 9", [] { return Get<MyAudioDataMgr>()->GetData(9)->index == 0; }},
      {105, "MyNotifyDataMgr::GetData can't find 9", [] { return Get<MyNotifyDataMgr>()->GetData(9)->type == 0; }},
      {105, "MyAnimDataMgr::GetData can't find 9", [] { return Get<MyAnimDataMgr>()->GetData(9)->id == 0; }},
      {105, "MyIntensifyDataMgr::GetData can't find 9",
       [] { return Get<MyIntensifyDataMgr>()->GetData(9)->IntensifyID == 0; }},
      {105, "MyGiftDataMgr::GetData can't find 9", [] { return Get<MyGiftDataMgr>()->GetData(9) == nullptr; }},
      {105, "MyTalentDataMgr::GetData can't find 9",
       [] { return Get<MyTalentDataMgr>()->GetData(9) == Get<MyTalentDataMgr>()->Empty(); }},
      {105, "MyEffectDataMgr::GetData can't find 9", [] { return Get<MyEffectDataMgr>()->GetData(9) == nullptr; }},
      {105, "MySkillDataMgr::GetData can't find 9",
       [] {
         const SkillData* row = Get<MySkillDataMgr>()->GetData(9);
         // The default skill row carries no effect, so a caller has to test the pointer before
         // using it.
         return row->Skill_Kind == 0 && !row->effect;
       }},
      {105, "MySkillLevelDataMgr::GetData can't find 9",
       [] {
         const SkillLevelData* row = Get<MySkillLevelDataMgr>()->GetData(9);
         // Both prices of a missing level are the largest int32. A price of 0 would make an
         // unknown level look free, while this one fails a comparison with any smaller balance.
         return row->key == 0 && row->Skill_GCoin == std::numeric_limits<int32_t>::max() &&
                row->Skill_MCoin == std::numeric_limits<int32_t>::max();
       }},
      {1011, "MyCreationDataMgr::GetData can't find 9",
       [] { return Get<MyCreationDataMgr>()->GetData(9)->SkillResID == 0; }},
      {105, "MyPetBaseDataMgr::GetData can't find 9",
       [] { return Get<MyPetBaseDataMgr>()->GetData(9) == Get<MyPetBaseDataMgr>()->Empty(); }},
      {105, "MyPetLvDataMgr::GetData can't find 9", [] { return Get<MyPetLvDataMgr>()->GetData(9)->money == 0; }},
      {105, "MyPetEggDataMgr::GetData can't find 9",
       [] { return Get<MyPetEggDataMgr>()->GetData(9)->rankWeights[0] == 0; }},
      {105, "MyPropDataMgr::GetData can't find 9", [] { return Get<MyPropDataMgr>()->GetData(9)->name.empty(); }},
      {1011, "MyMissionDataMgr::GetData can't find ev9",
       [] { return Get<MyMissionDataMgr>()->GetData("ev9")->id.empty(); }},
      {105, "MyAchieveDataMgr::GetData can't find 9", [] { return Get<MyAchieveDataMgr>()->GetData(9)->key == 0; }},
      {105, "MyTaskDataMgr::GetData can't find 9", [] { return Get<MyTaskDataMgr>()->GetData(9)->id == 0; }},
      {105, "MyMonsterDataMgr::GetData can't find 9", [] { return Get<MyMonsterDataMgr>()->GetData(9)->id == 0; }},
      {105, "MyStageDataMgr::GetData can't find 9",
       [] { return Get<MyStageDataMgr>()->GetData(9)->waves.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Cleared for each case, because the warnings add up: without it the second case with code 105
    // would already count 2 instead of 1.
    ResetReports();
    clearLines();
    // The lookup has to run before the two counts below. Each function calls GetData once and
    // Empty() adds no warning, so exactly one is expected.
    EXPECT_TRUE(c.missIsDefault());
    EXPECT_EQ(Warns(c.code), 1u);
    // The messages in the array leave out the line end that the logged line has, so it is added
    // for the match.
    EXPECT_EQ(countLines(std::string(c.message) + "\n"), 1u);
  }
}

// TryGetData gives the same kinds of default as GetData: the price limit, a null gift, the Empty()
// talent row. It differs in that a miss is not reported, which suits callers that expect one.
TEST_F(TableTest, TableTriesAreSilent) {
  EXPECT_EQ(Get<MySkillLevelDataMgr>()->TryGetData(1, 1)->Skill_GCoin, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Get<MyGiftDataMgr>()->TryGetData(3), nullptr);
  EXPECT_EQ(Get<MyTalentDataMgr>()->TryGetData(3), Get<MyTalentDataMgr>()->Empty());
  EXPECT_EQ(Get<MyAudioDataMgr>()->TryGetData(3)->index, 0);
  EXPECT_EQ(Get<MyMissionDataMgr>()->TryGetData("x")->id, "");
  // Counts warnings of every code, so a lookup that warned under an unexpected code would fail
  // here too.
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);
}

// The text lookups give an empty text on a miss and warn under their own names, GetContent and
// GetPath. Two lookups make two warnings in all, so neither adds a second one from GetData under
// the same code.
TEST_F(TableTest, TableTextLookupsWarnAndGiveAnEmptyText) {
  EXPECT_EQ(Get<MyMsgDataMgr>()->GetContent(4), "");
  EXPECT_EQ(Get<MyAdDataMgr>()->GetPath(4), "");
  EXPECT_EQ(countLines("MyMsgDataMgr::GetContent can't find 4\n"), 1u);
  EXPECT_EQ(countLines("MyAdDataMgr::GetPath can't find 4\n"), 1u);
  EXPECT_EQ(Warns(RESULT_NOT_FOUND), 2u);
}

// The two rows of each pair differ in content or type, so the value read back tells which one was
// kept. The last row in file order wins, the map holds one entry, and the replacement gives no
// warning.
TEST_F(TableTest, TableLaterDuplicateReplacesTheEarlierRow) {
  WriteTable("Message.json", R"([{"MsgID": 3, "MsgContent": "old"}, {"MsgID": 3, "MsgContent": "new"}])");
  WriteTable("Gift.json", R"([{"GiftID": 2, "Gift_Type": 5, "Gift_Data1": 1},
                              {"GiftID": 2, "Gift_Type": 6, "Gift_Data1": 1, "Gift_Data2": 1}])");
  Get<MyMsgDataMgr>()->InitData();
  Get<MyGiftDataMgr>()->InitData();
  EXPECT_EQ(Get<MyMsgDataMgr>()->GetContent(3), "new");
  EXPECT_EQ(Get<MyMsgDataMgr>()->GetMap().size(), 1u);
  // A missing gift is a null pointer, so this has to stop the test before the next line reads
  // through it.
  ASSERT_TRUE(Get<MyGiftDataMgr>()->GetData(2));
  EXPECT_EQ(Get<MyGiftDataMgr>()->GetData(2)->GetType(), 6);
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);
}

TEST_F(TableTest, TableKeysOutOfRangeSkipTheRowInsteadOfAliasingAnother) {
  // Item keys are held to 16 bits: 65540 - 65536 = 4, so without the range check the second row
  // would replace item 4. The negative key is refused by the same check.
  WriteTable("ItemData.json", R"([
    {"ItemDataID": 4, "ItemData_Name": "four", "ItemData_BoxPath": "", "ItemData_Path": "", "ItemData_SP": "",
     "ItemData_MaxNumber": 70000, "ItemData_Use": 1},
    {"ItemDataID": 65540, "ItemData_Name": "alias of four", "ItemData_BoxPath": "", "ItemData_Path": "",
     "ItemData_SP": "", "ItemData_MaxNumber": 1, "ItemData_Use": 0},
    {"ItemDataID": -1, "ItemData_Name": "negative", "ItemData_BoxPath": "", "ItemData_Path": "", "ItemData_SP": "",
     "ItemData_MaxNumber": 1, "ItemData_Use": 0}])");
  // A level's key is kind * 100 + level. Kind 655 level 36 gives 65536, one past the 16-bit range,
  // and kind 1 level 100 gives 200, which is also kind 2 level 0. Kind and level are therefore
  // checked separately, before they are combined.
  WriteTable("SkillLv.json", R"([
    {"SkillLv_Kind": 655, "SkillLv_Lv": 36, "SkillLv_Data": [], "Skill_GCoin": 1, "Skill_MCoin": 1, "SkillLv_Atk": 1},
    {"SkillLv_Kind": 1, "SkillLv_Lv": 100, "SkillLv_Data": [], "Skill_GCoin": 1, "Skill_MCoin": 1, "SkillLv_Atk": 1},
    {"SkillLv_Kind": 2, "SkillLv_Lv": 0, "SkillLv_Data": [], "Skill_GCoin": 5, "Skill_MCoin": 6, "SkillLv_Atk": 7}])");
  Get<MyPropDataMgr>()->InitData();
  Get<MySkillLevelDataMgr>()->InitData();
  EXPECT_EQ(Get<MyPropDataMgr>()->GetMap().size(), 1u);
  EXPECT_EQ(Get<MyPropDataMgr>()->GetData(4)->name, "four");
  // 70000 - 65536 = 4464. Only key members cause a row to be skipped when they are out of range.
  EXPECT_EQ(Get<MyPropDataMgr>()->GetData(4)->maxNumber, 4464) << "a field that is no key keeps its low bits";
  EXPECT_TRUE(Get<MyPropDataMgr>()->GetData(4)->usable);
  EXPECT_TRUE(Reported("Data/ItemData.json row 1 key ItemDataID is out of range (65540), row skipped"));
  EXPECT_TRUE(Reported("Data/ItemData.json row 2 key ItemDataID is out of range (-1), row skipped"));
  EXPECT_EQ(Get<MySkillLevelDataMgr>()->GetMap().size(), 1u);
  // Kind 2 level 0 makes key 2 * 100 + 0 = 200, the same number the refused row 1 would have
  // produced.
  EXPECT_EQ(Get<MySkillLevelDataMgr>()->GetData(2, 0)->key, 200);
  EXPECT_TRUE(Reported("Data/SkillLv.json row 0 key SkillLv_Kind is out of range (655), row skipped"));
  EXPECT_TRUE(Reported("Data/SkillLv.json row 1 key SkillLv_Lv is out of range (100), row skipped"));
  ResetReports();
  // The lookup checks its arguments as the loader does: 1 * 100 + 150 = 250 would otherwise be the
  // key of kind 2 level 50.
  EXPECT_EQ(Get<MySkillLevelDataMgr>()->GetData(1, 150)->key, 0) << "kind 1 level 150 must not read kind 2 level 50";
  EXPECT_EQ(Warns(RESULT_NOT_FOUND), 1u);
}

// A bad member and a bad key are treated differently. Row 0 has a number where the text belongs,
// so it is reported and kept with an empty text; row 1 has no key to be stored under, so it is
// dropped.
TEST_F(TableTest, TableRowsWithBadMembersKeepNeutralValues) {
  WriteTable("Message.json", R"([{"MsgID": 1, "MsgContent": 5}, {"MsgContent": "no id"}])");
  Get<MyMsgDataMgr>()->InitData();
  EXPECT_EQ(Get<MyMsgDataMgr>()->GetMap().size(), 1u);
  EXPECT_EQ(Get<MyMsgDataMgr>()->GetContent(1), "");
  EXPECT_TRUE(Reported("Data/Message.json row 0 key MsgContent is missing or not a text"));
  EXPECT_TRUE(Reported("Data/Message.json row 1 key MsgID is missing or not an integer, row skipped"));
}

TEST_F(TableTest, TableDestroyFreesTheRowsAndLoadReadsThemAgain) {
  WriteTable("Message.json", R"([{"MsgID": 7, "MsgContent": "seven"}])");
  MyMsgDataMgr* messages = Get<MyMsgDataMgr>();
  messages->Load();
  EXPECT_EQ(messages->GetContent(7), "seven");
  // Destroy empties the table but leaves the manager usable, so the same pointer serves for the
  // miss and the second Load below. Row pointers taken earlier must not be used after this.
  messages->Destroy();
  EXPECT_EQ(messages->GetData(7)->id, 0);
  EXPECT_EQ(Warns(RESULT_NOT_FOUND), 1u);
  // Load has to read the file again after Destroy; if it only remembered having run once, the
  // table would stay empty.
  messages->Load();
  EXPECT_EQ(messages->GetContent(7), "seven");
}

// Type 0 is also what the default row of a miss carries, so a stored row of type 0 could not be
// told from a miss by its type. The loader drops it, and looking up 0 warns like any other miss.
TEST_F(TableTest, TableNotifyRowOfTypeZeroIsNotKept) {
  WriteTable("Notify.json", R"([{"NotifyType": 0, "NotifyShowType": 1, "NotifyTitle": "t", "NotifyDescription": "d"},
                                {"NotifyType": 5, "NotifyShowType": 2, "NotifyTitle": "T", "NotifyDescription": "D"}])");
  Get<MyNotifyDataMgr>()->InitData();
  EXPECT_EQ(Get<MyNotifyDataMgr>()->GetMap().size(), 1u);
  EXPECT_EQ(Get<MyNotifyDataMgr>()->GetData(5)->description, "D");
  EXPECT_EQ(Get<MyNotifyDataMgr>()->GetData(0)->type, 0);
  EXPECT_EQ(Warns(RESULT_NOT_FOUND), 1u);
}

// An empty array is a valid table, not a load error. Index 0 is already past the end, and the
// lookup by index answers that with null rather than a default row.
TEST_F(TableTest, TableEmptyFileIsSilentAndEveryLookupMisses) {
  WriteTable("Monster.json", "[]");
  Get<MyMonsterDataMgr>()->InitData();
  EXPECT_EQ(Errors(RESULT_DATA_TABLE), 0u);
  EXPECT_EQ(Get<MyMonsterDataMgr>()->GetDataSize(), 0);
  EXPECT_EQ(Get<MyMonsterDataMgr>()->GetDataByIndex(0), nullptr);
}
