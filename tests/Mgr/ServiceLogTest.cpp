// The server log as the loopback game server sees it: a burst of warnings posts a bounded number and
// reports the rest in the next post, and posts go only over https or to the loopback address.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Base/DateStamp.h"
#include "Base/ServerSettings.h"
#include "ServiceFixture.h"
#include "engine/core/Director.h"
#include "engine/network/HttpClient.h"
#include "support/WaitFor.h"

namespace {

class ServiceLogTest : public ServiceTest {
 protected:
  void TearDown() override {
    SetClockTime(std::nullopt);
    ServiceTest::TearDown();
  }

  /// Warns `count` times with texts "WORD 0", "WORD 1", ... from a whole minute of the game clock on,
  /// a minute later past the minute's posts, so that only the replies waited for bound the posts.
  void WarnAcrossMinutes(int count, const char* word) {
    constexpr std::time_t kWholeMinute = 1798794000;
    for (int i = 0; i < count; ++i) {
      SetClockTime(kWholeMinute + 60 * (i / MyDebug::kMostPostsPerMinute));
      debug()->Warn(RESULT_DATA_TABLE, "%s %d", word, i);
    }
  }

  /// Waits until the server holds `n` log posts.
  bool PostsArrive(size_t n) const {
    return waitFor([&] { return server_.logPosts().size() >= n; });
  }
};

TEST_F(ServiceLogTest, BurstOfWarningsPostsABoundedNumberAndCountsTheRest) {
  WarnAcrossMinutes(100, "burst");
  EXPECT_EQ(debug()->GetWarnCount(RESULT_DATA_TABLE), 100u) << "every warning is still logged and counted";
  EXPECT_EQ(debug()->GetWaitingPosts(), MyDebug::kMostWaitingPosts);
  Deliver();
  ASSERT_TRUE(PostsArrive(MyDebug::kMostWaitingPosts));
  EXPECT_EQ(debug()->GetWaitingPosts(), 0);

  debug()->Warn(RESULT_DATA_TABLE, "after the burst");
  Deliver();
  ASSERT_TRUE(PostsArrive(MyDebug::kMostWaitingPosts + 1));
  const auto posts = server_.logPosts();
  ASSERT_EQ(posts.size(), static_cast<size_t>(MyDebug::kMostWaitingPosts + 1));
  // The posts travel side by side and may arrive in any order; the first ones went.
  std::set<std::string> first;
  for (int i = 0; i < MyDebug::kMostWaitingPosts; ++i) first.insert(posts[i].message);
  EXPECT_EQ(first.count("burst 0\n"), 1u);
  EXPECT_EQ(first.count("burst 31\n"), 1u);
  EXPECT_EQ(first.count("burst 32\n"), 0u);
  EXPECT_EQ(posts.back().message, "after the burst\n(68 earlier reports not posted)\n");
  EXPECT_EQ(posts.back().logId, RESULT_DATA_TABLE);
}

TEST_F(ServiceLogTest, PostsWhoseRepliesAreDroppedFreeTheirPlace) {
  WarnAcrossMinutes(MyDebug::kMostWaitingPosts, "dropped");
  ASSERT_TRUE(waitFor([] { return engine::HttpClient::getInstance()->inFlight() == 0; }));
  // A restart of the engine empties the main-thread queue with the replies in it.
  engine::Director::getInstance()->getScheduler()->clear();
  EXPECT_EQ(debug()->GetWaitingPosts(), 0);
  debug()->Warn(RESULT_DATA_TABLE, "still posted");
  Deliver();
  ASSERT_TRUE(PostsArrive(MyDebug::kMostWaitingPosts + 1));
  EXPECT_EQ(server_.logPosts().back().message, "still posted\n");
}

TEST_F(ServiceLogTest, PostsGoOnlyOverHttpsOrToTheLoopbackAddress) {
  std::string host = server_.host();
  const std::string port = host.substr(host.rfind(':') + 1);
  for (const std::string& other : {"http://localhost:" + port, "http://127.0.0.1:1@localhost:" + port}) {
    ServerSettings::SetServerHost(other);
    debug()->Warn(RESULT_DATA_TABLE, "not to %s", other.c_str());
    Deliver();
  }
  ServerSettings::SetServerHost(host);
  debug()->Warn(RESULT_DATA_TABLE, "to the loopback address");
  Deliver();
  ASSERT_TRUE(PostsArrive(1));
  const auto posts = server_.logPosts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].message, "to the loopback address\n");
}

}  // namespace
