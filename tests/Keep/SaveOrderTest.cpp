// Purchases that take their price from one save file and put what they bought in another: killed at
// any step of any of their writes, the files never hold the price without the purchase.
#include <gtest/gtest.h>

#include "Data/MyPetBaseDataMgr.h"
#include "Keep/PlayerPet.h"
#include "Keep/StateFixture.h"
#include "support/SaveKills.h"

namespace {
class SaveOrderTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    FreshStart();
    Fund(10000000, 10000);
  }
  void TearDown() override {
    Exit();
    StateTest::TearDown();
  }
  void Sweep(const PurchaseFiles& files, const std::function<void()>& buy) {
    SweepSaveKills(writable_.path(), files, buy, [] { step(120); });
  }
};

TEST_F(SaveOrderTest, ALevelIsSavedBeforeItsMaterialsAndMoney) {
  for (PropType material : {PROP_ATTACK_MATERIAL_S, PROP_ATTACK_MATERIAL_M, PROP_ATTACK_MATERIAL_L, PROP_HP_MATERIAL_S,
                            PROP_HP_MATERIAL_M, PROP_HP_MATERIAL_L})
    ASSERT_TRUE(bag()->AddNumber(material, 99));
  // A member of the active team: its level also moves the team's numbers in the wallet.
  PlayerPet* pet = pets()->GetPet(2);
  bool hp = false;
  Sweep({{"b.bin", "f.bin"}, {"e.bin"}}, [&] {
    ASSERT_TRUE(hp ? pet->UpgradeHp() : pet->UpgradeAttack());
    hp = !hp;
  });
  EXPECT_EQ(pet->GetAttackLv() + pet->GetHpLv(), 2 + 1 + 3 * 4) << "once without a kill, once per kill";
}

TEST_F(SaveOrderTest, ATalentReRollIsSavedBeforeItsPriceWhateverPaysIt) {
  struct Case {
    PropType pay;
    const char* spend;
  };
  for (const Case& c : {Case{PROP_MONEY, "b.bin"}, Case{PROP_DIAMOND, "b.bin"}, Case{PROP_WASH_TALENT, "f.bin"}}) {
    SCOPED_TRACE(c.pay);
    PlayerPet* pet = nullptr;
    ASSERT_TRUE(pets()->Add(MySingleton<MyPetBaseDataMgr>::GetInstance()->GetData(5), pet));
    if (c.pay == PROP_WASH_TALENT) {
      ASSERT_TRUE(bag()->AddNumber(PROP_WASH_TALENT, 9));
    }
    Sweep({{c.spend}, {"e.bin"}}, [&] {
      unsigned short talent = pet->GetTalentID(0);
      ASSERT_TRUE(pet->WashTalent(talent, c.pay));
    });
  }
}

TEST_F(SaveOrderTest, ASkillLevelIsSavedBeforeItsPrice) {
  Sweep({{"b.bin"}, {"d.bin"}}, [] { ASSERT_TRUE(skills()->UpgradeSkill(1)); });
  EXPECT_EQ((*skills())[1], 1 + 1 + 2 * 4);
}

TEST_F(SaveOrderTest, ABattleBuffIsSavedBeforeTheItemUsedForIt) {
  ASSERT_TRUE(bag()->AddNumber(PROP_MONEY_DOUBLE_5, 9));
  Sweep({{"f.bin"}, {"g.bin"}}, [] { ASSERT_TRUE(bag()->Use(PROP_MONEY_DOUBLE_5)); });
  EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes(), 5 * (1 + 2 * 4));
}
}  // namespace
