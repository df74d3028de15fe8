// The wallet and the profile: currency changes with their events and refusals, the setters'
// shortcuts and the account states.
#include <climits>
#include <filesystem>
#include <functional>

#include "Keep/KeepFixture.h"
#include "Mgr/MyServiceMgr.h"

namespace {
using MyPlayerKeepTest = KeepTest;

// Each case loads a save in which both currencies hold the same amount, then makes one change and
// compares the result, the new balance, the events and the file. The table runs twice, so money
// and diamonds are held to the same rules. A refused change must leave no trace except its log
// line.
TEST_F(MyPlayerKeepTest, CurrencyChangesAndTheirEvents) {
  struct Case {
    const char* what;
    int money;  // held before
    int n;
    bool result;
    int after;
    int events;
  };
  const std::vector<Case> cases = {
      {"nothing", 30, 0, true, 30, 0},
      {"earn", 30, 70, true, 100, 1},
      {"spend all", 30, -30, true, 0, 1},
      {"overdraft", 30, -50, false, 30, 0},
      {"past the largest int", INT_MAX - 5, 10, true, INT_MAX, 1},
      // A purse below 0, as a save or a bundle may bring it, still earns.
      {"earn below 0", -100, 30, true, -70, 1},
      {"spend below 0", -100, -1, false, -100, 0},
  };
  for (bool diamonds : {false, true}) {
    for (const Case& c : cases) {
      const std::string held = std::to_string(c.money);
      // The starting balance comes from a save and not from AddMoney, because the cases below 0
      // could not be reached by spending: a take that ends below 0 is refused.
      Save("b.bin", R"({"ID":-1,"Name":"","Money":)" + held + R"(,"Diamond":)" + held +
                        R"(,"FBID":"","SPet":"[1,30,20,[1277]]","HP":80,"Attack":120})");
      player()->Create();
      ASSERT_EQ(diamonds ? player()->GetDiamond() : player()->GetMoney(), c.money) << c.what;
      // Taken before the change, so the comparison after the step shows whether this one call led
      // to a write.
      const std::optional<std::string> saved = Saved("b.bin");
      EventCount events(diamonds ? kEventDiamondUpdate : kEventMoneyUpdate);
      EXPECT_EQ(diamonds ? player()->AddDiamond(c.n) : player()->AddMoney(c.n), c.result) << c.what;
      EXPECT_EQ(diamonds ? player()->GetDiamond() : player()->GetMoney(), c.after) << c.what;
      EXPECT_EQ(events.count, c.events) << c.what;
      step(60);
      // The file changes exactly when an event was sent. The gain of 10 on INT_MAX - 5 counts as a
      // change, since the balance still rises by 5 before it stops at INT_MAX.
      EXPECT_EQ(Saved("b.bin") != saved, c.events == 1) << c.what;
    }
  }
  // The log shows the sum that was refused, 30 - 50 = -20, once for each currency, although the
  // balance stays at 30.
  EXPECT_EQ(countLines("MyPlayerKeep::AddMoney: 30 + -50 = -20\n"), 1u);
  EXPECT_EQ(countLines("MyPlayerKeep::AddDiamond: 30 + -50 = -20\n"), 1u);
  EXPECT_EQ(countLines("MyPlayerKeep::AddMoney: -100 + -1 = -101\n"), 1u);
}

TEST_F(MyPlayerKeepTest, SpendChecks) {
  player()->Create();
  ASSERT_TRUE(player()->AddMoney(30));
  // The check calls judge a change without making it: the purse still holds 30 afterwards, which
  // is why the real spend of 30 below succeeds.
  EXPECT_TRUE(player()->AddMoneyCheck(-30));
  EXPECT_FALSE(player()->AddMoneyCheck(-31));
  EXPECT_TRUE(player()->AddDiamondCheck(0));
  EXPECT_FALSE(player()->AddDiamondCheck(-1));
  // 30 + INT_MAX does not fit in an int. The check still has to answer yes, as a gain past the
  // limit is capped and not refused.
  EXPECT_TRUE(player()->AddMoneyCheck(INT_MAX));
  ASSERT_TRUE(player()->AddMoney(-30));
  player()->GetDocumentForTest()["Money"].SetInt(-5);
  // The line above changes the document directly, behind the keep's check value. Refreshing that
  // value makes the following checks judge the balance of -5 and not the mismatch.
  player()->UpdateCheckValue(false, false);
  EXPECT_TRUE(player()->AddMoneyCheck(10)) << "a gain on a purse below 0";
  EXPECT_FALSE(player()->AddMoneyCheck(-1));
}

TEST_F(MyPlayerKeepTest, SettersAndTheWritersTheyReach) {
  player()->Create();
  step(60);
  // Creating the keep without a save marks nothing for writing, so a second's worth of steps
  // leaves no file. The first write seen below therefore belongs to a setter.
  EXPECT_TRUE(Files().empty());
  struct Case {
    const char* what;
    std::function<bool()> call;
    bool result;
    bool written;
    // The profile (id, Facebook id, name) reaches the server only with the keep's next server write.
    bool toServer;
  };
  // The cases build on one another and must stay in this order: "fb2" is refused because "fb1" is
  // already stored, and the text expected at the end is the sum of the accepted changes. Storing
  // the value already held succeeds without a write.
  const std::vector<Case> cases = {
      {"the stored support pet", [] { return player()->_SetSupportPet("[1,30,20,[1277]]"); }, true, false, false},
      {"the stored attack", [] { return player()->_SetAttack(120); }, true, false, false},
      {"the stored id", [] { return player()->_SetID(-1); }, true, false, false},
      {"a new support pet", [] { return player()->_SetSupportPet("[2,40,30,[]]"); }, true, true, true},
      {"a name", [] { return player()->_SetName("Ann"); }, true, true, false},
      {"a Facebook id", [] { return player()->_SetFBID("fb1"); }, true, true, false},
      {"a second Facebook id", [] { return player()->_SetFBID("fb2"); }, false, false, false},
      {"a new HP", [] { return player()->_SetHP(95); }, true, true, true},
      {"a new attack", [] { return player()->_SetAttack(130); }, true, true, true},
      {"a new id", [] { return player()->_SetID(0); }, true, true, false},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> saved = Saved("b.bin");
    EXPECT_EQ(c.call(), c.result) << c.what;
    // Both marks are read before the step, because the step carries out the local write that is
    // due.
    EXPECT_EQ(player()->IsMarkedForTest(false), c.written) << c.what;
    EXPECT_EQ(player()->IsMarkedForTest(true), c.toServer) << c.what;
    step(60);
    EXPECT_EQ(Saved("b.bin") != saved, c.written) << c.what;
    // Clears what the case left pending. Without it the server mark of the new support pet could
    // still be set when the name case expects none.
    player()->Write();
  }
  EXPECT_STREQ(player()->GetFBID(), "fb1");
  EXPECT_EQ(countLines("MyPlayerKeep::SetFBID already exist\n"), 1u);
  EXPECT_EQ(Saved("b.bin"),
            R"({"ID":0,"Name":"Ann","Money":0,"Diamond":0,"FBID":"fb1","SPet":"[2,40,30,[]]","HP":95,"Attack":130})");
}

TEST_F(MyPlayerKeepTest, AccountStatesReachTheServiceLayer) {
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  player()->Create();
  // The id decides the account state: -1 is a new player, 0 a local one, and 42 is linked to the
  // server. The service layer reports a link for 42 but not for -1 or 0.
  EXPECT_TRUE(player()->IsNewPlayer());
  EXPECT_FALSE(service->IsDataLinkServer());
  ASSERT_TRUE(player()->_SetID(0));
  EXPECT_FALSE(player()->IsNewPlayer());
  EXPECT_TRUE(player()->IsLocalPlayer());
  EXPECT_FALSE(service->IsDataLinkServer());
  ASSERT_TRUE(player()->_SetID(42));
  EXPECT_TRUE(service->IsDataLinkServer());
  step(60);
  // The step above has saved id 42, so this second Create reads it back. The link must hold for an
  // id that comes from the file as well as for one passed to _SetID.
  player()->Create();
  EXPECT_EQ(player()->GetID(), 42);
  EXPECT_TRUE(service->IsDataLinkServer());
}

}  // namespace
