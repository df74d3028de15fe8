// The monster, stage and treasure tables: derived monster bounds and the creation link, the wave
// sentinels, and the weighted treasure draws.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MyTreasureDataMgr.h"
#include "support/TableFixture.h"

namespace {
// Builds one JSON row with every monster key. `size` is pasted in as raw text and must hold
// Monster_X, Monster_Y and Monster_Size without a comma at either end. The exact spelling of the
// fixed part matters, since the speed test replaces "Monster_Speed": 40 in it.
std::string MonsterRow(int id, int range, int resId, int enb, const std::string& size) {
  return R"({"MonsterID": )" + std::to_string(id) + R"(, "Monster_AtkRange": )" + std::to_string(range) +
         R"(, "Monster_ResID": )" + std::to_string(resId) + R"(, "Monster_ENB": )" + std::to_string(enb) + ", " + size +
         R"(, "Monster_Name": "m", "Monster_RolePath": "Role/m", "Monster_RoleIconPath": "m.png", "Monster_Hp": 10,
             "Monster_Atk": 1, "Monster_Speed": 40, "Monster_AtkSpeed": 1.0, "Monster_ResistFire": 1,
             "Monster_ResistWater": 1, "Monster_ResistWind": 1, "Monster_ResistDark": 1, "Monster_ResistNormal": 1,
             "Monster_HpUp": 1.1, "Monster_Money": 3, "Monster_Cost": 1, "Monster_HPY": 40, "Monster_EDrop": 100,
             "Monster_Map": "", "Monster_SpeedExp": "", "Monster_AtkSpeedExp": ""})";
}

// `waves` is raw JSON placed last after a comma, so it must hold at least one key and no trailing
// comma. Tests vary the round time and costs by replacing the fixed text.
std::string StageRow(int id, const std::string& waves, int bonus = 0) {
  return R"({"LevelID": )" + std::to_string(id) +
         R"(, "Level_LargeNB": 1, "Level_SmallNB": 2, "Level_MonsterLv": 3, "Level_TotalTime": 60,
             "Level_RoundTime": 5, "Level_Cost": 4, "Level_CostUp": 1, "Level_Money": 100, "Level_MapPath": "Map1",
             "Level_Bonus": )" +
         std::to_string(bonus) + ", " + waves + "}";
}
/// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // `from` has to occur in `text`: otherwise find gives npos and replace throws std::out_of_range.
  // A row whose spelling changed thus stops the test instead of passing through unaltered.
  return text.replace(text.find(from), from.size(), to);
}
}  // namespace

