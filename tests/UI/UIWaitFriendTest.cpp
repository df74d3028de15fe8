// The friends screen, the server-save choice and the friend's pet popup, in the lobby against the
// loopback game server and the Facebook stand-in: a guest's sign-in with and without a server save,
// both choices, a read that fails halfway, the friends with their pets and pictures, hostile
// friend data, invites, and what the popup lists for a pet.
#include <gtest/gtest.h>
#include <zlib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <set>
#include <sstream>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/ServerSettings.h"
#include "Data/PetBaseData.h"
#include "Keep/KeepBundle.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/OneyAchieveKeep.h"
#include "Keep/PlayerPet.h"
#include "Keep/SupportPet.h"
#include "Mgr/MyFriendMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/PlayerCheckData.h"
#include "Base/ServiceType.h"
#include "Scene/WaitScene.h"
#include "UI/FriendPicture.h"
#include "UI/LobbyScreenFixture.h"
#include "UI/UINotify.h"
#include "UI/UIWait.h"
#include "UI/UIWaitBattleFriend.h"
#include "UI/UIWaitCheckData.h"
#include "UI/UIWaitFriend.h"
#include "UI/UIWaitFriendPet.h"
#include "UI/UIWaitMap.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/FacebookListener.h"
#include "engine/platform/FacebookPlugin.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "support/LoopbackGameServer.h"

namespace {
// Runs the friends screen, the choice between two saves and the pet popup against a game server
// inside the test process and a scripted Facebook plugin. A test first prepares the answers of
// both, then taps widgets and lets frames run until the effect can be seen on the screen, in the
// player's keeps or in the requests the server recorded. The fixtures build on each other: the
// base one leaves a guest in the lobby, the list one turns that guest into a player with an
// account, and the popup one adds helpers for reading its rows. Picture addresses and picture
// bytes are tested without a lobby.
constexpr const char* kFacebookId = "fb-200";
constexpr const char* kToken = "token-friends";

// Starts each test as a guest in the lobby, with a Facebook user whom both the plugin and the
// server know under the same token.
class UIWaitFriendTest : public LobbyScreenTest {
 protected:
  void SetUp() override {
    LobbyScreenTest::SetUp();
    // The host is set before the lobby and the account are made, so that whatever they send goes
    // to the test's own server.
    ServerSettings::SetServerHost(server.host());
    plugin()->setUser(kFacebookId, kToken);
    server.setFacebookToken(kFacebookId, kToken);
    Lobby();
    // Played as a guest from the title screen.
    MySingleton<MyServiceMgr>::GetInstance()->CreateAccount();
    DismissNotices();
    // Comes last, so that the tests can compare error and warning counts with exact numbers, free
    // of what the set-up itself reported.
    debug()->ResetReportCounts();
  }
  void TearDown() override {
    LobbyScreenTest::TearDown();
    // The host is a static setting that outlives the fixture, while the server it names is
    // destroyed with the fixture.
    ServerSettings::SetServerHost("");
  }

  static engine::FacebookPlugin* plugin() { return engine::FacebookPlugin::getInstance(); }
  static MyPlayerKeep* player() { return MySingleton<MyPlayerKeep>::GetInstance(); }
  static MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
  static MyUIMgr* ui() { return MySingleton<MyUIMgr>::GetInstance(); }

  /// The friends screen as the settings hub builds and opens it.
  UIWaitFriend* OpenFriends() {
    // Built once per test; later calls only show it again. The work root holds the node, so
    // `friends` can be used only as long as this lobby exists.
    if (friends == nullptr) {
      friends = UIWaitFriend::create();
      MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot()->addChild(friends, UIWaitFriend::kZOrder);
      friends->SetUIIndex(UIWaitFriend::kUIIndex);
      // RunUI finds a screen by its index, so the commands sent in the tests depend on this
      // registration.
      ui()->RegisterUI(UIWaitFriend::kUIIndex, friends);
    }
    friends->Show(true);
    return friends;
  }
  engine::Node* Find(engine::Node* root, const std::string& name) const {
    return engine::Widget::seekByName(root, name);
  }
  static bool Shown(const engine::Node* node) {
    // A node that does not exist counts as not shown, so a part that is built on demand can be
    // asked about at any time.
    if (node == nullptr) return false;
    // A visible node under a hidden parent is not on the screen, so the whole chain up to the root
    // has to be visible.
    for (; node != nullptr; node = node->getParent())
      if (!node->isVisible()) return false;
    return true;
  }

  /// A server account of this Facebook user holding the keeps as they stand with `money`.
  int AddServerSave(int money) {
    rapidjson::Document bundle;
    // Takes the player's state at this moment. Tests call this before they add money locally, so
    // that the two saves differ: 777 on the server against 150 in the game.
    const std::string text = KeepBundle::GetText();
    bundle.Parse(text.c_str());
    bundle["Money"].SetInt(money);
    bundle["FBID"].SetString(kFacebookId, bundle.GetAllocator());
    // The allocator makes the document copy the text into its own memory.
    bundle["Name"].SetString("Ada Lin", bundle.GetAllocator());
    return server.addAccount(ToText(bundle));
  }
  static std::string ToText(const rapidjson::Value& value) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    value.Accept(writer);
    return text.GetString();
  }
  /// A guest signs in through the friends screen; Facebook answers at once.
  void SignIn() {
    // Both answers are in place before the tap, because the plugin is asked as soon as the tap is
    // handled.
    plugin()->setLoginAnswer(true);
    plugin()->setApiAnswer("me", R"({"name":"Ada Lin"})");
    Tap(Find(OpenFriends(), "WaitFriends_SignIn"));
    step();
  }
  // Null until the friends screen has had a reason to build the choice, which the tests use as
  // proof that none was offered.
  UIWaitCheckData* Dialog() const { return friends ? friends->GetCheckData() : nullptr; }
  bool DialogShown() const { return Dialog() != nullptr && Dialog()->isVisible(); }
  /// Confirms the marked choice through the message box's Yes button.
  void ConfirmThroughMessageBox() {
    Tap(Find(Dialog(), "WaitSetCheckData_DataButton"));
    // The assertion ends only this helper and not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(RunUntil([&] { return YesNoPanel() != nullptr; }, 120));
    // Gives the box time to finish opening before it is answered.
    step(40);  // the box opens
    ASSERT_TRUE(Answer(true));
  }

