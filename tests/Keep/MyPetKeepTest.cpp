// The pet keep: the default roster, repairs of a damaged team on load, adding from kinds and eggs,
// the capacity, releases all or nothing, team edits with their roles and the support-pet text, the
// team effect with and without a friend's pet, and the pet views staying on their own entries.
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Base/GameConstants.h"
#include "Base/Random.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyPetEggDataMgr.h"
#include "Keep/StateFixture.h"
#include "Mgr/GameStateType.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIBase.h"
#include "engine/core/Director.h"

namespace {
using MyPetKeepTest = StateTest;

/// A team screen that keeps the release totals of command 29.
class FakeTeamScreen : public UIBase {
 public:
  // The map belongs to the caller, so its contents are copied during the call. Other commands
  // answer false, as unhandled.
  bool RunUI(UIRunType command, void* a, void*) override {
    if (command != UIRun_ShowDeleteInfo) return false;
    shown.push_back(*static_cast<std::map<uint16_t, int>*>(a));
    return true;
  }
  std::vector<std::map<uint16_t, int>> shown;
};

// An empty slot, for which the keep gives no pet, is listed as uid 0.
std::vector<uint32_t> teamOf(uint8_t team) {
  std::vector<uint32_t> uids;
  for (uint8_t pos = 0; pos < MyPetKeep::kTeamSize; ++pos) {
    const PlayerPet* pet = MySingleton<MyPetKeep>::GetInstance()->GetTeamMember(team, pos);
    uids.push_back(pet ? pet->GetUID() : 0);
  }
  return uids;
}

// The keep owns the returned pet. If the add fails, the test is marked failed and the result is
// null.
PlayerPet* addKind(uint16_t kind) {
  PlayerPet* pet = nullptr;
  EXPECT_TRUE(MySingleton<MyPetKeep>::GetInstance()->Add(MySingleton<MyPetBaseDataMgr>::GetInstance()->GetData(kind), pet));
  return pet;
}

/// The sample table `name` with `row` added at its end.
std::string sampleWith(const std::string& name, const std::string& row) {
  std::ifstream file(std::string(TIBOLO_SOURCE_DIR) + "/Resources/Data/" + name);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Cutting at the last bracket reopens the array. The comma put before the row requires that the
  // sample table already holds at least one row.
  return text.substr(0, text.rfind(']')) + "," + row + "]";
}

/// A kind row of "Data/Demon.json".
std::string kindRow(int id, int rank, int atkMin, int atkMax, int hpMin, int hpMax, const char* green,
                    const char* counts, int mask) {
  // `green` and `counts` are pasted in as raw JSON. A pair in `counts` is a number of random
  // talents and its weight out of 10000, so [[0,10000]] means none for certain. The upper ends of
  // the attack and HP ranges are exclusive: 20 to 21 can give just 20.
  std::ostringstream row;
  row << R"({"Demon_ID":)" << id << R"(,"Demon_Name":"Test","Demon_Path":"Demon_01","Demon_Icon":"i.png","Demon_Rank":)"
      << rank << R"(,"Demon_AtkMin":)" << atkMin << R"(,"Demon_AtkMax":)" << atkMax
      << R"(,"Demon_Type1":3.0,"Demon_HPMin":)" << hpMin << R"(,"Demon_HPMax":)" << hpMax
      << R"(,"Demon_Type2":3.0,"Demon_GreenTalent":)" << green << R"(,"Demon_GreenGroupTalent":[],"Demon_TalentNB":)"
      << counts << R"(,"Demon_Mask":)" << mask << R"(,"DemonEgg_Mask":4})";
  return row.str();
}

// The event carries the address of the parameter, which is gone once this function returns, so
// listeners have to read the state during the dispatch.
void setGameState(int state) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventGameStateChange, &state);
}

// Five teams of four slots lie one after another, so a slot's index is team * 4 + position; index
// 9 is position 1 of team 2.
const std::string kFullTeam = "[1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4]";
// "B" holds uid, kind, attack base, attack level, HP base, HP level and the list of talents.
constexpr const char* kLeader = R"({"B":[1,1,27,1,17,1,[1277]]})";

/// A pet keep text of the starters 1 to 4 (the first as `leader`) and, when given, a fifth entry.
std::string roster(const std::string& leader, const std::string& fifth, int max = 20, int use = 0,
                   const std::string& team = kFullTeam) {
  // The uids run from 1 without gaps, so the next free one, "NUID", is the count plus one.
  const int count = fifth.empty() ? 4 : 5;
  return R"({"NUID":)" + std::to_string(count + 1) + R"(,"Max":)" + std::to_string(max) + R"(,"Num":)" +
         std::to_string(count) + R"(,"Data":[)" + leader +
         R"(,{"B":[2,2,27,1,17,1,[1317]]},{"B":[3,3,27,1,17,1,[1357]]},{"B":[4,4,27,1,17,1,[1397]]})" +
         (fifth.empty() ? "" : "," + fifth) + R"(],"Use":)" + std::to_string(use) + R"(,"Team":)" + team + "}";
}

