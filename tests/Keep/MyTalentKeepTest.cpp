// The talents: the intensify arithmetic, the work-talent set with its unique groups, the gift
// refresh into the values battles read, learning within the level string's range, and level strings
// repaired when read.
#include <array>
#include <climits>
#include <functional>
#include <string>

#include "Base/MyGlobal.h"
#include "Keep/KeepFixture.h"
#include "engine/core/Director.h"

namespace {
using MyTalentKeepTest = KeepTest;

// Sends the event as the skill keep would, without changing a level. The kind is a local variable,
// so listeners may use the pointer during the dispatch but must not keep it.
void sendSkillUp() {
  uint16_t kind = 1;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventSkillUp, &kind);
}

// The value is (base + add) * (1 + rate / 10000): (100 + 50) * 1.2 = 180. Fractions are cut
// towards zero, so -15 * 1.05 = -15.75 gives -15. Results outside the int range stop at its ends.
TEST_F(MyTalentKeepTest, IntensifyValues) {
  StartKeeps();
  struct Case {
    int base;
    int add;
    int rate;
    int value;
  };
  const std::vector<Case> cases = {
      {100, 50, 2000, 180},
      {-15, 0, 500, -15},
      {0, 200, 1500, 230},
      {INT_MAX, INT_MAX, 10000, INT_MAX},
      {INT_MIN, -1, 0, INT_MIN},
      {1000, 0, -10000, 0},
  };
  for (const Case& c : cases) {
    // Clears the values of the previous case, since all cases use the same entry 50.
    talents()->RefreshGift();
    talents()->_BaseSet(50, c.base);
    talents()->_DataChange(50, c.add);
    talents()->_DataRateChange(50, c.rate);
    EXPECT_EQ(talents()->GetIntensifyValue(50), c.value) << c.base << " " << c.add << " " << c.rate;
    // The id is cut to 16 bits, so 50 + 65536 reaches entry 50 again.
    EXPECT_EQ(talents()->GetIntensifyST(50 + 65536)->base, c.base);
  }
  // The 1000 passed in goes in where the base would be: (1000 + 200) * 1.15 = 1380.
  EXPECT_EQ((IntensifyST{0, 200, 1500}.GetValueOver(1000)), 1380);
  // A negative id stands for a fixed number, its own value without the sign. For INT_MIN that
  // number does not fit in an int, so the result stops at INT_MAX.
  EXPECT_EQ(talents()->GetIntensifyValue(-250), 250);
  EXPECT_EQ(talents()->GetIntensifyValue(0), 0);
  EXPECT_EQ(talents()->GetIntensifyValue(INT_MIN), INT_MAX);
  EXPECT_EQ(talents()->GetIntensifyValue(999), 0);
  EXPECT_EQ(Warnings(RESULT_NOT_FOUND), 0u);
  // An unknown id still gives a valid pointer, to one shared entry of zeros, so callers need no
  // null check. The value calls above did not warn, but this one does.
  const IntensifyST* zero = talents()->GetIntensifyST(0);
  EXPECT_EQ(countLines("MyTalentKeep::GetIntensifyST 0\n"), 1u);
  EXPECT_EQ(zero->base + zero->add + zero->rate, 0);
  EXPECT_EQ(zero, talents()->GetIntensifyST(999));
}

TEST_F(MyTalentKeepTest, PetTalentsGrantedAndTakenBack) {
  StartKeeps();
  EXPECT_EQ((*talents())[1], 1);
  ASSERT_TRUE(talents()->BindTalent(1020));
  // Grants are counted: two of the same talent give level 2, and each has to be taken back by its
  // own UnbindTalent.
  ASSERT_TRUE(talents()->BindTalent(1020));
  EXPECT_EQ((*talents())[1020], 2);
  talents()->RefreshGift();
  // Talent 1 adds 5 and the two grants add 5 each. The refresh is needed first, as granting a
  // talent does not recompute the values here.
  EXPECT_EQ(talents()->GetIntensifyValue(100), 5 + 2 * 5);
  ASSERT_TRUE(talents()->UnbindTalent(1020));
  talents()->RefreshGift();
  EXPECT_EQ(talents()->GetIntensifyValue(100), 5 + 5);

  // Talent 500 is known but may not be granted, while 2000 has no data row. The two refusals are
  // told apart by their log lines.
  EXPECT_FALSE(talents()->BindTalent(500));
  EXPECT_EQ(countLines("MyTalentKeep::BindTalent 500 is not allow bind\n"), 1u);
  EXPECT_EQ((*talents())[500], 0);
  EXPECT_FALSE(talents()->BindTalent(2000));
  EXPECT_EQ(countLines("MyTalentKeep::BindTalent can't find data 2000\n"), 1u);
  // One grant was left after the earlier unbind, so this call succeeds and the next one finds
  // nothing to take back.
  ASSERT_TRUE(talents()->UnbindTalent(1020));
  EXPECT_FALSE(talents()->UnbindTalent(1020));
  EXPECT_EQ(countLines("MyTalentKeep::UnbindTalent 1020 is not bind yet\n"), 1u);

  ASSERT_TRUE(talents()->BindTalent(1020));
  talents()->CleanBindWorkTalent();
  // Cleaning removes the granted talents alone. Talent 1, which was there from the start, keeps
  // its level.
  EXPECT_EQ((*talents())[1020], 0);
  EXPECT_EQ((*talents())[1], 1);
}

