// The item bag and the battle buffs: caps, removals and refusals, money and diamonds passed to the
// wallet, lists that change all or nothing, buff items used into the buff keep, and an index that
// stays true to the saved rows through any sequence of changes.
#include <climits>
#include <filesystem>
#include <map>
#include <random>

#include "Keep/KeepFixture.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIBase.h"

namespace {
using MyPropKeepTest = KeepTest;
using MyBuffKeepTest = KeepTest;

/// A lobby shell that records the commands it gets.
class FakeLobby : public UIBase {
 public:
  // Ignores both data pointers and accepts every command, so the tests can compare the plain list
  // of commands in the order they came.
  bool RunUI(UIRunType command, void*, void*) override {
    commands.push_back(command);
    return true;
  }
  std::vector<UIRunType> commands;
};

// A gain above the maximum is cut and still succeeds, while a take of more than is held fails as a
// whole. Success therefore does not mean that something changed, which is why the count, the
// number of kinds and the file are checked separately.
TEST_F(MyPropKeepTest, AddingOneKind) {
  struct Case {
    const char* what;
    int id;
    int held;  // held before (0: not held)
    int n;
    bool result;
    int after;
    bool saved;
  };
  // Item 3 holds at most 3, item 20 none, item 77 has no row.
  const std::vector<Case> cases = {
      {"capped", 3, 1, 5, true, 3, true},
      {"already full", 3, 3, 1, true, 3, false},
      {"a new kind capped", 3, 0, 9, true, 3, true},
      {"taken to zero", 3, 2, -2, true, 0, true},
      {"taken below zero", 3, 2, -3, false, 2, false},
      {"taken while not held", 5, 0, -1, false, 0, false},
      {"a kind that holds none", 20, 0, 4, true, 0, false},
      {"a kind without a row", 77, 0, 4, true, 0, false},
      {"an id out of range", 70000, 0, 4, true, 0, false},
      {"nothing", 5, 4, 0, true, 4, false},
  };
  for (const Case& c : cases) {
    // Create would otherwise read the bag that the previous case saved, and the held count would
    // start from the wrong number.
    std::filesystem::remove(writable_.path() + "f.bin");
    bag()->Create();
    bag()->Bind();
    // For cases that hold nothing this adds 0, which succeeds and creates no row.
    ASSERT_TRUE(bag()->AddNumber(PropType(c.id), c.held)) << c.what;
    const unsigned short size = bag()->GetSize();
    // Lets the setup change reach the file first. Otherwise its delayed write would be taken for
    // one caused by the tested call.
    step(60);
    const std::optional<std::string> saved = Saved("f.bin");
    EXPECT_EQ(bag()->AddNumber(PropType(c.id), c.n), c.result) << c.what;
    EXPECT_EQ(bag()->GetNumber(PropType(c.id)), c.after) << c.what;
    // The size moves when a kind appears or disappears: a new kind gives +1 - 0, a kind taken to
    // zero gives 0 - 1, and a kind held before and after gives 1 - 1 = 0.
    EXPECT_EQ(bag()->GetSize(), size + (c.after > 0) - (c.held > 0)) << c.what;
    step(60);
    // A full stack accepts one more piece with true but stays at 3, so nothing is written.
    EXPECT_EQ(Saved("f.bin") != saved, c.saved) << c.what;
  }
  EXPECT_EQ(countLines("MyPropKeep::AddNumber: Prop 3 change -3 = -1\n"), 1u);
  EXPECT_EQ(countLines("MyPropDataMgr::GetData can't find 77\n"), 1u);
}

TEST_F(MyPropKeepTest, ATakeTakesAlsoFromACountAboveTheMaximum) {
  // Item 3 holds at most 3, item 77 has no row (maximum 0), item 9 is a buff item of maximum 99.
  Save("f.bin", R"({"Data":[[3,10],[77,5],[9,150],[31,60]]})");
  StartKeeps();
  // The maximum limits gains and not takes: 10 - 2 gives 8, although item 3 holds at most 3.
  // Cutting to the maximum here would cost the player 5 pieces.
  EXPECT_TRUE(bag()->AddNumber(PropType(3), -2));
  EXPECT_EQ(bag()->GetNumber(PropType(3)), 8);
  EXPECT_TRUE(bag()->AddNumber(PropType(3), 1));
  EXPECT_EQ(bag()->GetNumber(PropType(3)), 8) << "nothing is added to a full stack";
  EXPECT_FALSE(bag()->AddNumber(PropType(3), -9));
  EXPECT_EQ(bag()->GetNumber(PropType(3)), 8);
  // Even a kind with a maximum of 0 can be taken away down to the last piece.
  EXPECT_TRUE(bag()->AddNumber(PropType(77), -5));
  EXPECT_EQ(bag()->GetNumber(PropType(77)), 0);
  // The list and the map form follow the same rule. Item 3 goes from 8 to 0 and loses its row, and
  // item 31 goes from 60 to 55 and then to 50, its count in the save below.
  EXPECT_TRUE(bag()->AddNumber(std::vector<PropNumberData>{{PropType(3), -8}, {PropType(31), -5}}));
  EXPECT_TRUE(bag()->AddNumber(std::map<uint16_t, int>{{31, -5}}));

  EXPECT_TRUE(bag()->Use(PropType(9)));
  // Using an item is a take as well: 150 becomes 149 and is not cut to 99.
  EXPECT_EQ(bag()->GetNumber(PropType(9)), 149);
  EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes(), 5);
  step(60);
  EXPECT_EQ(Saved("f.bin"), R"({"Data":[[9,149],[31,50]]})");
}

