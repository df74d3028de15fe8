// The stage map and the pre-battle screen on a real lobby: the stage buttons drawn from the
// player's record, a stage touch that opens the pre-battle screen only when the stage was taken,
// the friend list (the built-in pets for a guest, a stored list reused for 600 s, refused peer
// pets), the combined values, and Play leading into the battle-entry scene.
#include <gtest/gtest.h>

#include <string>

#include "Base/DateStamp.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/PetBaseData.h"
#include "Data/StageData.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/OneyAchieveKeep.h"
#include "Keep/PlayerPet.h"
#include "Keep/SupportPet.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyFriendMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/LobbyScreenFixture.h"
#include "UI/UIWaitBattleFriend.h"
#include "UI/UIWaitMap.h"
#include "engine/platform/FacebookListener.h"
#include "engine/platform/FacebookPlugin.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

namespace {
// Folder of the stage button pictures; the tests add only the file name.
const std::string kMap = "Resources/UI/WaitLevel/Map/";

// Builds a lobby, opens the map from it and follows a stage touch into the pre-battle screen. Open
// sets the guest id and the stage record before the map exists, and Choose then touches a stage
// and hands back the screen the map keeps. Player, pets, friends and battle are singletons shared
// with those screens, so tests prepare a case by writing to them and check the result in both
// places.
class UIWaitMapTest : public LobbyScreenTest {
 protected:
  void TearDown() override {
    // Lifts a clock time set by a test, so that it does not reach the next one.
    SetClockTime(std::nullopt);
    LobbyScreenTest::TearDown();
  }
  /// The lobby of a player who cleared stages 1 to `stars.size()` with those grades, and its map.
  UIWaitMap* Open(const std::vector<int8_t>& stars = {}) {
    Lobby();
    EXPECT_TRUE(MySingleton<MyPlayerKeep>::GetInstance()->_SetID(0));  // played as a guest
    // The map reads the record when it is first built.
    for (size_t i = 0; i < stars.size(); ++i)
      EXPECT_TRUE(achieve()->SetStageRecord(static_cast<uint16_t>(i + 1), stars[i]));
    map = OpenByButton<UIWaitMap>("Wait_Level");
    return map;
  }
  // A stage button carries its stage number as its tag, counting from 1.
  engine::Button* Stage(int k) const { return engine::Widget::seekTag<engine::Button>(map, k); }
  /// Touches stage `k` and returns the pre-battle screen.
  UIWaitBattleFriend* Choose(int k) {
    // The result is null until a stage has been accepted. After that it is the same screen each
    // time, even when it is hidden.
    Tap(Stage(k));
    step();
    return map->GetBattleFriend();
  }
  // Slot and page both count from 1, while team indices count from 0, so team 0 is on page 1.
  // Slots 1 to 4 are the team and slot 5 is the support pet.
  static std::string Slot(int slot, int page) {
    return "WaitLevelFTDemon_Demon" + std::to_string(slot) + "_P" + std::to_string(page);
  }
  static std::string Marker(const UIWaitBattleFriend* screen, int row) {
    // The cast is there only for the search, which works on a non-const screen; nothing is changed
    // through it.
    engine::ListView* list = Seek<engine::ListView>(const_cast<UIWaitBattleFriend*>(screen), "WaitLevelFTView");
    auto* image = Seek<engine::ImageView>(list->getItem(static_cast<size_t>(row)), "WaitLevelFTView_D1");
    return image != nullptr ? image->getRenderFile() : "<none>";
  }
  /// The sums the screen should show for `team` with a support pet of that attack and HP.
  static std::pair<int, int> TeamSums(int team, int attack, int hp) {
    // The parameters are the starting totals, and each of the four places that holds a pet adds to
    // them. With 30 and 20 passed in and a single member of 10 and 5, the result is 40 and 25.
    // Passing 0 and 0 gives the team alone.
    for (int m = 0; m < 4; ++m) {
      const PlayerPet* pet = pets()->GetTeamMember(static_cast<uint8_t>(team), static_cast<uint8_t>(m));
      if (pet == nullptr) continue;
      attack += pet->GetAttack();
      hp += pet->GetHp();
    }
    return {attack, hp};
  }
  static MyAchieveKeep* achieve() { return MySingleton<MyAchieveKeep>::GetInstance(); }
  static MyPetKeep* pets() { return MySingleton<MyPetKeep>::GetInstance(); }
  static MyFriendMgr* friends() { return MySingleton<MyFriendMgr>::GetInstance(); }
  static MyBattleMgr* battle() { return MySingleton<MyBattleMgr>::GetInstance(); }
  static GameFriendData Friend(const std::string& fbid, const char* pet) {
    GameFriendData record;
    record.fbid = fbid;
    record.name = "Friend " + fbid;
    record.supportPet = SupportPet(pet);
    return record;
  }

