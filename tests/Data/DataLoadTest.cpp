// Loading the tables as the lifecycle does: the sample data set whole, the effect templates freed at
// the end of the load step, and the check that reports every broken reference between tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "App/Lifecycle.h"
#include "Base/MySingleton.h"
#include "Data/DataCheck.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/MyGiftDataMgr.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MyTalentDataMgr.h"
#include "Data/MyTreasureDataMgr.h"
#include "Effect/Effect.h"
#include "engine/core/FileUtils.h"
#include "support/TableFixture.h"

namespace {
/// One ranged monster, which shoots creation 12.
const char* const kRangedMonsterTable = R"([{"MonsterID": 1, "Monster_AtkRange": 6, "Monster_ResID": 12, "Monster_ENB": 1,
    "Monster_X": 1, "Monster_Y": 1, "Monster_Size": 1, "Monster_Name": "", "Monster_RolePath": "", "Monster_RoleIconPath": "",
    "Monster_Hp": 1, "Monster_Atk": 1, "Monster_Speed": 1, "Monster_AtkSpeed": 1, "Monster_ResistFire": 1,
    "Monster_ResistWater": 1, "Monster_ResistWind": 1, "Monster_ResistDark": 1, "Monster_ResistNormal": 1,
    "Monster_HpUp": 1, "Monster_Money": 1, "Monster_Cost": 1, "Monster_HPY": 1, "Monster_EDrop": 1, "Monster_Map": "",
    "Monster_SpeedExp": "", "Monster_AtkSpeedExp": ""}])";
}  // namespace

// Needs the sample data set on disk and skips without it. Load and bind must both leave the
// warning and error counters at zero. After the destroy the managers can still be fetched, but the
// two asked here hold no rows.
TEST_F(TableTest, DataSampleSetLoadsWithoutAReport) {
  const std::string root = std::string(TIBOLO_SOURCE_DIR) + "/Resources/";
  if (!std::filesystem::exists(root + "Data/SkillSet.json")) GTEST_SKIP() << "no sample data set";
  // The tables are named relative to this root, as in Data/Skill.json, so it has to point at the
  // sample set before the load.
  engine::FileUtils::getInstance()->setResourceRoot(root);
  LoadDataMgr();
  // Binding has to follow the load because it runs the reference check, which compares rows of one
  // table with rows of another.
  BindDataMgr();
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetErrorCount(), 0u);
  // Turns each captured log line into a failure of its own, so a broken run shows the report text
  // and not just a counter that differs from 0.
  for (const std::string& line : lines()) ADD_FAILURE() << line;
  // A table holding just an empty array loads without any report, so the zero counters above can't
  // prove that rows arrived. These sizes do.
  EXPECT_GT(MySingleton<MySkillDataMgr>::GetInstance()->GetMap().size(), 0u);
  EXPECT_GT(MySingleton<MyTalentDataMgr>::GetInstance()->GetMap().size(), 0u);
  EXPECT_GT(MySingleton<MyStageDataMgr>::GetInstance()->GetDataSize(), 0);
  EXPECT_GT(MySingleton<MyTreasureDataMgr>::GetInstance()->GetMap().size(), 0u);
  DestroyDataMgr();
  EXPECT_EQ(MySingleton<MySkillDataMgr>::GetInstance()->GetMap().size(), 0u);
  EXPECT_TRUE(MySingleton<MyGiftDataMgr>::GetInstance()->GetMap().empty());
}

// Skill 1 lists effects 3 and 5, which become a chain of type 503 followed by type 202. Once the
// load step is over, template 3 can't be found, yet the skill's chain can still be walked. That
// works only if the skill owns clones instead of pointing into the template table.
TEST_F(TableTest, DataLoadStepFreesTheEffectTemplatesAfterTheChainsAreCloned) {
  WriteTable("SkillSet.json", R"([{"SkillSetID": 3, "SkillSet_Type": 503},
                                  {"SkillSetID": 5, "SkillSet_Type": 202, "SkillSet_Data1": 0, "SkillSet_Data2": 4}])");
  WriteTable("Skill.json", R"([{"Skill_Kind": 1, "Skill_Set": [3, 5], "Skill_CD": 0, "Skill_Title": "", "Skill_Exp": "",
    "Skill_Type": 1, "Skill_Element": 0, "Skill_StartAnim": "", "Skill_AnimTime": 0, "Skill_EndAnim": ""}])");
  LoadDataMgr();
  ResetReports();
  // A failed lookup gives null and logs the id, so code running after the load step can't fetch
  // templates from this manager and has to go through the chains already cloned.
  EXPECT_EQ(MySingleton<MyEffectDataMgr>::GetInstance()->GetData(3), nullptr);
  EXPECT_EQ(countLines("MyEffectDataMgr::GetData can't find 3\n"), 1u);
  const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(1);
  ASSERT_TRUE(skill->effect);
  EXPECT_EQ(skill->effect->GetNext()->GetType(), 202);
}