TEST_F(MyPropKeepTest, SavedRowsBelowOneOrRepeatedAreDroppedAndTheRestKept) {
  // Four of these seven rows give a warning: 5 and 31 for counts below one, and the second rows of
  // 3 and 30. A repeated kind keeps the place of its first row but takes the later count, so 30
  // stays ahead of 40 and holds 9.
  const std::string saved = R"({"Data":[[3,2],[5,-1],[30,4],[3,1],[31,0],[40,7],[30,9]]})";
  const std::string kept = R"({"Data":[[3,1],[30,9],[40,7]]})";
  Save("f.bin", saved);
  StartKeeps();
  EXPECT_EQ(Text(bag()), kept);
  EXPECT_EQ(Warnings(RESULT_SAVE_DATA), 4u);
  EXPECT_EQ(countLines("MyPropKeep::InitMap drops item 5 with count -1\n"), 1u);
  EXPECT_EQ(countLines("MyPropKeep::InitMap item 3 stands twice, count 1 taken\n"), 1u);
  EXPECT_EQ(bag()->GetSize(), 3u);
  EXPECT_EQ(bag()->GetNumber(PropType(30)), 9);
  EXPECT_FALSE(std::filesystem::exists(writable_.path() + "f.bin.bad")) << "not a damaged save";
  step(60);
  EXPECT_EQ(Saved("f.bin"), kept) << "the tidy rows are saved";
  // Takes the last piece of the kind in the first row. The row goes and the others keep their
  // order, so the positions of all later rows shift by one.
  EXPECT_TRUE(bag()->AddNumber(PropType(3), -1));
  EXPECT_EQ(Text(bag()), R"({"Data":[[30,9],[40,7]]})");

  // The server's copy is read the same way.
  bag()->ReadFinish(saved.c_str(), true);
  // The same four faults arrive through ReadFinish this time, and the text must come out the same
  // as from the local file.
  EXPECT_EQ(Text(bag()), kept);
}

