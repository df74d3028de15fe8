// The skill, skill-level, creation and talent tables: the numbers they derive from the talent
// values, their lookups, and the talents a pet can roll.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/MyGiftDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/MyTalentDataMgr.h"
#include "Effect/EffectResult_ElementAttack.h"
#include "Keep/MyTalentKeep.h"
#include "support/TableFixture.h"

namespace {
// Builds one Skill.json row. The title carries the kind, which lets a test tell from the text
// alone which row it was given.
std::string SkillRow(int kind, int cd, unsigned element, const std::string& set = "[]") {
  return R"({"Skill_Kind": )" + std::to_string(kind) + R"(, "Skill_CD": )" + std::to_string(cd) +
         R"(, "Skill_Element": )" + std::to_string(element) + R"(, "Skill_Set": )" + set +
         R"(, "Skill_Title": "skill )" + std::to_string(kind) +
         R"(", "Skill_Exp": "", "Skill_Type": 1, "Skill_StartAnim": "Atk", "Skill_AnimTime": 3000, "Skill_EndAnim": "Stand"})";
}

// Builds one Talent.json row. The gifts argument is raw JSON, so a test can pass an empty, unknown
// or oversized list.
std::string TalentRow(int id, int mask, int group, const std::string& gifts = "[1]") {
  return R"({"TalentID": )" + std::to_string(id) + R"(, "Talent_Type": )" + gifts + R"(, "Talent_Group": )" +
         std::to_string(group) + R"(, "Talent_GroupLv": 1, "Talent_Mask": )" + std::to_string(mask) +
         R"(, "Talent_Skills": 0, "Talent_Data": 1.5, "Talent_PS": "", "Talent_Path": ""})";
}

MyTalentKeep* Talents() { return MySingleton<MyTalentKeep>::GetInstance(); }
}  // namespace

// The sign of Skill_CD selects where the cooldown comes from. A negative number is the value
// itself in ten-thousandths, so -30000 gives 3.0. A positive one is the id of a talent value:
// 61001 holds 25000 and gives 2.5, while 61002 was not set and gives 0. Zero gives -1024.
TEST_F(TableTest, SkillCoolDownFromTheTalentValues) {
  Talents()->_BaseSet(61001, 25000);
  WriteTable("Skill.json", "[" + SkillRow(1, 0, 0) + "," + SkillRow(2, -30000, 0) + "," + SkillRow(3, 61002, 0) +
                               "," + SkillRow(4, 61001, 0) + "]");
  MySkillDataMgr* skills = MySingleton<MySkillDataMgr>::GetInstance();
  skills->InitData();
  EXPECT_EQ(skills->GetData(1)->coolDown, -1024.0f) << "before the first refresh";
  // The cooldowns are computed here and not at load, so this has to run again after a talent value
  // changes for the skills to pick it up.
  skills->UpdateParam();
  EXPECT_EQ(skills->GetData(1)->coolDown, -1024.0f);
  EXPECT_EQ(skills->GetData(2)->coolDown, 3.0f);
  EXPECT_EQ(skills->GetData(3)->coolDown, 0.0f);
  EXPECT_EQ(skills->GetData(4)->coolDown, 2.5f);
  EXPECT_EQ(skills->GetData(9)->coolDown, 0.0f) << "the default row";
}

