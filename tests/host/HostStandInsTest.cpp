// The host's answers to the Facebook and video-ad stand-ins: each request answered once, oldest
// first, with the outcome the script gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../host/HostStandIns.h"
#include "../host/WindowPhone.h"
#include "Base/CoreConstants.h"
#include "Base/MySingleton.h"
#include "Mgr/MyPlatformMgr.h"
#include "engine/platform/FacebookListener.h"
#include "engine/platform/FacebookPlugin.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "support/GameFixture.h"

namespace {
/// Every answer the listener hears, as one line each.
struct Recorder : engine::FacebookListener {
  // All recorded callbacks share one list, so a test can compare the order of arrival across
  // sign-ins, Graph replies and invites as well as their contents.
  std::vector<std::string> heard;
  // std::to_string writes the bool as 1 or 0, and an empty message leaves a trailing space, which
  // is why tests expect "login 1 ".
  void onLogin(bool ok, const std::string& m) override { heard.push_back("login " + std::to_string(ok) + " " + m); }
  void onPermission(bool, const std::string&) override {}
  void onAPI(const std::string& tag, const std::string& json) override { heard.push_back("api " + tag + " " + json); }
  void onGetUserInfo(const engine::FacebookUserInfo&) override {}
  void onFetchFriends(bool, const std::string&) override {}
  void onRequestInvitableFriends(const std::string&, const std::vector<std::map<std::string, std::string>>&) override {}
  void onSharedSuccess(const std::string&) override {}
  void onSharedFailed(const std::string&) override {}
  void onSharedCancel() override {}
  void onInviteFriendsWithInviteIdsResult(bool ok, const std::string& m) override {
    heard.push_back("invite ids " + std::to_string(ok) + " " + m);
  }
  void onInviteFriendsResult(bool ok, const std::string& m) override {
    heard.push_back("invite " + std::to_string(ok) + " " + m);
  }
};

class HostStandInsTest : public GameTest {
 protected:
  // The plugin is a singleton and keeps its state from one test to the next, so it is reset before
  // this test's recorder starts to listen.
  void SetUp() override {
    GameTest::SetUp();
    plugin->reset();
    plugin->setListener(&recorder);
    // The stand-ins count the ads shown from the bridge's record, which outlives a test.
    engine::JavaBridge::getInstance()->clearCalls();
  }
  // Runs while `recorder` still exists; the plugin was given a pointer to that member, which dies
  // with the fixture.
  void TearDown() override {
    plugin->reset();
    GameTest::TearDown();
  }
  engine::FacebookPlugin* plugin = engine::FacebookPlugin::getInstance();
  Recorder recorder;
  HostStandIns standIns;
  // Receives the reason when an answer is refused; tests read it right after the refused call.
  std::string why;
};

TEST_F(HostStandInsTest, ASignInSucceedsAsTheGivenUserAndGraphRepliesCarryThatUser) {
  EXPECT_FALSE(standIns.AnswerLogin(HostStandIns::Outcome::Succeed, "5551", "Ada", &why));
  EXPECT_EQ(why, "no Facebook sign-in is waiting");
  plugin->login();
  // The quotes in the name test the escaping: the MyInfo reply below must carry them as \" to stay
  // valid JSON.
  ASSERT_TRUE(standIns.AnswerLogin(HostStandIns::Outcome::Succeed, "5551", "Ada \"Lin\"", &why)) << why;
  EXPECT_FALSE(standIns.AnswerLogin(HostStandIns::Outcome::Succeed, "5551", "Ada", &why)) << "answered once";
  plugin->api("me", "GET", {}, "MyInfo");
  plugin->api("/me/friends", "GET", {}, "GetFriends");
  // Two requests wait, so two answers are accepted and the third is refused. The first goes to
  // MyInfo and the second to GetFriends, as the order in `heard` shows.
  ASSERT_TRUE(standIns.AnswerGraph(HostStandIns::Outcome::Succeed, "", &why));
  ASSERT_TRUE(standIns.AnswerGraph(HostStandIns::Outcome::Succeed, "", &why));
  EXPECT_FALSE(standIns.AnswerGraph(HostStandIns::Outcome::Succeed, "", &why));
  step();
  EXPECT_TRUE(plugin->isLoggedIn());
  EXPECT_EQ(plugin->getUserID(), "5551");
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"login 1 ", R"(api MyInfo {"id": "5551", "name": "Ada \"Lin\""})",
                                                      R"(api GetFriends {"data": []})"}));
}

