// The Facebook flows over the scripted plug-in stand-in: sign-in first, permission where needed, the
// Graph requests and their replies, callbacks that fire once and only for a screen still there, and
// a pending action that does not run again.
#include <gtest/gtest.h>

#include <optional>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/ServerSettings.h"
#include "Mgr/MyFBMgr.h"
#include "engine/core/Director.h"
#include "engine/platform/FacebookPlugin.h"
#include "engine/scene/Node.h"
#include "support/GameFixture.h"

namespace {

using engine::FacebookCall;
using engine::FacebookListener;

// The manager and the plug-in are singletons, so an action or callback left by one test would
// reach the next. The two vectors record what the callbacks receive and how often they run.
class FBMgrTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    plugin()->reset();
    plugin()->setUser("fb-7", "token-7");
  }
  void TearDown() override {
    // End whatever flow a test left waiting, so no callback of it outlives the test.
    fb()->FBLink({});
    fb()->FBGetFriends({});
    // A refused sign-in ends the action still pending. The calls before it put empty callbacks in
    // place of the recorders, which point into this fixture.
    fb()->onLogin(false, "");
    plugin()->reset();
    GameTest::TearDown();
  }
  static MyFBMgr* fb() { return MySingleton<MyFBMgr>::GetInstance(); }
  static engine::FacebookPlugin* plugin() { return engine::FacebookPlugin::getInstance(); }
  static size_t GraphRequests() { return plugin()->getCalls("api").size(); }
  // With both in place, a friends request goes out in the call itself, without a sign-in or a
  // permission dialog first.
  static void SignedInWithFriendsPermission() {
    plugin()->setLoggedIn(true);
    plugin()->grantPermission("user_friends");
  }

  std::vector<std::pair<std::string, std::string>> links_;
  std::vector<FBFriendMap> friendLists_;
  // The returned callback writes through this fixture's pointer, so it must not be kept beyond the
  // test; TearDown sees to that.
  MyFBMgr::LinkCallback RecordLink() {
    return [this](const std::string& id, const std::string& name) { links_.emplace_back(id, name); };
  }
  MyFBMgr::FriendsCallback RecordFriends() {
    return [this](const FBFriendMap& friends) { friendLists_.push_back(friends); };
  }
};

// Follows the flow frame by frame. FBLink only asks for the sign-in, the first step delivers its
// answer and sends the profile request, and the second delivers the reply and runs the callback.
// The id comes from the signed-in user, fb-7, and not from the id in the reply.
TEST_F(FBMgrTest, LinkWhileSignedOutSignsInReadsTheProfileAndCallsBackOnce) {
  plugin()->setLoginAnswer(true);
  plugin()->setApiAnswer("me", R"({"name":"Ada","id":"ignored"})");
  fb()->FBLink(RecordLink());
  EXPECT_EQ(plugin()->getListener(), fb());
  ASSERT_EQ(plugin()->getCalls("login").size(), 1u);
  EXPECT_EQ(GraphRequests(), 0u);
  step();
  ASSERT_EQ(plugin()->getCalls("api"),
            (std::vector<FacebookCall>{{"api", {"me", "GET", "MyInfo"}, {{"fields", "name"}}}}));
  step();
  ASSERT_EQ(links_, (std::vector<std::pair<std::string, std::string>>{{"fb-7", "Ada"}}));
  EXPECT_EQ(fb()->GetFBID(), "fb-7");
  EXPECT_EQ(fb()->GetFBName(), "Ada");

  // The user record that follows does not call back a second time.
  plugin()->deliver([](FacebookListener& l) { l.onGetUserInfo({"fb-7", "Other", "", "", "", true}); });
  step();
  EXPECT_EQ(links_.size(), 1u);
  EXPECT_EQ(fb()->GetFBName(), "Ada");
  EXPECT_EQ(fb()->GetPendingAction(), eFBAction_None);
}

