// The skills: learning with its notice, upgrading for the level's price up to level 30, refusals
// that pay nothing, and working levels with talent enhancements clamped to the level table.
#include <functional>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/KeepFixture.h"
#include "Mgr/MyNoticeMgr.h"
#include "engine/core/Director.h"

namespace {
using MySkillKeepTest = KeepTest;

/// Records the kinds of the "eSkillUp" events while it lives.
class SkillUps {
 public:
  // The event carries a pointer to a uint16_t. The listener copies the value at once, so the list
  // does not depend on how long the sender keeps it.
  SkillUps()
      : id(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            kEventSkillUp, 10,
            [this](engine::EventCustom* event) { kinds.push_back(*static_cast<uint16_t*>(event->getUserData())); })) {}
  // The callback holds this object's address, so it has to be removed before the object goes.
  ~SkillUps() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(id); }
  std::vector<uint16_t> kinds;

 private:
  // Declared after the list on purpose to be respected: members are built in this order, so the
  // list exists before the listener that fills it is registered.
  engine::ListenerId id;
};

TEST_F(MySkillKeepTest, FirstStartLevels) {
  StartKeeps();
  const std::vector<uint8_t> levels = {0, 1, 1, 0, 0};
  for (uint16_t kind = 0; kind < levels.size(); ++kind) EXPECT_EQ((*skills())[kind], levels[kind]) << kind;
  // A kind beyond the stored string reads as level 0.
  EXPECT_EQ((*skills())[500], 0);
  talents()->_SkillEnhance(3, 2);
  // Kind 3 is not learned, so an enhancement of 2 does not make it work.
  EXPECT_EQ(skills()->GetSkillWorkLv(3), 0);
  EXPECT_EQ(skills()->GetSkillWorkLv(1), 1);
}

TEST_F(MySkillKeepTest, LearningGrowsTheLevelsAndRaisesItsNotice) {
  StartKeeps();
  MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
  // Empties the queue so that the single notice found below comes from LearnSkill.
  notices->ClearNotice();
  SkillUps ups;
  ASSERT_TRUE(skills()->LearnSkill(6));
  // A level is stored as a character counted down from '~': '~' is 0 and '}' is 1. Learning kind 6
  // fills kinds 3 to 5 with '~' so that its own character stands in sixth place.
  EXPECT_EQ(Text(skills()), R"({"Data":"}}~~~}"})");
  EXPECT_EQ(ups.kinds, std::vector<uint16_t>{6});
  ASSERT_EQ(notices->GetQueue().size(), 1u);
  const NoticeData& notice = notices->GetQueue().front();
  EXPECT_EQ(notice.type, 19);
  EXPECT_EQ(notice.showType, 1);
  EXPECT_EQ(notice.title, "Learned Skill 6");
  EXPECT_EQ(notice.text, "A new skill");

  struct Case {
    uint16_t kind;
    std::string warning;
  };
  const std::vector<Case> refused = {{0, "MySkillKeep::LearnSkill usKind_ = 0\n"},
                                     {1, "MySkillKeep::LearnSkill 1 LV 1 is not allow learn\n"},
                                     {655, "MySkillKeep::LearnSkill 655 is over the highest kind 654\n"}};
  for (const Case& c : refused) {
    EXPECT_FALSE(skills()->LearnSkill(c.kind)) << c.kind;
    EXPECT_EQ(countLines(c.warning), 1u) << c.kind;
  }
  // The three refusals added neither an event nor a notice to those of the one real success.
  EXPECT_EQ(ups.kinds.size(), 1u);
  EXPECT_EQ(notices->GetQueue().size(), 1u);
  EXPECT_EQ(Text(skills()), R"({"Data":"}}~~~}"})");
}

