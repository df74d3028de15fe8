// Accounts end to end against the loopback game server: a new Facebook player, an existing account, a
// guest, the token that proves the Facebook id, the new id's form, and the player data by Facebook id.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "App/Lifecycle.h"
#include "Base/ServerSettings.h"
#include "Mgr/MyUIMgr.h"
#include "ServiceFixture.h"
#include "engine/core/Director.h"
#include "engine/network/HttpRequest.h"

namespace {

using Misbehaviour = LoopbackGameServer::Misbehaviour;

class ServiceAccountTest : public ServiceTest {
 protected:
  static std::string ToText(const rapidjson::Value& value) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    value.Accept(writer);
    return text.GetString();
  }
};

TEST_F(ServiceAccountTest, NewFacebookPlayerGetsAnAccountWritesLaterAndReadsBack) {
  ASSERT_TRUE(player()->IsNewPlayer());
  const int id = LinkAccount();

  const auto created = server_.requests(SERVICE_CREATE_ACCOUNT);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].playerId, 0) << "a new player asks as a local player";
  EXPECT_EQ(created[0].token, kToken);
  EXPECT_EQ(created[0].parameter.find(kToken), std::string::npos);
  EXPECT_FALSE(Logged(kToken)) << "the token is never logged";
  EXPECT_EQ(id, LoopbackGameServer::kFirstAccountId);
  EXPECT_TRUE(service()->IsDataLinkServer());

  // A change reaches the server 60 s after it, not before.
  ASSERT_TRUE(player()->AddMoney(250));
  Wait(59.5f);
  EXPECT_TRUE(server_.requests(SERVICE_WRITE_PLAYER).empty());
  Wait(0.5f);
  Deliver();
  ASSERT_EQ(server_.requests(SERVICE_WRITE_PLAYER).size(), 1u);
  rapidjson::Document stored;
  stored.Parse(server_.bundleOf(id)->c_str());
  EXPECT_EQ(stored["Money"].GetInt(), 250);

  // Reading all keeps brings the server's copy back and rebuilds the lobby.
  ASSERT_TRUE(player()->AddMoney(-100));
  service()->RefreshKeepFromServer();
  Deliver();
  step();
  EXPECT_EQ(player()->GetMoney(), 250);
  EXPECT_EQ(player()->GetID(), id);
  EXPECT_TRUE(LobbyReloaded());
  EXPECT_EQ(debug()->GetErrorCount(), 0u);
  for (const std::string& text : NoticeTexts()) EXPECT_EQ(text.find("Error code"), std::string::npos) << text;
}

TEST_F(ServiceAccountTest, ExistingAccountIsReadInstead) {
  const int existing = LinkAccount();
  rapidjson::Document bundle;
  bundle.Parse(server_.bundleOf(existing)->c_str());
  bundle["Money"].SetInt(777);
  server_.replaceAccount(existing, ToText(bundle));

  // The same Facebook user on a fresh device.
  service()->CleanKeep();
  ASSERT_TRUE(player()->IsNewPlayer());
  LinkAccount();
  step();
  EXPECT_EQ(player()->GetID(), existing);
  EXPECT_EQ(player()->GetMoney(), 777);
  EXPECT_TRUE(service()->IsDataLinkServer());
  EXPECT_TRUE(LobbyReloaded());
  EXPECT_EQ(server_.requests(SERVICE_CREATE_ACCOUNT).size(), 2u);
  EXPECT_EQ(debug()->GetErrorCount(), 0u);
}

TEST_F(ServiceAccountTest, GuestStaysLocalAndSendsNothing) {
  service()->CreateAccount();
  EXPECT_EQ(player()->GetID(), 0);
  EXPECT_FALSE(service()->IsDataLinkServer());
  ASSERT_TRUE(player()->AddMoney(10));
  service()->RefreshKeepFromServer();
  service()->RefreshKeepToServer();
  Wait(61.0f);
  Deliver();
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(player()->GetMoney(), 10);
  EXPECT_TRUE(Logged("MyServiceMgr::ReadAllFinish Skip"));
  EXPECT_FALSE(LobbyReloaded());
}

TEST_F(ServiceAccountTest, AccountRequestsWithoutTheRightTokenAreRefusedByTheServer) {
  plugin()->setUser(kFacebookId, "stolen");
  LinkAccount();
  EXPECT_EQ(player()->GetID(), 0);
  EXPECT_FALSE(service()->IsDataLinkServer());
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"Error code 9"});
  EXPECT_FALSE(server_.accountOf(kFacebookId));
}

TEST_F(ServiceAccountTest, NewAccountIdMustBeADecimalNumberAboveZero) {
  for (const char* param : {"0", "-5", "", "12x", " 7", "4294967297", "abc"}) {
    server_.misbehave(Misbehaviour::Answer(4, param));
    debug()->ResetReportCounts();
    LinkAccount();
    EXPECT_EQ(debug()->GetErrorCount(RESULT_BAD_ID), 1u) << param;
    EXPECT_EQ(player()->GetID(), 0) << param;
    EXPECT_FALSE(service()->IsDataLinkServer()) << param;
  }
  server_.misbehave(Misbehaviour::Answer(4, "2147483647"));
  LinkAccount();
  EXPECT_EQ(player()->GetID(), 2147483647);
}