  UIWaitMap* map = nullptr;
};

TEST_F(UIWaitMapTest, ANewPlayerSeesStageOneNextAndEveryOtherStageLockedWithBossStagesDrawnAsSuch) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(map->isVisible());
  const int stages = MySingleton<MyStageDataMgr>::GetInstance()->GetDataSize();
  // Sixteen stages make sure that the loop below meets two boss stages, 8 and 16.
  ASSERT_GE(stages, 16);
  EXPECT_EQ(Stage(1)->getNormalImage(), kMap + "map-1a.png");
  EXPECT_EQ(Stage(1)->getPressedImage(), kMap + "map-1b.png");
  // The next stage has no picture for the disabled state, while a locked one uses the same picture
  // for all three states.
  EXPECT_EQ(Stage(1)->getDisabledImage(), "");
  EXPECT_TRUE(Stage(1)->isEnabled());
  for (int k = 2; k <= stages; ++k) {
    SCOPED_TRACE(k);
    // Every eighth stage is a boss stage: 8 takes map-2.png and 9 takes map-1.png.
    const std::string locked = kMap + (k % 8 == 0 ? "map-2.png" : "map-1.png");
    EXPECT_EQ(Stage(k)->getNormalImage(), locked);
    EXPECT_EQ(Stage(k)->getPressedImage(), locked);
    EXPECT_EQ(Stage(k)->getDisabledImage(), locked);
    EXPECT_FALSE(Stage(k)->isEnabled());
  }
}

TEST_F(UIWaitMapTest, ClearedStagesShowTheirBestGradeAndTheBossStageAfterThemIsNext) {
  // Seven grades clear stages 1 to 7, which makes boss stage 8 the next one. A grade is added to
  // the file name as a digit, except 0: stage 1 with grade 3 shows map-1c3.png and stage 2 with
  // grade 0 shows map-1c.png.
  Open({3, 0, 1, 2, 3, 3, 3});
  struct Case {
    int stage;
    const char* normal;
    const char* pressed;
  };
  for (const Case& c : {Case{1, "map-1c3.png", "map-1d3.png"}, Case{2, "map-1c.png", "map-1d.png"},
                        Case{3, "map-1c1.png", "map-1d1.png"}, Case{4, "map-1c2.png", "map-1d2.png"},
                        Case{8, "map-2a.png", "map-2b.png"}}) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(Stage(c.stage)->getNormalImage(), kMap + c.normal);
    EXPECT_EQ(Stage(c.stage)->getPressedImage(), kMap + c.pressed);
    EXPECT_EQ(Stage(c.stage)->getDisabledImage(), "");
    EXPECT_TRUE(Stage(c.stage)->isEnabled());
  }
  // Only the one stage after the last cleared stage opens, so 9 stays locked while 8 is next.
  EXPECT_FALSE(Stage(9)->isEnabled());
}

