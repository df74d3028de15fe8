// The request packet on the wire, the UID sequence and the waiting list, and a server that
// misbehaves: every misbehaviour is refused with its report and changes no keep.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ostream>
#include <random>

#include "App/Lifecycle.h"
#include "Base/ServerSettings.h"
#include "Base/WriteToServer.h"
#include "ServiceFixture.h"
#include "engine/core/Director.h"
#include "engine/network/HttpClient.h"
#include "support/WaitFor.h"

namespace {

using Misbehaviour = LoopbackGameServer::Misbehaviour;

using Fault = LoopbackGameServer::Fault;

// Drives the service manager against the loopback server and checks what was sent, what the keeps
// hold afterwards and what was reported. A test usually links an account, makes a change to a
// keep, queues a misbehaviour for a coming reply and then lets Deliver or Wait carry the exchange
// through. Because a local change is written only after 60 s, the local and the server's copy can
// differ on purpose, which shows whether a reply was taken. The parameterised suites run one such
// scenario over a table of faults, and the last test drives a keep writer directly, without a
// server.
class ServiceExchangeTest : public ServiceTest {};

TEST_F(ServiceExchangeTest, PacketCarriesTheServiceItsSerialAndCheckValue) {
  // The quote in the parameter checks escaping: it is sent as \" in the packet and must come back
  // as a plain quote in both the server's record and the reply.
  service()->ParamTest("p\"1");
  const std::vector<std::string> sent = lines();
  Deliver();
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  const int uid = requests[0].uid;
  EXPECT_EQ(requests[0].sid, SERVICE_PARAM_TEST);
  EXPECT_EQ(requests[0].playerId, -1);
  EXPECT_EQ(requests[0].parameter, "p\"1");
  // The expected text is built by hand, so a change in member order, spacing or escaping fails
  // here. The check value is worked out by the server's own function from SID 2 and the UID.
  const std::string packet = "Sent: {\"SID\":2,\"UID\":" + std::to_string(uid) + ",\"PlayerID\":-1,\"CheckValue\":" +
                             std::to_string(LoopbackGameServer::checkValue(2, uid)) + ",\"Parameter\":\"p\\\"1\"}\n";
  EXPECT_NE(std::find(sent.begin(), sent.end(), packet), sent.end()) << "the compact packet, members in order";
  EXPECT_TRUE(Logged("ParamTest: Result 1, Param: p\"1"));

  // A request that needs an account the player has not got uses no UID.
  service()->SetRequest(SERVICE_WRITE_PLAYER, "{}", 2, true);
  // The refused request between the two must leave no gap, so this one gets exactly the next UID.
  service()->ParamTest("next");
  Deliver();
  ASSERT_EQ(server_.requests().size(), 2u);
  EXPECT_EQ(server_.requests()[1].uid, uid + 1);
}

TEST_F(ServiceExchangeTest, UidSequenceAndWaitingListSurviveARestart) {
  service()->ParamTest("before");
  // Waits for the network without running a frame, so the reply has arrived but is not yet
  // handled. Deliver would step and take the reply before the restart.
  ASSERT_TRUE(waitFor([] { return engine::HttpClient::getInstance()->inFlight() == 0; }));
  const int uid = server_.requests().back().uid;
  EXPECT_TRUE(service()->IsWaitingUID(uid));

  // The restart runs while the reply waits in the main-thread queue.
  DestroyAll();
  CreateAll();
  BindKeep();
  // Runs the queued reply against the newly created managers. It is accepted only if the UID is
  // still on the waiting list after the restart.
  step(2);
  EXPECT_TRUE(Logged("ParamTest: Result 1, Param: before")) << "the reply of a request sent before is taken";
  EXPECT_FALSE(service()->IsWaitingUID(uid));
  service()->ParamTest("after");
  Deliver();
  // A sequence that started afresh could give out a UID that was already used.
  EXPECT_EQ(server_.requests().back().uid, uid + 1);
  EXPECT_EQ(debug()->GetErrorCount(), 0u);
}

/// A reply the game must refuse, how it reports it, and whether the UID is left waiting.
struct Misbehaving {
  // Also picks the refused connection case in the test body and becomes the test's name, so it
  // must stay unique once its punctuation is replaced by underscores.
  const char* name;
  LoopbackGameServer::Misbehaviour misbehaviour;
  /// A part of the last report ("" for the network notice alone).
  const char* report;
  /// The notice that follows: the restart notice of an error or the network notice.
  const char* notice;
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const Misbehaving& c, std::ostream* os) { *os << c.name; }

class ServiceMisbehaviourTest : public ServiceExchangeTest, public ::testing::WithParamInterface<Misbehaving> {};

// Each case makes the server's answer to one full read go wrong, then checks that the player keep,
// the scene, the last report and the notices are what a refusal leaves behind.
TEST_P(ServiceMisbehaviourTest, ReadAllReplyIsRefusedAndChangesNoKeep) {
  const Misbehaving& c = GetParam();
  const int id = LinkAccount();
  ASSERT_GT(id, 0);
  // Leaves a request that is already answered, so there is a UID that was once given out and no
  // longer waits.
  service()->ParamTest("answered before");
  Deliver();
  // The server still holds the old amount, because the write is not due yet. A bundle taken by
  // mistake would therefore overwrite the 42.
  ASSERT_TRUE(player()->AddMoney(42));
  step(2);
  const std::string before = player()->GetJson();
  debug()->ResetReportCounts();
  notices()->ClearNotice();
  clearLines();

  // Must come before the request. With the fixture's limits of 10 and 30 s, the stalled reply
  // would hold up the test.
  if (c.misbehaviour.fault == Fault::Stall)
    service()->SetTimeouts(std::chrono::milliseconds(200), std::chrono::milliseconds(300));
  // The host changes only now, because linking the account above needs the working server.
  if (std::string(c.name) == "refused connection") ServerSettings::SetServerHost(LoopbackGameServer::refusedHost());
  server_.misbehave(c.misbehaviour);
  service()->RefreshKeepFromServer();
  Deliver();

  EXPECT_EQ(player()->GetJson(), before) << c.name;
  EXPECT_EQ(player()->GetMoney(), 42) << c.name;
  step();
  EXPECT_FALSE(LobbyReloaded()) << c.name;
  // An empty expected report is found in any text, so for the cases without one this check passes
  // and the notice below does the work.
  EXPECT_NE(debug()->GetLastReport().find(c.report), std::string::npos) << c.name << ": " << debug()->GetLastReport();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{c.notice}) << c.name;
  // Cases that end in a notice without an error skip this part. For the others the code and the
  // player id must both reach the server's log, and waitFor polls because that post can arrive
  // after the steps above.
  if (debug()->GetErrorCount() > 0) {
    const int code = debug()->GetErrorCount(RESULT_NETWORK) ? RESULT_NETWORK : RESULT_NOT_ENOUGH;
    EXPECT_TRUE(waitFor([&] {
      for (const auto& post : server_.logPosts())
        if (post.logId == code && post.playerId == id) return true;
      return false;
    })) << c.name
        << ": the error reaches the server log";
  }
}