TEST_F(TableTest, MonsterBoundsAndCreationLink) {
  // The scale applies to both sides: 100 x 1.5 = 150 and 60 x 1.5 = 90, hence the half sizes 75
  // and 45 below.
  const std::string box = R"("Monster_X": 100, "Monster_Y": 60, "Monster_Size": 1.5)";
  // The three rows cover both sides of the ranged limit (5 is melee, 6 is ranged), three values of
  // Monster_ENB, and a creation id of 0, a known one and an unknown one.
  WriteTable("Monster.json", "[" + MonsterRow(1, 5, 0, -1, box) + "," + MonsterRow(2, 6, 4, -2, box) + "," +
                                 MonsterRow(3, 6, 9, 0, box) + "]");
  WriteTable("SkillRes.json", R"([{"SkillResID": 4, "SkillRes_Type": 2, "SkillRes_Speed": 0, "SkillRes_Time": 0,
      "SkillRes_Collide": 0, "SkillRes_I": 4, "SkillRes_Atk": 2, "SkillRes_Path": "b", "SkillRes_X": 1,
      "SkillRes_Y": 1, "SkillRes_Set": []}])");
  // The creation table is loaded before Bind, which looks the monsters' creations up in it.
  MySingleton<MyCreationDataMgr>::GetInstance()->InitData();
  MyMonsterDataMgr* monsters = MySingleton<MyMonsterDataMgr>::GetInstance();
  monsters->InitData();
  const MonsterData* melee = monsters->GetData(1);
  EXPECT_FALSE(melee->IsRanged());
  // A Monster_ENB of -1 is stored as 32767, while the -2 of monster 2 is kept as it is.
  EXPECT_EQ(melee->dropCount, 32767);
  EXPECT_EQ(melee->halfWidth, 75.0f);
  EXPECT_EQ(melee->halfHeight, 45.0f);
  // The push bounds keep the whole box on the field, which is 640 wide: 0 + 75 = 75 and 640 - 75 =
  // 565. Vertically the box stays between 242 and 1036: 242 + 45 = 287 and 1036 - 45 = 991.
  EXPECT_EQ(melee->pushMinX, 75.0f);
  EXPECT_EQ(melee->pushMaxX, 565.0f);
  EXPECT_EQ(melee->pushMinY, 287.0f);
  EXPECT_EQ(melee->pushMaxY, 991.0f);
  EXPECT_EQ(melee->hpBarOffset, engine::Vec2(0.0f, 40.0f));
  EXPECT_TRUE(monsters->GetData(2)->IsRanged());
  EXPECT_EQ(monsters->GetData(2)->dropCount, -2);
  monsters->Bind();
  // Monster 1 has Monster_ResID 0 and keeps a null creation after Bind, so code using the link
  // must check it. The unknown id 9 of monster 3 gives a default row instead, with one line in the
  // log.
  EXPECT_EQ(melee->creation, nullptr);
  EXPECT_EQ(monsters->GetData(2)->creation, MySingleton<MyCreationDataMgr>::GetInstance()->GetData(4));
  EXPECT_EQ(monsters->GetData(3)->creation->SkillResID, 0) << "an unknown creation links the default row";
  EXPECT_EQ(countLines("MyCreationDataMgr::GetData can't find 9\n"), 1u);
  EXPECT_EQ(monsters->GetDataByIndex(0), melee);
  // An index past the end gives null, unlike the creation lookup by an unknown id above, which
  // gives a default row.
  EXPECT_EQ(monsters->GetDataByIndex(3), nullptr);
}

TEST_F(TableTest, StageWaveSentinels) {
  // A Level_SpecialCost of -1 ends the list of waves. Stage 1 has one wave, stage 2 ends before
  // its first, stage 3 has a wave that names no monster, and stage 4 fills three waves and so
  // carries no -1.
  WriteTable("Level.json", "[" +
                               StageRow(1, R"("Level_SpecialCost1": 0, "Level_Monster1": [1, 2],
                                              "Level_SpecialMonster1": [3], "Level_SpecialCost2": -1)",
                                        -5) +
                               "," +
                               StageRow(2, R"("Level_SpecialCost1": -1)") + "," +
                               StageRow(3, R"("Level_SpecialCost1": 5, "Level_Monster1": [], "Level_SpecialMonster1": 0,
                                              "Level_SpecialCost2": -1)") +
                               "," +
                               StageRow(4, R"("Level_SpecialCost1": 1, "Level_Monster1": [1],
                                              "Level_SpecialMonster1": [], "Level_SpecialCost2": 2,
                                              "Level_Monster2": 7, "Level_SpecialMonster2": [5],
                                              "Level_SpecialCost3": 3, "Level_Monster3": [1],
                                              "Level_SpecialMonster3": [6, 7, 8])",
                                        12000) +
                               "]");
  MyStageDataMgr* stages = MySingleton<MyStageDataMgr>::GetInstance();
  stages->InitData();
  EXPECT_EQ(stages->GetDataSize(), 2) << "stages without a wave or without a monster are skipped";
  const StageData* one = stages->GetData(1);
  ASSERT_EQ(one->GetWaveCount(), 1);
  EXPECT_EQ(one->waves[0].specialCost, 0);
  EXPECT_EQ(one->waves[0].monsterIds, (std::vector<uint16_t>{1, 2}));
  // The bonus chance is held in 0..10000: -5 becomes 0 here and the 12000 of stage 4 becomes
  // 10000.
  EXPECT_EQ(one->bonusChance, 0);
  // Rows in the reports count from 0, so row 1 is stage 2 and row 2 is stage 3.
  EXPECT_TRUE(Reported("Data/Level.json row 1 key Level_SpecialCost1 is -1: StageData unspport 2 wave size 0"));
  EXPECT_TRUE(Reported("Data/Level.json row 2 key Level_Monster1 is not an array or is empty"));
  EXPECT_TRUE(Reported("Data/Level.json row 2 key Level_Monster1 and the other wave lists name no monster"));
  const StageData* four = stages->GetData(4);
  ASSERT_EQ(four->GetWaveCount(), 3);
  // Level_Monster2 is the number 7 and not an array, so it is read as an empty list. The wave
  // stands all the same because its special list names monster 5.
  EXPECT_TRUE(four->waves[1].monsterIds.empty());
  EXPECT_EQ(four->waves[2].specialIds.size(), 3u);
  EXPECT_EQ(four->bonusChance, 10000);
  // Stage 1 leaves out Level_Monster2, but its Level_SpecialCost2 of -1 stops the reading before
  // that key.
  EXPECT_FALSE(Reported("Level_Monster2 is missing")) << "keys past the last wave are not read";
  // Asking for the refused stage 2 gives a default row with id 0, not null.
  EXPECT_EQ(stages->GetData(2)->id, 0);
}

