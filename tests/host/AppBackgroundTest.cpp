// The host's one path to the background and back (the window's minimise, the script's `background`
// and `foreground`): the held touch is cancelled first, the delegate pauses and resumes the game,
// and the same move twice does nothing.
#include <gtest/gtest.h>

#include <memory>

#include "../host/AppBackground.h"
#include "Base/GameApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "support/GameFixture.h"

namespace {
class AppBackgroundTest : public GameTest {};

TEST_F(AppBackgroundTest, EnteringCancelsTheTouchThenPausesTheGameAndLeavingResumesItOnceEach) {
  TempDir resources;
  resources.write("Sound/bg.mp3", "mp3");
  engine::FileUtils::getInstance()->setResourceRoot(resources.path());
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->reset();
  const int music = audio->play("Sound/bg.mp3", true);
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
  EXPECT_TRUE(audio->getSound(music)->paused);
  EXPECT_FALSE(background.Enter(cancel)) << "already in the background";
  EXPECT_EQ(cancelled, 1);

  ASSERT_TRUE(background.Leave());
  EXPECT_FALSE(background.IsInBackground());
  EXPECT_TRUE(director->isAnimating());
  EXPECT_FALSE(audio->getSound(music)->paused);
  EXPECT_FALSE(background.Leave()) << "already in front";
  app.reset();
  audio->reset();
  engine::FileUtils::getInstance()->setResourceRoot("");
}
}  // namespace