// Valid JSON with player members alone and none of the other keeps, such as "Buff", so the bundle
// is refused for what it lacks.
const char* const kBadBundleTask =
    R"({"ID":1001,"FBID":"fb-100","Name":"","Money":1,"Diamond":0,"SPet":"[1,30,20,[1277]]","Attack":120,"HP":80})";

// The notice shows where the reply was stopped. A packet refused in GetResponse gives 104, and a
// bundle refused in ReadAllFinish gives 1007. A failure of the transport has no report, and its
// notice carries the HTTP status, or 0 when no answer came. A result code from the server, here 5,
// is shown as it is.
INSTANTIATE_TEST_SUITE_P(
    Service, ServiceMisbehaviourTest,
    ::testing::Values(
        Misbehaving{"wrong check value", Misbehaviour::Of(Fault::WrongCheckValue), "GetResponse check fail",
                    "Error code 104"},
        Misbehaving{"check value over (SID, UID)", Misbehaviour::Of(Fault::SwappedCheckValue), "GetResponse check fail",
                    "Error code 104"},
        Misbehaving{"another player", Misbehaviour::Of(Fault::OtherPlayer), "GetResponse player is not me 1002",
                    "Error code 104"},
        Misbehaving{"unknown UID", Misbehaviour::Of(Fault::UnknownUid), "GetResponse uid is not waiting",
                    "Error code 104"},
        Misbehaving{"repeated UID", Misbehaviour::Of(Fault::RepeatedUid), "GetResponse uid is not waiting",
                    "Error code 104"},
        Misbehaving{"missing member", Misbehaviour::Of(Fault::MissingMember, "CheckValue"), "GetResponse data fail",
                    "Error code 104"},
        Misbehaving{"mistyped result", Misbehaviour::Of(Fault::MistypedMember, "Result"), "GetResponse data type fail",
                    "Error code 104"},
        Misbehaving{"mistyped parameter", Misbehaviour::Of(Fault::MistypedMember, "Parameter"),
                    "GetResponse data type fail", "Error code 104"},
        Misbehaving{"body not gzip", Misbehaviour::Of(Fault::NotGzip), "GetResponse unzip fail", "Error code 104"},
        Misbehaving{"text not JSON", Misbehaviour::Of(Fault::NotJson), "GetResponse parse fail", "Error code 104"},
        Misbehaving{"text over the cap", Misbehaviour::Of(Fault::OversizedText), "GetResponse reply over 1048576 bytes",
                    "Error code 104"},
        Misbehaving{"body over the cap", Misbehaviour::Of(Fault::OversizedBody), "", "Error code 200"},
        Misbehaving{"HTTP 500", Misbehaviour::Of(Fault::Http500), "", "Error code 500"},
        Misbehaving{"stall", Misbehaviour::Of(Fault::Stall), "", "Error code 0"},
        Misbehaving{"refused connection", Misbehaviour::Of(Fault::None), "", "Error code 0"},
        Misbehaving{"server error", Misbehaviour::Answer(5, ""), "ReadAllFinish error(5)", "Error code 5"},
        Misbehaving{"bundle not JSON", Misbehaviour::Answer(1, "{\"ID\":"), "ReadAllFinish parse fail",
                    "Error code 1007"},
        Misbehaving{"bundle without its keeps", Misbehaviour::Answer(1, kBadBundleTask), "ReadAllFinish data fail",
                    "Error code 1007"},
        Misbehaving{"bundle of another account", Misbehaviour::Answer(1, R"({"ID":7,"FBID":"x"})"),
                    "ReadAllFinish data fail", "Error code 1007"}),
    [](const ::testing::TestParamInfo<Misbehaving>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores here, so "HTTP 500" becomes
      // "HTTP_500". The cast matters because isalnum is undefined for a negative char.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(ServiceExchangeTest, BundleWithOneDamagedKeepChangesNoKeep) {
  LinkAccount();
  ASSERT_TRUE(player()->AddMoney(42));
  rapidjson::Document bundle;
  bundle.Parse(server_.bundleOf(player()->GetID())->c_str());
  bundle["Money"].SetInt(9000);
  // This keep travels as JSON text inside a string. The text itself parses, but RMD is a word, so
  // the damage shows only when the keep's own members are read.
  bundle["Buff"].SetString(R"({"RMD":"many","TDD":0})");
  server_.replaceAccount(player()->GetID(), [&] {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    bundle.Accept(writer);
    return std::string(text.GetString());
  }());
  service()->RefreshKeepFromServer();
  Deliver();
  EXPECT_EQ(player()->GetMoney(), 42) << "the player members are fine, but the bundle is taken whole or not at all";
  EXPECT_EQ(debug()->GetErrorCount(RESULT_NOT_ENOUGH), 1u);
  step();
  EXPECT_FALSE(LobbyReloaded());
}

// Local money is 8 and the server's is 64, so the amount tells after every read whether the reply
// was taken.
TEST_F(ServiceExchangeTest, OneKeepIsReadOnlyWhole) {
  const int id = LinkAccount();
  ASSERT_TRUE(player()->AddMoney(8));
  rapidjson::Document bundle;
  bundle.Parse(server_.bundleOf(id)->c_str());
  bundle["Money"].SetInt(64);
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  bundle.Accept(writer);
  server_.replaceAccount(id, text.GetString());

  // JSON that is cut off, a number sent as text, and an empty reply. Each adds one error, which
  // makes the three counted below.
  for (const char* damaged : {"{\"ID\":1001", R"({"ID":1001,"Money":"64"})", ""}) {
    server_.misbehave(Misbehaviour::Answer(1, damaged));
    player()->Read(true);
    Deliver();
    EXPECT_EQ(player()->GetMoney(), 8) << damaged;
  }
  EXPECT_EQ(debug()->GetErrorCount(RESULT_NOT_ENOUGH), 3u);
  server_.misbehave(Misbehaviour::Answer(5, ""));
  player()->Read(true);
  Deliver();
  EXPECT_TRUE(Logged("MyServiceMgr::ReadPlayerFinish error(5)"));

  // Each misbehaviour was used up by one reply, so this read gets the true copy, and 64 replaces
  // the local 8 that was never sent.
  player()->Read(true);
  Deliver();
  EXPECT_EQ(player()->GetMoney(), 64);
  step();
  EXPECT_FALSE(LobbyReloaded()) << "reading one keep changes no scene";
}

/// A keep write the server refuses, or that cannot be sent: reported once and not sent again.
struct RefusedWrite {
  const char* name;
  LoopbackGameServer::Misbehaviour misbehaviour;
  // Set for the write that is too large to send: the server then sees no request at all, and the
  // fault is not queued.
  bool hugeName;
  /// How it is reported: warnings and errors 104, and the notices.
  uint64_t warns;
  uint64_t errors;
  std::vector<std::string> notices;
};

void PrintTo(const RefusedWrite& c, std::ostream* os) { *os << c.name; }

class ServiceRefusedWriteTest : public ServiceExchangeTest, public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(ServiceRefusedWriteTest, RefusedKeepWriteIsReportedOnceAndNotSentAgain) {
  const RefusedWrite& c = GetParam();
  const int id = LinkAccount();
  if (c.hugeName) {
    // Printable noise that does not compress below the cap.
    std::mt19937 random(3);
    // One and a half caps of characters drawn from 80 values carry about 6.3 bits each, so even
    // ideal compression leaves about 1.5 * 6.3 / 8 = 1.18 caps. The fixed seed gives the same name
    // on every run.
    std::string name(PacketBuffer::kCap * 3 / 2, '!');
    for (char& ch : name) ch = static_cast<char>('(' + random() % 80);
    ASSERT_TRUE(player()->_SetName(name.c_str()));
  }
  if (!c.hugeName) server_.misbehave(c.misbehaviour);
  ASSERT_TRUE(player()->AddMoney(70));
  Wait(60.0f);
  Deliver();
  const size_t sent = server_.requests(SERVICE_WRITE_PLAYER).size();
  EXPECT_EQ(sent, c.hugeName ? 0u : 1u) << c.name;

  // Twenty minutes is more than the longest retry delay of 15, so a write that had been put back
  // for a retry would show up here.
  Wait(20.0f * 60.0f);
  Deliver();
  EXPECT_EQ(server_.requests(SERVICE_WRITE_PLAYER).size(), sent) << c.name << ": not sent again";
  EXPECT_EQ(debug()->GetWarnCount(RESULT_NETWORK), c.warns) << c.name;
  EXPECT_EQ(debug()->GetErrorCount(RESULT_NETWORK), c.errors) << c.name;
  EXPECT_EQ(NoticeTexts(), c.notices) << c.name;

  // The next change writes again.
  if (c.hugeName) {
    // Brings the keep back under the cap, or the next write would be refused as well.
    ASSERT_TRUE(player()->_SetName("short"));
  }
  ASSERT_TRUE(player()->AddMoney(1));
  Wait(60.0f);
  Deliver();
  EXPECT_EQ(server_.requests(SERVICE_WRITE_PLAYER).size(), sent + 1) << c.name;
  rapidjson::Document stored;
  stored.Parse(server_.bundleOf(id)->c_str());
  // 70 + 1: the refused change stayed in the local keep and goes out with the next write.
  EXPECT_EQ(stored["Money"].GetInt(), 71) << c.name;
}

// Result codes from the server give a notice but count as neither a warning nor an error 104. A
// reply with a wrong check value counts as an error, and an upload over the cap as a warning.
INSTANTIATE_TEST_SUITE_P(
    Service, ServiceRefusedWriteTest,
    ::testing::Values(
        RefusedWrite{"BadParameter", Misbehaviour::Answer(LoopbackGameServer::kResultBadParameter, ""), false, 0, 0,
                     {"Error code 6"}},
        RefusedWrite{"ServerError", Misbehaviour::Answer(5, ""), false, 0, 0, {"Error code 5"}},
        RefusedWrite{"WrongCheckValue", Misbehaviour::Of(Fault::WrongCheckValue), false, 0, 1, {"Error code 104"}},
        // A keep this large is also over the save file's cap, so its local write is refused too.
        RefusedWrite{"UploadOverTheCap", Misbehaviour::Of(Fault::None), true, 1, 0, {"Error code 1006"}}),
    [](const ::testing::TestParamInfo<RefusedWrite>& info) { return std::string(info.param.name); });

TEST_F(ServiceExchangeTest, WriteLostToTheNetworkIsSentAgainSilentlyAfterAGrowingDelay) {
  const int id = LinkAccount();
  // Four faults cover the first write and the retries after 1, 2 and 4 minutes, so the retry after
  // 8 minutes is the one that succeeds.
  for (int i = 0; i < 4; ++i) server_.misbehave(Misbehaviour::Of(Fault::Http500));
  ASSERT_TRUE(player()->AddMoney(70));
  Wait(60.0f);
  Deliver();
  ASSERT_EQ(server_.requests(SERVICE_WRITE_PLAYER).size(), 1u);

  // Sent again 1, 2, 4 and 8 minutes after each failure, and not before.
  size_t sent = 1;
  for (float minutes : {1.0f, 2.0f, 4.0f, 8.0f}) {
    // Stops one second short of the delay and looks, then waits out that second, which pins the
    // delay from both sides.
    Wait(minutes * 60.0f - 1.0f);
    Deliver();
    EXPECT_EQ(server_.requests(SERVICE_WRITE_PLAYER).size(), sent) << minutes << " min: not yet";
    Wait(1.0f);
    Deliver();
    EXPECT_EQ(server_.requests(SERVICE_WRITE_PLAYER).size(), ++sent) << minutes << " min";
  }
  rapidjson::Document stored;
  stored.Parse(server_.bundleOf(id)->c_str());
  EXPECT_EQ(stored["Money"].GetInt(), 70);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"Error code 500"}) << "one notice for the whole outage";
  EXPECT_FALSE(service()->IsNetworkLost());

  // After a success the delay starts again at one minute.
  server_.misbehave(Misbehaviour::Of(Fault::Http500));
  ASSERT_TRUE(player()->AddMoney(1));
  Wait(60.0f);
  Deliver();
  Wait(60.0f);
  Deliver();
  // The failed write and its retry one minute later. Had the delay gone on growing from the first
  // outage, the retry would not have been sent yet.
  EXPECT_EQ(server_.requests(SERVICE_WRITE_PLAYER).size(), sent + 2);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"Error code 500", "Error code 500"}))
      << "a new outage, a new notice";
}