  // A member, so every test gets a server with no accounts and no recorded requests.
  LoopbackGameServer server;
  UIWaitFriend* friends = nullptr;
};

TEST_F(UIWaitFriendTest, AGuestSeesTheSignInAndADisabledInviteAndNothingIsAsked) {
  OpenFriends();
  step(30);
  EXPECT_TRUE(Shown(Find(friends, "WaitFriends_SignIn")));
  EXPECT_FALSE(static_cast<engine::Widget*>(Find(friends, "WaitFriends_Button"))->isEnabled());
  EXPECT_FALSE(Shown(Find(friends, "Loading_UI")));
  // SetUp has already called CreateAccount for the guest, so an empty list also shows that making
  // a guest account sends nothing.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(plugin()->getCalls().empty());
}

TEST_F(UIWaitFriendTest, AGuestWithoutAServerSaveSignsInAndGetsAnAccount) {
  SignIn();
  EXPECT_FALSE(Shown(Find(friends, "WaitFriends_SignIn")));
  EXPECT_TRUE(Shown(Find(friends, "Loading_UI")));
  // The account number comes from the server's reply, so the player stays a local one for some
  // frames after the sign-in.
  ASSERT_TRUE(RunUntil([] { return !player()->IsLocalPlayer(); }));
  EXPECT_EQ(player()->GetID(), LoopbackGameServer::kFirstAccountId);
  EXPECT_EQ(server.accountOf(kFacebookId), LoopbackGameServer::kFirstAccountId);
  EXPECT_STREQ(player()->GetFBID(), kFacebookId);
  EXPECT_STREQ(player()->GetName(), "Ada Lin");
  EXPECT_EQ(Dialog(), nullptr) << "no server save, no choice";
  EXPECT_TRUE(RunUntil([&] { return !Shown(Find(friends, "Loading_UI")); })) << "the account is made: the wait ends";
  EXPECT_FALSE(Shown(Find(friends, "WaitFriends_SignIn")));
}