/// Five pets, the fifth of kind 1 without talents, with `use` and `team`.
std::string fivePets(int use, const std::string& team) {
  // The fifth pet has the bases of the starters, 27 and 17, so any four different pets of this
  // roster give a team 80 HP.
  return roster(kLeader, R"({"B":[5,1,27,1,17,1,[]]})", 20, use, team);
}

TEST_F(MyPetKeepTest, FirstStartHasTheDefaultRosterAndItsTeamEffect) {
  for (const char* saved : {"", "damaged"}) {
    // The entry is too short and the team list is empty, so the load has to fall back to the same
    // default roster as a start without a save.
    if (*saved) Save("e.bin", R"({"NUID":5,"Max":20,"Num":4,"Data":[{"B":[1,1]}],"Use":0,"Team":[]})");
    Start();
    EXPECT_EQ(Text(pets()), kDefaultPetKeep) << saved;
    ASSERT_EQ(pets()->GetMap().size(), 4u);
    for (uint32_t uid = 1; uid <= 4; ++uid) {
      const PlayerPet* pet = pets()->GetPet(uid);
      // Each starter stands in all five teams, hence five uses. The team effect is the sum of the
      // active team's four pets: 4 * 30 attack and 4 * 20 HP.
      EXPECT_EQ(pet->GetUsingNumber(), 5) << uid;
      EXPECT_EQ(pet->GetAttack(), 30) << uid;
      EXPECT_EQ(pet->GetHp(), 20) << uid;
      EXPECT_EQ(pet->GetRoleType(), uid == 1 ? PET_ROLE_LEADER : PET_ROLE_MEMBER) << uid;
    }
    EXPECT_EQ(pets()->GetNowTeam(), 0);
    EXPECT_TRUE(pets()->IsInit());
    EXPECT_EQ(pets()->GetBlood(), 80);
    EXPECT_EQ(pets()->GetAttack(), 120);
    EXPECT_EQ(player()->GetHP(), 80);
    EXPECT_EQ(player()->GetAttack(), 120);
    EXPECT_EQ(player()->GetSupportPet(), std::string("[1,30,20,[1277]]"));
    Exit();
  }
}

TEST_F(MyPetKeepTest, BrokenTeamsAreRepairedOnLoadAndSaved) {
  const std::string& full = kFullTeam;
  struct Case {
    const char* what;
    int use;
    std::string team;
    int useAfter;
    std::string teamAfter;
    int num = 5;
  };
  // An active team gets its bad slots filled with the lowest uid not yet in it, so [1,1,3,4]
  // becomes [1,2,3,4] although pet 5 is free too. In the other teams a bad slot is just emptied:
  // [5,5,5,4] keeps its first 5 and becomes [5,0,0,4]. An active team number outside 0 to 4 falls
  // back to 0.
  const std::vector<Case> cases = {
      {"active team out of range", 7, full, 0, full},
      {"negative active team", -1, full, 0, full},
      {"empty slot in the active team", 0, "[1,2,0,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4]", 0, full},
      {"unknown pet in the active team", 1, "[1,2,3,4,9,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4]", 1,
       "[1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4]"},
      {"unknown pet in another team", 0, "[1,2,3,4,1,2,3,4,1,9,3,4,1,2,3,4,1,2,3,4]", 0,
       "[1,2,3,4,1,2,3,4,1,0,3,4,1,2,3,4,1,2,3,4]"},
      {"a pet count that is not the entries'", 0, full, 0, full, 9},
      {"one pet twice in the active team", 0, "[1,1,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4]", 0, full},
      {"one pet in three slots of another team", 0, "[1,2,3,4,5,5,5,4,1,2,3,4,1,2,3,4,1,2,3,4]", 0,
       "[1,2,3,4,5,0,0,4,1,2,3,4,1,2,3,4,1,2,3,4]"},
  };
  for (const Case& c : cases) {
    std::string saved = fivePets(c.use, c.team);
    // The roster helper writes a count that matches its entries, so a wrong one has to be planted
    // in the finished text.
    saved.replace(saved.find(R"("Num":5)"), 7, R"("Num":)" + std::to_string(c.num));
    Save("e.bin", saved);
    Start();
    EXPECT_EQ(pets()->GetNowTeam(), c.useAfter) << c.what;
    const PlayerPet* leader = pets()->GetTeamMember(pets()->GetNowTeam(), 0);
    ASSERT_NE(leader, nullptr) << c.what;
    EXPECT_EQ(leader->GetRoleType(), PET_ROLE_LEADER) << c.what;
    EXPECT_EQ(pets()->GetBlood(), 80) << c.what;
    // The repairs are expected on disk as well, so the keep gets time to write itself before the
    // file is compared.
    step(60);
    EXPECT_EQ(Saved("e.bin"), fivePets(c.useAfter, c.teamAfter)) << c.what;
    Exit();
  }
}

