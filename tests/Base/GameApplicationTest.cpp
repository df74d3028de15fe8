// The application delegate's background and foreground callbacks, and its destructor.
#include <gtest/gtest.h>

#include <memory>

#include "App/GameApplication.h"
#include "TestKeep.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "support/GameFixture.h"
#include "support/PlayingMusic.h"

namespace {
class GameApplicationTest : public GameTest {};

TEST_F(GameApplicationTest, TheBackgroundStopsTimeAndSoundAndSavesNothing) {
  const PlayingMusic music;
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.Change("A", 1);

  auto app = std::make_unique<GameApplication>();
  app->applicationDidEnterBackground();
  EXPECT_TRUE(music.IsPaused());
  step(120);
  EXPECT_FALSE(engine::FileUtils::fileExistsAtPath(keep.local.GetPath()));
  app->applicationWillEnterForeground();
  EXPECT_FALSE(music.IsPaused());
  step(61);
  EXPECT_TRUE(engine::FileUtils::fileExistsAtPath(keep.local.GetPath()));
  enableLifecycleTraces();
  app.reset();
  EXPECT_EQ(countLines("MyTaskKeep::Destroy\n"), 1u) << "the delegate's destructor runs DestroyAll";
}
}  // namespace