// Kinds 9 and 5 share code 132, and the lookup returns 5, the lower kind, although 9 stands first
// in the table. An unknown code such as 321 gives the default row with kind 0.
TEST_F(TableTest, SkillCombinationCodes) {
  WriteTable("Skill.json", "[" + SkillRow(9, 0, 132) + "," + SkillRow(5, 0, 132) + "," + SkillRow(7, 0, 0) + "," +
                               SkillRow(8, 0, 41) + "]");
  MySkillDataMgr* skills = MySingleton<MySkillDataMgr>::GetInstance();
  skills->InitData();
  EXPECT_EQ(skills->GetDataWithCode(132)->Skill_Kind, 5);
  EXPECT_EQ(skills->GetDataWithCode(0)->Skill_Kind, 7);
  EXPECT_EQ(skills->GetDataWithCode(321)->Skill_Kind, 0);
  // The vector starts with two blank entries to show that the call appends. Kinds 5, 8 and 9
  // follow in ascending order, and kind 7 is left out because its code is 0, which makes five
  // entries.
  std::vector<SkillCodeData> codes(2);
  skills->GetSkillCodeVec(codes);
  ASSERT_EQ(codes.size(), 5u);
  EXPECT_EQ(codes[0].Skill_Kind, 0);
  EXPECT_EQ(codes[2].Skill_Kind, 5);
  EXPECT_EQ(codes[3].Skill_Kind, 8);
  EXPECT_EQ(codes[4].Skill_Title, "skill 9");
  SkillCodeData one{"kept", 1, 2};
  // No skill has kind 6, and the call then leaves the caller's struct untouched, so it must hold
  // usable values beforehand.
  skills->GetSkillCodeData(6, one);
  EXPECT_EQ(one.Skill_Title, "kept");
  skills->GetSkillCodeData(8, one);
  EXPECT_EQ(one.Skill_Element, 41u);
}

// The list 3, 4, 99 becomes a chain of two effects: the unknown 99 is reported and skipped, and
// the rest of the chain survives. The templates are destroyed before the chain is inspected, so it
// has to consist of clones.
TEST_F(TableTest, SkillChainsAreClonedFromTheTemplatesAndRefreshed) {
  WriteTable("SkillSet.json", R"([{"SkillSetID": 3, "SkillSet_Type": 503},
                                  {"SkillSetID": 4, "SkillSet_Type": 2, "SkillSet_Data1": -15000}])");
  WriteTable("Skill.json", "[" + SkillRow(1, 0, 0, "[3, 4, 99]") + "]");
  MySingleton<MyEffectDataMgr>::GetInstance()->Load();
  MySingleton<MyEffectDataMgr>::GetInstance()->Destroy();
  const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(1);
  ASSERT_TRUE(skill->effect);
  EXPECT_EQ(skill->effect->GetType(), 503);
  auto* attack = dynamic_cast<EffectResult_ElementAttack*>(skill->effect->GetNext());
  ASSERT_TRUE(attack);
  EXPECT_EQ(attack->GetNext(), nullptr) << "the unknown id 99 is left out";
  EXPECT_TRUE(Reported("Data/Skill.json row 0 key Skill_Set names effect 99"));
  // The rate is read through the pointer taken before this call, so the refresh has to update the
  // effects in place and not rebuild the chain. Data1 of -15000 is a literal in ten-thousandths
  // and gives 1.5.
  MySingleton<MySkillDataMgr>::GetInstance()->UpdateParam();
  EXPECT_EQ(attack->GetRate(), 1.5f);
}

// A level row is keyed by kind times 100 plus level, so kind 3 at level 2 is 302. Work writes the
// row's pairs into the talent values: 700 under 61010 and -3 under 61011, with negative numbers
// kept as they are.
TEST_F(TableTest, SkillLevelRowsSetTheirIntensifyBases) {
  WriteTable("SkillLv.json", R"([{"SkillLv_Kind": 3, "SkillLv_Lv": 2, "SkillLv_Data": [[61010, 700], [61011, -3]],
                                   "Skill_GCoin": 10, "Skill_MCoin": 1, "SkillLv_Atk": 12000}])");
  MySkillLevelDataMgr* levels = MySingleton<MySkillLevelDataMgr>::GetInstance();
  levels->InitData();
  const SkillLevelData* row = levels->GetData(3, 2);
  EXPECT_EQ(row->key, 302);
  ASSERT_EQ(row->bases.size(), 2u);
  levels->Work(302);
  EXPECT_EQ(Talents()->GetIntensifyValue(61010), 700);
  EXPECT_EQ(Talents()->GetIntensifyValue(61011), -3);
  // There is no level 3 for this kind. Working a key without a row does nothing and raises no
  // warning.
  levels->Work(303);
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);
}