TEST_F(UIWaitFriendTest, ASignInThatEndsWithoutAnAccountStopsTheSpinnerAndOffersTheSignInAgain) {
  // Each case sets up one way to fail; the steps and the expected end are the same for all. The
  // lambdas capture nothing, which lets them be stored as plain function pointers.
  struct Case {
    const char* what;
    void (*prepare)(UIWaitFriendTest* test);
  };
  const Case cases[] = {
      {"sign-in failed or cancelled", [](UIWaitFriendTest*) { plugin()->setLoginAnswer(false); }},
      {"game server unreachable",
       [](UIWaitFriendTest*) {
         plugin()->setLoginAnswer(true);
         plugin()->setApiAnswer("me", R"({"name":"Ada Lin"})");
         ServerSettings::SetServerHost("http://127.0.0.1:9");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare(this);
    Tap(Find(OpenFriends(), "WaitFriends_SignIn"));
    step();
    // A larger limit than elsewhere, since the unreachable server has to fail first and not just
    // answer.
    ASSERT_TRUE(RunUntil([&] { return !Shown(Find(friends, "Loading_UI")); }, 600));
    EXPECT_TRUE(Shown(Find(friends, "WaitFriends_SignIn")));
    EXPECT_TRUE(player()->IsLocalPlayer());
    // A failed sign-in may leave a notice over the screen, which would take the next tap.
    DismissNotices();
    friends->Show(false);
    // Puts the working server back for the next case and for the part after the loop.
    ServerSettings::SetServerHost(server.host());
  }

  // A sign-in that is never answered: the spinner covers the screen, and Close still closes it.
  plugin()->setLoginAnswer(std::nullopt);
  Tap(Find(OpenFriends(), "WaitFriends_SignIn"));
  step();
  ASSERT_TRUE(Shown(Find(friends, "Loading_UI")));
  Tap(Find(friends, "WaitFriends_Close"));
  step();
  EXPECT_FALSE(friends->isVisible());
  EXPECT_FALSE(Shown(Find(friends, "Loading_UI")));
}

TEST_F(UIWaitFriendTest, TheServerSaveChosenReplacesEveryKeepAndTheRebuiltLobbyShowsItsMoney) {
  const int account = AddServerSave(777);
  // Added after the server's copy was taken, so only the local save has these 150 coins.
  ASSERT_TRUE(player()->AddMoney(150));
  SignIn();
  ASSERT_TRUE(RunUntil([&] { return DialogShown(); }));
  // The server's save is marked when the choice opens, so the test can confirm it without
  // selecting anything.
  EXPECT_TRUE(Shown(Find(Dialog(), "CheckData_CloudBox")));
  EXPECT_FALSE(Shown(Find(Dialog(), "CheckData_LocalBox")));
  EXPECT_EQ(TextOf(Dialog(), "CheckData_CloudData3"), "777");
  EXPECT_EQ(TextOf(Dialog(), "CheckData_LocalData3"), "150");
  EXPECT_FALSE(Shown(Find(friends, "Loading_UI")));

  constexpr int kOldLobby = 4242;
  // Marks the present lobby. The new one runs in a scene of the same name and could even lie at
  // the same address, so the missing mark is what tells them apart.
  wait->setTag(kOldLobby);
  ConfirmThroughMessageBox();
  ASSERT_TRUE(RunUntil([&] {
    // The game's scene is the first child of the engine scene that is running. The casts and null
    // checks cover the frames of the change, when another scene may be there.
    auto* scene = dynamic_cast<WaitScene*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
    return scene != nullptr && scene->GetWait() != nullptr && scene->GetWait()->getTag() != kOldLobby;
  }));
  EXPECT_EQ(player()->GetMoney(), 777);
  EXPECT_EQ(player()->GetID(), account);
  EXPECT_STREQ(player()->GetFBID(), kFacebookId);
  EXPECT_STREQ(player()->GetName(), "Ada Lin");
  // Looked up afresh, because `wait` and `friends` point into the lobby that has been replaced.
  auto* rebuilt = dynamic_cast<WaitScene*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
  EXPECT_EQ(TextOf(rebuilt->GetWait(), "Wait_MoneyNB"), "777");
  EXPECT_EQ(debug()->GetErrorCount(), 0u);
}

TEST_F(UIWaitFriendTest, TheLocalSaveChosenIsWrittenUnderTheAccountAndTheFriendsScreenShowsAgain) {
  const int account = AddServerSave(777);
  ASSERT_TRUE(player()->AddMoney(150));
  SignIn();
  ASSERT_TRUE(RunUntil([&] { return DialogShown(); }));
  // Moves the mark from the server's save to the local one; the confirmation then acts on the
  // marked box.
  Tap(Find(Dialog(), "CheckData_Local"));
  step();
  EXPECT_TRUE(Shown(Find(Dialog(), "CheckData_LocalBox")));
  EXPECT_FALSE(Shown(Find(Dialog(), "CheckData_CloudBox")));

  ConfirmThroughMessageBox();
  EXPECT_FALSE(DialogShown());
  ASSERT_TRUE(RunUntil([&] { return !server.requests(SERVICE_WRITE_ALL).empty(); }));
  // The condition is never true, so this simply lets the whole allowance pass and gives the reply
  // time to arrive and be handled.
  RunUntil([] { return false; }, 5);
  EXPECT_EQ(server.requests(SERVICE_WRITE_ALL).front().playerId, account);
  rapidjson::Document stored;
  stored.Parse(server.bundleOf(account)->c_str());
  // The account's 777 coins are overwritten by the local 150, while the player takes over the
  // account's number.
  EXPECT_EQ(stored["Money"].GetInt(), 150);
  EXPECT_EQ(player()->GetMoney(), 150);
  EXPECT_EQ(player()->GetID(), account);
  EXPECT_STREQ(player()->GetFBID(), kFacebookId);
  EXPECT_TRUE(friends->isVisible());
  EXPECT_TRUE(static_cast<engine::Widget*>(Find(friends, "WaitFriends_Button"))->isEnabled());
  EXPECT_FALSE(plugin()->getCalls("api").empty()) << "a player with an account fetches the friends";
}

TEST_F(UIWaitFriendTest, AServerReadThatFailsHalfwayChangesNothingAndKeepsTheGuestsId) {
  const int account = AddServerSave(777);
  rapidjson::Document broken;
  broken.Parse(server.bundleOf(account)->c_str());
  // One keep inside an otherwise valid save becomes unreadable, so the reading starts well and
  // fails on the way. A literal may be stored without the allocator because it outlives the
  // document.
  broken["Task"].SetString("[not a keep");
  server.replaceAccount(account, ToText(broken));
  ASSERT_TRUE(player()->AddMoney(150));
  // The full text of every keep, taken after the money was added. Comparing it at the end catches
  // a keep that was replaced before the failure and not put back.
  const std::string before = KeepBundle::GetText();
  SignIn();
  ASSERT_TRUE(RunUntil([&] { return DialogShown(); }));
  ConfirmThroughMessageBox();
  ASSERT_TRUE(RunUntil([&] { return !server.requests(SERVICE_READ_ALL).empty(); }));
  RunUntil([] { return false; }, 10);

  // The read has to name the account to get its save, although the player is still a guest; the
  // checks that follow show that this number does not stick when the read fails.
  EXPECT_EQ(server.requests(SERVICE_READ_ALL).front().playerId, account) << "read under the server account";
  EXPECT_TRUE(player()->IsLocalPlayer());
  EXPECT_STREQ(player()->GetFBID(), "");
  EXPECT_EQ(player()->GetMoney(), 150);
  EXPECT_EQ(KeepBundle::GetText(), before);
  EXPECT_EQ(debug()->GetErrorCount(RESULT_NOT_ENOUGH), 1u);
  // Neither the link to the server nor a change of scene may be left pending after the failure.
  EXPECT_FALSE(MySingleton<MyServiceMgr>::GetInstance()->IsDataLinkServer());
  EXPECT_EQ(RunningScene(), "WaitScene");
  EXPECT_EQ(NextScene(), "") << "no lobby rebuilt";
  EXPECT_TRUE(Dialog() != nullptr) << "the screens of the lobby stay";

  // The next request goes out as the guest again.
  MySingleton<MyServiceMgr>::GetInstance()->GetPlayerDataByFBID(kFacebookId);
  // The sign-in sent the first request of this kind, so the second is the one just made. Its
  // player number 0 is the guest's.
  ASSERT_TRUE(RunUntil([&] { return server.requests(SERVICE_GET_PLAYER_BY_FBID).size() == 2; }));
  EXPECT_EQ(server.requests(SERVICE_GET_PLAYER_BY_FBID).back().playerId, 0);
}

TEST_F(UIWaitFriendTest, ClosingTheScreenHidesTheChoiceWhichShowsTheLocalValuesOfTheMomentItOpens) {
  OpenFriends();
  // Five different values, so a mix-up of the labels would show: the first is the account's
  // number, and the labels 1 to 4 take 30, 40, 10 and 20.
  PlayerCheckData cloud{1234, 10, 20, 30, 40};
  // Sends the command that a server reply would lead to, which opens the choice without any
  // sign-in.
  EXPECT_TRUE(ui()->RunUI(UIWaitFriend::kUIIndex, UIRun_ShowCloudData, &cloud));
  ASSERT_TRUE(DialogShown());
  EXPECT_EQ(Dialog()->GetServerPlayerID(), 1234);
  EXPECT_EQ(Dialog()->getLocalZOrder(), UIWaitCheckData::kZOrder);
  EXPECT_TRUE(ui()->ContainsUI(UIWaitCheckData::kUIIndex));
  // The first element is written as a pair so that the type of the whole list can be deduced; the
  // others then need only braces.
  for (auto [name, text] : {std::pair{"CheckData_CloudData1", "30"}, {"CheckData_CloudData2", "40"},
                            {"CheckData_CloudData3", "10"}, {"CheckData_CloudData4", "20"},
                            {"CheckData_LocalData3", "0"}})
    EXPECT_EQ(TextOf(Dialog(), name), text) << name;
  Tap(Find(friends, "WaitFriends_Close"));
  step();
  EXPECT_FALSE(friends->isVisible());
  EXPECT_FALSE(DialogShown());

  // The coins go from 0 to 60 while the choice is closed. Opening it again has to read them anew
  // and not show the 0 from before.
  ASSERT_TRUE(player()->AddMoney(60));
  OpenFriends();
  EXPECT_TRUE(ui()->RunUI(UIWaitFriend::kUIIndex, UIRun_ShowCloudData, &cloud));
  EXPECT_EQ(TextOf(Dialog(), "CheckData_LocalData3"), "60");
  EXPECT_EQ(debug()->GetWarnCount(), 0u);
}

TEST_F(UIWaitFriendTest, FriendsThatComeAfterThePreBattleScreenTookTheBuiltInHelpersAreDropped) {
  AddServerSave(777);
  std::string data;
  // Eleven friends, f10 to f20, all of whom play the game. Any that got through would therefore be
  // seen in the lists checked below.
  for (int i = 10; i < 21; ++i) {
    const std::string id = "f" + std::to_string(i);
    server.addFriend(id, 100, 50, "[1, 30, 20, [1001]]");
    // A comma goes before every entry but the first, which keeps the joined text a valid JSON
    // array.
    data += std::string(data.empty() ? "" : ",") + R"({"id":")" + id + R"(","name":"Friend"})";
  }
  plugin()->setApiAnswer("/me/friends", R"({"data":[)" + data + "]}");
  SignIn();
  ASSERT_TRUE(RunUntil([&] { return DialogShown(); }));
  Tap(Find(Dialog(), "CheckData_Local"));
  step();
  ConfirmThroughMessageBox();
  // The friends screen, shown again for a player with an account, waits for the friends permission.
  ASSERT_TRUE(RunUntil([&] { return !plugin()->getCalls("requestReadPermissions").empty(); }));
  Tap(Find(friends, "WaitFriends_Close"));
  step();

  // A stage: the pre-battle screen finds the fetched list empty and lists the built-in helpers.
  UIWaitMap* map = OpenByButton<UIWaitMap>("Wait_Level");
  ASSERT_NE(map, nullptr);
  Tap(engine::Widget::seekTag<engine::Button>(map, 1));
  step();
  UIWaitBattleFriend* prebattle = map->GetBattleFriend();
  ASSERT_NE(prebattle, nullptr);
  MyFriendMgr* friendMgr = MySingleton<MyFriendMgr>::GetInstance();
  // The helpers have to be in use before the permission comes, as the test is about friends who
  // arrive too late.
  ASSERT_TRUE(friendMgr->IsDefaultFriend());

  // Then the permission is granted and the friends answer: the fetch was given up, so they are dropped.
  plugin()->grantPermission("user_friends");
  // The grant alone tells nobody; the listener is called by hand to let the waiting fetch go on.
  plugin()->deliver([](engine::FacebookListener& l) { l.onPermission(true, ""); });
  ASSERT_TRUE(RunUntil([&] {
    const std::vector<engine::FacebookCall> graph = plugin()->getCalls("api");
    // The last Graph call must be the one for the friends, since the sign-in made an earlier one
    // for the user's own name.
    return !graph.empty() && graph.back().args[0] == "/me/friends";
  }));
  RunUntil([] { return false; }, 10);
  // The friend list did arrive from Facebook but was not turned into a request to the game server,
  // which is where it was dropped.
  EXPECT_TRUE(server.requests(SERVICE_GET_FRIENDS_BY_FBIDS).empty());
  EXPECT_TRUE(friendMgr->IsDefaultFriend());
  EXPECT_EQ(friendMgr->GetGameFriendMap().size(), 4u);
  ASSERT_NE(prebattle->ListedFriend(0), nullptr) << "the helpers listed stay usable";
  // The id "0" belongs to a built-in helper; the fetched friends have ids that begin with f.
  EXPECT_EQ(prebattle->ListedFriend(0)->fbid, "0");

  // The friends screen lists none of them and counts no friend.
  prebattle->Show(false);
  OpenFriends();
  step();
  EXPECT_EQ(engine::Widget::seek<engine::ListView>(friends, "WaitFriends_ListView")->getItemCount(), 0u);
  EXPECT_EQ(TextOf(friends, "WaitFriends_NB"), "0");
  const OneyAchieveKeep* record = MySingleton<MyAchieveKeep>::GetInstance()->GetData(4);
  ASSERT_NE(record, nullptr);
  // Achievement type 4 counts friends. It stays at 0, so neither the helpers nor the late friends
  // were counted.
  EXPECT_EQ(record->counter->GetInt(), 0);
}

// Starts each test with a Facebook player who already has a server account and has granted the
// friends permission, so opening the screen fetches friends at once.
class UIWaitFriendListTest : public UIWaitFriendTest {
 protected:
  void SetUp() override {
    UIWaitFriendTest::SetUp();
    plugin()->setLoggedIn(true);
    // The Facebook id is set before CreateAccount, which makes an account on the server for such a
    // player; in the base fixture the same call left a guest.
    player()->_SetFBID(kFacebookId);
    MySingleton<MyServiceMgr>::GetInstance()->CreateAccount();
    // If this fails, GoogleTest skips the test body, so no test runs with a guest by mistake.
    ASSERT_TRUE(RunUntil([] { return !player()->IsLocalPlayer(); }));
    plugin()->grantPermission("user_friends");
  }
};

TEST_F(UIWaitFriendListTest, FriendsWhoPlayAreListedWithTheirPetsAndHostileDataIsRefused) {
  // The pet text holds the pet, its attack, its HP and its talents: the first friend has pet 1
  // with attack 30, HP 20 and talent 1001. The third has a text where the talents should be a
  // list.
  server.addFriend("f1", 100, 50, "[1, 30, 20, [1001]]");
  server.addFriend("f2", 100, 50, "[9, 44, 33, []]");
  server.addFriend("f3", 100, 50, R"([1, 30, 20, "talents"])");
  server.addFriend("f4", 100, 50, "[1, 30, 20, [1001]]");
  // Host names under .invalid never resolve, so no real host can be reached. The three addresses
  // fail for different reasons: plain http, a host that is not named, and a user part before the
  // host. The fifth friend is unknown to the game server.
  plugin()->setApiAnswer("/me/friends", R"({"data":[
      {"id":"f1","name":"One","picture":{"data":{"url":"http://graph.facebook.invalid/f1.png"}}},
      {"id":"f2","name":"Two","picture":{"data":{"url":"https://elsewhere.invalid/f2.png"}}},
      {"id":"f3","name":"Three"},
      {"id":"f4","name":"Four","picture":{"data":{"url":"https://user@graph.facebook.invalid/f4.png"}}},
      {"id":"f5","name":"Not playing"}]})");
  OpenFriends();
  EXPECT_TRUE(Shown(Find(friends, "Loading_UI")));
  // Five Facebook friends, less the one who does not play and the one whose pet text is refused,
  // leave three.
  ASSERT_TRUE(RunUntil([&] { return TextOf(friends, "WaitFriends_NB") == "3"; }));
  EXPECT_FALSE(Shown(Find(friends, "Loading_UI")));
  EXPECT_FALSE(Shown(Find(friends, "WaitFriends_SignIn")));

  auto* list = engine::Widget::seek<engine::ListView>(friends, "WaitFriends_ListView");
  ASSERT_TRUE(Shown(list));
  ASSERT_EQ(list->getItemCount(), 3u) << "the friend with a hostile pet text is not listed";
  engine::Widget* first = list->getItem(0);
  EXPECT_EQ(TextOf(first, "WaitFriends_FriendName"), "One");
  EXPECT_EQ(TextOf(first, "WaitFriends_FriendAtkNB"), "30");
  EXPECT_EQ(TextOf(first, "WaitFriends_FriendHPNB"), "20");
  EXPECT_EQ(engine::Widget::seek<engine::ImageView>(first, "WaitFriends_FriendDemon")->getRenderFile(),
            "Resources/UI/DemonIcon/demon-01.png");
  EXPECT_EQ(engine::Widget::seek<engine::ImageView>(first, "WaitFriends_FriendStar")->getRenderFile(),
            "Resources/UI/Share/friend-08-2.png");
  EXPECT_EQ(TextOf(list->getItem(1), "WaitFriends_FriendName"), "Two");
  EXPECT_EQ(TextOf(list->getItem(1), "WaitFriends_FriendAtkNB"), "44");
  for (engine::Widget* row : list->getItems())
    EXPECT_TRUE(Find(row, "WaitFriends_FriendIcon")->getChildren().empty()) << "no picture from a refused address";
  // The hostile pet text and the three refused addresses.
  EXPECT_EQ(debug()->GetWarnCount(RESULT_BAD_RECORD), 4u);
  const OneyAchieveKeep* record = MySingleton<MyAchieveKeep>::GetInstance()->GetData(4);
  if (record != nullptr && record->counter != nullptr) {
    EXPECT_EQ(record->counter->GetInt(), 3);
  }

  // A friend's pet opens in the popup.
  DismissNotices();  // the friends achievement's reward notice
  // The notice has to be gone first, or it would lie over the list and take this tap.
  Tap(Find(list->getItem(1), "WaitFriends_FriendDemon"));
  step();
  ASSERT_TRUE(ui()->ContainsUI(UIWaitFriendPet::kUIIndex));
  // The named node is the content loaded into the popup; its parent is the popup itself, which
  // carries the visibility and the z order.
  engine::Node* popup = Find(MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot(), "WaitDemonData_UI")->getParent();
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(popup->getLocalZOrder(), UIWaitFriendPet::kZOrder);
  EXPECT_EQ(TextOf(popup, "WaitDemonData_AtkNB"), "44");
  Tap(Find(popup, "WaitDemonData_Close"));
  step();
  EXPECT_FALSE(Shown(popup));

  // Within 600 s the stored list shows again without a new fetch; an invite opens the dialog.
  const size_t fetches = plugin()->getCalls("api").size();
  friends->Show(false);
  OpenFriends();
  EXPECT_EQ(plugin()->getCalls("api").size(), fetches);
  // The same list widget is read again, so the count also shows that the stored friends replaced
  // the rows and were not appended.
  EXPECT_EQ(list->getItemCount(), 3u);
  Tap(Find(friends, "WaitFriends_Button"));
  step();
  EXPECT_EQ(plugin()->getCalls("inviteFriends").size(), 1u);
}

