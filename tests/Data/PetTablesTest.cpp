// The pet tables: kind rows with their ranges and rank, the random kind and release picks, and the
// egg weights.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyPetDestroyDataMgr.h"
#include "Data/MyPetEggDataMgr.h"
#include "support/TableFixture.h"

namespace {
// Builds one Demon.json row. Health, growth and talent members are the same for each row, so the
// tests vary only id, rank, attack range and egg mask.
std::string PetRow(int id, int rank, int atkMin, int atkMax, int eggMask, const std::string& more = "") {
  return R"({"Demon_ID": )" + std::to_string(id) + R"(, "Demon_Rank": )" + std::to_string(rank) +
         R"(, "Demon_AtkMin": )" + std::to_string(atkMin) + R"(, "Demon_AtkMax": )" + std::to_string(atkMax) +
         R"(, "Demon_HPMin": 50, "Demon_HPMax": 50, "Demon_Type1": 1.25, "Demon_Type2": 1.5,
             "Demon_GreenTalent": [1, [2, 3]], "Demon_GreenGroupTalent": [], "Demon_TalentNB": [[1, 6000], [2, 9000]],
             "Demon_Mask": 1, "DemonEgg_Mask": )" +
         std::to_string(eggMask) + R"(, "Demon_Name": "n", "Demon_Path": "p", "Demon_Icon": "i")" + more + "}";
}
}  // namespace

// The first row gives its attack limits as 120 and 100. They are swapped with a report, leaving a
// minimum of 100 and a range of 20. The maximum level is ten times the rank, so rank 3 gives 30,
// and rank 26, replaced by 1, gives 10. Growth is the table value less 1, as 1.25 becomes 0.25.
TEST_F(TableTest, PetKindRowsPutTheirRangesInOrder) {
  WriteTable("Demon.json", "[" + PetRow(1, 3, 120, 100, 1) + "," + PetRow(2, 26, 80, 80, 1) + "]");
  MyPetBaseDataMgr* pets = MySingleton<MyPetBaseDataMgr>::GetInstance();
  pets->InitData();
  const PetBaseData* first = pets->GetData(1);
  EXPECT_EQ(countLines("PetBaseData attack data set error 120/100\n"), 1u);
  EXPECT_EQ(first->atkMin, 100);
  EXPECT_EQ(first->atkRange, 20);
  EXPECT_EQ(first->hpRange, 0);
  EXPECT_EQ(first->maxLevel, 30);
  EXPECT_FLOAT_EQ(first->atkGrowth, 0.25f);
  EXPECT_FLOAT_EQ(first->hpGrowth, 0.5f);
  // The list [1, [2, 3]] counts as two entries, since a nested group is one entry of its level.
  EXPECT_EQ(first->greenTalents.GetSize(), 2);
  ASSERT_EQ(first->talentCounts.size(), 2u);
  EXPECT_EQ(first->talentCounts[1].threshold, 9000);
  const PetBaseData* second = pets->GetData(2);
  EXPECT_EQ(second->rank, 1) << "a rank outside 1..6 is held as 1";
  EXPECT_EQ(second->maxLevel, 10);
  EXPECT_EQ(second->atkRange, 0);
  EXPECT_TRUE(Reported("Data/Demon.json row 1 key Demon_Rank is 26, outside 1..6: rank 1 is used"));
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 2u);
}

// GetRandomData takes the rank first and the egg mask second. For rank 2 and mask 2, kinds 2 and 3
// qualify because their masks share that bit; kind 1 lacks the bit and kind 4 has rank 3. Each
// should come up about 200 times in 400 draws.
TEST_F(TableTest, PetRandomKindAmongTheRankAndEggMask) {
  WriteTable("Demon.json", "[" + PetRow(1, 2, 1, 1, 1) + "," + PetRow(2, 2, 1, 1, 2) + "," + PetRow(3, 2, 1, 1, 3) +
                               "," + PetRow(4, 3, 1, 1, 2) + "]");
  MyPetBaseDataMgr* pets = MySingleton<MyPetBaseDataMgr>::GetInstance();
  pets->InitData();
  SeedRandom(3);
  std::map<uint16_t, int> seen;
  for (int i = 0; i < 400; ++i) ++seen[pets->GetRandomData(2, 2)->id];
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[2], 150);
  EXPECT_GT(seen[3], 150);
  // Mask 0 shares no bit with any kind and rank 5 has no rows. Both give the shared empty row
  // instead of null, and without a warning.
  EXPECT_EQ(pets->GetRandomData(2, 0), pets->Empty());
  EXPECT_EQ(pets->GetRandomData(5, 3), pets->Empty());
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);
}

