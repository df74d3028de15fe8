/*
 * Checks how music and effects follow the volume settings, the scene changes and the sound table,
 * by reading the list of sounds that the engine reports as playing. The fixture writes a table and
 * sound files into a temporary resource root, loads the table and binds the audio manager. A test
 * then asks the manager for a sound or changes a volume in the settings, and looks at the engine
 * for the outcome. Settings, table, manager and engine are singletons shared between tests, so the
 * order of set-up and tear-down matters.
 */
#include <gtest/gtest.h>

#include "Data/MyAudioDataMgr.h"
#include "Keep/MySetKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "ShellFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"

namespace {

using Sound = engine::AudioEngine::Sound;

/// Music 1 and 2, effects 7 and 12, and rows 5 and 6 whose files are missing.
constexpr const char* kAudioTable = R"([
  {"AUDIO_INDEX": 1, "AUDIO_BG": 1, "AUDIO_PATH": "BGM_Lobby", "AUDIO_GAME": 0},
  {"AUDIO_INDEX": 2, "AUDIO_BG": 1, "AUDIO_PATH": "BGM_Battle", "AUDIO_GAME": 1},
  {"AUDIO_INDEX": 5, "AUDIO_BG": 1, "AUDIO_PATH": "Missing", "AUDIO_GAME": 1},
  {"AUDIO_INDEX": 6, "AUDIO_BG": 0, "AUDIO_PATH": "Missing", "AUDIO_GAME": 1},
  {"AUDIO_INDEX": 7, "AUDIO_BG": 0, "AUDIO_PATH": "SE_WallHit", "AUDIO_GAME": 1},
  {"AUDIO_INDEX": 12, "AUDIO_BG": 0, "AUDIO_PATH": "SE_Click", "AUDIO_GAME": 0}
])";

class MyAudioMgrTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    previousRoot = engine::FileUtils::getInstance()->getResourceRoot();
    resources.write("Data/Audio.json", kAudioTable);
    // The files are empty: it is enough that they exist. "Missing" is not among them, so starting
    // row 5 or 6 fails.
    for (const char* file : {"Sound/BGM_Lobby.mp3", "Sound/BGM_Battle.mp3", "Sound/SE_WallHit.ogg", "Sound/SE_Click.ogg"})
      resources.write(file, "");
    // The root has to point at the temporary directory before InitData(), which reads the table
    // from there.
    engine::FileUtils::getInstance()->setResourceRoot(resources.path());
    MySingleton<MyAudioDataMgr>::GetInstance()->InitData();
    settings()->Create();
    audio()->Bind();
    engine::AudioEngine::getInstance()->reset();
  }
  void TearDown() override {
    // The manager holds pointers to table rows, so it lets go of them before ClearData() removes
    // the table.
    audio()->RemoveAll();
    MySingleton<MyAudioDataMgr>::GetInstance()->ClearData();
    engine::AudioEngine::getInstance()->reset();
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot);
    ShellTest::TearDown();
  }
  static MyAudioMgr* audio() { return MySingleton<MyAudioMgr>::GetInstance(); }
  static MySetKeep* settings() { return MySingleton<MySetKeep>::GetInstance(); }
  static std::vector<Sound> playing() { return engine::AudioEngine::getInstance()->getPlaying(); }

  TempDir resources;
  std::string previousRoot;
};

TEST_F(MyAudioMgrTest, MutedMusicIsRememberedAndStartsWhenTheVolumeRises) {
  // At volume 0 the music is not started, but its row is stored. That row is what a later rise of
  // the volume starts.
  settings()->SetMusicVolume(0.0);
  audio()->PlayBG(2);
  EXPECT_TRUE(playing().empty());
  ASSERT_NE(audio()->GetCurrentBG(), nullptr);
  EXPECT_EQ(audio()->GetCurrentBG()->GetID(), 2);

  settings()->SetMusicVolume(0.5);
  ASSERT_EQ(playing().size(), 1u);
  EXPECT_EQ(playing()[0].file, "Sound/BGM_Battle.mp3");
  EXPECT_TRUE(playing()[0].loop);
  // 0.5 and 0.25 are exact in binary, so the volumes can be compared without a tolerance.
  EXPECT_EQ(playing()[0].volume, 0.5f);

  settings()->SetMusicVolume(0.25);
  EXPECT_EQ(playing()[0].volume, 0.25f);
  // Falling to 0 stops the sound instead of playing it silently, and the rise to 1.0 starts the
  // remembered row again.
  settings()->SetMusicVolume(0.0);
  EXPECT_TRUE(playing().empty());
  settings()->SetMusicVolume(1.0);
  ASSERT_EQ(playing().size(), 1u);
  EXPECT_EQ(playing()[0].file, "Sound/BGM_Battle.mp3");

  // Another music replaces it.
  audio()->PlayBG(1);
  ASSERT_EQ(playing().size(), 1u);
  EXPECT_EQ(playing()[0].file, "Sound/BGM_Lobby.mp3");
}