TEST_F(UIWaitFriendListTest, AFriendFetchRefusedBySignInOrPermissionStopsTheSpinner) {
  struct Case {
    const char* what;
    bool loggedIn;
  };
  // The plugin answers no to both questions in both cases. Without a login the fetch stops at the
  // sign-in; with one it gets past that and stops at the permission.
  for (const Case& c : {Case{"sign-in failed", false}, Case{"friends permission refused", true}}) {
    SCOPED_TRACE(c.what);
    // Takes back the login and the permission granted in SetUp, and with them the user, who is
    // then set again.
    plugin()->reset();
    plugin()->setUser(kFacebookId, kToken);
    plugin()->setLoggedIn(c.loggedIn);
    plugin()->setLoginAnswer(false);
    plugin()->setPermissionAnswer(false);
    // Forgets the last fetch, so that opening the screen asks Facebook again instead of showing
    // the stored list.
    MySingleton<MyFriendMgr>::GetInstance()->SetLastReqFriendTime(0);
    OpenFriends();
    ASSERT_TRUE(RunUntil([&] { return !Shown(Find(friends, "Loading_UI")); }, 30));
    EXPECT_FALSE(Shown(Find(friends, "WaitFriends_SignIn"))) << "the player has an account";
    friends->Show(false);
  }
}