TEST_F(MyPetKeepTest, OnePetInTwoSlotsOfATeamNeverCountsTwice) {
  Start();
  // A bundle from the server is repaired as a save is.
  pets()->ReadFinish(fivePets(0, "[1,1,3,4,5,5,5,4,1,2,3,4,1,2,3,4,1,2,3,4]").c_str(), true);
  EXPECT_EQ(countLines("MyPetKeep::InitData pet UID 1 stands twice in team 0\n"), 1u);
  EXPECT_EQ(countLines("MyPetKeep::InitData pet UID 5 stands twice in team 1\n"), 1u) << "two repairs, one text";
  EXPECT_EQ(teamOf(0), (std::vector<uint32_t>{1, 2, 3, 4}));
  ASSERT_TRUE(pets()->UseTeam(1));
  // Team 1 was left as [5,0,0,4] by the repair; making it active fills the two empty slots with
  // the lowest free uids, 1 and 2.
  EXPECT_EQ(teamOf(1), (std::vector<uint32_t>{5, 1, 2, 4}));
  EXPECT_EQ(pets()->GetBlood(), 80) << "four pets of 20 HP";
  // Uses count slots over all five teams. With team 1 as [5,1,2,4] and the other four as
  // [1,2,3,4], pet 3 is missing from one team and pet 5 stands in one.
  const int uses[] = {5, 5, 4, 5, 1};
  for (uint32_t uid = 1; uid <= 5; ++uid) EXPECT_EQ(pets()->GetPet(uid)->GetUsingNumber(), uses[uid - 1]) << uid;

  // A team that holds one pet twice all the same is refused.
  pets()->GetDocumentForTest()["Team"][9].SetUint(1);
  // Renewing the check value makes the edit pass as the keep's own data, so that the refusal below
  // comes from the test for duplicates and not from the integrity check.
  pets()->UpdateCheckValue(false, false);
  clearLines();
  EXPECT_FALSE(pets()->UseTeam(2));
  EXPECT_EQ(countLines("MyPetKeep::UseTeam team 2 holds one pet twice\n"), 1u);
  EXPECT_EQ(pets()->GetNowTeam(), 1);
  EXPECT_EQ(pets()->GetBlood(), 80);
  Exit();
}

TEST_F(MyPetKeepTest, NewPetsDrawInTheirFixedOrderAndRepeatWithTheSeed) {
  Start();
  // Kind 13 draws attack (range 10), HP (range 8), the talent count, the second fixed talent (of
  // two), the group-talent group (of three), the talent of that group (of three), then its random
  // talents.
  SeedRandom(77);
  // The seed's numbers are noted first and the generator is then seeded again, so each drawn value
  // of the new pet can be computed from its place in the list.
  std::vector<int32_t> draws;
  for (int i = 0; i < 12; ++i) draws.push_back(NextRandom());
  SeedRandom(77);
  const PlayerPet* pet = addKind(13);
  // The weight of one random talent is 4000 of 10000; the rest stands for two.
  const uint8_t count = draws[2] % 10000 < 4000 ? 1 : 2;
  const uint16_t groupTalents[3][3] = {{1001, 1002, 1003}, {1004, 1005, 1006}, {1019, 1020, 1021}};
  EXPECT_EQ(Text(pets()).find(R"({"B":[5,13,)" + std::to_string(55 + draws[0] % 10) + ",1," +
                              std::to_string(36 + draws[1] % 8) + ",1,[1279," +
                              std::to_string(draws[3] % 2 ? 1245 : 1242) + "," +
                              std::to_string(groupTalents[draws[4] % 3][draws[5] % 3])) != std::string::npos,
            true)
      << Text(pets());
  // Two fixed talents and one group talent come before the random ones.
  EXPECT_EQ(pet->GetTalentNumber(), 3 + count);
  // Six draws precede the random talents. With one random talent, draws 0 to 6 are used and the
  // next number has to be draws[7]; an extra or missing draw would shift every later pet of the
  // seed.
  EXPECT_EQ(NextRandom(), draws[6 + count]) << "one draw per random talent, none more";

  // The same seed gives the same pets.
  std::vector<std::string> first;
  for (int round = 0; round < 2; ++round) {
    std::vector<std::string> texts;
    SeedRandom(5);
    for (int i = 0; i < 6; ++i) {
      PlayerPet* hatched = nullptr;
      ASSERT_TRUE(pets()->Add(MySingleton<MyPetEggDataMgr>::GetInstance()->GetData(2), hatched));
      // The support text carries kind, attack, HP and talents but no uid, so pets of both rounds
      // can be compared although their uids differ.
      texts.push_back(hatched->GetSupportText());
    }
    if (round == 0) first = texts;
    EXPECT_EQ(texts, first);
  }
  Exit();
}

TEST_F(MyPetKeepTest, AFixedBaseDrawsNothing) {
  // Attack 40 to 40 leaves nothing to choose and takes no draw. HP 20 to 21 still takes one,
  // although the result can be just 20.
  WriteTable("Demon.json", sampleWith("Demon.json", kindRow(60, 1, 40, 40, 20, 21, "[]", "[[0,10000]]", 1)));
  Start();
  SeedRandom(3);
  const int32_t hpDraw = NextRandom();
  NextRandom();
  const int32_t after = NextRandom();
  SeedRandom(3);
  const PlayerPet* pet = addKind(60);
  EXPECT_EQ(NextRandom(), after) << "only the HP base and the talent count draw";
  // Guards the check above: if this seed's first and third numbers were equal, the comparison
  // could not tell how many draws were made.
  EXPECT_NE(hpDraw, after);
  EXPECT_EQ(Text(pets()).find(R"({"B":[5,60,40,1,20,1,[]]})") != std::string::npos, true);
  EXPECT_EQ(pet->GetTalentNumber(), 0);
  Exit();
}