// The check reads across tables, so it belongs to BindDataMgr and not to the Bind of a single
// manager. The captured lines aren't cleared between the two counts, so the final 1 covers both
// steps and shows that the check ran exactly once.
TEST_F(TableTest, DataCheckRunsOnceEveryTableIsBound) {
  WriteTable("Monster.json", kRangedMonsterTable);
  LoadDataMgr();
  // Drops whatever the load logged, so that the counts below cover the binding alone.
  clearLines();
  MySingleton<MyTreasureDataMgr>::GetInstance()->Bind();
  EXPECT_EQ(countLines("DataCheck Data/Monster.json row 1 key Monster_ResID names creation 12, which Data/SkillRes.json lacks\n"), 0u)
      << "binding one table checks nothing";
  BindDataMgr();
  EXPECT_EQ(countLines("DataCheck Data/Monster.json row 1 key Monster_ResID names creation 12, which Data/SkillRes.json lacks\n"), 1u);
}

// Each row mixes references that resolve with ones that don't, and the tables together hold
// exactly 15 broken ones. The row numbers in these reports are the rows' own keys: gift 2 is
// reported as row 2 although it stands at index 1.
TEST_F(TableTest, DataCheckReportsEveryBrokenReference) {
  WriteTable("Intensify.json", R"([{"IntensifyID": 1, "Intensify_Mask": 1, "Intensify_PS": ""}])");
  WriteTable("Audio.json", R"([{"AUDIO_INDEX": 1, "AUDIO_BG": 0, "AUDIO_GAME": 0, "AUDIO_PATH": "a"}])");
  // Gift 1 names intensify type 1, which exists. Gift 2 names 77, which doesn't.
  WriteTable("Gift.json", R"([{"GiftID": 1, "Gift_Type": 1, "Gift_Data1": 1, "Gift_Data2": 5},
                              {"GiftID": 2, "Gift_Type": 3, "Gift_Data1": 77, "Gift_Data2": 5}])");
  // Gift 1 resolves and gift 9 is missing. The row also makes talent group 4 exist, which the pet
  // row further down refers to.
  WriteTable("Talent.json", R"([{"TalentID": 1, "Talent_Type": [1, 9], "Talent_Group": 4, "Talent_GroupLv": 1,
    "Talent_Mask": 1, "Talent_Skills": 0, "Talent_Data": 0, "Talent_PS": "", "Talent_Path": ""}])");
  // Effect 4 carries lists that name effects 3 and 2, so a skill using 4 also reaches creation 40
  // through effect 3 and sound 8 through effect 2. The check has to follow these nested lists to
  // find them.
  WriteTable("SkillSet.json", R"([{"SkillSetID": 1, "SkillSet_Type": 503},
    {"SkillSetID": 2, "SkillSet_Type": 405, "SkillSet_Data1": 8, "SkillSet_Data2": 0.0},
    {"SkillSetID": 3, "SkillSet_Type": 6, "SkillSet_Data1": 40},
    {"SkillSetID": 4, "SkillSet_Type": 301, "SkillSet_Data1": -5000, "SkillSet_Data2": [3], "SkillSet_Data3": [2]}])");
  // Skill 1 is headed by type 503, which passes as a trigger, and its faults come from cooldown 55
  // and from the effects nested in 4. Skill 2 starts its chain with effect 2 of type 405, so it is
  // reported for the head as well as for sound 8. Its cooldown 1 names an existing intensify type.
  WriteTable("Skill.json", R"([{"Skill_Kind": 1, "Skill_Set": [1, 4], "Skill_CD": 55, "Skill_Title": "", "Skill_Exp": "",
    "Skill_Type": 1, "Skill_Element": 0, "Skill_StartAnim": "", "Skill_AnimTime": 0, "Skill_EndAnim": ""},
    {"Skill_Kind": 2, "Skill_Set": [2], "Skill_CD": 1, "Skill_Title": "", "Skill_Exp": "",
    "Skill_Type": 1, "Skill_Element": 0, "Skill_StartAnim": "", "Skill_AnimTime": 0, "Skill_EndAnim": ""}])");
  WriteTable("Monster.json", kRangedMonsterTable);
  WriteTable("Level.json", R"([{"LevelID": 1, "Level_LargeNB": 1, "Level_SmallNB": 1, "Level_MonsterLv": 1,
    "Level_TotalTime": 1, "Level_RoundTime": 1, "Level_Cost": 1, "Level_CostUp": 1, "Level_Money": 1, "Level_Bonus": 0,
    "Level_MapPath": "", "Level_SpecialCost1": 0, "Level_Monster1": [1, 6], "Level_SpecialMonster1": [8],
    "Level_SpecialCost2": -1}])");
  // Talent 2 sits inside a nested group, so the check has to descend into groups. In the group
  // list 4 is found through talent 1, while no talent belongs to 5.
  WriteTable("Demon.json", R"([{"Demon_ID": 1, "Demon_Rank": 1, "Demon_AtkMin": 1, "Demon_AtkMax": 1, "Demon_HPMin": 1,
    "Demon_HPMax": 1, "Demon_Type1": 1, "Demon_Type2": 1, "Demon_GreenTalent": [1, [2]], "Demon_GreenGroupTalent": [4, 5],
    "Demon_TalentNB": [], "Demon_Mask": 1, "DemonEgg_Mask": 1, "Demon_Name": "", "Demon_Path": "", "Demon_Icon": ""}])");
  WriteTable("TBox.json", R"([{"Tbox_Type": 1, "Tbox_Data": 0, "Tbox_ItemID": 99, "Tbox_ItemData1": 1,
    "Tbox_ItemData2": 0, "Tbox_ItemData3": 0}])");
  // Level 2 of type 1 without a level 1 leaves a gap. The report calls it row 102, which is type 1
  // times 100 plus level 2.
  WriteTable("Achievement.json", R"([{"Achievement_Type": 1, "Achievement_Level": 2, "Achievement_Data": 1,
    "Achievement_AwardType": 1, "Achievement_AwardNB": 1, "Achievement_Directions": "", "Achievement_Google": ""}])");
  WriteTable("ItemData.json", R"([{"ItemDataID": 1, "ItemData_Name": "", "ItemData_BoxPath": "", "ItemData_Path": "",
    "ItemData_SP": "", "ItemData_MaxNumber": 1, "ItemData_Use": 0}])");
  LoadDataMgr();
  // The load can report on its own account. Resetting the counters and the lines here leaves only
  // what the direct call to Run adds.
  ResetReports();
  clearLines();
  EXPECT_EQ(DataCheck::Run(), 15u);
  const char* expected[] = {
      "Data/Talent.json row 1 key Talent_Type names gift 9, which Data/Gift.json lacks",
      "Data/Gift.json row 2 key Gift_Data1 names intensify type 77, which Data/Intensify.json lacks",
      "Data/Skill.json row 1 key Skill_CD names intensify type 55, which Data/Intensify.json lacks",
      "Data/Skill.json row 1 key Skill_Set names creation 40, which Data/SkillRes.json lacks",
      "Data/Skill.json row 1 key Skill_Set names sound 8, which Data/Audio.json lacks",
      "Data/Skill.json row 2 key Skill_Set holds a chain headed by effect type 405, not a trigger",
      "Data/Skill.json row 2 key Skill_Set names sound 8, which Data/Audio.json lacks",
      "Data/Demon.json row 1 key Demon_GreenTalent names talent 2, which Data/Talent.json lacks",
      "Data/Demon.json row 1 key Demon_GreenGroupTalent names talent group 5, which no row of Data/Talent.json has",
      "Data/Monster.json row 1 key Monster_ResID names creation 12, which Data/SkillRes.json lacks",
      "Data/Level.json row 1 key Level_Monster1 names monster 6, which Data/Monster.json lacks",
      "Data/Level.json row 1 key Level_SpecialMonster1 names monster 8, which Data/Monster.json lacks",
      "Data/TBox.json row 1 key Tbox_Data weights add up to 0",
      "Data/TBox.json row 1 key Tbox_ItemID names item 99, which Data/ItemData.json lacks",
      "Data/Achievement.json row 102 key Achievement_Level is 2 but level 1 of its type is missing",
  };
  // The texts all differ and both totals are 15, so a surplus report would fail the test just as a
  // missing one would.
  for (const char* text : expected) EXPECT_TRUE(Reported(std::string("DataCheck ") + text)) << text;
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 15u);
}