TEST_F(UIWaitFriendListTest, AFriendWithoutAPictureShowsTheDefaultOneWithoutAWarning) {
  server.addFriend("f1", 100, 50, "[1, 30, 20, [1001]]");
  plugin()->setApiAnswer("/me/friends", R"({"data":[{"id":"f1","name":"One"}]})");
  OpenFriends();
  ASSERT_TRUE(RunUntil([&] { return TextOf(friends, "WaitFriends_NB") == "1"; }));
  // Closing and opening fills the same row a second time, which must go as quietly as the first.
  friends->Show(false);
  OpenFriends();  // the stored list fills the row again
  step(5);
  auto* list = engine::Widget::seek<engine::ListView>(friends, "WaitFriends_ListView");
  ASSERT_EQ(list->getItemCount(), 1u);
  EXPECT_TRUE(Find(list->getItem(0), "WaitFriends_FriendIcon")->getChildren().empty());
  EXPECT_TRUE(Shown(Find(list->getItem(0), "WaitFriends_FriendIconBG")));
  // Having no address is normal and not reported, in contrast to an address that is refused.
  EXPECT_EQ(debug()->GetWarnCount(RESULT_BAD_RECORD), 0u);
}

TEST_F(UIWaitFriendListTest, ElevenFacebookFriendsAreAskedForInTwoBatchesAndTheDefaultsAreNeverListed) {
  // None of these eleven is added to the game server, so the answers name no friend who plays.
  std::string data;
  for (int i = 10; i < 21; ++i)
    data += std::string(data.empty() ? "" : ",") + R"({"id":"f)" + std::to_string(i) + R"(","name":"F"})";
  plugin()->setApiAnswer("/me/friends", R"({"data":[)" + data + "]}");
  OpenFriends();
  ASSERT_TRUE(RunUntil([&] { return server.requests(SERVICE_GET_FRIENDS_BY_FBIDS).size() == 2; }));
  // The two batches travel at once, so the server may see either first.
  std::multiset<rapidjson::SizeType> sizes;
  for (const auto& batch : server.requests(SERVICE_GET_FRIENDS_BY_FBIDS)) {
    rapidjson::Document ids;
    ids.Parse(batch.parameter.c_str());
    ASSERT_TRUE(ids.IsArray()) << batch.parameter;
    sizes.insert(ids.Size());
  }
  EXPECT_EQ(sizes, (std::multiset<rapidjson::SizeType>{1, 10}));
  RunUntil([] { return false; }, 5);
  // An empty result has to end the wait too, and not only the arrival of a row.
  EXPECT_FALSE(Shown(Find(friends, "Loading_UI"))) << "no friend plays: the wait ends";

  MyFriendMgr* friendMgr = MySingleton<MyFriendMgr>::GetInstance();
  // Puts one built-in helper into the friend map and marks the map as such, then refreshes. The
  // screen must go by the mark, since the map itself is not empty.
  friendMgr->SetGameFriendMap({{"0", GameFriendData{"0", "Default", "", 1, 1, SupportPet("[1, 5, 5, []]")}}});
  friendMgr->SetIsDefaultFriend(true);
  EXPECT_TRUE(ui()->RunUI(UIWaitFriend::kUIIndex, UIRun_RefreshFriendsList));
  EXPECT_EQ(TextOf(friends, "WaitFriends_NB"), "0");
  EXPECT_EQ(engine::Widget::seek<engine::ListView>(friends, "WaitFriends_ListView")->getItemCount(), 0u);
}