TEST_F(HostStandInsTest, RefusalsAnswerAsThePhoneWouldAndACancelledGraphRequestGetsNoReply) {
  plugin->login();
  // Two sign-ins wait at once so that one can fail and the other be cancelled; the older one takes
  // the first answer.
  plugin->login();
  plugin->api("me", "GET", {}, "MyInfo");
  plugin->api("me", "GET", {}, "MyInfo");
  plugin->inviteFriends("app", "picture");
  plugin->inviteFriendsWithInviteIds({"7"}, "t", "m");
  ASSERT_TRUE(standIns.AnswerLogin(HostStandIns::Outcome::Fail, "", "", &why));
  ASSERT_TRUE(standIns.AnswerLogin(HostStandIns::Outcome::Cancel, "", "", &why));
  ASSERT_TRUE(standIns.AnswerGraph(HostStandIns::Outcome::Cancel, "", &why));
  ASSERT_TRUE(standIns.AnswerGraph(HostStandIns::Outcome::Fail, "", &why));
  // Both kinds of invite are answered through the same call, oldest first: the cancel goes to
  // inviteFriends and the success to inviteFriendsWithInviteIds.
  ASSERT_TRUE(standIns.AnswerInvite(HostStandIns::Outcome::Cancel, &why));
  ASSERT_TRUE(standIns.AnswerInvite(HostStandIns::Outcome::Succeed, &why));
  EXPECT_FALSE(standIns.AnswerInvite(HostStandIns::Outcome::Succeed, &why));
  EXPECT_EQ(why, "no Facebook invite dialog is open");
  step();
  EXPECT_FALSE(plugin->isLoggedIn());
  // Six requests were answered but five lines are heard, because the cancelled Graph request stays
  // silent. The assertion also guards the indexing below.
  ASSERT_EQ(recorder.heard.size(), 5u);
  EXPECT_EQ(recorder.heard[0], "login 0 failed");
  EXPECT_EQ(recorder.heard[1], "login 0 cancelled");
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the rest
  // of the error text open.
  EXPECT_EQ(recorder.heard[2].rfind("api MyInfo {\"error\"", 0), 0u) << recorder.heard[2];
  EXPECT_EQ(recorder.heard[3], "invite 0 cancelled");
  EXPECT_EQ(recorder.heard[4], "invite ids 1 ");
}

TEST_F(HostStandInsTest, AVideoAdCompletesOrFailsWithoutItsCompletion) {
  engine::JavaBridge::getInstance()->setMethod(kJavaBridgeClass, "ShowVideoAd", "()V");
  MyPlatformMgr* platform = MySingleton<MyPlatformMgr>::GetInstance();
  platform->RegistNatives();
  engine::Node* screen = engine::Node::create();
  // The test holds its own reference so that the node stays alive across the steps; the release at
  // the end balances it.
  screen->retain();
  int rewards = 0;
  EXPECT_FALSE(standIns.AnswerAd(true, &why));
  EXPECT_EQ(why, "no video ad is showing");
  // The callback captures `rewards` by reference, so it may run only while this test's frame is
  // alive.
  platform->ShowVideoAd(screen, [&rewards] { ++rewards; });
  ASSERT_TRUE(standIns.AnswerAd(true, &why));
  step();
  EXPECT_EQ(rewards, 1);
  platform->ShowVideoAd(screen, [&rewards] { ++rewards; });
  // A failed ad is accepted as an answer and used up like a completed one, but its callback does
  // not run, so `rewards` stays at 1.
  ASSERT_TRUE(standIns.AnswerAd(false, &why));
  EXPECT_FALSE(standIns.AnswerAd(true, &why)) << "answered once";
  step();
  EXPECT_EQ(rewards, 1);
  screen->release();
}

