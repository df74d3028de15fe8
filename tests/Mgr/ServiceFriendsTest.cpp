// Friends' data from the loopback game server: batches of ten ids built with the JSON writer, the
// merge into the friend manager, and one refresh of the waiting friend screen whatever the batches'
// fates.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "Data/PetBaseData.h"
#include "Mgr/FriendBatches.h"
#include "Mgr/MyUIMgr.h"
#include "ServiceFixture.h"
#include "engine/network/HttpClient.h"
#include "support/WaitFor.h"

namespace {

using Misbehaviour = LoopbackGameServer::Misbehaviour;

using Fault = LoopbackGameServer::Fault;

// The probe screen sits in slot 10 and is also the screen the friend manager notes as the last to
// ask. Its refresh counter therefore tells how often a fetch reported back to the waiting screen.
class ServiceFriendsTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    screen_ = ProbeScreen::create();
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(10, screen_.get());
    friends()->SetLastReqFriendUIIdx(10);
  }

  /// `n` Facebook friends "f00", "f01", ..., each with a game account of HP 100 + i.
  FBFriendMap MakeFriends(int n) {
    // The same ids go to both sides: the server learns the accounts and the friend manager learns
    // the Facebook names and pictures. A merged entry can only take its name and picture from the
    // latter, as the server is given neither.
    FBFriendMap map;
    for (int i = 0; i < n; ++i) {
      // The leading zero makes text order equal number order, so "f02" comes before "f10" and
      // friend i stands at position i of the merged map. This holds for up to 100 friends.
      const std::string id = (i < 10 ? "f0" : "f") + std::to_string(i);
      map[id] = {id, std::string("Friend ") + id, std::string("https://pictures.invalid/") + id};
      server_.addFriend(id, 100 + i, 200 + i, "[1,30,20,[1277]]");
    }
    friends()->SetFBFriendMap(map);
    return map;
  }

  /// The ids each friend-data request carried.
  std::vector<std::vector<std::string>> SentBatches() const {
    std::vector<std::vector<std::string>> batches;
    for (const auto& request : server_.requests(SERVICE_GET_FRIENDS_BY_FBIDS)) {
      rapidjson::Document ids;
      // The request parameter is itself a JSON text, so parsing it undoes the escapes and gives
      // the ids back as they were handed in.
      ids.Parse(request.parameter.c_str());
      batches.emplace_back();
      for (const auto& id : ids.GetArray()) batches.back().push_back(id.GetString());
    }
    return batches;
  }

  engine::RefPtr<ProbeScreen> screen_;
};

TEST_F(ServiceFriendsTest, TwentyFiveFriendsArriveInThreeBatchesAndRefreshOnce) {
  LinkAccount();
  const FBFriendMap map = MakeFriends(25);
  // Starts with the flag raised, so that finding it lowered at the end shows that the arriving
  // answers did it.
  friends()->SetIsDefaultFriend(true);
  service()->GetFriendDataByFBFriendMap(map);
  Deliver();

  // The batches travel side by side and may arrive in any order.
  std::vector<std::string> sent;
  for (const auto& request : server_.requests(SERVICE_GET_FRIENDS_BY_FBIDS)) sent.push_back(request.parameter);
  // The texts first differ in the tens digit of their first id, so sorting puts the batches back
  // in the order they were cut: 10, 10 and 5 ids.
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, (std::vector<std::string>{R"(["f00","f01","f02","f03","f04","f05","f06","f07","f08","f09"])",
                                            R"(["f10","f11","f12","f13","f14","f15","f16","f17","f18","f19"])",
                                            R"(["f20","f21","f22","f23","f24"])"}));

  ASSERT_EQ(friends()->GetGameFriendMap().size(), 25u);
  const GameFriendData* first = (*friends())[0];
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->fbid, "f00");
  EXPECT_EQ(first->name, "Friend f00");
  EXPECT_EQ(first->pictureUrl, "https://pictures.invalid/f00");
  EXPECT_EQ((*friends())[24]->hp, 124);
  EXPECT_EQ((*friends())[24]->attack, 224);
  EXPECT_FALSE(friends()->IsDefaultFriend());
  // A refresh per batch instead of per fetch would show up as a count above 1 within these extra
  // frames.
  step(3);
  EXPECT_EQ(screen_->refreshes, 1);
}