/// The pet popup on its own, over the shipped talent and skill tables.
class UIWaitFriendPetTest : public UIWaitFriendTest {
 protected:
  engine::Node* Popup() {
    // Build can be called again while the popup exists: Rows comes through here after the popup
    // was filled, and still finds its rows. A non-fatal check is used because the function returns
    // a value.
    EXPECT_TRUE(UIWaitFriendPet::Build());
    return Find(MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot(), "WaitDemonData_UI")->getParent();
  }
  std::vector<engine::Widget*> Rows() {
    return engine::Widget::seek<engine::ListView>(Popup(), "WaitDemonData_ListView")->getItems();
  }
};

// Five rows come out of five talents: one for the pet's name, one for each of the two skills, and
// one for each of the two groups. The HP talents are added up, 5 + 10 = 15. Their line comes
// before the attack line, although the attack talent is first in the pet's text.
TEST_F(UIWaitFriendPetTest, SkillTalentsGetAPanelEachAndOtherTalentsOneLinePerGroupInGroupOrder) {
  // Talents in order: team attack +3 (group 2), team HP +5 and +10 (group 1), Storm Sentinel Lv2
  // (skill 10, elements 3 and 1), Prism Storm Lv1 (skill 9, four elements).
  SupportPet pet("[13, 120, 80, [1004, 1001, 1040, 1002, 1037]]");
  ASSERT_TRUE(pet.IsValid());
  engine::Node* popup = Popup();
  EXPECT_TRUE(ui()->RunUI(UIWaitFriendPet::kUIIndex, UIRun_ShowSupportPet, &pet));
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(TextOf(popup, "WaitDemonData_AtkNB"), "120");
  EXPECT_EQ(TextOf(popup, "WaitDemonData_HPNB"), "80");
  EXPECT_EQ(engine::Widget::seek<engine::ImageView>(popup, "WaitDemonData_Star")->getRenderFile(),
            "Resources/UI/Share/friend-08-4.png");
  EXPECT_FALSE(Find(popup, "WaitDemonData_Demon")->getChildren().empty()) << "the pet's figure";

  const std::vector<engine::Widget*> rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(TextOf(rows[0], "WaitTeamDemonData_NameText"), "Phoenix Chick");
  EXPECT_EQ(TextOf(rows[1], "WaitDemonData_SkillLvName"), "Lv2 Storm Sentinel");
  EXPECT_NE(TextOf(rows[1], "WaitDemonData_PS").find("wind damage"), std::string::npos);
  EXPECT_EQ(engine::Widget::seek<engine::ImageView>(rows[1], "WaitDemonData_SkillIconBM")->getRenderFile(),
            "Resources/UI/Game/Skill10.png");
  // The pictures follow the skill's own element order, 3 and then 1. Storm Sentinel has two
  // elements, so the third and fourth places are hidden, while Prism Storm fills all four.
  EXPECT_EQ(engine::Widget::seek<engine::ImageView>(rows[1], "WaitDemonData_E1BM")->getRenderFile(),
            "Resources/UI/Game/UnderUI-Skill03.png");
  EXPECT_EQ(engine::Widget::seek<engine::ImageView>(rows[1], "WaitDemonData_E2BM")->getRenderFile(),
            "Resources/UI/Game/UnderUI-Skill01.png");
  EXPECT_FALSE(Find(rows[1], "WaitDemonData_E3BM")->isVisible());
  EXPECT_FALSE(Find(rows[1], "WaitDemonData_E4BM")->isVisible());
  EXPECT_EQ(TextOf(rows[2], "WaitDemonData_SkillLvName"), "Lv1 Prism Storm");
  EXPECT_TRUE(Find(rows[2], "WaitDemonData_E4BM")->isVisible());
  EXPECT_EQ(TextOf(rows[3], "WaitDemonData_TalentPS"), "Team HP +15%");
  EXPECT_EQ(TextOf(rows[4], "WaitDemonData_TalentPS"), "Team attack +3%");

  // A second pet replaces every row; the close button hides the popup.
  SupportPet plain("[2, 1, 1, []]");
  EXPECT_TRUE(ui()->RunUI(UIWaitFriendPet::kUIIndex, UIRun_ShowSupportPet, &plain));
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(TextOf(Rows()[0], "WaitTeamDemonData_NameText"), "Tide Sprite");
  Tap(Find(popup, "WaitDemonData_Close"));
  step();
  EXPECT_FALSE(popup->isVisible());
}