TEST_F(TableTest, RoundTimesAtOrBelowZeroAreRefusedAndRoundBudgetsHeldInRange) {
  // A stage of one wave. The round time is passed as text so that decimals can be tried, and
  // `costs` must supply Level_SpecialCost1.
  auto stage = [](int id, const std::string& roundTime, const std::string& costs) {
    return Replaced(StageRow(id, R"("Level_Monster1": [1], "Level_SpecialMonster1": [], "Level_SpecialCost2": -1, )" + costs),
                    R"("Level_RoundTime": 5)", R"("Level_RoundTime": )" + roundTime);
  };
  WriteTable("Level.json", "[" + stage(1, "0", R"("Level_SpecialCost1": 1)") + "," +
                               stage(2, "-0.5", R"("Level_SpecialCost1": 1)") + "," +
                               stage(3, "0.25", R"("Level_SpecialCost1": 65535)") + "]");
  MyStageDataMgr* stages = MySingleton<MyStageDataMgr>::GetInstance();
  stages->InitData();
  // A round time at or below 0 drops the whole stage, so of the three rows just the one with 0.25
  // is left.
  EXPECT_EQ(stages->GetDataSize(), 1) << "a round every frame is no stage";
  EXPECT_TRUE(Reported("Data/Level.json row 0 key Level_RoundTime 0.000000 is not above 0"));
  EXPECT_TRUE(Reported("Data/Level.json row 1 key Level_RoundTime -0.500000 is not above 0"));
  const StageData* three = stages->GetData(3);
  ASSERT_EQ(three->GetWaveCount(), 1);
  // An excessive budget is handled more mildly than a bad round time: 65535 is cut to 1000 and
  // reported, and the stage stays.
  EXPECT_EQ(three->waves[0].specialCost, StageData::kMaxRoundBudget);
  EXPECT_TRUE(Reported("Data/Level.json row 2 key Level_SpecialCost1 65535 is out of 0..1000, held as 1000"));

  // The round budget and its growth alike.
  WriteTable("Level.json", "[" +
                               Replaced(stage(4, "5", R"("Level_SpecialCost1": 1)"), R"("Level_Cost": 4, "Level_CostUp": 1)",
                                        R"("Level_Cost": 65535, "Level_CostUp": -3)") +
                               "]");
  // The same manager loads the rewritten file. Both values are held in 0..1000, so a budget of
  // 65535 becomes 1000 and a growth of -3 becomes 0.
  stages->InitData();
  EXPECT_EQ(stages->GetData(4)->roundCost, StageData::kMaxRoundBudget);
  EXPECT_EQ(stages->GetData(4)->roundCostGrowth, 0);
  EXPECT_TRUE(Reported("key Level_CostUp -3 is out of 0..1000, held as 0"));
}

