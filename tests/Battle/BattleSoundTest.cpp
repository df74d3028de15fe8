// A battle heard through the window's mixer, caught by SDL's disk audio driver: its music while it
// plays, silence while the settings switch music and sound off, and the win's sound after a win.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../host/MixerPlayer.h"
#include "Base/MySingleton.h"
#include "Battle/BattleRunFixture.h"
#include "Keep/MySetKeep.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "engine/audio/AudioEngine.h"
#include "support/DiskRecording.h"

namespace {
constexpr uint16_t kFlameBurst = 2;
/// Far above the dither of a silent mix, far below the battle's music.
constexpr double kAudible = 300.0;

GameStateType state() { return MySingleton<MyGameStateMgr>::GetInstance()->GetGameState(); }

class BattleSoundTest : public BattleRunTest {
 protected:
  void SetUp() override {
    BattleRunTest::SetUp();
    std::string error;
    player = MixerPlayer::Open(&error);
    ASSERT_TRUE(player) << error;
    engine::AudioEngine::getInstance()->setPlayer(player.get());
  }
  void TearDown() override {
    engine::AudioEngine::getInstance()->setPlayer(nullptr);
    player.reset();
    BattleRunTest::TearDown();
  }

  /// A shipped sound as the mixer decodes it (the device is open).
  static DiskRecording::Samples Decoded(const std::string& name) {
    DiskRecording::Samples samples;
    Mix_Chunk* chunk = Mix_LoadWAV((std::string(TIBOLO_SOURCE_DIR) + "/Resources/" + name).c_str());
    if (!chunk) return samples;
    const auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
    samples.assign(begin, begin + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return samples;
  }

  DiskRecording recording;  // before the player: the device opens on the disk driver
  std::unique_ptr<MixerPlayer> player;
};

TEST_F(BattleSoundTest, TheMusicPlaysTheSettingsSilenceItAndAWinIsHeard) {
  MySetKeep* settings = MySingleton<MySetKeep>::GetInstance();
  ASSERT_NE(StartStage(1), nullptr);
  EXPECT_GT(Rms(recording.Heard(recording.Settled(), DiskRecording::Span(0.5))), kAudible) << "the battle's music";

  settings->SetMusicVolume(0.0);
  settings->SetEffectVolume(0.0);
  EXPECT_EQ(Peak(recording.Heard(recording.Settled(), DiskRecording::Span(0.5))), 0) << "music and sound switched off";

  // The sound switched on again, the music left off, and the battle won by strikes, which make no
  // sound of their own: what is heard from here on is the win's sound.
  settings->SetEffectVolume(1.0);
  const size_t from = recording.Now();
  for (float t = 0.0f; t < 120.0f && state() == GameState_Running; t += 0.25f) {
    Run(0.25f);
    StrikeField(kFlameBurst);
  }
  ASSERT_EQ(state(), GameState_Over);
  ASSERT_TRUE(MySingleton<MyBattleMgr>::GetInstance()->IsPlayerWin());
  const DiskRecording::Samples win = Decoded("Sound/SE_BattleWin.ogg");
  ASSERT_FALSE(win.empty());
  const size_t until = recording.Settled() + win.size() + DiskRecording::Span(0.1);
  const DiskRecording::Samples heard = recording.Heard(from, until - from);
  size_t onset = 0;
  while (onset < heard.size() && heard[onset] == 0) ++onset;
  ASSERT_LT(onset, heard.size()) << "nothing heard after the win";
  // The sound starts where it rises above silence, give or take its quietest first samples.
  double likeness = 0.0;
  for (size_t at = onset > 4096 ? onset - 4096 : 0; at <= onset; at += MixerPlayer::kChannels)
    likeness = std::max(likeness, Likeness(heard, at, win));
  EXPECT_GT(likeness, 0.99) << "the win's sound, alone";
}
}  // namespace