TEST_F(MyTalentKeepTest, OnlyTheHighestOfAUniqueGroupPlays) {
  StartKeeps();
  struct Case {
    uint16_t active;
    uint16_t inactive;
  };
  // Group levels 3 and 2, 2 and 3, and equal: the lower id wins a tie.
  const std::vector<Case> cases = {{1005, 1010}, {1110, 1105}, {1205, 1210}};
  for (const Case& c : cases) {
    // The loser of each group is granted first, so neither being first nor being last decides the
    // result.
    ASSERT_TRUE(talents()->BindTalent(c.inactive));
    ASSERT_TRUE(talents()->BindTalent(c.active));
  }
  // A second grant raises the count of 1005. It must not make a talent of a unique group play
  // twice.
  ASSERT_TRUE(talents()->BindTalent(1005));
  // IsActive is read after this call because the winners of the groups are worked out here.
  talents()->UpdateUniqueTalent();
  for (const Case& c : cases) {
    EXPECT_TRUE(talents()->IsActive(c.active)) << c.active;
    EXPECT_FALSE(talents()->IsActive(c.inactive)) << c.inactive;
  }
  EXPECT_TRUE(talents()->IsActive(1));
  // Talent 1 and the three active ones add 5 each; 1005 plays at level 1 though granted twice, and
  // 1010's masked gift does not play.
  talents()->RefreshGift();
  EXPECT_EQ(talents()->GetIntensifyST(100)->add, 20);
  EXPECT_EQ(talents()->GetIntensifyST(101)->add, 0);
}

TEST_F(MyTalentKeepTest, GiftRefreshFillsTheValuesBattlesRead) {
  StartKeeps();
  for (uint16_t id : {2, 7, 8}) ASSERT_TRUE(talents()->LearnTalent(id));
  // The pet keep is not initialised yet: learning refreshes nothing.
  EXPECT_FALSE(talents()->GetTag(7));
  EXPECT_EQ(player()->GetHP(), 80);

  talents()->RefreshGift();
  EXPECT_TRUE(talents()->GetTag(7));
  EXPECT_EQ(Warnings(RESULT_ALREADY), 1u);
  EXPECT_EQ(countLines("MyTalentKeep::_SetFlag already own 7\n"), 1u);
  // The refresh writes into the wallet keep as well: its HP goes from 80 to 230 here.
  EXPECT_EQ(player()->GetHP(), 230);
  EXPECT_EQ(player()->GetAttack(), 0);
  const MyGlobal* global = MySingleton<MyGlobal>::GetInstance();
  EXPECT_EQ(global->giftIntensifyElem, (std::array<uint16_t, 4>{34, 4, 4, 4}));
  EXPECT_EQ(talents()->GetIntensifyValue(101), 10);

  talents()->_SkillEnhance(7, 250);
  talents()->_SkillEnhance(7, 10);
  // The sum is kept in 8 bits: 250 + 10 = 260, and 260 - 256 = 4.
  EXPECT_EQ(talents()->GetSkillEnhance(7), 4);
}

TEST_F(MyTalentKeepTest, SkillUpRefreshesOnlyOnceInitialised) {
  player()->Create();
  skills()->Create();
  talents()->Create();
  // The 9 serves as a marker. A refresh clears it, so whether it survives tells whether the event
  // led to one.
  talents()->_BaseSet(60, 9);
  sendSkillUp();
  EXPECT_EQ(talents()->GetIntensifyValue(60), 9);
  talents()->Bind();
  // Bind lets later events through but does not refresh by itself, so the marker is still there.
  EXPECT_EQ(talents()->GetIntensifyValue(60), 9);
  sendSkillUp();
  EXPECT_EQ(talents()->GetIntensifyValue(60), 0);
}