TEST_F(TableTest, MonsterSpeedsOutOfRangeAndBoxesTooSmallOrLargerThanTheFieldAreHeldInRange) {
  // `box` is the raw JSON for MonsterRow, and `held` is the speed expected after loading.
  struct Case {
    int id;
    int speed;
    const char* box;
    uint16_t held;
  };
  // Cases 1 to 3 try the speed below and above its range. Cases 4 and 5 are too wide and, at 500 x
  // 4 = 2000, too tall; 6 has a negative side, 7 a negative scale, and 8 a zero scale with sides
  // that are too short.
  const Case cases[] = {{1, 0, R"("Monster_X": 70, "Monster_Y": 60, "Monster_Size": 1)", MonsterData::kMinSpeed},
                        {2, -5, R"("Monster_X": 70, "Monster_Y": 60, "Monster_Size": 1)", MonsterData::kMinSpeed},
                        {3, 70000, R"("Monster_X": 70, "Monster_Y": 60, "Monster_Size": 1)", 0xFFFF},
                        {4, 40, R"("Monster_X": 2000, "Monster_Y": 60, "Monster_Size": 1)", 40},
                        {5, 40, R"("Monster_X": 60, "Monster_Y": 500, "Monster_Size": 4)", 40},
                        {6, 40, R"("Monster_X": -70, "Monster_Y": 60, "Monster_Size": 1)", 40},
                        {7, 40, R"("Monster_X": 70, "Monster_Y": 60, "Monster_Size": -1)", 40},
                        {8, 40, R"("Monster_X": 0, "Monster_Y": 8, "Monster_Size": 0)", 40}};
  std::string rows;
  for (const Case& c : cases) {
    // Row position is id - 1, which is how the row numbers in the reports below match the cases.
    rows += (rows.empty() ? "" : ",") + Replaced(MonsterRow(c.id, 0, 0, 1, c.box), R"("Monster_Speed": 40)",
                                                 R"("Monster_Speed": )" + std::to_string(c.speed));
  }
  WriteTable("Monster.json", "[" + rows + "]");
  MyMonsterDataMgr* monsters = MySingleton<MyMonsterDataMgr>::GetInstance();
  monsters->InitData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const MonsterData* kind = monsters->GetData(static_cast<uint16_t>(c.id));
    // Bad values are corrected and the row is kept, so each id must still be found; the checks
    // after this rely on it.
    ASSERT_EQ(kind->id, c.id);
    EXPECT_EQ(kind->speed, c.held);
    // Without the limit a width of 2000 would give a minimum of 1000 and a maximum of 640 - 1000 =
    // -360. Held at 640 wide, both bounds are 320.
    EXPECT_LE(kind->pushMinX, kind->pushMaxX) << "a pushed monster has room to stand";
    EXPECT_LE(kind->pushMinY, kind->pushMaxY);
    EXPECT_GE(kind->halfWidth * 2.0f, MonsterData::kMinBoxSide) << "blows and shots can find it";
    EXPECT_GE(kind->halfHeight * 2.0f, MonsterData::kMinBoxSide);
  }
  EXPECT_TRUE(Reported("Data/Monster.json row 1 key Monster_Speed -5 is out of 1..65535, held as 20"));
  EXPECT_FLOAT_EQ(monsters->GetData(4)->halfWidth, 320.0f) << "shrunk to the field's width";
  // The height between 242 and 1036 is 794, and half of that is 397.
  EXPECT_FLOAT_EQ(monsters->GetData(5)->halfHeight, 397.0f) << "shrunk to the height a pushed monster keeps to";
  EXPECT_TRUE(Reported("Data/Monster.json row 3 key Monster_Size makes a box of 2000.000000 x 60.000000"));
  // The negative side is reported as it was computed, -70 x 1, and then replaced by the smallest
  // side allowed, 20.
  EXPECT_TRUE(Reported("Data/Monster.json row 5 key Monster_X makes a side of -70.000000 on the field, shorter than "
                       "20.000000, held at it"));
  EXPECT_TRUE(Reported("Data/Monster.json row 6 key Monster_Size -1.000000 is at or below 0, held as 1"));
  // The scale is corrected before the sides are computed: 70 x 1 / 2 = 35.
  EXPECT_FLOAT_EQ(monsters->GetData(7)->halfWidth, 35.0f) << "a negative scale held as 1";
  // One row can give several reports. The scale 0 is first held as 1, so the sides come out as 0 x
  // 1 = 0 and 8 x 1 = 8, both under 20.
  EXPECT_TRUE(Reported("Data/Monster.json row 7 key Monster_Size 0.000000 is at or below 0"));
  EXPECT_TRUE(Reported("Data/Monster.json row 7 key Monster_X makes a side of 0.000000"));
  EXPECT_TRUE(Reported("Data/Monster.json row 7 key Monster_Y makes a side of 8.000000"));
}