TEST_F(ServiceFriendsTest, BatchesGoOutAFewAtATimeAndStalledOnesTimeOutWithoutHoldingTheRestUp) {
  LinkAccount();
  service()->SetTimeouts(std::chrono::seconds(10), std::chrono::milliseconds(1500));
  const FBFriendMap map = MakeFriends(100);
  constexpr size_t kBound = FriendBatches::kMostInFlight;
  // Each call arms one fault for one request, so exactly the first round of batches stalls and the
  // later ones are answered normally.
  for (size_t i = 0; i < kBound; ++i) server_.misbehave(Misbehaviour::Of(Fault::Stall));
  service()->GetFriendDataByFBFriendMap(map);
  ASSERT_TRUE(waitFor([&] { return server_.requests(SERVICE_GET_FRIENDS_BY_FBIDS).size() == kBound; }));
  // The count has just reached the bound, so a batch sent too early might still be on its way. The
  // pause and the two frames give it time to show.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  step(2);
  EXPECT_EQ(server_.requests(SERVICE_GET_FRIENDS_BY_FBIDS).size(), kBound) << "the rest wait for an answer";

  // Each time-out lets the next batch go; the last answer refreshes the screen once.
  size_t mostInFlight = 0;
  // Replies are handled in frames, so the wait has to step by itself. The number in flight is
  // sampled before each step, and its peak is compared with the bound afterwards.
  ASSERT_TRUE(waitFor(
      [&] {
        mostInFlight = std::max(mostInFlight, engine::HttpClient::getInstance()->inFlight());
        step();
        return screen_->refreshes > 0;
      },
      std::chrono::seconds(20)));
  EXPECT_LE(mostInFlight, kBound);
  EXPECT_EQ(server_.requests(SERVICE_GET_FRIENDS_BY_FBIDS).size(), 10u);
  // 100 friends make 10 batches. With 4 of them stalled, 6 batches of 10 friends are merged.
  EXPECT_EQ(friends()->GetGameFriendMap().size(), 60u) << "the stalled batches' friends are missing";
  step(3);
  EXPECT_EQ(screen_->refreshes, 1);
}

TEST_F(ServiceFriendsTest, AFetchGivenUpForTheBuiltInHelpersTakesNoAnswerAndSendsNoMoreBatches) {
  LinkAccount();
  const FBFriendMap map = MakeFriends(40);
  service()->GetFriendDataByFBFriendMap(map);
  const GameFriendMap helpers{{"0", GameFriendData{"0", "Wanderer", "", 20, 30, SupportPet("[1,30,20,[1277]]")}}};
  // The helpers are put in before any frame has delivered an answer. The replies that Deliver then
  // brings belong to a fetch that was given up, so they may neither touch the map nor refresh the
  // screen.
  friends()->SetGameFriendMap(helpers);
  friends()->SetIsDefaultFriend(true);
  Deliver();
  step(3);
  EXPECT_EQ(server_.requests(SERVICE_GET_FRIENDS_BY_FBIDS).size(), FriendBatches::kMostInFlight);
  ASSERT_EQ(friends()->GetGameFriendMap().size(), 1u);
  EXPECT_EQ(friends()->GetGameFriendMap().begin()->second.name, "Wanderer");
  EXPECT_TRUE(friends()->IsDefaultFriend());
  EXPECT_EQ(screen_->refreshes, 0);

  // Later batches are awaited as usual and replace the helpers whole; answers still in flight from
  // earlier batches are dropped.
  server_.addFriend("late", 1, 1, "[2,30,20,[]]");
  // The next call follows before a frame has delivered this one's answer. The server knows "f00",
  // yet it must stay out of the map, and the two calls together end in a single refresh.
  service()->GetFriendDataByFBFriendMap({{"f00", {"f00", "Friend f00", ""}}});
  service()->GetFriendDataByFBFriendMap({{"late", {"late", "Late", ""}}});
  Deliver();
  step(3);
  EXPECT_EQ(friends()->GetGameFriendMap().count("f00"), 0u);
  EXPECT_EQ(friends()->GetGameFriendMap().count("0"), 0u);
  EXPECT_EQ(friends()->GetGameFriendMap().count("late"), 1u);
  EXPECT_FALSE(friends()->IsDefaultFriend());
  EXPECT_EQ(screen_->refreshes, 1);
}

