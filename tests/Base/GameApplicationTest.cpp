// The application delegate's background and foreground callbacks, and its destructor.
#include <gtest/gtest.h>

#include <memory>

#include "App/GameApplication.h"
#include "Base/MySingleton.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "TestKeep.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "support/GameFixture.h"
#include "support/PlayingMusic.h"
#include "support/SavedText.h"

namespace {
class GameApplicationTest : public GameTest {};

TEST_F(GameApplicationTest, TheBackgroundStopsTimeAndSoundAndSavesEveryPendingKeepAtOnce) {
  const PlayingMusic music;
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  MyBuffKeep* buffs = MySingleton<MyBuffKeep>::GetInstance();
  player->ReadFinish(nullptr, false);
  buffs->ReadFinish(nullptr, false);
  ASSERT_TRUE(player->AddMoney(5));
  step(30);
  ASSERT_TRUE(buffs->_AddRewoardMoneyDoubleTimes(2));
  // A keep that is not one of the game's is left to its own writer.
  TestKeep keep;
  keep.ReadFinish(nullptr, false);
  keep.Change("A", 1);
  const std::string dir = engine::FileUtils::getInstance()->getWritablePath();
  ASSERT_FALSE(ReadSavedText(dir + "b.bin").has_value());

  auto app = std::make_unique<GameApplication>();
  app->applicationDidEnterBackground();
  EXPECT_TRUE(music.IsPaused());
  // Both changes, half a second and no time old, are on disk before any frame.
  EXPECT_NE(ReadSavedText(dir + "b.bin").value_or("").find("\"Money\":5"), std::string::npos);
  EXPECT_NE(ReadSavedText(dir + "g.bin").value_or("").find("\"RMD\":2"), std::string::npos);
  step(120);
  EXPECT_FALSE(engine::FileUtils::fileExistsAtPath(keep.local.GetPath())) << "no time passes in the background";
  app->applicationWillEnterForeground();
  EXPECT_FALSE(music.IsPaused());
  step(61);
  EXPECT_TRUE(engine::FileUtils::fileExistsAtPath(keep.local.GetPath()));
  enableLifecycleTraces();
  app.reset();
  EXPECT_EQ(countLines("MyTaskKeep::Destroy\n"), 1u) << "the delegate's destructor runs DestroyAll";
}
}  // namespace