TEST_F(UIWaitMapTest, WhenEveryStageIsClearedNoneIsNextAndABossClearedWithNoStarShowsItsPlainPicture) {
  const int stages = 16;
  std::vector<int8_t> grades(stages, 3);
  // Index 7 is stage 8, a boss stage, so its grade of 0 must give map-2c.png without a digit.
  grades[7] = 0;
  Open(grades);
  EXPECT_EQ(Stage(8)->getNormalImage(), kMap + "map-2c.png");
  EXPECT_EQ(Stage(8)->getPressedImage(), kMap + "map-2d.png");
  for (int k = 1; k <= stages; ++k) {
    SCOPED_TRACE(k);
    // The next stage's normal picture ends in "a.png" (map-1a, map-2a), so a name without that
    // ending shows the stage is not drawn as next.
    EXPECT_EQ(Stage(k)->getNormalImage().find("a.png"), std::string::npos);
    EXPECT_TRUE(Stage(k)->isEnabled());
  }
}

TEST_F(UIWaitMapTest, TwoStageTouchesBuildThePreBattleScreenOnceAndChooseTheSecondStage) {
  // Clearing stage 1 makes stage 2 the next one, so both can be touched.
  Open({2});
  UIWaitBattleFriend* first = Choose(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(battle()->GetStage()->id, 1);
  EXPECT_TRUE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(UIWaitBattleFriend::kUIIndex));
  // Hidden first, so that the second touch has to show the same screen again.
  first->Show(false);
  EXPECT_EQ(Choose(2), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(battle()->GetStage()->id, 2);

  // The close button (under the pre-battle screen) hides the map; the pre-battle screen stays.
  map->UITouchEvent(Seek(map, "WaitLevelMap_Close"), engine::Widget::TouchEventType::Ended);
  EXPECT_FALSE(map->isVisible());
  EXPECT_TRUE(first->isVisible());
}

TEST_F(UIWaitMapTest, AStageTheBattleManagerRefusesOpensNothing) {
  Open();
  const StageData* before = battle()->GetStage();
  // A button outside the map, handed straight to the handler, which takes the stage from its tag.
  // This is how a stage number reaches the battle manager without a map button for it.
  engine::Button* stray = engine::Button::create();
  stray->setTag(99);
  map->UITouchEventLevel(stray, engine::Widget::TouchEventType::Ended);
  EXPECT_EQ(map->GetBattleFriend(), nullptr);
  EXPECT_EQ(battle()->GetStage(), before);
  // Counted before the refused SetStage(0) below, so the one warning belongs to the touch.
  EXPECT_EQ(Warnings(1007), 1u);
  // Stage numbers start at 1, so 0 is refused.
  EXPECT_FALSE(battle()->SetStage(static_cast<uint16_t>(0)));
  EXPECT_TRUE(battle()->SetStage(static_cast<uint16_t>(1)));
}

TEST_F(UIWaitMapTest, AGuestGetsTheFourBuiltInPetsAndTheShownTeamPlusTheChosenPetIsSummed) {
  Open();
  UIWaitBattleFriend* screen = Choose(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(friends()->IsDefaultFriend());
  // The four built-in entries share this one name and differ by id and pet.
  const std::string& name = MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(2);
  for (uint16_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const GameFriendData* record = screen->ListedFriend(i);
    ASSERT_NE(record, nullptr);
    // The ids are the row numbers as text, "0" to "3", while pet ids count from 1: row 0 brings
    // pet 1 and row 3 brings pet 4.
    EXPECT_EQ(record->fbid, std::to_string(i));
    EXPECT_EQ(record->name, name);
    EXPECT_EQ(record->supportPet.GetBase()->id, i + 1);
    EXPECT_EQ(record->supportPet.GetAttack(), 30);
    EXPECT_EQ(record->supportPet.GetHp(), 20);
  }
  EXPECT_EQ(screen->ListedFriend(4), nullptr);
  EXPECT_EQ(friends()->GetLastReqFriendUIIdx(), MyFriendMgr::kDefaultFriendUIIdx);  // nothing asked
  EXPECT_TRUE(Seek<engine::Button>(screen, "WaitLevelFT_Play")->isEnabled());
  EXPECT_EQ(Marker(screen, 0), "Resources/UI/WaitLevel/FriendsTeam/team-01a.png");
  EXPECT_EQ(Marker(screen, 1), "Resources/UI/WaitLevel/FriendsTeam/team-00.png");
  // Row 0 is chosen on opening, so its pet's 30 attack and 20 HP are the starting totals for the
  // team shown.
  const auto [attack, hp] = TeamSums(pets()->GetNowTeam(), 30, 20);
  EXPECT_EQ(TextOf(screen, "WaitLevelFTDataBox_AtkNB"), std::to_string(attack));
  EXPECT_EQ(TextOf(screen, "WaitLevelFTDataBox_HPNB"), std::to_string(hp));
  // Every page shows the chosen pet in its fifth slot.
  for (int page = 1; page <= 5; ++page)
    EXPECT_EQ(Seek(screen, Slot(5, page))->getChildrenCount(), 1u) << page;

  // Another row chosen: the marker moves with it.
  engine::ListView* list = Seek<engine::ListView>(screen, "WaitLevelFTView");
  Tap(Seek(list->getItem(2), "WaitLevelFTView_D1"));
  step();
  EXPECT_EQ(screen->GetSelectedFriend(), 2);
  EXPECT_EQ(Marker(screen, 0), "Resources/UI/WaitLevel/FriendsTeam/team-00.png");
  EXPECT_EQ(Marker(screen, 2), "Resources/UI/WaitLevel/FriendsTeam/team-01a.png");
  // A new opening selects the first row again.
  screen->Show(false);
  screen->Show(true);
  EXPECT_EQ(screen->GetSelectedFriend(), 0);
  EXPECT_EQ(Marker(screen, 0), "Resources/UI/WaitLevel/FriendsTeam/team-01a.png");
}

TEST_F(UIWaitMapTest, APlayerWithAnAccountReusesAListAtMost600SecondsOldAndRefusesUnsoundPets) {
  Open();
  // Any other id than 0 makes this a player with an account. It has to follow Open, which sets the
  // id to 0.
  ASSERT_TRUE(MySingleton<MyPlayerKeep>::GetInstance()->_SetID(4242));
  // A fixed clock makes the age of the list exact: 600 s is still reused, 601 s is not.
  SetClockTime(100000);
  friends()->SetGameFriendMap({{"a", Friend("a", "[2,50,40,[]]")},
                               {"b", Friend("b", "not a pet")},
                               {"c", Friend("c", "[3,60,70,[1277]]")}});
  friends()->SetIsDefaultFriend(false);
  // Exactly at the limit, which still counts as fresh enough.
  friends()->SetLastReqFriendTime(100000 - 600);
  UIWaitBattleFriend* screen = Choose(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->ListedFriend(0)->fbid, "a");
  // Friend b's text does not give a pet, so b is left out and c moves up to row 1 without a gap.
  EXPECT_EQ(screen->ListedFriend(1)->fbid, "c");
  EXPECT_EQ(screen->ListedFriend(2), nullptr);
  EXPECT_FALSE(friends()->IsDefaultFriend());
  const OneyAchieveKeep* record = achieve()->GetData(4);
  ASSERT_NE(record, nullptr);
  // The counter matches the two friends listed, not the three stored.
  EXPECT_EQ(record->counter->GetInt(), 2);

  // 601 s after the last fetch the list is fetched afresh: emptied, hidden, loading.
  screen->Show(false);
  friends()->SetLastReqFriendTime(100000 - 601);
  screen->Show(true);
  EXPECT_TRUE(friends()->GetGameFriendMap().empty());
  // The request notes this screen as the one that asked; for a guest the value stays
  // kDefaultFriendUIIdx.
  EXPECT_EQ(friends()->GetLastReqFriendUIIdx(), UIWaitBattleFriend::kUIIndex);
  // The time is stored when the fetch begins and not when it ends, so opening the screen again
  // soon after does not ask a second time.
  EXPECT_EQ(friends()->GetLastReqFriendTime(), 100000);
  EXPECT_FALSE(Seek(screen, "WaitLevelFTView")->isVisible());
  EXPECT_TRUE(Seek(screen, "Loading_UI")->isVisible());
  // While it loads: the team's own sums, and the spinner over the list, clear of its header.
  const auto [ownAttack, ownHp] = TeamSums(pets()->GetNowTeam(), 0, 0);
  EXPECT_EQ(TextOf(screen, "WaitLevelFTDataBox_AtkNB"), std::to_string(ownAttack));
  EXPECT_EQ(TextOf(screen, "WaitLevelFTDataBox_HPNB"), std::to_string(ownHp));
  engine::Node* list = Seek(screen, "WaitLevelFTView");
  // The list and the spinner parts have different parents, so their origins are turned into world
  // positions before they are compared.
  const engine::Vec2 corner = list->convertToWorldSpace({0, 0});
  const engine::Size& extent = list->getContentSize();
  for (const char* part : {"Loading_Ring", "Loading_Text"}) {
    const engine::Node* node = engine::Widget::seekByName(screen, part);
    ASSERT_NE(node, nullptr) << part;
    const engine::Vec2 at = node->convertToWorldSpace({0, 0});
    EXPECT_TRUE(at.x > corner.x && at.x < corner.x + extent.width && at.y > corner.y &&
                at.y < corner.y + extent.height)
        << part;
  }
  // The service layer's command 22 once the replies are in: nothing came, so the defaults.
  MySingleton<MyUIMgr>::GetInstance()->RunUI(UIWaitBattleFriend::kUIIndex, UIRun_RefreshFriendsList, nullptr, nullptr);
  EXPECT_TRUE(Seek(screen, "WaitLevelFTView")->isVisible());
  EXPECT_FALSE(Seek(screen, "Loading_UI")->isVisible());
  // The fetch emptied the stored list and no reply filled it, so the refresh falls back on the
  // built-in pets.
  EXPECT_TRUE(friends()->IsDefaultFriend());
  EXPECT_EQ(screen->ListedFriend(3)->fbid, "3");
}

TEST_F(UIWaitMapTest, PlayMakesTheShownTeamActiveHandsThePetOverAndEntersTheBattleAfter2Point3Seconds) {
  Open({3});
  UIWaitBattleFriend* screen = Choose(1);
  ASSERT_NE(screen, nullptr);
  engine::ListView* list = Seek<engine::ListView>(screen, "WaitLevelFTView");
  Tap(Seek(list->getItem(1), "WaitLevelFTView_D1"));
  step();
  bool next = true;
  // The flag is passed by pointer and asks for the stage after the chosen one: stage 1 was
  // touched, so Play starts stage 2. The next line sends a command this screen does not handle,
  // and the false result comes back through RunUI.
  EXPECT_TRUE(MySingleton<MyUIMgr>::GetInstance()->RunUI(UIWaitBattleFriend::kUIIndex, UIRun_SetNextStage, &next, nullptr));
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->RunUI(UIWaitBattleFriend::kUIIndex, UIRun_ShowWaitShop, &next, nullptr));
  // Play makes the page on view the active team, so page index 0 must give team 0.
  Seek<engine::PageView>(screen, "WaitLevelFTDemon")->setCurrentPageIndex(0);
  Tap(Seek(screen, "WaitLevelFT_Play"));
  step();
  EXPECT_EQ(pets()->GetNowTeam(), 0);
  ASSERT_NE(pets()->GetSupportPet(), nullptr);
  // The chosen row is 1, and built-in row i brings pet i + 1.
  EXPECT_EQ(pets()->GetSupportPet()->GetBase()->id, 2);
  EXPECT_EQ(battle()->GetStage()->id, 2);  // Next on the result screen, then Play
  EXPECT_FALSE(Seek<engine::Button>(screen, "WaitLevelFT_Play")->isEnabled());
  EXPECT_FALSE(Seek<engine::Button>(screen, "WaitLevelFT_Close")->isEnabled());
  // Taking 60 steps to a second, 2.3 s is 138 steps. After these 120 the lobby is still running,
  // and the 30 allowed below reach past the change of scene.
  step(120);
  EXPECT_EQ(RunningScene(), "WaitScene");
  EXPECT_TRUE(RunUntil([] { return RunningScene() != "WaitScene"; }, 30));
}

TEST_F(UIWaitMapTest, OncePlayIsTakenALateSignInFailureOrListRefreshTurnsNothingBackOn) {
  Open({3});
  ASSERT_TRUE(MySingleton<MyPlayerKeep>::GetInstance()->_SetID(4242));
  engine::FacebookPlugin::getInstance()->reset();
  // Time 0 is far more than 600 s ago, so the opening below starts a fetch.
  friends()->SetLastReqFriendTime(0);
  // A fetch whose sign-in waits; opened again soon after, the screen lists the built-in pets.
  UIWaitBattleFriend* screen = Choose(1);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Seek(screen, "Loading_UI")->isVisible());
  screen->Show(false);
  // The first opening has just stored its request time, so this one starts no new fetch. It lists
  // the built-in pets and Play is enabled, while the first sign-in is still unanswered.
  screen = Choose(1);
  auto* play = Seek<engine::Button>(screen, "WaitLevelFT_Play");
  ASSERT_TRUE(play->isEnabled());
  bool next = true;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(UIWaitBattleFriend::kUIIndex, UIRun_SetNextStage, &next, nullptr);
  Tap(play);
  step();
  // Play has moved the stage from 1 to 2. This is the value that a second Play would change.
  ASSERT_EQ(battle()->GetStage()->id, 2);

  // The sign-in fails and a list refresh comes, both within the 2.3 s before the battle.
  engine::FacebookPlugin::getInstance()->deliver([](engine::FacebookListener& l) { l.onLogin(false, "failed"); });
  step(2);
  MySingleton<MyUIMgr>::GetInstance()->RunUI(UIWaitBattleFriend::kUIIndex, UIRun_RefreshFriendsList, nullptr, nullptr);
  // Outside this wait, both a failed sign-in and a refresh leave the player able to press Play.
  // Once Play is taken the buttons must stay off until the scene changes.
  EXPECT_FALSE(play->isEnabled());
  EXPECT_FALSE(Seek<engine::Button>(screen, "WaitLevelFT_Close")->isEnabled());
  // A second Play that still reached the screen is not taken.
  screen->UITouchEvent(play, engine::Widget::TouchEventType::Ended);
  // The touch went straight to the handler, past the disabled button. Had it been taken, the stage
  // would have moved on from 2 to 3.
  EXPECT_EQ(battle()->GetStage()->id, 2) << "one Play, one step to the next stage";
  EXPECT_TRUE(RunUntil([] { return RunningScene() != "WaitScene"; }, 180));
}