// Different requests and several retries fail while the host refuses connections, yet the player
// sees one notice until an exchange succeeds.
TEST_F(ServiceExchangeTest, OneNetworkNoticePerOutageWhateverFails) {
  LinkAccount();
  ServerSettings::SetServerHost(LoopbackGameServer::refusedHost());
  ASSERT_TRUE(player()->AddMoney(5));
  service()->RefreshKeepToServer();
  service()->ParamTest("offline");
  Deliver();
  Wait(60.0f);
  Deliver();
  Wait(3.0f * 60.0f);
  Deliver();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"Error code 0"});
  EXPECT_TRUE(service()->IsNetworkLost());

  ServerSettings::SetServerHost(server_.host());
  // A retry delay beyond 4 minutes would take failures spread over at least 1 + 2 + 4 = 7 minutes,
  // and only about 4 have passed. Five more minutes are therefore enough for the next try.
  Wait(5.0f * 60.0f);
  Deliver();
  EXPECT_FALSE(service()->IsNetworkLost());
  EXPECT_EQ(NoticeTexts().size(), 1u);
  rapidjson::Document stored;
  stored.Parse(server_.bundleOf(player()->GetID())->c_str());
  EXPECT_EQ(stored["Money"].GetInt(), 5) << "the write got through once the network was back";
}

// Feeds outcomes straight into the writer. The fifth delay would be 960 s by doubling and is held
// at 900. A failed write stays dirty and armed, and a stored one sets the delay back to 60.
TEST(WriteToServerTest, RetryDelayDoublesFromOneMinuteToAtMostFifteen) {
  engine::Director::getInstance()->reset();
  auto* writer = new WriteToServer(SERVICE_READ_PLAYER, SERVICE_WRITE_PLAYER, nullptr);
  std::vector<float> delays;
  for (int i = 0; i < 7; ++i) {
    writer->Finished(WriteToServer::Outcome::NetworkFailed);
    delays.push_back(writer->GetRetryDelay());
  }
  EXPECT_EQ(delays, (std::vector<float>{60, 120, 240, 480, 900, 900, 900}));
  EXPECT_TRUE(writer->IsDirty());
  EXPECT_TRUE(writer->IsArmed());
  writer->Finished(WriteToServer::Outcome::Stored);
  EXPECT_EQ(writer->GetRetryDelay(), 60.0f);
  // The test created the writer with new and so gives up that reference itself.
  writer->release();
  engine::Director::getInstance()->reset();
}

}  // namespace