TEST_F(MyPetKeepTest, AttackAndHpFormula) {
  struct Case {
    int32_t base;
    int32_t level;
    float growth;
    uint8_t maxLevel;
    uint16_t value;
  };
  // The values fit base + 2 * level + p^(level / max level), cut to a whole number, with p = base
  // * growth - 2 * max level. For base 100, growth 2 and 30 levels p is 140: level 1 gives 100 + 2
  // + 1.18, so 103, and level 30 gives 100 + 60 + 140 = 300. Where p is negative or there are no
  // levels, the last term is dropped: 10 + 6 = 16. The last row reaches 240000, which wraps at 16
  // bits to 43392.
  const std::vector<Case> cases = {
      {100, 1, 2.0f, 30, 103},  {100, 2, 2.0f, 30, 105},  {100, 10, 2.0f, 30, 125}, {100, 15, 2.0f, 30, 141},
      {100, 29, 2.0f, 30, 276}, {100, 30, 2.0f, 30, 300}, {27, 1, 1.56f, 20, 30},   {17, 1, 2.48f, 20, 20},
      // A base too small for its growth, and a kind without levels, count no power.
      {10, 3, 1.0f, 20, 16},    {10, 3, 1.0f, 0, 16},     {60000, 60, 3.0f, 60, 43392},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerPet::ComputeValue(c.base, c.level, c.growth, c.maxLevel), c.value)
        << c.base << " level " << c.level << " growth " << c.growth << " max " << static_cast<int>(c.maxLevel);
}

TEST_F(MyPetKeepTest, LevelUpTakesItsPriceWholeOrNothing) {
  // Level 1 costs one small crystal and 133 coins.
  struct Case {
    const char* what;
    bool hp;
    int crystals;
    int money;
    bool tamperWallet;
    bool result;
    const char* report;
  };
  const std::vector<Case> cases = {
      {"attack", false, 1, 133, false, true, nullptr},
      {"HP", true, 1, 133, false, true, nullptr},
      {"one coin short", false, 1, 132, false, false, "PlayerPet::UpgradeAttack is no enough money\n"},
      {"no crystal", true, 0, 133, false, false, "PlayerPet::UpgradeHp is no enough money\n"},
      {"wallet refuses", false, 1, 133, true, false, "PlayerPet::UpgradeAttack 2 consume fail\n"},
  };
  for (const Case& c : cases) {
    FreshStart();
    Fund(c.money, 0);
    const PropType crystal = c.hp ? PROP_HP_MATERIAL_S : PROP_ATTACK_MATERIAL_S;
    bag()->AddNumber(crystal, c.crystals);
    // The amount would cover the price, but it no longer fits the wallet's check value, so the
    // payment itself fails. The crystal must then still be in the bag.
    if (c.tamperWallet) player()->GetDocumentForTest()["Money"].SetInt(c.money + 1);
    PlayerPet* pet = pets()->GetPet(2);
    clearLines();
    EXPECT_EQ(c.hp ? pet->UpgradeHp() : pet->UpgradeAttack(), c.result) << c.what;
    if (c.report) {
      EXPECT_EQ(countLines(c.report), 1u) << c.what;
    }
    EXPECT_EQ(c.hp ? pet->GetHpLv() : pet->GetAttackLv(), c.result ? 2 : 1) << c.what;
    EXPECT_EQ(bag()->GetNumber(crystal), c.result ? 0 : c.crystals) << c.what;
    // The flag adds one because the planted amount is one coin above the funded one.
    EXPECT_EQ(player()->GetMoney(), c.result ? 0 : c.money + c.tamperWallet) << c.what;
    // Level 2 lifts HP from 20 to 22 and attack from 30 to 32, and the active team's totals follow
    // at once, without another UseTeam.
    EXPECT_EQ(pets()->GetBlood(), c.result && c.hp ? 82 : 80) << c.what;
    EXPECT_EQ(pets()->GetAttack(), c.result && !c.hp ? 122 : 120) << c.what;
    Exit();
  }

  // Attack level 20 is the highest for this kind, while HP is still at level 1: the two levels
  // rise independently.
  Save("e.bin", roster(R"({"B":[1,1,27,20,17,1,[1277]]})", ""));
  Start();
  Fund(100000, 0);
  bag()->AddNumber(PROP_HP_MATERIAL_S, 99);
  PlayerPet* leader = pets()->GetPet(1);
  EXPECT_FALSE(leader->HaveNextAttackLv());
  EXPECT_FALSE(leader->UpgradeAttack()) << "at the highest level";
  ASSERT_TRUE(leader->UpgradeHp());
  EXPECT_EQ(player()->GetSupportPet(), "[1," + std::to_string(leader->GetAttack()) + ",22,[1277]]")
      << "the leader publishes its new HP";
  Exit();
}

