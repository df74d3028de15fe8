// The friend lists between screens: the merge of a server reply, indexing in id order, the count of
// awaited replies, which fetch may still fill the list, and the reset of a restart.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Mgr/MyFriendMgr.h"

namespace {

// The manager is a singleton that outlives a test, so Create() runs before and after each one: a
// test starts from the defaults and leaves none of its lists to the next test in the process.
class FriendMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { friends()->Create(); }
  void TearDown() override { friends()->Create(); }
  static MyFriendMgr* friends() { return MySingleton<MyFriendMgr>::GetInstance(); }
};

TEST_F(FriendMgrTest, MergeKeepsStoredFriendsAndTakesFacebookNames) {
  // The Facebook list goes in ahead of the replies, so that b, whose reply carries no name or
  // picture, can take both from it.
  friends()->SetFBFriendMap({{"b", {"b", "Bea", "https://p/b"}}});
  friends()->AttachGameFriendData({{"a", {"a", "", "", 1, 2, SupportPet()}}});
  // The second reply repeats a with 9 and 9 and adds b. The merge leaves a at 1 and 2 and inserts
  // b alone, which gives two records.
  friends()->AttachGameFriendData({{"a", {"a", "", "", 9, 9, SupportPet()}}, {"b", {"b", "", "", 3, 4, SupportPet()}}});

  ASSERT_EQ(friends()->GetGameFriendMap().size(), 2u);
  // Indexes follow the order of the map's keys, so a is 0 and b is 1. Index 2 lies past the end
  // and gives null, so a caller has to check the pointer.
  const GameFriendData* a = (*friends())[0];
  const GameFriendData* b = (*friends())[1];
  EXPECT_EQ(a->hp, 1) << "a friend already listed keeps the stored record";
  EXPECT_EQ(a->attack, 2);
  EXPECT_EQ(a->name, "") << "not among the Facebook friends";
  EXPECT_EQ(b->name, "Bea");
  EXPECT_EQ(b->pictureUrl, "https://p/b");
  EXPECT_EQ((*friends())[2], nullptr);
  friends()->ClearGameFriendData();
  EXPECT_EQ((*friends())[0], nullptr);
}

TEST_F(FriendMgrTest, CountOfRepliesSaysWhichIsTheLastAndWraps) {
  // The count runs 3, 2, 1, 0, and the call that reaches 0 returns true.
  friends()->SetReqFriendTimes(3);
  EXPECT_FALSE(friends()->SubRespFriendTimes());
  EXPECT_FALSE(friends()->SubRespFriendTimes());
  EXPECT_TRUE(friends()->SubRespFriendTimes());
  EXPECT_FALSE(friends()->SubRespFriendTimes()) << "an unexpected reply wraps to 255";
  // Setting a new count overwrites the wrapped 255, so one reply is the last again.
  friends()->SetReqFriendTimes(1);
  EXPECT_TRUE(friends()->SubRespFriendTimes());
}

TEST_F(FriendMgrTest, AFetchStaysLiveUntilALaterFetchAReplacedListOrARestart) {
  const GameFriendMap helpers{{"0", {"0", "Wanderer", "", 20, 30, SupportPet()}}};
  struct Case {
    const char* what;
    // A plain function pointer accepts lambdas without captures, so the manager and the helpers
    // are passed in as arguments.
    void (*giveUp)(MyFriendMgr* friends, const GameFriendMap& helpers);
  };
  const Case cases[] = {
      {"a later fetch", [](MyFriendMgr* f, const GameFriendMap&) { f->StartFriendFetch(); }},
      {"the built-in helpers", [](MyFriendMgr* f, const GameFriendMap& h) { f->SetGameFriendMap(h); }},
      {"a restart", [](MyFriendMgr* f, const GameFriendMap&) { f->Create(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A friend is listed first, so that the empty map after StartFriendFetch() shows that the
    // start of a fetch clears the list.
    friends()->AttachGameFriendData({{"a", {"a", "", "", 1, 2, SupportPet()}}});
    friends()->StartFriendFetch();
    EXPECT_TRUE(friends()->GetGameFriendMap().empty());
    const uint32_t fetch = friends()->GetFriendFetch();
    friends()->AttachGameFriendData({{"b", {"b", "", "", 1, 2, SupportPet()}}});
    EXPECT_TRUE(friends()->IsFriendFetchLive(fetch)) << "its own answers keep it live";
    c.giveUp(friends(), helpers);
    EXPECT_FALSE(friends()->IsFriendFetchLive(fetch));
  }
}

TEST_F(FriendMgrTest, AReplyReplacesTheBuiltInHelpersWhole) {
  friends()->SetGameFriendMap({{"0", {"0", "Wanderer", "", 20, 30, SupportPet()}}});
  friends()->SetIsDefaultFriend(true);
  // The flag for built-in friends is still set here, and this reply drops the helper "0" instead
  // of merging with it. With the flag lowered, the next reply merges and f1 stays. Had the helper
  // survived, the size would be 3 and "0" would sort to index 0.
  friends()->AttachGameFriendData({{"f1", {"f1", "", "", 1, 2, SupportPet()}}});
  friends()->SetIsDefaultFriend(false);
  friends()->AttachGameFriendData({{"f2", {"f2", "", "", 1, 2, SupportPet()}}});
  ASSERT_EQ(friends()->GetGameFriendMap().size(), 2u);
  EXPECT_EQ((*friends())[0]->fbid, "f1");
  EXPECT_EQ((*friends())[1]->fbid, "f2");
}

TEST_F(FriendMgrTest, CreateForgetsListsAndBookkeeping) {
  // These values differ from the defaults, 10 against 20 and 12345 against 0, so the reset can be
  // seen.
  friends()->SetLastReqFriendUIIdx(10);
  friends()->SetLastReqFriendTime(12345);
  friends()->SetIsDefaultFriend(true);
  friends()->SetFBFriendMap({{"a", {"a", "Al", ""}}});
  friends()->AttachGameFriendData({{"a", {"a", "", "", 1, 2, SupportPet()}}});
  friends()->Create();
  EXPECT_EQ(friends()->GetLastReqFriendUIIdx(), 20);
  EXPECT_EQ(friends()->GetLastReqFriendTime(), 0);
  EXPECT_FALSE(friends()->IsDefaultFriend());
  EXPECT_TRUE(friends()->GetFBFriendMap().empty());
  EXPECT_TRUE(friends()->GetGameFriendMap().empty());
  // False here means that the reset did not leave a count of 1, so a stray reply after a restart
  // is not taken for the last one.
  EXPECT_FALSE(friends()->SubRespFriendTimes());
}

}  // namespace