TEST_F(MyPropKeepTest, EntriesInIdOrderAndRowsInTheOrderGained) {
  StartKeeps();
  // Each id doubles as its own count, and the ids come unsorted, so the order of rows and the
  // order of entries can be told apart.
  for (int id : {40, 5, 31}) ASSERT_TRUE(bag()->AddNumber(PropType(id), id));
  EXPECT_EQ(Text(bag()), R"({"Data":[[40,40],[5,5],[31,31]]})");
  // Entries are read by rising id, whatever the order of the rows. The fourth pair is one past the
  // end and must read as item 0 with number 0.
  const std::vector<std::pair<int, int>> entries = {{5, 5}, {31, 31}, {40, 40}, {0, 0}};
  for (unsigned short n = 0; n < entries.size(); ++n) {
    EXPECT_EQ((*bag())[n].item, entries[n].first) << n;
    EXPECT_EQ((*bag())[n].number, entries[n].second) << n;
  }
  // A take down to exactly 0 is allowed, one piece more is not. A kind that is not held counts as
  // 0: it can gain but not lose.
  EXPECT_TRUE(bag()->AddNumberCheck(PropType(5), -5));
  EXPECT_FALSE(bag()->AddNumberCheck(PropType(5), -6));
  EXPECT_FALSE(bag()->AddNumberCheck(PropType(6), -1));
  EXPECT_TRUE(bag()->AddNumberCheck(PropType(6), 1));
}

TEST_F(MyPropKeepTest, MoneyAndDiamondsGoToTheWallet) {
  StartKeeps();
  step(60);
  const std::string bagText = Text(bag());
  EventCount money(kEventMoneyUpdate);
  EventCount diamonds(kEventDiamondUpdate);
  EXPECT_TRUE(bag()->AddNumber(PROP_MONEY, 100));
  EXPECT_TRUE(bag()->AddNumber(PROP_DIAMOND, 7));
  EXPECT_EQ(player()->GetMoney(), 100);
  EXPECT_EQ(player()->GetDiamond(), 7);
  EXPECT_EQ(money.count, 1);
  EXPECT_EQ(diamonds.count, 1);
  // One more than the 100 held. The wallet's refusal has to come back through the bag as false.
  EXPECT_FALSE(bag()->AddNumber(PROP_MONEY, -101));
  EXPECT_EQ(player()->GetMoney(), 100);
  EXPECT_FALSE(bag()->AddNumberCheck(PROP_MONEY, -1));
  EXPECT_FALSE(bag()->AddNumberCheck(PROP_DIAMOND, -1));
  EXPECT_EQ(Text(bag()), bagText);
  step(60);
  // Money and diamonds make no rows and do not mark the bag for writing, so its file does not even
  // come into being.
  EXPECT_FALSE(Saved("f.bin").has_value());
}

TEST_F(MyPropKeepTest, AListOrAMapChangesAllOrNothing) {
  StartKeeps();
  ASSERT_TRUE(bag()->AddNumber(PropType(5), 2));
  ASSERT_TRUE(player()->AddMoney(50));
  step(60);
  const std::string before = Text(bag());
  // Created after the 50 money were added, so the setup's own event is not counted.
  EventCount money(kEventMoneyUpdate);

  // Refused as a whole: the second element would take more than is held.
  EXPECT_FALSE(bag()->AddNumber(std::vector<PropNumberData>{{PropType(30), 4}, {PropType(5), -3}}));
  // Key 1 is money, and 60 is more than the 50 held. The gain of item 30 in the same map must then
  // not be given either.
  EXPECT_FALSE(bag()->AddNumber(std::map<uint16_t, int>{{1, -60}, {30, 4}}));
  // Taken one by one, both elements fit the 2 pieces held. They fail together, 2 - 2 - 1 = -1, so
  // repeated kinds have to be added up before the check.
  EXPECT_FALSE(bag()->AddNumber(std::vector<PropNumberData>{{PropType(5), -2}, {PropType(5), -1}}));
  EXPECT_EQ(Text(bag()), before);
  EXPECT_EQ(player()->GetMoney(), 50);
  EXPECT_EQ(money.count, 0);

  // Taken: money spent and earned within one list adds up before it is paid.
  EXPECT_TRUE(bag()->AddNumber(
      std::vector<PropNumberData>{{PROP_MONEY, -80}, {PropType(30), 4}, {PropType(5), -2}, {PROP_MONEY, 40}}));
  // 50 - 80 + 40 = 10. Paying the 80 alone would have been refused, and the wallet sees one change
  // with the total of -40, hence one event.
  EXPECT_EQ(player()->GetMoney(), 10);
  EXPECT_EQ(money.count, 1);
  EXPECT_EQ(Text(bag()), R"({"Data":[[30,4]]})");
  EXPECT_TRUE(bag()->AddNumber(std::map<uint16_t, int>{{31, 1}, {30, -1}}));
  EXPECT_EQ(Text(bag()), R"({"Data":[[30,3],[31,1]]})");
}