TEST_F(UIWaitFriendPetTest, ThePlayersOwnPetShowsTooAndOtherCommandsAreRefused) {
  const auto& pets = MySingleton<MyPetKeep>::GetInstance()->GetMap();
  ASSERT_FALSE(pets.empty());
  const PlayerPet* own = pets.begin()->second;
  engine::Node* popup = Popup();
  // The command argument is a pointer to non-const data, while the keep hands out the pet as
  // const, hence the cast.
  EXPECT_TRUE(ui()->RunUI(UIWaitFriendPet::kUIIndex, UIRun_ShowPlayerPet, const_cast<PlayerPet*>(own)));
  EXPECT_EQ(TextOf(popup, "WaitDemonData_AtkNB"), std::to_string(own->GetAttack()));
  EXPECT_EQ(TextOf(Rows()[0], "WaitTeamDemonData_NameText"), own->GetBase()->name);
  // Returning true means that the command was recognised; whether there was a pet to show is a
  // separate matter.
  EXPECT_TRUE(ui()->RunUI(UIWaitFriendPet::kUIIndex, UIRun_ShowSupportPet, nullptr)) << "a null pet does nothing";

  bool show = true;
  // The popup opens only by being given a pet, so the general show command is turned down and
  // logged once with the screen's index and the command's number.
  EXPECT_FALSE(ui()->RunUI(UIWaitFriendPet::kUIIndex, UIRun_Show, &show));
  EXPECT_EQ(countLines("[Error] Error Common! UIIndex = 22, Common = 0\n"), 1u);
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the picture's bytes unchanged on platforms that translate line ends. A file
  // that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Scheme and host are compared without regard to case, and the host has to match as a whole: a
// longer name that merely begins with a permitted one is refused. So are a user part, a port
// number, a missing host and other schemes.
TEST(FriendPictureTest, OnlyHttpsAddressesOnTheNamedHostsAreFetched) {
  // The separator includes a space, so the second host can match only if the spaces around a name
  // are ignored.
  const std::string hosts = "graph.facebook.invalid, cdn.facebook.invalid";
  for (const auto& [url, allowed] : std::vector<std::pair<std::string, bool>>{
           {"https://graph.facebook.invalid/p/1.png", true},
           {"HTTPS://CDN.Facebook.invalid/p?id=1", true},
           {"https://graph.facebook.invalid", true},
           {"http://graph.facebook.invalid/p/1.png", false},
           {"https://evil.invalid/p.png", false},
           {"https://graph.facebook.invalid.evil.invalid/p.png", false},
           {"https://user@graph.facebook.invalid/p.png", false},
           {"https://graph.facebook.invalid:8443/p.png", false},
           {"https:///p.png", false},
           {"file:///etc/passwd", false},
           {"", false}})
    EXPECT_EQ(FriendPicture::IsAllowedAddress(url, hosts), allowed) << url;
}

// Needs no lobby: the plain game fixture supplies the log to count lines in and the frames to
// step.
class FriendPictureReplyTest : public GameTest {};

TEST_F(FriendPictureReplyTest, AReplyShowsOnlyOnTheIconThatStillWaitsForIt) {
  const std::string png = ReadFile(std::string(TIBOLO_SOURCE_DIR) + "/Resources/Logo.png");
  engine::RefPtr<engine::Node> icon = engine::Node::create();
  icon->setContentSize(engine::Size(100, 100));
  // The number returned identifies this request. The test then hands in the replies itself instead
  // of waiting for a download.
  const int first = FriendPicture::Request("http://graph.facebook.invalid/a.png", "a", icon.get());
  // Does not keep the icon alive, which is what lets a reply find out that its target is gone.
  const engine::WeakRef<engine::Node> handle(icon.get());
  engine::HttpResponse reply;
  reply.succeeded = true;
  reply.body = png;
  reply.tag = "a";
  FriendPicture::Deliver(handle, first, reply);
  ASSERT_EQ(icon->getChildren().size(), 1u);
  // The picture is 560 by 320 and the icon 100 by 100. The wider side decides: 100 / 560 is about
  // 0.18, which makes the height about 57.
  EXPECT_FLOAT_EQ(icon->getChildren().front()->getScaleX(), 100.0f / 560.0f) << "fitted into the icon";
  EXPECT_EQ(countLines("Friend Picture Load Tag = a\n"), 1u);

  // The row is refilled with another friend: the earlier reply is dropped.
  const int second = FriendPicture::Request("http://graph.facebook.invalid/b.png", "b", icon.get());
  EXPECT_NE(second, first);
  // Emptied first, so that a child found afterwards could only have come from the outdated reply.
  icon->removeAllChildren();
  FriendPicture::Deliver(handle, first, reply);
  EXPECT_TRUE(icon->getChildren().empty());
  // A failed reply and a body that is no picture add nothing.
  reply.succeeded = false;
  // Uses the current number, so the reply is turned down for having failed and not for being
  // outdated.
  FriendPicture::Deliver(handle, second, reply);
  reply.succeeded = true;
  reply.body = "<html>";
  FriendPicture::Deliver(handle, second, reply);
  EXPECT_TRUE(icon->getChildren().empty());
  // A reply after the node has gone is dropped.
  icon = nullptr;
  // Dropping the pointer is not enough, because a node from create() is also held by the pool
  // until the frame ends.
  step();  // the autorelease pool lets go of it
  reply.body = png;
  FriendPicture::Deliver(handle, second, reply);
  // The log is counted from the start of the test, so a total still at one means that none of the
  // later replies was loaded.
  EXPECT_EQ(countLines("Friend Picture Load Tag = a\n"), 1u);
}

TEST(FriendPictureTest, ABodyBecomesASpriteOnlyWhenItDecodesWithinTheCaps) {
  const std::string png = ReadFile(std::string(TIBOLO_SOURCE_DIR) + "/Resources/Logo.png");
  ASSERT_FALSE(png.empty());
  engine::Sprite* sprite = FriendPicture::MakeSprite("f1", png);
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 560.0f);
  EXPECT_FLOAT_EQ(sprite->getContentSize().height, 320.0f);

  // The 24 bytes are the signature (8), the length and name of the first chunk (4 + 4), the width
  // (4) and the height (4).
  std::string huge = png.substr(0, 24);
  // Width and height are stored with the highest byte first, at 16 to 19 and 20 to 23. Setting the
  // third byte to 0x30 gives 0x3000 = 12288; the lowest bytes keep the logo's values and add at
  // most 255.
  huge[16] = huge[17] = huge[20] = huge[21] = 0;
  huge[18] = huge[22] = static_cast<char>(0x30);  // 12288 pixels a side
  std::string truncated = png.substr(0, png.size() / 2);
  for (const std::string& body : {std::string("<html>not a picture</html>"), huge, truncated,
                                  png + std::string(FriendPicture::kMaxBytes, '\0')})
    EXPECT_EQ(FriendPicture::MakeSprite("f2", body), nullptr) << body.size();
  // No frame runs here to release the sprite the pool holds.
  engine::AutoreleasePool::current().drain();
}