TEST_F(UIWaitMapTest, AFetchThatEndsWithoutFriendsStopsTheSpinnerAndCloseIsReachableWhileItRuns) {
  // How the Facebook side ends a fetch that brings nothing: each lets the player battle with the
  // built-in pets at once.
  struct Case {
    const char* what;
    // Plays the Facebook side's answer. The lambdas below capture nothing, so they convert to this
    // plain function pointer.
    void (*answer)(engine::FacebookPlugin*);
  };
  const Case cases[] = {
      {"sign-in failed", [](engine::FacebookPlugin* p) { p->deliver([](engine::FacebookListener& l) { l.onLogin(false, "failed"); }); }},
      {"sign-in cancelled", [](engine::FacebookPlugin* p) { p->deliver([](engine::FacebookListener& l) { l.onLogin(false, "cancelled"); }); }},
      {"friends permission refused",
       [](engine::FacebookPlugin* p) {
         // Both answers are set before the login is reported, because a successful login leads on
         // to the question for the permission.
         p->setPermissionAnswer(false);
         p->setLoginAnswer(true);
         p->deliver([](engine::FacebookListener& l) { l.onLogin(true, ""); });
       }},
  };
  Open();
  ASSERT_TRUE(MySingleton<MyPlayerKeep>::GetInstance()->_SetID(4242));
  engine::FacebookPlugin* plugin = engine::FacebookPlugin::getInstance();
  UIWaitBattleFriend* screen = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the answers of the previous round, so that each case starts from the same plugin
    // state.
    plugin->reset();
    // Each opening stores a new request time. Without setting it back, the second case would come
    // within 600 s and no fetch would start.
    friends()->SetLastReqFriendTime(0);
    screen = Choose(1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Seek(screen, "Loading_UI")->isVisible());
    c.answer(plugin);
    step(2);
    EXPECT_FALSE(Seek(screen, "Loading_UI")->isVisible());
    EXPECT_TRUE(Seek(screen, "WaitLevelFTView")->isVisible());
    EXPECT_TRUE(friends()->IsDefaultFriend());
    ASSERT_NE(screen->ListedFriend(0), nullptr);
    EXPECT_TRUE(Seek<engine::Button>(screen, "WaitLevelFT_Play")->isEnabled());
    // Closed, so that the next round's stage touch is a new opening.
    screen->Show(false);
  }

  // A fetch that never ends: the spinner covers the screen, and a touch on Close still closes it.
  plugin->reset();
  friends()->SetLastReqFriendTime(0);
  screen = Choose(1);
  ASSERT_TRUE(Seek(screen, "Loading_UI")->isVisible());
  // Uses Tap and not a direct call of the handler, because the point is that the touch gets to the
  // button despite the spinner.
  Tap(Seek(screen, "WaitLevelFT_Close"));
  step();
  EXPECT_FALSE(screen->isVisible());
  EXPECT_FALSE(Seek(screen, "Loading_UI")->isVisible());
}