TEST_F(MyPropKeepTest, BuffItemsAreUsedIntoTheBuffKeep) {
  struct Case {
    int id;
    int moneyDouble;
    int tboxDouble;
  };
  // Items 9 to 11 add 5, 10 and 20 battles of double money, and items 12 to 14 add the same to the
  // double box drops. The other counter must not move.
  const std::vector<Case> cases = {{9, 5, 0}, {10, 10, 0}, {11, 20, 0}, {12, 0, 5}, {13, 0, 10}, {14, 0, 20}};
  StartKeeps();
  for (const Case& c : cases) {
    ASSERT_TRUE(bag()->AddNumber(PropType(c.id), 1));
    // Both counters pile up over the loop, so each case compares the difference and not the total.
    const int money = buffs()->GetRewoardMoneyDoubleTimes();
    const int tbox = buffs()->GetTBoxDropDoubleTimes();
    EXPECT_TRUE(bag()->Use(PropType(c.id))) << c.id;
    EXPECT_EQ(bag()->GetNumber(PropType(c.id)), 0) << c.id;
    EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes() - money, c.moneyDouble) << c.id;
    EXPECT_EQ(buffs()->GetTBoxDropDoubleTimes() - tbox, c.tboxDouble) << c.id;
  }
  step(60);
  // Three items went into each counter: 5 + 10 + 20 = 35. The bag is left with an empty list of
  // rows.
  EXPECT_EQ(Saved("g.bin"), R"({"RMD":35,"TDD":35})");
  EXPECT_EQ(Saved("f.bin"), R"({"Data":[]})");

  ASSERT_TRUE(bag()->AddNumber(PropType(15), 1));
  ASSERT_TRUE(bag()->AddNumber(PropType(5), 1));
  EXPECT_FALSE(bag()->Use(PropType(15)));
  EXPECT_EQ(countLines("MyPropKeep::Use unsupport 15\n"), 1u);
  EXPECT_FALSE(bag()->Use(PropType(5)));
  // Item 9 has a buff but was used up in the loop above. Items 15 and 5 are held but have no buff
  // to give.
  EXPECT_FALSE(bag()->Use(PropType(9)));
  EXPECT_EQ(bag()->GetNumber(PropType(15)), 1);

  // The buff keep is checked before the item is taken.
  ASSERT_TRUE(bag()->AddNumber(PropType(9), 1));
  buffs()->GetDocumentForTest()["RMD"].SetInt(1000);
  // The altered buff count makes the buff keep refuse. If the item were taken first, the player
  // would lose it for nothing.
  EXPECT_FALSE(bag()->Use(PropType(9)));
  EXPECT_EQ(bag()->GetNumber(PropType(9)), 1);
}

TEST_F(MyPropKeepTest, IndexStaysTrueThroughRandomChanges) {
  StartKeeps();
  // The fixed seed makes a run repeatable, so the round number printed on a failure leads back to
  // the same sequence of changes.
  std::mt19937 random(20261227);
  // Sixteen ids over 3000 rounds: kinds are gained, emptied and gained again many times, so rows
  // are removed from different places and the index has to follow.
  std::uniform_int_distribution<int> pickId(30, 45);
  std::uniform_int_distribution<int> pickN(-20, 25);
  std::map<int, int> model;
  for (int round = 0; round < 3000; ++round) {
    const int id = pickId(random);
    const int n = pickN(random);
    const int held = model.contains(id) ? model[id] : 0;
    int next = held + n;
    bool taken = next >= 0;
    // Follows the bag's cap for these kinds, which is 50: 40 + 20 becomes 50. A count already at
    // the cap stays where it is.
    if (next > 50) next = held >= 50 ? held : 50;
    ASSERT_EQ(bag()->AddNumber(PropType(id), n), taken) << round;
    if (taken) {
      if (next == 0) {
        // The bag drops the row of an emptied kind. The model must do the same, or its size would
        // no longer match.
        model.erase(id);
      } else {
        model[id] = next;
      }
    }
    ASSERT_EQ(bag()->GetSize(), model.size()) << round;
    unsigned short n2 = 0;
    // A std::map runs by rising key, which is the order the bag's index operator has to give.
    for (const auto& [modelId, count] : model) {
      ASSERT_EQ(bag()->GetNumber(PropType(modelId)), count) << round;
      ASSERT_EQ((*bag())[n2].item, modelId) << round;
      ASSERT_EQ((*bag())[n2++].number, count) << round;
    }
  }
  // The saved rows hold exactly the model, and read back into the same bag.
  step(60);
  // The step above has written the rows, so this rebuilds the index from the file alone.
  bag()->Create();
  bag()->Bind();
  ASSERT_EQ(bag()->GetSize(), model.size());
  for (const auto& [id, count] : model) EXPECT_EQ(bag()->GetNumber(PropType(id)), count);
}

