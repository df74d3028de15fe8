// The settings: a save without the reminder flag, changes and their events, the hot-skill slots and
// one write for a burst of changes.
#include <cmath>
#include <functional>

#include "Keep/KeepFixture.h"

namespace {
using MySetKeepTest = KeepTest;

// The save lacks "AchRemind". Reading it gives 0 without marking the keep, so 120 steps leave the
// file as it was, and the field appears with the next real change.
TEST_F(MySetKeepTest, SaveWithoutReminderReadsZeroAndGainsItWithTheNextChange) {
  Save("a.bin", R"({"MV":0.0,"EV":1.0,"Hot":[5,6,7,8]})");
  setKeep()->Create();
  EXPECT_EQ(setKeep()->GetAchievementRemind(), 0);
  EXPECT_EQ(setKeep()->GetHotSkill(3), 8);
  step(120);
  EXPECT_EQ(Saved("a.bin"), R"({"MV":0.0,"EV":1.0,"Hot":[5,6,7,8]})");
  ASSERT_TRUE(setKeep()->SetEffectVolume(0.0));
  step(60);
  EXPECT_EQ(Saved("a.bin"), R"({"MV":0.0,"EV":0.0,"Hot":[5,6,7,8],"AchRemind":0})");
}

// The cases run in order on one keep, so "remind on again" meets the value the case before it
// stored. A volume that is not a number is refused and must not reach the save.
TEST_F(MySetKeepTest, ChangesSendTheEventOnlyWhenTheyChangeSomething) {
  setKeep()->Create();
  step(60);
  EventCount changes(kEventSetChange);
  struct Case {
    const char* what;
    std::function<bool()> call;
    bool result;
    int events;
  };
  const std::vector<Case> cases = {
      {"music at its value", [] { return setKeep()->SetMusicVolume(1.0); }, false, 0},
      {"music off", [] { return setKeep()->SetMusicVolume(0.0); }, true, 1},
      {"effect not a number", [] { return setKeep()->SetEffectVolume(std::nan("")); }, false, 0},
      {"hot slot 4", [] { return setKeep()->SetHotSkill(4, 9); }, false, 0},
      {"hot slot with its kind", [] { return setKeep()->SetHotSkill(0, 1); }, true, 1},
      {"remind on", [] { return setKeep()->SetAchievementRemind(1); }, true, 1},
      {"remind on again", [] { return setKeep()->SetAchievementRemind(1); }, false, 0},
  };
  for (const Case& c : cases) {
    // The counter runs on through all cases, so each one is judged by the difference.
    const int before = changes.count;
    EXPECT_EQ(c.call(), c.result) << c.what;
    EXPECT_EQ(changes.count - before, c.events) << c.what;
  }
  EXPECT_EQ(countLines("MySetKeep::SetHotSkill over 4/4\n"), 1u);
  // The valid slots are 0 to 3. Reading slot 4 logs a line and returns 0, while writing it was
  // refused above.
  EXPECT_EQ(setKeep()->GetHotSkill(4), 0);
  EXPECT_EQ(countLines("MySetKeep::GetHotSkill over 4/4\n"), 1u);
  step(60);
  EXPECT_EQ(Saved("a.bin"), R"({"MV":0.0,"EV":1.0,"Hot":[1,2,3,4],"AchRemind":1})");
}

// The wait is counted from the first change and later ones do not extend it. At 15 + 15 + 29 = 59
// steps the file still holds the defaults, and step 60 writes the results of all three changes.
TEST_F(MySetKeepTest, ABurstOfChangesIsWrittenOnceASecondAfterTheFirst) {
  setKeep()->Create();
  step(60);
  EventCount changes(kEventSetChange);
  ASSERT_TRUE(setKeep()->SetMusicVolume(0.0));
  step(15);
  ASSERT_TRUE(setKeep()->SetMusicVolume(1.0));
  step(15);
  ASSERT_TRUE(setKeep()->SetEffectVolume(0.0));
  EXPECT_EQ(changes.count, 3);
  step(29);
  EXPECT_EQ(Saved("a.bin"), R"({"MV":1.0,"EV":1.0,"Hot":[1,2,3,4],"AchRemind":0})");
  step(1);
  EXPECT_EQ(Saved("a.bin"), R"({"MV":1.0,"EV":0.0,"Hot":[1,2,3,4],"AchRemind":0})");
}

}  // namespace