TEST_F(MyPetKeepTest, RerollPricesGrowWithMoneyRerollsOnly) {
  // "W" holds the talent that the last re-roll gave and the number of re-rolls paid with money. At
  // rank 3 the price starts at 1000 and grows by a fifth each time: 1000 * 1.2^3 = 1728.
  Save("e.bin", roster(kLeader, R"({"B":[5,9,40,1,26,1,[1278,1244]],"W":[1244,3]})"));
  Start();
  Fund(100000, 100);
  int cost = 0;
  ASSERT_TRUE(pets()->GetPet(5)->IsWashable(PROP_MONEY, cost));
  EXPECT_EQ(cost, 1728) << "rank 3 after three money re-rolls";

  PlayerPet* pet = addKind(5);  // rank 1, talent 1241 of group 101
  // Rank 1 starts at 100. Fractions are cut for the price alone and do not carry into the next
  // step: 100 * 1.2^4 is 207.36, so 207, where 172 * 1.2 would give 206.
  const int prices[] = {100, 120, 144, 172, 207, 248};
  unsigned short talent = 1241;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(pet->IsWashable(PROP_MONEY, cost));
    EXPECT_EQ(cost, prices[i]) << i;
    // The sixth price is just looked up, which leaves the pet at five money re-rolls for the
    // checks below.
    if (i == 5) break;
    const int money = player()->GetMoney();
    const unsigned short old = pet->GetWashID() ? pet->GetWashID() : talent;
    unsigned short asked = i == 0 ? 1241 : 9999;  // after the first, the slot of "W"[0] whatever is asked
    // WashTalent takes the talent by reference and replaces it with the one drawn, so `asked`
    // holds the new talent afterwards.
    ASSERT_TRUE(pet->WashTalent(asked, PROP_MONEY)) << i;
    EXPECT_NE(asked, old);
    EXPECT_EQ(pet->GetTalentID(0), asked);
    EXPECT_EQ(pet->GetWashID(), asked);
    EXPECT_EQ(pet->GetWashNumber(), i + 1);
    EXPECT_EQ(player()->GetMoney(), money - prices[i]);
  }
  const int diamonds = player()->GetDiamond();
  ASSERT_TRUE(pet->WashTalent(talent, PROP_DIAMOND));
  EXPECT_EQ(player()->GetDiamond(), diamonds - 1);
  EXPECT_EQ(pet->GetWashNumber(), 5) << "diamonds leave the money price alone";
  // A missing ticket still reports its price of 1, whereas a prop that cannot pay for a re-roll
  // leaves the cost as it was.
  EXPECT_FALSE(pet->IsWashable(PROP_WASH_TALENT, cost));
  EXPECT_EQ(cost, 1);
  cost = 42;
  EXPECT_FALSE(pet->IsWashable(PropType(5), cost));
  EXPECT_EQ(cost, 42);
  bag()->AddNumber(PROP_WASH_TALENT, 1);
  ASSERT_TRUE(pet->WashTalent(talent, PROP_WASH_TALENT));
  EXPECT_EQ(bag()->GetNumber(PROP_WASH_TALENT), 0);

  // A pet without an earlier re-roll has no remembered slot, so here the talent asked for must be
  // one of its own: 1281 is, 1241 is not.
  PlayerPet* fresh = addKind(6);
  player()->AddMoney(-player()->GetMoney());
  clearLines();
  struct Refusal {
    unsigned short talent;
    PropType pay;
    const char* report;
  };
  // Money was just set to zero and the single ticket is spent, but diamonds remain, so the middle
  // case fails on the talent and not on the payment.
  for (const Refusal& r : {Refusal{1281, PROP_MONEY, "PlayerPet::WashTalent is not enough 1\n"},
                           Refusal{1241, PROP_DIAMOND, "PlayerPet::WashTalent delete TalentID_ 1241 unexit in json list\n"},
                           Refusal{1281, PROP_WASH_TALENT, "PlayerPet::WashTalent is not enough 17\n"}}) {
    const std::string before = Text(pets());
    unsigned short asked = r.talent;
    EXPECT_FALSE(fresh->WashTalent(asked, r.pay)) << r.report;
    EXPECT_EQ(countLines(r.report), 1u);
    EXPECT_EQ(Text(pets()), before);
  }
  Exit();
}

TEST_F(MyPetKeepTest, ARerollWithoutCandidatesPaysNothing) {
  // The pet's one talent is 1001, and the mask of 0 leaves nothing to replace it with. The re-roll
  // has to find that out before it takes the money.
  WriteTable("Demon.json", sampleWith("Demon.json", kindRow(61, 1, 20, 21, 20, 21, "[1001]", "[[0,10000]]", 0)));
  Start();
  Fund(1000, 0);
  PlayerPet* pet = addKind(61);
  unsigned short talent = 1001;
  EXPECT_FALSE(pet->WashTalent(talent, PROP_MONEY));
  EXPECT_EQ(player()->GetMoney(), 1000);
  EXPECT_EQ(pet->GetTalentID(0), 1001);
  EXPECT_EQ(pet->GetWashID(), 0);
  Exit();
}