// Several rows may share a rank, and one of them is drawn at random. The counts 1 and 2 both have
// to appear within 200 draws.
TEST_F(TableTest, PetReleaseRewardsByRank) {
  WriteTable("DemonD.json", R"([{"DemonD_Star": 2, "DemonD_S": 1, "DemonD_M": 0, "DemonD_L": 0},
                                {"DemonD_Star": 2, "DemonD_S": 2, "DemonD_M": 0, "DemonD_L": 0},
                                {"DemonD_Star": 3, "DemonD_S": 9, "DemonD_M": 9, "DemonD_L": 9}])");
  MyPetDestroyDataMgr* rewards = MySingleton<MyPetDestroyDataMgr>::GetInstance();
  rewards->InitData();
  std::map<int, int> seen;
  for (int i = 0; i < 200; ++i) ++seen[rewards->GetRandomData(2)->smallCount];
  EXPECT_EQ(seen.size(), 2u);
  struct Case {
    uint8_t rank;
    int code;
  };
  // Ranks 0 and 7 lie outside 1..6 and are reported with 1007. Rank 4 is in range but has no row,
  // which is reported with 105. All three still yield a row whose count reads 0.
  for (const Case& c : {Case{0, 1007}, Case{7, 1007}, Case{4, 105}}) {
    ResetReports();
    EXPECT_EQ(rewards->GetRandomData(c.rank)->largeCount, 0);
    EXPECT_EQ(Warns(c.code), 1u) << int(c.rank);
  }
}

// Index 0 of rankWeights holds the total, and index r the sum of the weights up to rank r. Egg 1
// with 10, 0, 5, 0, 0, 1 thus gives 10, 10, 15, 15, 15, 16 and the total 16. A rank of weight 0
// leaves the sum unchanged and can't be drawn.
TEST_F(TableTest, PetEggWeightsAreRunningSums) {
  WriteTable("DemonEgg.json", R"([
    {"DemonEggID": 1, "Demon_Rank1": 10, "Demon_Rank2": 0, "Demon_Rank3": 5, "Demon_Rank4": 0, "Demon_Rank5": 0,
     "Demon_Rank6": 1, "DemonEgg_Mask": 3},
    {"DemonEggID": 2, "Demon_Rank1": 40000, "Demon_Rank2": 40000, "Demon_Rank3": 0, "Demon_Rank4": 0, "Demon_Rank5": 0,
     "Demon_Rank6": 0, "DemonEgg_Mask": 1},
    {"DemonEggID": 3, "Demon_Rank1": 0, "Demon_Rank2": 0, "Demon_Rank3": 0, "Demon_Rank4": 0, "Demon_Rank5": 0,
     "Demon_Rank6": 0, "DemonEgg_Mask": 1}])");
  MyPetEggDataMgr* eggs = MySingleton<MyPetEggDataMgr>::GetInstance();
  eggs->InitData();
  const PetEggData* egg = eggs->GetData(1);
  EXPECT_EQ(egg->rankWeights, (std::array<uint16_t, 7>{16, 10, 10, 15, 15, 15, 16}));
  EXPECT_EQ(egg->eggMask, 3);
  SeedRandom(11);
  std::map<int, int> ranks;
  for (int i = 0; i < 1600; ++i) ++ranks[egg->RandomRank()];
  EXPECT_EQ(ranks.size(), 3u);
  EXPECT_EQ(ranks.count(2) + ranks.count(4) + ranks.count(5), 0u);
  // Rank 6 has 1 part in 16, about 100 of the 1600 draws, so 50 leaves ample room.
  EXPECT_GT(ranks[6], 50);
  // 40000 + 40000 is 80000, which would wrap to 14464 in 16 bits. The total is held at 65535
  // instead, and the sum for rank 1 stays as it was.
  EXPECT_EQ(eggs->GetData(2)->rankWeights[0], 65535) << "an overflowing sum stops instead of wrapping";
  EXPECT_EQ(eggs->GetData(2)->rankWeights[1], 40000);
  EXPECT_TRUE(Reported("Data/DemonEgg.json row 1 key Demon_Rank6 weights add up beyond 65535"));
  EXPECT_EQ(eggs->GetData(3)->RandomRank(), 0) << "an egg of total 0 hatches nothing";
}