TEST_F(ServiceFriendsTest, FailedBatchesStillCountSoTheListRefreshes) {
  LinkAccount();
  const FBFriendMap map = MakeFriends(20);
  // The two batches travel side by side, so either may meet either fault.
  server_.misbehave(Misbehaviour::Of(Fault::Http500));
  // The code 1 marks a successful reply, but HP is a text where a number is needed, so this batch
  // fails while its records are read and not in transport.
  server_.misbehave(Misbehaviour::Answer(1, R"([{"FBID":"f10","HP":"1","Attack":2,"SPet":""}])"));
  service()->GetFriendDataByFBFriendMap(map);
  Deliver();
  step(3);
  EXPECT_EQ(screen_->refreshes, 1);
  EXPECT_TRUE(friends()->GetGameFriendMap().empty()) << "a batch is merged whole or not at all";
  EXPECT_EQ(debug()->GetErrorCount(RESULT_NOT_ENOUGH), 1u);
  std::vector<std::string> texts = NoticeTexts();
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"Error code 1007", "Error code 500"}));
}

// LinkAccount is left out on purpose. Twelve friends would make two batches, yet the screen gets
// one refresh, so it does not wait for answers that cannot come.
TEST_F(ServiceFriendsTest, WithoutAnAccountNothingIsSentAndTheListStillRefreshes) {
  const FBFriendMap map = MakeFriends(12);
  service()->GetFriendDataByFBFriendMap(map);
  step(3);
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(screen_->refreshes, 1);
  EXPECT_TRUE(friends()->GetGameFriendMap().empty());
}

TEST_F(ServiceFriendsTest, IdsAreWrittenAsJsonStringsAndDuplicatesKeepTheFirst) {
  LinkAccount();
  // The id reads a"b\c,"d. Put between quotes without escaping, it would end its string early and
  // break the array.
  const std::string odd = "a\"b\\c,\"d";
  server_.addFriend(odd, 1, 2, "[3,30,20,[1357]]");
  // Set to 1 before each direct list call, since each sends one batch. The two calls in this test
  // thus end in one refresh apiece.
  friends()->SetReqFriendTimes(1);
  service()->GetFriendDataByFBIDList({odd});
  Deliver();
  ASSERT_EQ(SentBatches(), (std::vector<std::vector<std::string>>{{odd}}));
  ASSERT_NE(friends()->GetGameFriendMap().count(odd), 0u);
  const SupportPet& pet = friends()->GetGameFriendMap().at(odd).supportPet;
  EXPECT_TRUE(pet.IsValid());
  // The first number of the pet text given to the server returns as the key and the second as the
  // attack.
  EXPECT_EQ(pet.GetBase()->GetKey(), 3);
  EXPECT_EQ(pet.GetAttack(), 30);

  // Both records carry the same id and differ in HP, so an HP of 1 shows that the first one
  // stayed. The pet texts are no valid pets, but unlike a mistyped HP they do not make the batch
  // fail.
  server_.misbehave(Misbehaviour::Answer(
      1, R"([{"FBID":"twin","HP":1,"Attack":1,"SPet":"a"},{"FBID":"twin","HP":2,"Attack":2,"SPet":"b"}])"));
  friends()->SetReqFriendTimes(1);
  service()->GetFriendDataByFBIDList({"twin"});
  Deliver();
  EXPECT_EQ(friends()->GetGameFriendMap().at("twin").hp, 1);
  step(3);
  EXPECT_EQ(screen_->refreshes, 2);
}

}  // namespace