// The profile can arrive by two routes, the user record and the Graph reply, in either order.
// Whichever comes first supplies the name and uses up the callback, so "Late" is not reported
// after "Bo".
TEST_F(FBMgrTest, UserRecordFirstCallsBackAndTheLaterReplyDoesNot) {
  plugin()->setLoggedIn(true);
  fb()->FBLink(RecordLink());
  EXPECT_EQ(GraphRequests(), 1u) << "already signed in: the profile request goes at once";
  plugin()->deliver([](FacebookListener& l) { l.onGetUserInfo({"fb-7", "Bo", "B", "O", "b@o.invalid", false}); });
  plugin()->deliver([](FacebookListener& l) { l.onAPI("MyInfo", R"({"name":"Late"})"); });
  step();
  EXPECT_EQ(links_, (std::vector<std::pair<std::string, std::string>>{{"fb-7", "Bo"}}));
}

TEST_F(FBMgrTest, FriendsAreFetchedAtOnceWhenThePermissionIsGranted) {
  SignedInWithFriendsPermission();
  plugin()->setApiAnswer("/me/friends", R"({"data":[
      {"id":"2","name":"Two","picture":{"data":{"url":"https://p/2"}}},
      {"id":"1","name":"One"},
      {"id":"2","name":"Two again","picture":{"data":{"url":7}}},
      {"name":"No id"},
      {"id":3,"name":"Numeric id"}],"paging":{"next":"ignored"}})");
  // Five entries give two friends: the one without an id and the one with a numeric id are left
  // out, and the second "2" replaces the first. The replacement is whole, not merged: its picture
  // address is a number, so the field ends up empty and does not keep the earlier one.
  fb()->FBGetFriends(RecordFriends());
  ASSERT_EQ(plugin()->getCalls("api"),
            (std::vector<FacebookCall>{
                {"api",
                 {"/me/friends", "GET", "GetFriends"},
                 {{"fields", "id,name,picture.type(square).width(124).height(124)"}, {"limit", "100"}}}}));
  EXPECT_TRUE(plugin()->getCalls("requestReadPermissions").empty());
  step();
  ASSERT_EQ(friendLists_.size(), 1u);
  const FBFriendMap& got = friendLists_[0];
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got.at("1").name, "One");
  EXPECT_EQ(got.at("1").pictureUrl, "");
  EXPECT_EQ(got.at("2").name, "Two again") << "a later entry with the same id replaces the earlier";
  EXPECT_EQ(got.at("2").pictureUrl, "");
}

TEST_F(FBMgrTest, AFriendsReplyLongerThanAskedForKeepsItsFirstHundredFriends) {
  SignedInWithFriendsPermission();
  // Ids falling in byte order, so the first in the reply are the last in the map.
  std::string data;
  // The ids run from f90000 down to f69989, all with five digits, so byte order is number order.
  // The first hundred in the reply are f90000 to f89901, which the map then holds in reverse.
  // Keeping the first hundred of the sorted ids would give f69989 as the lowest key.
  for (int i = 0; i < 20012; ++i)
    data += std::string(i > 0 ? "," : "") + R"({"id":"f)" + std::to_string(90000 - i) + R"(","name":"F"})";
  // An id already kept may still come again later and replace its record.
  data += R"(,{"id":"f90000","name":"Again"})";
  plugin()->setApiAnswer("/me/friends", R"({"data":[)" + data + "]}");
  fb()->FBGetFriends(RecordFriends());
  step();
  ASSERT_EQ(friendLists_.size(), 1u);
  const FBFriendMap& got = friendLists_[0];
  ASSERT_EQ(got.size(), 100u);
  EXPECT_EQ(got.begin()->first, "f89901");
  EXPECT_EQ(got.rbegin()->first, "f90000");
  EXPECT_EQ(got.rbegin()->second.name, "Again");
  // The 19912 friends beyond the limit give one warning together, not one apiece.
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(RESULT_BAD_RECORD), 1u);
}

TEST_F(FBMgrTest, FriendsReplyThatDoesNotReadGivesAnEmptyMap) {
  SignedInWithFriendsPermission();
  // The three replies fail at different depths: text that is no JSON, a data member that is no
  // array, and a root that is no object. The callback still runs once for each, so a waiting
  // screen gets an answer.
  for (const char* reply : {"not json", R"({"data":5})", "[]"}) {
    plugin()->setApiAnswer("/me/friends", reply);
    fb()->FBGetFriends(RecordFriends());
    step();
  }
  ASSERT_EQ(friendLists_.size(), 3u);
  for (const FBFriendMap& list : friendLists_) EXPECT_TRUE(list.empty());
}

