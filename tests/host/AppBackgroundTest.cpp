// The host's one path to the background and back (the window's minimise, the script's `background`
// and `foreground`): the held touch is cancelled first, the delegate pauses and resumes the game,
// and the same move twice does nothing.
#include <gtest/gtest.h>

#include <memory>

#include "../host/AppBackground.h"
#include "App/GameApplication.h"
#include "engine/core/Director.h"
#include "support/GameFixture.h"
#include "support/PlayingMusic.h"

namespace {
class AppBackgroundTest : public GameTest {};

TEST_F(AppBackgroundTest, EnteringCancelsTheTouchThenPausesTheGameAndLeavingResumesItOnceEach) {
  const PlayingMusic music;
  engine::Director* director = engine::Director::getInstance();
  auto app = std::make_unique<GameApplication>();
  AppBackground background(app.get());

  int cancelled = 0;
  bool animatingWhenCancelled = false;
  const auto cancel = [&] {
    ++cancelled;
    animatingWhenCancelled = director->isAnimating();
  };
  ASSERT_TRUE(background.Enter(cancel));
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(animatingWhenCancelled) << "the touch is cancelled before the game stops";
  EXPECT_TRUE(background.IsInBackground());
  EXPECT_FALSE(director->isAnimating());
  EXPECT_TRUE(music.IsPaused());
  EXPECT_FALSE(background.Enter(cancel)) << "already in the background";
  EXPECT_EQ(cancelled, 1);

  ASSERT_TRUE(background.Leave());
  EXPECT_FALSE(background.IsInBackground());
  EXPECT_TRUE(director->isAnimating());
  EXPECT_FALSE(music.IsPaused());
  EXPECT_FALSE(background.Leave()) << "already in front";
}
}  // namespace