// Speed, time and collide follow the same sign rule as the cooldown, but only the time is scaled:
// 40000 gives 4.0, while a collide of -3 gives 3. Zero means -1024 for time and collide, yet plain
// 0 for speed. The half sizes are the table's X and Y divided by two.
TEST_F(TableTest, CreationDerivationsAndChains) {
  Talents()->_BaseSet(61020, 40000);
  WriteTable("SkillSet.json", R"([{"SkillSetID": 1, "SkillSet_Type": 501},
                                  {"SkillSetID": 2, "SkillSet_Type": 1, "SkillSet_Data1": -20000}])");
  const std::string keys = R"("SkillRes_Type": 2, "SkillRes_I": 4, "SkillRes_Atk": 2, "SkillRes_Path": "Bolt",
                              "SkillRes_X": 30, "SkillRes_Y": 50)";
  WriteTable("SkillRes.json", R"([{"SkillResID": 1, "SkillRes_Speed": 0, "SkillRes_Time": 0, "SkillRes_Collide": 0,
                                   "SkillRes_Set": [[1, 2], [], [2]], )" + keys + R"(},
                                  {"SkillResID": 2, "SkillRes_Speed": -70000, "SkillRes_Time": 61020,
                                   "SkillRes_Collide": -3, "SkillRes_Set": [], )" + keys + "}]");
  // The creation chains are cloned from these templates, so they have to be loaded first.
  MySingleton<MyEffectDataMgr>::GetInstance()->Load();
  MyCreationDataMgr* creations = MySingleton<MyCreationDataMgr>::GetInstance();
  creations->UpdateParam();
  const CreationData* first = creations->GetData(1);
  EXPECT_EQ(first->speed, 0);
  EXPECT_EQ(first->lifetime, -1024.0f);
  EXPECT_EQ(first->collideCount, -1024);
  EXPECT_EQ(first->halfWidth, 15.0f);
  EXPECT_EQ(first->halfHeight, 25.0f);
  ASSERT_EQ(first->chains.size(), 3u);
  // The empty list in the middle leaves a null slot, which keeps the third list at index 2. Code
  // that walks the chains has to expect null.
  EXPECT_EQ(first->chains[1], nullptr);
  // In the first list the attack follows the 501 head, and in the third it is the head itself.
  // Both clones get their rate from -20000, which gives 2.0.
  EXPECT_EQ(static_cast<EffectResult_ElementAttack*>(first->chains[0]->GetNext())->GetRate(), 2.0f);
  EXPECT_EQ(static_cast<EffectResult_ElementAttack*>(first->chains[2].get())->GetRate(), 2.0f);
  const CreationData* second = creations->GetData(2);
  // Only the low 16 bits remain: 70000 - 65536 = 4464.
  EXPECT_EQ(second->speed, 4464) << "70000 kept to 16 bits";
  EXPECT_EQ(second->lifetime, 4.0f);
  EXPECT_EQ(second->collideCount, 3);
  EXPECT_TRUE(second->chains.empty());
}