TEST_F(FBMgrTest, MissingPermissionIsAskedForBeforeAnythingIsSent) {
  plugin()->setLoggedIn(true);
  plugin()->setApiAnswer("/me/friends", R"({"data":[{"id":"1","name":"One"}]})");
  fb()->FBGetFriends(RecordFriends());
  EXPECT_EQ(plugin()->getCalls("requestReadPermissions"),
            (std::vector<FacebookCall>{{"requestReadPermissions", {"user_friends"}, {}}}));
  EXPECT_EQ(GraphRequests(), 0u);
  // The permission is granted in the plug-in before the success is delivered, as the manager may
  // look it up again on being told. Of the two steps, one delivers the permission, which sends the
  // request, and the other delivers the reply.
  plugin()->grantPermission("user_friends");
  plugin()->deliver([](FacebookListener& l) { l.onPermission(true, ""); });
  step(2);
  EXPECT_EQ(GraphRequests(), 1u);
  ASSERT_EQ(friendLists_.size(), 1u);
  EXPECT_EQ(friendLists_[0].size(), 1u);
}

TEST_F(FBMgrTest, RefusedSignInOrPermissionEndsTheFlowForGood) {
  struct Case {
    const char* name;
    bool signedIn;
  } cases[] = {{"sign-in refused", false}, {"permission refused", true}};
  // The first case is stopped at the sign-in; the second is signed in already and is stopped at
  // the permission. The plug-in is reset for each, so the request count starts at 0.
  for (const Case& c : cases) {
    plugin()->reset();
    plugin()->setUser("fb-7", "token-7");
    plugin()->setLoggedIn(c.signedIn);
    plugin()->setLoginAnswer(false);
    plugin()->setPermissionAnswer(false);
    fb()->FBGetFriends(RecordFriends());
    step();
    EXPECT_EQ(fb()->GetPendingAction(), eFBAction_None) << c.name;

    // A success from some other flow later runs nothing.
    plugin()->setLoggedIn(true);
    plugin()->grantPermission("user_friends");
    // The successes of both stages and a friends reply arrive late. If the refused action were
    // still pending, one of them would send the request or run the callback. A refusal does not
    // call back at all, unlike an unreadable reply, which gives an empty map.
    plugin()->deliver([](FacebookListener& l) { l.onLogin(true, ""); });
    plugin()->deliver([](FacebookListener& l) { l.onPermission(true, ""); });
    plugin()->deliver([](FacebookListener& l) { l.onAPI("GetFriends", R"({"data":[]})"); });
    step();
    EXPECT_EQ(GraphRequests(), 0u) << c.name;
    EXPECT_TRUE(friendLists_.empty()) << c.name;
  }
}

TEST_F(FBMgrTest, ActionThatRanDoesNotRunAgain) {
  SignedInWithFriendsPermission();
  plugin()->setApiAnswer("/me/friends", R"({"data":[]})");
  fb()->FBGetFriends(RecordFriends());
  step();
  ASSERT_EQ(friendLists_.size(), 1u);
  // All three events that could move a friends request along are repeated after it has finished.
  // The reply names a friend, so a second callback would show as a second list.
  plugin()->deliver([](FacebookListener& l) { l.onPermission(true, ""); });
  plugin()->deliver([](FacebookListener& l) { l.onLogin(true, ""); });
  plugin()->deliver([](FacebookListener& l) { l.onAPI("GetFriends", R"({"data":[{"id":"9","name":"Nine"}]})"); });
  step(2);
  EXPECT_EQ(GraphRequests(), 1u);
  EXPECT_EQ(friendLists_.size(), 1u);
}