TEST_F(MyPetKeepTest, ReleasesAreAllOrNothingAndSplitByRank) {
  WriteTable("DemonD.json", R"([{"DemonD_Star":1,"DemonD_S":2,"DemonD_M":1,"DemonD_L":0},
                                {"DemonD_Star":2,"DemonD_S":4,"DemonD_M":2,"DemonD_L":1}])");
  Start();
  engine::RefPtr<FakeTeamScreen> screen(new FakeTeamScreen);
  // The RefPtr holds its own reference, so the one from creation is given back and the screen ends
  // with the test.
  screen->release();
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(MyPetKeep::kTeamScreen, screen.get());
  addKind(5);
  addKind(1);
  addKind(2);
  struct Refusal {
    std::map<uint16_t, uint32_t> selection;
    bool tamperBag;
    const char* report;
  };
  // The first three selections contain pet 5, which could be released alone; that it stays shows
  // that the whole selection is tested before anything changes. In the third both pets are free,
  // but the bag cannot take the materials.
  const std::vector<Refusal> refusals = {
      {{{0, 5}, {1, 1}}, false, "MyPetKeep::Delete UID 1 is using\n"},
      {{{0, 5}, {1, 99}}, false, "MyPetKeep::Delete UID 99 unexit\n"},
      {{{0, 5}, {1, 6}}, true, "Keepable check fail\n"},
      {{}, false, "MyPetKeep::Delete nothing selected\n"},
  };
  ASSERT_TRUE(bag()->AddNumber(PropType(15), 1));
  // This reference points into the bag's array, so it is good just until the bag gains entries;
  // the loop below adds none.
  rapidjson::Value& ticket = bag()->GetDocumentForTest()["Data"][0][1];
  // Writing both keeps clears their marks for local and server saving, so a mark found in the loop
  // would come from the refused release.
  pets()->Write();
  bag()->Write();
  for (const Refusal& r : refusals) {
    if (r.tamperBag) ticket.SetInt(900);
    clearLines();
    EXPECT_FALSE(pets()->Delete(r.selection)) << r.report;
    EXPECT_EQ(countLines(r.report), 1u) << r.report;
    EXPECT_EQ(pets()->GetNumber(), 7) << r.report;
    EXPECT_TRUE(screen->shown.empty()) << r.report;
    for (bool server : {false, true}) {
      EXPECT_FALSE(pets()->IsMarkedForTest(server)) << r.report;
      EXPECT_FALSE(bag()->IsMarkedForTest(server)) << r.report;
    }
    // With the old number back, the bag matches its check value again for the next case.
    ticket.SetInt(1);
  }
  // The keys of the selection do not matter, just the uids. Ranks 1 and 2 together give 2 + 4
  // small, 1 + 2 medium and 0 + 1 large crystals. Each size is split between attack (items 3 to 5)
  // and HP (6 to 8), so the sums are fixed and the shares are not.
  ASSERT_TRUE(pets()->Delete({{3, 5}, {8, 6}}));
  EXPECT_EQ(pets()->GetNumber(), 5);
  EXPECT_EQ(pets()->GetPet(5), nullptr);
  ASSERT_EQ(screen->shown.size(), 1u);
  const std::map<uint16_t, int>& totals = screen->shown[0];
  EXPECT_EQ(totals.size(), 6u);
  EXPECT_EQ(totals.at(3) + totals.at(6), 6);
  EXPECT_EQ(totals.at(4) + totals.at(7), 3);
  EXPECT_EQ(totals.at(5) + totals.at(8), 1);
  for (const auto& [item, n] : totals) EXPECT_EQ(bag()->GetNumber(PropType(item)), n) << item;

  ASSERT_TRUE(pets()->Delete(7u));
  EXPECT_EQ(screen->shown.size(), 1u) << "one pet sends no command";
  // Pet 7 is of rank 2 and adds four small crystals to the six from before.
  EXPECT_EQ(bag()->GetNumber(PROP_ATTACK_MATERIAL_S) + bag()->GetNumber(PROP_HP_MATERIAL_S), 10);
  EXPECT_EQ(addKind(3)->GetUID(), 8u) << "released uids do not come back";
  MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(MyPetKeep::kTeamScreen);
  Exit();
}