// In the window the player is the one who answers: an ad runs as a panel that completes when its
// time is up or fails when closed first, one ad after the other; Facebook requests end as cancelled.
TEST_F(HostStandInsTest, TheWindowsAdPanelCompletesInItsTimeOrFailsWhenClosedAndFacebookEndsCancelled) {
  engine::JavaBridge::getInstance()->setMethod(kJavaBridgeClass, "ShowVideoAd", "()V");
  MyPlatformMgr* platform = MySingleton<MyPlatformMgr>::GetInstance();
  platform->RegistNatives();
  engine::Node* screen = engine::Node::create();
  screen->retain();
  int rewards = 0;
  WindowPhone phone;
  engine::FramePicture picture;
  picture.width = 720;
  picture.height = 1280;
  // The stride is in bytes, four for each pixel, while `pixels` holds one 32-bit value per pixel
  // and so has 720 * 1280 entries.
  picture.stride = 720 * 4;
  picture.pixels.assign(720 * 1280, 0x00336699u);

  // Time is passed in by the test, in seconds, so the ad's length is played without waiting for
  // it.
  phone.Poll(0.0);
  EXPECT_FALSE(phone.IsAdShowing());
  platform->ShowVideoAd(screen, [&rewards] { ++rewards; });
  // The panel opens at the first poll after the request, and its time counts from there: it ends
  // at 10.0 + kAdSeconds.
  phone.Poll(10.0);
  ASSERT_TRUE(phone.IsAdShowing());
  phone.Draw(&picture, 11.0);
  EXPECT_NE(picture.pixels[0], 0x00336699u) << "the game dims behind the panel";
  const engine::Rect close = WindowPhone::CloseBox(720, 1280);
  EXPECT_FALSE(phone.Click({10, 10})) << "only the close button ends it";
  // A tenth of a second early gives no reward, while the poll at exactly kAdSeconds completes the
  // ad, so the limit itself counts as time up.
  phone.Poll(10.0 + WindowPhone::kAdSeconds - 0.1);
  step();
  EXPECT_EQ(rewards, 0);
  phone.Poll(10.0 + WindowPhone::kAdSeconds);
  step();
  EXPECT_FALSE(phone.IsAdShowing());
  EXPECT_EQ(rewards, 1);

  // Two asked for at once: the first closed early gives nothing, the second plays its time.
  platform->ShowVideoAd(screen, [&rewards] { ++rewards; });
  platform->ShowVideoAd(screen, [&rewards] { ++rewards; });
  phone.Poll(20.0);
  ASSERT_TRUE(phone.IsAdShowing());
  // A click in the middle of the close box is taken and ends the first ad early, so the reward
  // count stays at 1.
  EXPECT_TRUE(phone.Click({close.getMidX(), close.getMidY()}));
  step();
  EXPECT_EQ(rewards, 1);
  // The second ad opens only at this poll, though it was asked for before 20.0, so its full time
  // runs from 21.0.
  phone.Poll(21.0);
  ASSERT_TRUE(phone.IsAdShowing());
  phone.Poll(21.0 + WindowPhone::kAdSeconds);
  step();
  EXPECT_EQ(rewards, 2);

  plugin->login();
  plugin->inviteFriends("app", "picture");
  // One poll ends both waiting requests as cancelled, and the sign-in is heard before the invite.
  phone.Poll(30.0);
  step();
  EXPECT_FALSE(plugin->isLoggedIn());
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"login 0 cancelled", "invite 0 cancelled"}));
  screen->release();
}
}  // namespace