TEST_F(MyTalentKeepTest, LearnForgetAndReset) {
  StartKeeps();
  struct Case {
    const char* what;
    std::function<bool()> call;
    bool result;
    std::string text;
    std::string warning;
  };
  // The cases run in order, each on the string the one before left behind. Levels count down from
  // '~', so talent 5 goes from '~' over '}' to '|' and back to '}' when forgotten. A refusal
  // leaves the string unchanged.
  const std::vector<Case> cases = {
      {"learn 5", [] { return talents()->LearnTalent(5); }, true, R"({"Data":"}~~~}"})", ""},
      {"learn 5 again", [] { return talents()->LearnTalent(5); }, true, R"({"Data":"}~~~|"})", ""},
      {"forget 5", [] { return talents()->ForgetTalent(5); }, true, R"({"Data":"}~~~}"})", ""},
      {"forget 2", [] { return talents()->ForgetTalent(2); }, false, R"({"Data":"}~~~}"})",
       "MyTalentKeep::ForgetTalent 2 is not learned yet\n"},
      {"learn a pet talent", [] { return talents()->LearnTalent(1001); }, false, R"({"Data":"}~~~}"})",
       "MyTalentKeep::LearnTalent 1001 is not allow learn\n"},
      {"learn without a row", [] { return talents()->LearnTalent(3); }, false, R"({"Data":"}~~~}"})",
       "MyTalentKeep::LearnTalent can't find data 3\n"},
      {"learn unique 6", [] { return talents()->LearnTalent(6); }, true, R"({"Data":"}~~~}}"})", ""},
      {"learn unique 6 again", [] { return talents()->LearnTalent(6); }, false, R"({"Data":"}~~~}}"})",
       "MyTalentKeep::LearnTalent 6 is unique and already learn\n"},
  };
  for (const Case& c : cases) {
    clearLines();
    EXPECT_EQ(c.call(), c.result) << c.what;
    EXPECT_EQ(Text(talents()), c.text) << c.what;
    EXPECT_EQ(countLines(c.warning), c.warning.empty() ? 0u : 1u) << c.what;
  }
  EXPECT_EQ((*talents())[5], 1);
  // Talent 5 may rise further. Talent 6 is unique and already learned, 3 has no row, and 1020 is
  // of the kind that is granted and not learned.
  EXPECT_TRUE(talents()->IsTalentLearnable(5));
  EXPECT_FALSE(talents()->IsTalentLearnable(6));
  EXPECT_FALSE(talents()->IsTalentLearnable(3));
  EXPECT_FALSE(talents()->IsTalentLearnable(1020));

  ASSERT_TRUE(talents()->ResetAllLearnTalent());
  EXPECT_EQ(Text(talents()), R"({"Data":"}"})");
  EXPECT_EQ((*talents())[5], 0);
  // The string still holds '}' for talent 1 after the reset, but the working set is empty.
  // InitTalent has to follow before the talent counts again.
  EXPECT_EQ((*talents())[1], 0);
  talents()->InitTalent();
  EXPECT_EQ((*talents())[1], 1);
  step(60);
  EXPECT_EQ(Saved("c.bin"), R"({"Data":"}"})");
}

TEST_F(MyTalentKeepTest, LearningStopsAtTheHighestLevelTheCharactersAllow) {
  StartKeeps();
  // The levels end where the characters do: 126 - 93 = 33 is '!', and one level more would be code
  // 32, a space.
  for (int level = 1; level <= 93; ++level) ASSERT_TRUE(talents()->LearnTalent(8)) << level;
  EXPECT_FALSE(talents()->IsTalentLearnable(8));
  EXPECT_FALSE(talents()->LearnTalent(8));
  EXPECT_EQ(countLines("MyTalentKeep::LearnTalent 8 is at the highest level\n"), 1u);
  EXPECT_EQ(Text(talents()), R"({"Data":"}~~~~~~!"})");
  ASSERT_TRUE(talents()->ForgetTalent(8));
  // Forgetting still works at the limit. Level 92 is 126 - 92 = 34, a quotation mark, which has to
  // be escaped in the saved text.
  EXPECT_EQ(Text(talents()), R"({"Data":"}~~~~~~\""})");
}

TEST_F(MyTalentKeepTest, LevelStringsAreRepairedWhenRead) {
  struct Case {
    const char* file;
    KeepBase* keep;
    std::string saved;
    std::string text;
  };
  // A character out of range moves to the nearest valid level. For talents the space becomes '!'
  // and code 127 becomes '~'. For skills the lowest is '`', level 30, so 'X', which would be level
  // 38, is raised to it. Strings that are too long are cut to 1000 talents or 654 skills.
  const std::vector<Case> cases = {
      {"c.bin", talents(), R"({"Data":"} \u007f|"})", R"({"Data":"}!~|"})"},
      {"c.bin", talents(), R"({"Data":")" + std::string(1200, '}') + R"("})",
       R"({"Data":")" + std::string(1000, '}') + R"("})"},
      {"d.bin", skills(), R"({"Data":"}\u0001X~\u007f"})", R"({"Data":"}``~~"})"},
      {"d.bin", skills(), R"({"Data":")" + std::string(700, '~') + R"("})",
       R"({"Data":")" + std::string(654, '~') + R"("})"},
  };
  for (const Case& c : cases) {
    Save(c.file, c.saved);
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    // Create is reached through Singletonable and not KeepBase, so the pointer is cast across to
    // the other base class.
    dynamic_cast<Singletonable*>(c.keep)->Create();
    EXPECT_EQ(Text(c.keep), c.text) << c.saved;
    // One warning covers the whole string, even if several characters were repaired.
    EXPECT_EQ(Warnings(RESULT_SAVE_DATA), 1u) << c.saved;
  }
  // The last string was all '~', so kind 1 really is at level 0. The levels of a first start are
  // not put in its place.
  EXPECT_EQ((*skills())[1], 0);
}

}  // namespace