TEST_F(UIWaitMapTest, ThePreBattleScreenShowsTheTeamAsItIsAtEveryOpening) {
  Open();
  UIWaitBattleFriend* screen = Choose(1);
  ASSERT_NE(screen, nullptr);
  const int team = pets()->GetNowTeam();
  const auto figureOf = [&](int slot) {
    engine::Node* node = Seek(screen, Slot(slot + 1, team + 1));
    return node != nullptr && node->getChildrenCount() == 1 ? node->getChildren().front()->getName() : "<none>";
  };
  // A pet that stands in no team takes slot 2 while the screen is closed.
  screen->Show(false);
  PlayerPet* newcomer = nullptr;
  // Add hands the new pet back through its second argument, whose UID is needed to put it into the
  // team.
  ASSERT_TRUE(pets()->Add(MySingleton<MyPetBaseDataMgr>::GetInstance()->GetData(13), newcomer));
  ASSERT_NE(newcomer, nullptr);
  const std::string before = figureOf(1);
  // Member index 1 is the second place, shown as slot 2 on the page of this team.
  ASSERT_TRUE(pets()->SetTeamMember(static_cast<uint8_t>(team), 1, newcomer->GetUID()));
  screen = Choose(1);
  EXPECT_EQ(figureOf(1), newcomer->GetBase()->path);
  EXPECT_NE(figureOf(1), before);
  // The star picture ends in the pet's rank, so rank 3 gives friend-08-3.png.
  EXPECT_EQ(Seek<engine::ImageView>(screen, "WaitLevelFTDemon_Star2_P" + std::to_string(team + 1))->getRenderFile(),
            "Resources/UI/Share/friend-08-" + std::to_string(newcomer->GetRank()) + ".png");
  // Summed again after the change, so the numbers on the screen have to include the new member,
  // plus the 30 and 20 of the built-in pet in row 0.
  const auto [attack, hp] = TeamSums(team, 30, 20);
  EXPECT_EQ(TextOf(screen, "WaitLevelFTDataBox_AtkNB"), std::to_string(attack));
  EXPECT_EQ(TextOf(screen, "WaitLevelFTDataBox_HPNB"), std::to_string(hp));
}
}  // namespace