TEST_F(MyAudioMgrTest, EffectsPlayAtSevenTenthsOfTheSettingsVolume) {
  EXPECT_EQ(settings()->GetEffectVolume(), 1.0);
  // The factor is the float 0.7, which widens to 0.699999988 as a double. Comparing with the
  // double 0.7 would fail.
  EXPECT_EQ(audio()->GetEffectVolume(), static_cast<double>(0.7f));
  EXPECT_NEAR(audio()->GetEffectVolume(), 0.699999988, 1e-9);
  audio()->PlayEffect(12, false);
  ASSERT_EQ(playing().size(), 1u);
  EXPECT_EQ(playing()[0].file, "Sound/SE_Click.ogg");
  EXPECT_FALSE(playing()[0].loop);
  EXPECT_EQ(playing()[0].volume, 0.7f);
}

TEST_F(MyAudioMgrTest, MutedEffectsAreNeitherPlayedNorLookedUp) {
  settings()->SetEffectVolume(0.0);
  audio()->PlayEffect(12, false);
  // Index 99 has no row. The absence of a warning shows that the mute check comes before the table
  // lookup; the same call with the volume up warns once.
  audio()->PlayEffect(99, false);
  EXPECT_TRUE(playing().empty());
  EXPECT_EQ(warnings(RESULT_DATA_TABLE), 0u);

  settings()->SetEffectVolume(1.0);
  audio()->PlayEffect(99, false);
  EXPECT_EQ(warnings(RESULT_DATA_TABLE), 1u);
  EXPECT_TRUE(playing().empty());
}

TEST_F(MyAudioMgrTest, LoopedEffectPlaysOnceAndFollowsTheEffectVolume) {
  audio()->PlayEffect(7, true);
  audio()->PlayEffect(7, true);
  ASSERT_EQ(playing().size(), 1u);
  EXPECT_TRUE(playing()[0].loop);
  const int firstId = playing()[0].id;

  settings()->SetEffectVolume(0.0);
  EXPECT_TRUE(playing().empty());
  ASSERT_EQ(audio()->GetLoopEffects().count(7), 1u);
  // The entry stays in the map with play id -1, so the manager still knows which loop to start
  // when the volume rises.
  EXPECT_EQ(audio()->GetLoopEffects().at(7).playId, -1);

  settings()->SetEffectVolume(0.5);
  ASSERT_EQ(playing().size(), 1u);
  // The loop is started anew, not resumed, so an id kept from before the mute no longer names it.
  EXPECT_NE(playing()[0].id, firstId);
  // The product is formed in double and narrowed last, 0.5 * 0.699999988 giving about 0.35. The
  // expected value takes the same steps so that it matches exactly.
  EXPECT_EQ(playing()[0].volume, static_cast<float>(0.5 * static_cast<double>(0.7f)));

  audio()->RemoveLoopEffect(7);
  EXPECT_TRUE(playing().empty());
  EXPECT_TRUE(audio()->GetLoopEffects().empty());
}

TEST_F(MyAudioMgrTest, SceneInitialisationStopsEverything) {
  EnterScene<Scene_Loading>();
  audio()->PlayBG(1);
  audio()->PlayEffect(7, true);
  audio()->PlayEffect(12, false);
  ASSERT_EQ(playing().size(), 3u);

  // Creating the scene is enough to stop the three sounds; it has not been handed to the director
  // yet.
  engine::Scene* lobby = KindLayer<Scene_Wait>::CreateScene();
  EXPECT_TRUE(playing().empty());
  EXPECT_EQ(audio()->GetCurrentBG(), nullptr);
  EXPECT_TRUE(audio()->GetLoopEffects().empty());

  // Entering plays nothing and stops nothing: the scene starts its own music.
  audio()->PlayBG(1);
  engine::Director::getInstance()->replaceScene(lobby);
  step();
  EXPECT_EQ(playing().size(), 1u);
}

TEST_F(MyAudioMgrTest, DestroyForgetsTheSoundRowsThatGoWithTheTables) {
  // Just the music is muted, so its row is held with no sound behind it while the loop is really
  // playing. Destroy() has to drop both kinds.
  settings()->SetMusicVolume(0.0);
  audio()->PlayBG(1);
  audio()->PlayEffect(7, true);
  ASSERT_NE(audio()->GetCurrentBG(), nullptr);
  audio()->Destroy();
  EXPECT_EQ(audio()->GetCurrentBG(), nullptr) << "a muted music row is not kept past its table";
  EXPECT_TRUE(audio()->GetLoopEffects().empty());
  EXPECT_TRUE(playing().empty());
}

TEST_F(MyAudioMgrTest, FailedStartIsWarnedAndKeepsNoPlayId) {
  // Row 5 is in the table, so the lookup succeeds and it is the start of the file that fails.
  audio()->PlayBG(5);
  EXPECT_EQ(countLines("MyAudioMgr::PlayBG fail 5\n"), 1u);
  EXPECT_EQ(audio()->GetBGPlayId(), -1);
  audio()->PlayEffect(6, true);
  EXPECT_EQ(countLines("MyAudioMgr::PlayEffect fail 6\n"), 1u);
  // A loop that failed to start is not stored, so a later change of volume finds nothing to
  // restart.
  EXPECT_TRUE(audio()->GetLoopEffects().empty());
  EXPECT_EQ(warnings(RESULT_AUDIO), 2u);
}

}  // namespace
