// The application delegate's background and foreground callbacks, and its destructor.
#include <gtest/gtest.h>

#include <memory>

#include "Base/GameApplication.h"
#include "TestKeep.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "support/GameFixture.h"

namespace {
class GameApplicationTest : public GameTest {};

TEST_F(GameApplicationTest, TheBackgroundStopsTimeAndSoundAndSavesNothing) {
  TempDir resources;
  resources.write("Sound/bg.mp3", "mp3");
  engine::FileUtils::getInstance()->setResourceRoot(resources.path());
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->reset();
  const int music = audio->play("Sound/bg.mp3", true);
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.Change("A", 1);

  auto app = std::make_unique<GameApplication>();
  app->applicationDidEnterBackground();
  EXPECT_TRUE(audio->getSound(music)->paused);
  step(120);
  EXPECT_FALSE(engine::FileUtils::fileExistsAtPath(keep.local.GetPath()));
  app->applicationWillEnterForeground();
  EXPECT_FALSE(audio->getSound(music)->paused);
  step(61);
  EXPECT_TRUE(engine::FileUtils::fileExistsAtPath(keep.local.GetPath()));
  enableLifecycleTraces();
  app.reset();
  EXPECT_EQ(countLines("MyTaskKeep::Destroy\n"), 1u) << "the delegate's destructor runs DestroyAll";
  audio->reset();
  engine::FileUtils::getInstance()->setResourceRoot("");
}
}  // namespace