/// A whole PNG of one-bit grey pixels, all black: a few KiB for any size.
std::string BlackPng(uint32_t width, uint32_t height) {
  // PNG numbers are four bytes, highest first, whatever the byte order of the machine.
  auto word = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  auto chunk = [&](const std::string& kind, const std::string& data) {
    const std::string body = kind + data;
    // The length counts the data alone, whereas the checksum covers the chunk's name as well.
    return word(static_cast<uint32_t>(data.size())) + body +
           word(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
  };
  const std::string rows = [&] {
    // Each row begins with a filter byte, 0 for none, followed by the pixels at eight to a byte,
    // rounded up. A width of 8192 takes 1 + 1024 bytes.
    std::string row(1 + (width + 7) / 8, '\0'), all;
    for (uint32_t y = 0; y < height; ++y) all += row;
    return all;
  }();
  // Reserves the most that the compression could need; the call then writes the true size into
  // packedSize, and the string is cut to it.
  std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
            static_cast<uLong>(rows.size()), 9);
  packed.resize(packedSize);
  // After the two sizes come one bit per pixel, colour type 0 for grey, and zeros for the standard
  // compression, the standard filters and no interlacing.
  const std::string header = word(width) + word(height) + std::string{1, 0, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

TEST(FriendPictureTest, APictureThatWouldDecodeTooLargeIsRefusedBeforeItIsDecoded) {
  // At four bytes a pixel this is 8192 x 8192 x 4 = 256 MiB once decoded, yet the equal rows
  // compress to a small file. The byte cap cannot catch it; only the size stated in the header
  // can.
  const std::string square = BlackPng(8192, 8192);
  ASSERT_LE(square.size(), FriendPicture::kMaxBytes) << "within the byte cap";
  EXPECT_EQ(FriendPicture::MakeSprite("big", square), nullptr) << "256 MiB once decoded";
  // 8192 x 129 is 1,056,768 pixels, slightly more than the 1024 x 1024 = 1,048,576 accepted below,
  // so the two calls test closely on either side of the limit.
  EXPECT_EQ(FriendPicture::MakeSprite("wide", BlackPng(8192, 129)), nullptr);
  engine::Sprite* fits = FriendPicture::MakeSprite("fits", BlackPng(1024, 1024));
  ASSERT_NE(fits, nullptr);
  EXPECT_FLOAT_EQ(fits->getContentSize().width, 1024.0f);
  // Releases the sprite here, as no frame runs in this test to empty the pool.
  engine::AutoreleasePool::current().drain();
}
}  // namespace