TEST_F(TableTest, TreasureDrawsByWeight) {
  // Tbox_Data is the weight. Type 1 has the weights 1, 0 and 3, and type 2 has a single row of
  // weight 0.
  WriteTable("TBox.json", R"([
    {"Tbox_Type": 1, "Tbox_Data": 1, "Tbox_ItemID": 10, "Tbox_ItemData1": 2, "Tbox_ItemData2": 0.5, "Tbox_ItemData3": 0.5},
    {"Tbox_Type": 1, "Tbox_Data": 0, "Tbox_ItemID": 20, "Tbox_ItemData1": -3, "Tbox_ItemData2": 0.1, "Tbox_ItemData3": 0.1},
    {"Tbox_Type": 1, "Tbox_Data": 3, "Tbox_ItemID": 30, "Tbox_ItemData1": 0, "Tbox_ItemData2": 1, "Tbox_ItemData3": 2},
    {"Tbox_Type": 2, "Tbox_Data": 0, "Tbox_ItemID": 40, "Tbox_ItemData1": 0, "Tbox_ItemData2": 0, "Tbox_ItemData3": 0}])");
  MyTreasureDataMgr* boxes = MySingleton<MyTreasureDataMgr>::GetInstance();
  boxes->InitData();
  const TreasureGroupData& group = boxes->GetMap().at(1);
  EXPECT_EQ(group.totalWeight, 4);
  // weightSum is a running total, 1, 1, 4. The second row adds nothing to the sum before it, so no
  // draw can fall to it.
  EXPECT_EQ(group.rows[0]->weightSum, 1);
  EXPECT_EQ(group.rows[1]->weightSum, 1);
  EXPECT_EQ(group.rows[2]->weightSum, 4);
  // A fixed seed makes the draws repeatable. Of 400 draws 1/4 should give item 10 and 3/4 item 30,
  // that is 100 and 300.
  SeedRandom(5);
  std::map<int, int> items;
  for (int i = 0; i < 400; ++i) ++items[boxes->GetRandom(1)->item];
  EXPECT_EQ(items.count(20), 0u) << "weight 0 is never drawn";
  EXPECT_NEAR(items[10], 100, 40);
  EXPECT_NEAR(items[30], 300, 40);
  // Checked before the two bad requests below, each of which logs a line of its own.
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);

  // A known type without weight gives null, so callers must check the result. The unknown type 3
  // below gives a row after all, whose number is 0.
  EXPECT_EQ(boxes->GetRandom(2), nullptr) << "weights adding up to 0: no reward";
  EXPECT_EQ(countLines("MyTreasureDataMgr::GetRandom type 2 has no weight\n"), 1u);
  EXPECT_EQ(boxes->GetRandom(3)->GetRandomNumber(9), 0);
  EXPECT_EQ(countLines("MyTreasureDataMgr::GetRandom can't find 3\n"), 1u);

  // Notes the first number after seed 1 and seeds again. If either of the next two calls drew a
  // number, NextRandom would return a later one.
  SeedRandom(1);
  const int32_t next = NextRandom();
  SeedRandom(1);
  EXPECT_EQ(group.rows[0]->GetRandomNumber(7), 5) << "2 + 0.5 x 7 = 5.5 truncated";
  EXPECT_EQ(group.rows[1]->GetRandomNumber(5), -2) << "-3 + 0.5 = -2.5 truncated toward zero";
  EXPECT_EQ(NextRandom(), next) << "an empty range draws no number";
  // The factor lies between 1 and 2 and the base is 0, so an argument of 10 gives 10 to 20.
  const int32_t many = group.rows[2]->GetRandomNumber(10);
  EXPECT_GE(many, 10);
  EXPECT_LE(many, 20);
}