// A talent is listed when its mask shares a bit with the one asked for, its group is not among
// those given and its id is not excluded. Group 0 in the list has no effect, so talents 2 and 5
// stay in although 0 is passed.
TEST_F(TableTest, TalentListFilters) {
  WriteTable("Gift.json", R"([{"GiftID": 1, "Gift_Type": 5, "Gift_Data1": 1}])");
  WriteTable("Talent.json", "[" + TalentRow(1, 0x0001, 0) + "," + TalentRow(2, 0x0003, 0) + "," +
                                TalentRow(3, 0x0002, 7) + "," + TalentRow(4, 0x0002, 10001) + "," +
                                TalentRow(5, 0x0002, 0) + "]");
  // Talents resolve their gifts while they load, so the gift table has to be there before the
  // talent manager is first used.
  MySingleton<MyGiftDataMgr>::GetInstance()->Load();
  MyTalentDataMgr* talents = MySingleton<MyTalentDataMgr>::GetInstance();
  auto ids = [](const std::list<const TalentData*>& list) {
    std::vector<uint16_t> out;
    for (const TalentData* t : list) out.push_back(t->TalentID);
    return out;
  };
  struct Case {
    const char* name;
    uint16_t mask;
    std::vector<uint16_t> groups;
    std::vector<uint16_t> excluded;
    std::vector<uint16_t> listed;
    std::vector<uint16_t> excludedAfter;
  };
  const Case cases[] = {
      {"mask 0", 0, {}, {}, {}, {}},
      {"mask shares a bit", 0x0002, {}, {}, {2, 3, 4, 5}, {}},
      {"groups leave out their talents, never group 0", 0x0002, {0, 7}, {}, {2, 4, 5}, {}},
      {"an id twice is excluded once", 0x0002, {}, {5, 5}, {2, 3, 4}, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list begins with the empty talent, id 0, to show that the call adds to the list instead
    // of replacing it.
    std::list<const TalentData*> out = {talents->Empty()};
    // The call changes this vector: each match uses up one entry. With 5 listed twice, talent 5 is
    // left out once and one 5 remains, so a copy is passed to keep the case data intact.
    std::vector<uint16_t> excluded = c.excluded;
    talents->GetTalentDataList(out, c.mask, c.groups, excluded);
    std::vector<uint16_t> expected = {0};
    expected.insert(expected.end(), c.listed.begin(), c.listed.end());
    EXPECT_EQ(ids(out), expected);
    EXPECT_EQ(excluded, c.excludedAfter);
  }
  EXPECT_FALSE(talents->GetData(3)->IsUnique());
  EXPECT_TRUE(talents->GetData(4)->IsUnique());
  ResetReports();
  std::vector<uint16_t> none;
  // No talent has bit 0x0100. The result is null with one warning, so callers have to test it
  // before use.
  EXPECT_EQ(talents->GetRandomTalentData(0x0100, {}, none), nullptr) << "no candidate: no roll, no modulo by 0";
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 1u);
  std::vector<uint16_t> notTwo = {2};
  // Mask 1 fits talents 1 and 2, and excluding 2 leaves a single candidate, which makes the random
  // pick certain.
  EXPECT_EQ(talents->GetRandomTalentData(0x0001, {}, notTwo)->TalentID, 1);
}

// The gift ids of a talent are turned into pointers once, as the row loads, which is why the
// message for the unknown gift 8 appears a single time. An empty list is reported but the talent
// is kept.
TEST_F(TableTest, TalentGiftListsAreResolvedAtLoad) {
  WriteTable("Gift.json", R"([{"GiftID": 1, "Gift_Type": 5, "Gift_Data1": 1}])");
  std::string many = "[";
  for (int i = 0; i < 300; ++i) many += (i ? ",1" : "1");
  WriteTable("Talent.json", "[" + TalentRow(1, 1, 0, "[]") + "," + TalentRow(2, 1, 0, "[1, 8]") + "," +
                                TalentRow(3, 1, 0, many + "]") + "]");
  MySingleton<MyGiftDataMgr>::GetInstance()->Load();
  MyTalentDataMgr* talents = MySingleton<MyTalentDataMgr>::GetInstance();
  EXPECT_TRUE(talents->GetData(1)->gifts.empty());
  EXPECT_EQ(countLines("TalentData unspport GiftList is zero\n"), 1u);
  ASSERT_EQ(talents->GetData(2)->gifts.size(), 2u);
  EXPECT_NE(talents->GetData(2)->gifts[0], nullptr);
  // An unknown gift keeps its place as a null entry, so the positions still match Talent_Type and
  // users of the list have to check for null.
  EXPECT_EQ(talents->GetData(2)->gifts[1], nullptr);
  EXPECT_EQ(countLines("MyGiftDataMgr::GetData can't find 8\n"), 1u);
  // The list of 300 ids is cut at 255 with a report. That report counts rows from 0, so talent 3
  // appears as row 2.
  EXPECT_EQ(talents->GetData(3)->gifts.size(), 255u);
  EXPECT_TRUE(Reported("Data/Talent.json row 2 key Talent_Type holds 300 entries, only the first 255 are kept"));
}