TEST_F(MyBuffKeepTest, BattlesUsedAndAdded) {
  StartKeeps();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  ASSERT_TRUE(buffs()->_AddRewoardMoneyDoubleTimes(1));
  // One battle was added, so the first use succeeds and the second finds none left. A refused use
  // must not take the count below 0.
  EXPECT_TRUE(buffs()->_UseRewoardMoneyDouble());
  EXPECT_FALSE(buffs()->_UseRewoardMoneyDouble());
  EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes(), 0);
  EXPECT_FALSE(buffs()->_UseTBoxDropDouble());

  engine::RefPtr<FakeLobby> lobby(new FakeLobby);
  // The RefPtr goes on holding the lobby after this release, and the test uses it to the end.
  lobby->release();
  ui->RegisterUI(7, lobby.get());
  // Adding nothing succeeds but must not send a refresh to the lobby.
  EXPECT_TRUE(buffs()->_AddTBoxDropDoubleTimes(0));
  EXPECT_TRUE(lobby->commands.empty());
  ASSERT_TRUE(bag()->AddNumber(PropType(12), 2));
  EXPECT_TRUE(bag()->Use(PropType(12)));
  EXPECT_TRUE(bag()->Use(PropType(12)));
  EXPECT_EQ(buffs()->GetTBoxDropDoubleTimes(), 10);
  // Each of the two items adds 5 battles and sends one refresh of its own.
  EXPECT_EQ(lobby->commands, (std::vector<UIRunType>{UIRun_RefreshBuffList, UIRun_RefreshBuffList}));
  // A change of -11 would leave -1, so it is refused as a whole and not cut to 0.
  EXPECT_FALSE(buffs()->_AddTBoxDropDoubleTimes(-11));
  EXPECT_EQ(buffs()->GetTBoxDropDoubleTimes(), 10);
  // The manager was given a plain pointer, so it has to forget the lobby before the RefPtr goes
  // out of scope.
  ui->UnregisterUI(7);
}

TEST_F(MyBuffKeepTest, CountsStopAtTheHighestASaveMayHoldAndReadBackFromIt) {
  StartKeeps();
  ASSERT_TRUE(buffs()->_AddRewoardMoneyDoubleTimes(MyBuffKeep::kMaxBattles - 5));
  // 5 below the limit plus 20 stops at the limit and still counts as success.
  EXPECT_TRUE(buffs()->_AddRewoardMoneyDoubleTimes(20));
  EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes(), MyBuffKeep::kMaxBattles);
  // The count is full, so a plain int sum with INT_MAX would overflow. The limit has to hold here
  // too.
  EXPECT_TRUE(buffs()->_AddRewoardMoneyDoubleTimes(INT_MAX));
  EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes(), MyBuffKeep::kMaxBattles);
  // Writes at once without waiting for a step, so the Create that follows reads the highest count
  // from the file.
  ASSERT_TRUE(buffs()->WriteLocal());
  buffs()->Create();
  EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes(), MyBuffKeep::kMaxBattles) << "the highest count is a sound save";
  EXPECT_EQ(Warnings(RESULT_SAVE_DATA), 0u);
}

}  // namespace