TEST_F(ServiceAccountTest, PlayerDataByFacebookIdShowsTheSaveOrCreatesTheAccount) {
  engine::RefPtr<ProbeScreen> screen = ProbeScreen::create();
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(20, screen.get());
  plugin()->setLoginAnswer(true);
  plugin()->setApiAnswer("me", R"({"name":"Ada"})");
  facebook()->FBLink({});
  step(3);
  ASSERT_EQ(facebook()->GetFBID(), kFacebookId);

  // No save for the id: the player keep takes the Facebook id and name, and the account is made.
  service()->GetPlayerDataByFBID(kFacebookId);
  Deliver();
  ASSERT_EQ(server_.requests(SERVICE_GET_PLAYER_BY_FBID).size(), 1u);
  EXPECT_EQ(server_.requests(SERVICE_GET_PLAYER_BY_FBID)[0].token, kToken);
  EXPECT_STREQ(player()->GetFBID(), kFacebookId);
  EXPECT_STREQ(player()->GetName(), "Ada");
  Deliver();
  EXPECT_EQ(player()->GetID(), LoopbackGameServer::kFirstAccountId);
  EXPECT_EQ(screen->cloudShows, 0);

  // A save exists: its summary goes to the friends screen.
  service()->GetPlayerDataByFBID(kFacebookId);
  Deliver();
  ASSERT_EQ(screen->cloudShows, 1);
  EXPECT_EQ(screen->cloudData.ID, LoopbackGameServer::kFirstAccountId);
  EXPECT_EQ(screen->cloudData.HP, player()->GetHP());

  // A summary that lacks a member or has one of another type is refused.
  for (const char* summary :
       {R"({"ID":1,"Money":2,"Diamond":3,"HP":4})", R"({"ID":1,"Money":2,"Diamond":3,"HP":4,"Attack":"5"})", "[1]"}) {
    server_.misbehave(Misbehaviour::Answer(1, summary));
    service()->GetPlayerDataByFBID(kFacebookId);
    Deliver();
  }
  EXPECT_EQ(screen->cloudShows, 1);
  EXPECT_EQ(debug()->GetErrorCount(RESULT_NOT_ENOUGH), 3u);
}

TEST_F(ServiceAccountTest, TheTokenNeverTravelsOverPlainHttpToAnotherHost) {
  const std::string host = server_.host();
  const std::string port = host.substr(host.rfind(':') + 1);
  // Both reach the loopback server, but neither names the loopback address as its host.
  for (const std::string& other : {"http://localhost:" + port, "http://127.0.0.1:1@localhost:" + port}) {
    ServerSettings::SetServerHost(other);
    service()->CleanKeep();
    debug()->ResetReportCounts();
    LinkAccount();
    const auto created = server_.requests(SERVICE_CREATE_ACCOUNT);
    ASSERT_FALSE(created.empty()) << other;
    EXPECT_EQ(created.back().token, "") << other;
    EXPECT_EQ(Warns(RESULT_NETWORK), 1u) << other;
  }
}

TEST(PrivateTransportTest, OnlyHttpsOrPlainHttpWhoseHostIsTheLoopbackAddress) {
  struct Case {
    const char* url;
    bool isPrivate;
  } cases[] = {
      {"https://game.invalid/tibolo", true},
      {"HTTPS://game.invalid/tibolo", true},
      {"http://127.0.0.1/tibolo", true},
      {"http://127.0.0.1:8080/tibolo", true},
      {"http://127.0.0.1:8080", true},
      {"http://127.0.0.1:1@elsewhere/", false},
      {"http://127.0.0.1@elsewhere/", false},
      {"http://127.0.0.1#@elsewhere/", false},
      {"http://127.0.0.1\\@elsewhere/", false},
      {"http://127.0.0.1.elsewhere/", false},
      {"http://127.0.0.1:80x/", false},
      {"http://127.0.0.1:/", false},
      {"http://localhost:8080/", false},
      {"http://game.invalid/", false},
      {"ftp://127.0.0.1/", false},
      {"127.0.0.1/tibolo", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::isPrivateTransport(c.url), c.isPrivate) << c.url;
}

TEST_F(ServiceAccountTest, FacebookSignUpWithoutAnAccountAsksAgainAtTheNextLaunch) {
  // The sign-up's account request was lost: a Facebook id, and the player id of a local player.
  plugin()->setLoggedIn(true);
  player()->_SetFBID(kFacebookId);
  ServerSettings::SetServerHost(LoopbackGameServer::refusedHost());
  service()->CreateAccount();
  Deliver();
  ASSERT_EQ(player()->GetID(), 0);
  ASSERT_TRUE(player()->WriteLocal());

  // The next launch reads the saves, starts, and asks again.
  ServerSettings::SetServerHost(server_.host());
  CreateKeep();
  BindKeep();
  ASSERT_STREQ(player()->GetFBID(), kFacebookId);
  service()->Start();
  step();
  Deliver();
  EXPECT_EQ(server_.requests(SERVICE_CREATE_ACCOUNT).size(), 1u);
  EXPECT_EQ(player()->GetID(), LoopbackGameServer::kFirstAccountId);
  EXPECT_TRUE(service()->IsDataLinkServer());

  // A guest, or a player with an account, asks nothing at launch.
  service()->Start();
  step();
  Deliver();
  service()->CleanKeep();
  player()->_SetID(0);
  service()->Start();
  step();
  Deliver();
  EXPECT_EQ(server_.requests(SERVICE_CREATE_ACCOUNT).size(), 1u);
}
}  // namespace