TEST_F(FBMgrTest, CallbackOfAScreenThatHasGoneIsDropped) {
  plugin()->setLoggedIn(true);
  plugin()->setApiAnswer("me", R"({"name":"Ada"})");
  engine::RefPtr<engine::Node> gone = engine::Node::create();
  step();
  fb()->FBLink(RecordLink(), gone.get());
  // The screen goes while the profile request is still waiting for its answer. The manager must
  // not hold the screen alive itself, or the callback would run here. The link still completes and
  // its id is stored; just the callback is dropped.
  gone.reset();
  step(2);
  EXPECT_TRUE(links_.empty());
  EXPECT_EQ(fb()->GetFBID(), "fb-7") << "the link itself is done";

  // The same request with a screen that stays shows that the callback was dropped for the missing
  // screen and not because a screen was passed.
  engine::RefPtr<engine::Node> screen = engine::Node::create();
  fb()->FBLink(RecordLink(), screen.get());
  step();
  EXPECT_EQ(links_.size(), 1u);
}

TEST_F(FBMgrTest, DialogsAndInvitesCarryTheGameSettings) {
  SignedInWithFriendsPermission();
  fb()->FBInviteFriendsWithDialog();
  fb()->FBShare("Title", "Text", "https://i/1.png", "https://l/1");
  // Signs out before the invites by id, so the check at the end proves that this call does not
  // start a sign-in.
  plugin()->setLoggedIn(false);
  fb()->FBInviteFriends({"11", "12"});
  // The picture address is built from the server host in the settings, so the expected value is
  // put together the same way and follows a change of host.
  EXPECT_EQ(plugin()->getCalls("inviteFriends"),
            (std::vector<FacebookCall>{
                {"inviteFriends",
                 {"https://fb.me/tibolo.invalid", ServerSettings::GetServerHost() + "/res/tibolo/fbinvite.jpg"},
                 {}}}));
  EXPECT_EQ(plugin()->getCalls("share"),
            (std::vector<FacebookCall>{{"share", {"1", "Title", "Text", "https://i/1.png", "https://l/1"}, {}}}));
  EXPECT_EQ(plugin()->getCalls("inviteFriendsWithInviteIds"),
            (std::vector<FacebookCall>{{"inviteFriendsWithInviteIds", {"11", "12", "Tibolo", "Tibolo"}, {}}}));
  EXPECT_TRUE(plugin()->getCalls("login").empty()) << "invites by id need no sign-in";
}

// Runs without the fixture, so it resets the director and the plug-in itself, before and after. An
// answer is queued by login() and handed out by the next frame to the listener set at that moment,
// not to the one set when login() was called.
TEST(FBPluginTest, AnswersArriveAtTheNextFrameForTheListenerThenSet) {
  struct Counting : engine::FacebookListener {
    int logins = 0;
    void onLogin(bool, const std::string&) override { ++logins; }
    void onPermission(bool, const std::string&) override {}
    void onAPI(const std::string&, const std::string&) override {}
    void onGetUserInfo(const engine::FacebookUserInfo&) override {}
    void onFetchFriends(bool, const std::string&) override {}
    void onRequestInvitableFriends(const std::string&,
                                   const std::vector<std::map<std::string, std::string>>&) override {}
    void onSharedSuccess(const std::string&) override {}
    void onSharedFailed(const std::string&) override {}
    void onSharedCancel() override {}
    void onInviteFriendsWithInviteIdsResult(bool, const std::string&) override {}
    void onInviteFriendsResult(bool, const std::string&) override {}
  } first, second;
  auto* plugin = engine::FacebookPlugin::getInstance();
  auto* director = engine::Director::getInstance();
  director->reset();
  plugin->reset();
  plugin->setUser("u", "t");
  // The token given with setUser is withheld until the sign-in answer has been delivered; after
  // that frame it reads "t".
  EXPECT_EQ(plugin->getAccessToken(), "") << "signed out";
  plugin->setListener(&first);
  plugin->setLoginAnswer(true);
  plugin->login();
  EXPECT_EQ(first.logins, 0);
  plugin->setListener(&second);
  director->mainLoopStep();
  EXPECT_EQ(first.logins, 0);
  EXPECT_EQ(second.logins, 1);
  EXPECT_EQ(plugin->getAccessToken(), "t");
  // Both listeners are local to this test, so the plug-in must let go of them before they leave
  // scope.
  plugin->removeListener();
  plugin->login();
  director->mainLoopStep();
  EXPECT_EQ(second.logins, 1) << "no listener: the answer is dropped";
  plugin->reset();
  director->reset();
}

}  // namespace