TEST_F(MySkillKeepTest, UpgradeToTheLastLevelForItsPrice) {
  StartKeeps();
  // The character 'a' has code 97 and '~' has 126, so this sets kind 1 to 126 - 97 = 29, one below
  // the last level.
  skills()->ReadFinish(R"({"Data":"a"})", false);
  ASSERT_EQ((*skills())[1], 29);
  // Exactly the price of level 29, so both balances must end at 0. One piece more or less charged
  // would show.
  ASSERT_TRUE(player()->AddMoney(2900));
  ASSERT_TRUE(player()->AddDiamond(29));
  SkillUps ups;
  EXPECT_TRUE(skills()->IsSkillUpgradable(1));
  EXPECT_TRUE(skills()->UpgradeSkill(1));
  EXPECT_EQ((*skills())[1], 30);
  EXPECT_EQ(player()->GetMoney(), 0);
  EXPECT_EQ(player()->GetDiamond(), 0);
  EXPECT_EQ(ups.kinds, std::vector<uint16_t>{1});

  // Plenty of both currencies, so that the level alone can be the reason for the refusal.
  ASSERT_TRUE(player()->AddMoney(100000));
  ASSERT_TRUE(player()->AddDiamond(1000));
  EXPECT_FALSE(skills()->IsSkillUpgradable(1));
  EXPECT_FALSE(skills()->UpgradeSkill(1));
  EXPECT_EQ(countLines("MySkillKeep::UpgradeSkill 1 LV 30 is not allow upgrade\n"), 1u);
  EXPECT_EQ((*skills())[1], 30);
  EXPECT_EQ(player()->GetMoney(), 100000);
  step(60);
  // The character '`' has code 96, and 126 - 96 = 30.
  EXPECT_EQ(Saved("d.bin"), R"({"Data":"`"})");
}

TEST_F(MySkillKeepTest, RefusedUpgradesPayNothing) {
  struct Case {
    const char* what;
    // Stored level characters, the first for kind 1. "a~~~~~~}" gives kind 1 level 29, kinds 2 to
    // 7 level 0 and kind 8 level 1, so kind 8 counts as learned and fails at its missing price.
    std::string levels;
    uint16_t kind;
    int money;
    int diamonds;
    std::string warning;
  };
  // The price of level 29 of kind 1 is 2900 money and 29 diamonds; kind 8 has no level rows.
  const std::vector<Case> cases = {
      {"kind 0", "a", 0, 5000, 50, "MySkillKeep::UpgradeSkill usKind_ = 0\n"},
      {"not learned", "a", 3, 5000, 50, "MySkillKeep::UpgradeSkill 3 LV 0 is not allow upgrade\n"},
      {"no price row", "a~~~~~~}", 8, 5000, 50, "MySkillKeep::UpgradeSkill 8 LV 1 can't find\n"},
      {"too little money", "a", 1, 2899, 50, "MySkillKeep::UpgradeSkill 1 no enough money\n"},
      {"too few diamonds", "a", 1, 5000, 28, "MySkillKeep::UpgradeSkill 1 no enough money\n"},
  };
  for (const Case& c : cases) {
    // Begins each case anew. The balances at the end are compared with the amounts of this case
    // alone, so nothing may be left in the wallet from the one before.
    StartKeeps();
    skills()->ReadFinish((R"({"Data":")" + c.levels + R"("})").c_str(), false);
    ASSERT_TRUE(player()->AddMoney(c.money));
    ASSERT_TRUE(player()->AddDiamond(c.diamonds));
    clearLines();
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();  // two cases share their warning's text
    SkillUps ups;
    EXPECT_FALSE(skills()->IsSkillUpgradable(c.kind)) << c.what;
    // Either currency may be the one that falls short: 2899 of 2900 money, or 28 of 29 diamonds.
    // The other is sufficient and must still not be charged.
    EXPECT_FALSE(skills()->UpgradeSkill(c.kind)) << c.what;
    EXPECT_EQ(countLines(c.warning), 1u) << c.what;
    EXPECT_EQ(Text(skills()), R"({"Data":")" + c.levels + R"("})") << c.what;
    EXPECT_EQ(player()->GetMoney(), c.money) << c.what;
    EXPECT_EQ(player()->GetDiamond(), c.diamonds) << c.what;
    EXPECT_TRUE(ups.kinds.empty()) << c.what;
  }

  // A wallet altered behind its keep's back stops the upgrade before anything is paid or raised.
  StartKeeps();
  skills()->ReadFinish(R"({"Data":"a"})", false);
  ASSERT_TRUE(player()->AddMoney(2900));
  ASSERT_TRUE(player()->AddDiamond(29));
  // 30 diamonds would cover the price of 29, so a lack of currency is not the reason for the
  // refusal. The mismatch with the wallet's own record is.
  player()->GetDocumentForTest()["Diamond"].SetInt(30);
  EXPECT_FALSE(skills()->UpgradeSkill(1));
  EXPECT_EQ(Errors(RESULT_SAVE_DATA), 1u);
  EXPECT_EQ((*skills())[1], 29);
  EXPECT_EQ(player()->GetMoney(), 2900);
}

TEST_F(MySkillKeepTest, WorkingLevelsWithTalentEnhancements) {
  struct Case {
    uint16_t kind;
    std::string levels;
    uint8_t enhance;
    uint8_t working;
    uint16_t id;
  };
  // Kind 7 has level rows 1 to 5, kind 8 none; kinds up to 4 work only once learned; the id of
  // kind 700 is kept to 16 bits.
  const std::vector<Case> cases = {
      {7, "}}", 2, 2, 702},  {7, "}}~~~~}", 2, 3, 703}, {7, "}}", 9, 5, 705},
      {8, "}}", 120, 99, 899}, {3, "}}", 2, 0, 300},    {3, "}}}", 2, 2, 302},
      {1, "}}", 250, 30, 130}, {700, "}}", 5, 0, 4464},     {0, "}}", 0, 0, 0},
  };
  StartKeeps();
  for (const Case& c : cases) {
    skills()->ReadFinish((R"({"Data":")" + c.levels + R"("})").c_str(), false);
    // Drops the enhancement of the previous case. Otherwise the second case of kind 7 would add 2
    // + 2 to its level and not reach the expected 1 + 2 = 3.
    talents()->RefreshGift();
    talents()->_SkillEnhance(c.kind, c.enhance);
    // The working level is the learned level plus the enhancement, cut to the highest level row:
    // kind 7 with 0 + 9 gives 5, and kind 1 with 1 + 250 gives 30. Without rows the limit is 99,
    // as for kind 8 with 0 + 120.
    EXPECT_EQ(skills()->GetSkillWorkLv(c.kind), c.working) << c.kind << " " << c.levels;
    // The id is kind * 100 + working level, so kind 7 at level 2 gives 702. For kind 700 it is
    // 70000, and 70000 - 65536 = 4464.
    EXPECT_EQ(skills()->GetSkillWorkID(c.kind), c.id) << c.kind;
  }
}

TEST_F(MySkillKeepTest, WorkingLevelsSetTheBasesOfTheTalentValues) {
  StartKeeps();
  ASSERT_TRUE(talents()->LearnTalent(5));
  talents()->RefreshGift();
  // Kind 7 is not learned, so its working level of 2 comes from the talent's enhancement alone.
  // The value 107 follows it at 100 per level.
  EXPECT_EQ(skills()->GetSkillWorkLv(7), 2);
  EXPECT_EQ(talents()->GetIntensifyValue(107), 200);
  EXPECT_EQ(talents()->GetIntensifyValue(101), 10);
  // Learning sends "eSkillUp": the talent keep takes the new working level at once.
  ASSERT_TRUE(skills()->LearnSkill(7));
  // No RefreshGift is called in between. Learning raises the level to 1 + 2 = 3, and the event
  // alone must bring the value to 300.
  EXPECT_EQ(talents()->GetIntensifyValue(107), 300);
}

}  // namespace