TEST_F(MyPetKeepTest, TeamEditsMoveRolesAndTheSupportText) {
  Start();
  struct Refusal {
    uint8_t team, pos;
    uint32_t uid;
    ResultType code;
  };
  // The cases are a team and a position one past the end, an unknown uid, a pet that stands
  // elsewhere in the team, and a pet already in that very slot.
  for (const Refusal& r : {Refusal{5, 0, 1, RESULT_NOT_ENOUGH}, Refusal{0, 4, 1, RESULT_NOT_ENOUGH},
                           Refusal{0, 0, 99, RESULT_NOT_FOUND}, Refusal{0, 2, 1, RESULT_ALREADY},
                           Refusal{0, 0, 1, RESULT_ALREADY}}) {
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    EXPECT_FALSE(pets()->SetTeamMember(r.team, r.pos, r.uid)) << int(r.team) << int(r.pos) << r.uid;
    EXPECT_EQ(Warnings(r.code), 1u) << int(r.team) << int(r.pos) << r.uid;
  }
  const PlayerPet* fifth = addKind(2);
  ASSERT_TRUE(pets()->SetTeamMember(0, 0, fifth->GetUID()));
  EXPECT_EQ(fifth->GetRoleType(), PET_ROLE_LEADER);
  EXPECT_EQ(pets()->GetPet(1)->GetRoleType(), PET_ROLE_NONE);
  // Pet 1 lost its slot in team 0 but keeps those in the other four teams.
  EXPECT_EQ(pets()->GetPet(1)->GetUsingNumber(), 4);
  EXPECT_EQ(fifth->GetUsingNumber(), 1);
  EXPECT_EQ(player()->GetSupportPet(), fifth->GetSupportText());
  EXPECT_EQ(pets()->GetBlood(), 80) << "an edit does not recompute the effect";
  ASSERT_TRUE(pets()->UseTeam(0));
  EXPECT_EQ(pets()->GetBlood(), 60 + fifth->GetHp());

  ASSERT_TRUE(pets()->UseTeam(1));
  EXPECT_EQ(teamOf(1), (std::vector<uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(fifth->GetRoleType(), PET_ROLE_NONE);
  EXPECT_EQ(pets()->GetPet(1)->GetRoleType(), PET_ROLE_LEADER);
  EXPECT_EQ(player()->GetSupportPet(), std::string("[1,30,20,[1277]]"));
  EXPECT_EQ(pets()->GetBlood(), 80);
  // The planted 7 HP would survive if choosing the active team again did nothing, or would stay in
  // the sum if the effect were adjusted and not computed anew.
  pets()->_AddBlood(7);
  ASSERT_TRUE(pets()->UseTeam(1));
  EXPECT_EQ(pets()->GetBlood(), 80) << "the active team again recomputes the effect";
  EXPECT_FALSE(pets()->UseTeam(5));
  step(60);
  EXPECT_EQ(Saved("e.bin")->find(R"("Use":1,"Team":[5,2,3,4,1,2,3,4,)") != std::string::npos, true);
  Exit();
}

TEST_F(MyPetKeepTest, PetsPlacedInTheActiveTeamGetTheirRoles) {
  // Three pets: the active team has an empty last slot until a fourth pet comes.
  const std::string three =
      R"({"NUID":4,"Max":20,"Num":3,"Data":[{"B":[1,1,27,1,17,1,[1277]]},{"B":[2,2,27,1,17,1,[1317]]},)"
      R"({"B":[3,3,27,1,17,1,[1357]]}],"Use":0,"Team":[1,2,3,0,1,2,3,0,1,2,3,0,1,2,3,0,1,2,3,0]})";
  Save("e.bin", three);
  Start();
  ASSERT_EQ(teamOf(0), (std::vector<uint32_t>{1, 2, 3, 0}));
  EXPECT_EQ(pets()->GetBlood(), 60);
  const PlayerPet* fourth = addKind(2);
  // The new pet fills the last slot when a team becomes active. Coming back to team 0 covers the
  // case where that slot is already filled and just the role has to be given again.
  for (uint8_t team : {uint8_t(0), uint8_t(1), uint8_t(0)}) {
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    ASSERT_TRUE(pets()->UseTeam(team)) << int(team);
    EXPECT_EQ(teamOf(team)[3], fourth->GetUID()) << int(team);
    EXPECT_EQ(fourth->GetRoleType(), PET_ROLE_MEMBER) << int(team);
    EXPECT_EQ(Errors(RESULT_SAVE_DATA), 0u) << int(team);
    EXPECT_EQ(pets()->GetBlood(), 60 + fourth->GetHp()) << int(team);
    EXPECT_EQ(pets()->GetAttack(), 90 + fourth->GetAttack()) << int(team);
  }
  Exit();
}

TEST_F(MyPetKeepTest, SupportPetJoinsForOneBattle) {
  Start();
  EXPECT_FALSE(pets()->AddSupportPet(nullptr));
  {
    const SupportPet bad("[1,30]");
    EXPECT_FALSE(pets()->AddSupportPet(&bad));
  }
  EXPECT_EQ(pets()->GetSupportPet(), nullptr);
  {
    // The friend's pet lives in this block alone, so the checks after it read the keep's own copy.
    const SupportPet friendPet("[2,50,40,[1317,1025]]");
    ASSERT_TRUE(pets()->AddSupportPet(&friendPet));
    ASSERT_TRUE(pets()->AddSupportPet(&friendPet)) << "attaching again does not add twice";
  }
  ASSERT_NE(pets()->GetSupportPet(), nullptr);
  EXPECT_EQ(pets()->GetSupportPet()->GetAttack(), 50) << "held by value";
  // The four starters give 80 HP and 120 attack; the friend adds 40 and 50 once. Talent 1317
  // counts twice because pet 2 has it too.
  EXPECT_EQ(pets()->GetBlood(), 120);
  EXPECT_EQ(pets()->GetAttack(), 170);
  EXPECT_EQ((*talents())[1317], 2);
  EXPECT_EQ((*talents())[1025], 1);
  // The end of the battle takes the friend's values and talents out of the totals, but the pet
  // itself stays held until Exit.
  setGameState(GameState_Over);
  EXPECT_EQ(pets()->GetBlood(), 80);
  EXPECT_EQ(pets()->GetAttack(), 120);
  EXPECT_EQ((*talents())[1025], 0);
  EXPECT_NE(pets()->GetSupportPet(), nullptr);
  Exit();
  EXPECT_EQ(pets()->GetSupportPet(), nullptr) << "a friend's pet does not outlive the run";
}

TEST_F(MyPetKeepTest, CapacityAndEggs) {
  // Egg 3 has weight for rank 6 alone, so its result is certain; egg 4 has no weight at all and
  // cannot hatch.
  WriteTable("DemonEgg.json", R"([{"DemonEggID":3,"Demon_Rank1":0,"Demon_Rank2":0,"Demon_Rank3":0,"Demon_Rank4":0,
                                    "Demon_Rank5":0,"Demon_Rank6":10,"DemonEgg_Mask":2},
                                   {"DemonEggID":4,"Demon_Rank1":0,"Demon_Rank2":0,"Demon_Rank3":0,"Demon_Rank4":0,
                                    "Demon_Rank5":0,"Demon_Rank6":0,"DemonEgg_Mask":2}])");
  Save("e.bin", roster(kLeader, "", 65530));
  Start();
  EXPECT_TRUE(pets()->AddMax(0));
  step(60);
  EXPECT_EQ(Saved("e.bin")->find(R"("Max":65530)") != std::string::npos, true);
  // 65530 + 20 does not fit 16 bits and would wrap to 14, so the capacity stops at 65535.
  ASSERT_TRUE(pets()->AddMax(20));
  EXPECT_EQ(pets()->GetMax(), 65535) << "saturates";

  MyPetEggDataMgr* eggs = MySingleton<MyPetEggDataMgr>::GetInstance();
  for (int i = 0; i < 5; ++i) {
    PlayerPet* pet = nullptr;
    ASSERT_TRUE(pets()->Add(eggs->GetData(3), pet));
    EXPECT_EQ(pet->GetRank(), 6);
    EXPECT_TRUE(pets()->IsNewPet(pet->GetUID()));
  }
  PlayerPet* none = nullptr;
  EXPECT_FALSE(pets()->Add(eggs->GetData(4), none));
  EXPECT_EQ(countLines("MyPetKeep::Add EggData_ 4 is prob 0\n"), 1u);
  EXPECT_FALSE(pets()->Add(MySingleton<MyPetBaseDataMgr>::GetInstance()->Empty(), none));
  Exit();

  // Four pets with a capacity of four leave no room for a fifth.
  Save("e.bin", roster(kLeader, "", 4));
  Start();
  EXPECT_FALSE(pets()->Add(MySingleton<MyPetBaseDataMgr>::GetInstance()->GetData(1), none));
  EXPECT_EQ(countLines("MyPetKeep::Add fail because full\n"), 1u);
  Exit();
}

