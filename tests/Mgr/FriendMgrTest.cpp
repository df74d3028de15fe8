// The friend lists between screens: the merge of a server reply, indexing in id order, the count of
// awaited replies and the reset of a restart.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Mgr/MyFriendMgr.h"

namespace {

class FriendMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { friends()->Create(); }
  void TearDown() override { friends()->Create(); }
  static MyFriendMgr* friends() { return MySingleton<MyFriendMgr>::GetInstance(); }
};

TEST_F(FriendMgrTest, MergeKeepsStoredFriendsAndTakesFacebookNames) {
  friends()->SetFBFriendMap({{"b", {"b", "Bea", "https://p/b"}}});
  friends()->AttachGameFriendData({{"a", {"a", "", "", 1, 2, SupportPet()}}});
  friends()->AttachGameFriendData({{"a", {"a", "", "", 9, 9, SupportPet()}}, {"b", {"b", "", "", 3, 4, SupportPet()}}});

  ASSERT_EQ(friends()->GetGameFriendMap().size(), 2u);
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
  friends()->SetReqFriendTimes(3);
  EXPECT_FALSE(friends()->SubRespFriendTimes());
  EXPECT_FALSE(friends()->SubRespFriendTimes());
  EXPECT_TRUE(friends()->SubRespFriendTimes());
  EXPECT_FALSE(friends()->SubRespFriendTimes()) << "an unexpected reply wraps to 255";
  friends()->SetReqFriendTimes(1);
  EXPECT_TRUE(friends()->SubRespFriendTimes());
}

TEST_F(FriendMgrTest, CreateForgetsListsAndBookkeeping) {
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
  EXPECT_FALSE(friends()->SubRespFriendTimes());
}

}  // namespace