TEST_F(MyPetKeepTest, PetsStayOnTheirOwnEntriesThroughAddsAndReleases) {
  Start();
  Fund(100000, 100);
  bag()->AddNumber(PROP_ATTACK_MATERIAL_S, 50);
  std::vector<uint32_t> uids;
  for (uint16_t kind : {5, 6, 7, 8, 9, 10}) uids.push_back(addKind(kind)->GetUID());
  // Releasing the first and the fourth added pet shifts the entries behind them, so the remaining
  // pets must be tied to their new places. The re-roll and the upgrade that follow would otherwise
  // write into another pet's entry.
  for (uint32_t uid : {uids[0], uids[3]}) ASSERT_TRUE(pets()->Delete(uid));
  unsigned short talent = pets()->GetPet(uids[1])->GetTalentID(0);
  ASSERT_TRUE(pets()->GetPet(uids[1])->WashTalent(talent, PROP_DIAMOND));
  ASSERT_TRUE(pets()->GetPet(uids[4])->UpgradeAttack());
  // One more add after the changes can move the whole array in memory, which again needs every pet
  // tied to its entry.
  addKind(11);
  for (const auto& [uid, pet] : pets()->GetMap()) {
    EXPECT_EQ(pet->GetUID(), uid);
    EXPECT_TRUE(pet->Check()) << uid;
  }
  EXPECT_EQ(pets()->GetPet(uids[1])->GetTalentID(0), talent);
  EXPECT_EQ(pets()->GetPet(uids[4])->GetAttackLv(), 2);
  const std::string text = Text(pets());
  std::vector<std::string> shown;
  for (const auto& [uid, pet] : pets()->GetMap()) shown.push_back(pet->GetSupportText());
  Exit();
  Start();
  // A fresh load has to give the same text and the same pets, which shows that the values in
  // memory and the saved entries agree.
  EXPECT_EQ(Text(pets()), text);
  std::vector<std::string> again;
  for (const auto& [uid, pet] : pets()->GetMap()) again.push_back(pet->GetSupportText());
  EXPECT_EQ(again, shown);
  Exit();
}
}  // namespace
