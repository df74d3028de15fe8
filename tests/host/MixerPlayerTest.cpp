// The window's mixer behind the audio engine, heard through SDL's disk audio driver: the shipped
// sounds decode and loop, pause, volume and stop act on what is heard, files that cannot play are
// warnings, and decoded sounds are kept within their bound.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../host/MixerPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "support/DiskRecording.h"
#include "support/TempDir.h"

namespace {
using engine::AudioEngine;

const std::string kShipped = std::string(TIBOLO_SOURCE_DIR) + "/Resources/";
/// A short click (0.04 s), a strike (0.25 s), a longer effect (1.2 s) and the lobby's music (MP3).
const char* const kClick = "Sound/SE_Click.ogg";
const char* const kStrike = "Sound/SE_Strike.ogg";
const char* const kLong = "Sound/SE_Abyss.ogg";
const char* const kLobbyMusic = "Sound/BGM_Lobby.mp3";

std::string ReadShipped(const char* name) { return engine::FileUtils::readWholeFile(kShipped + name); }

class MixerPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = files()->getResourceRoot();
    savedWritable = files()->getWritablePath();
    files()->setResourceRoot(kShipped);
    files()->setWritablePath(writable.path());
    audio()->reset();
    engine::DeviceLog::setCapture([this](engine::LogPriority priority, const std::string&, const std::string& text) {
      if (priority == engine::LogPriority::Warn) warnings.push_back(text);
    });
    Open(MixerPlayer::kCacheBytes);
  }
  void TearDown() override {
    Close();
    audio()->reset();
    engine::DeviceLog::setCapture({});
    files()->setResourceRoot(savedRoot);
    files()->setWritablePath(savedWritable);
  }

  void Open(size_t cacheBytes) {
    std::string error;
    player = MixerPlayer::Open(&error, cacheBytes);
    ASSERT_TRUE(player) << error;
    audio()->setPlayer(player.get());
  }
  void Close() {
    audio()->setPlayer(nullptr);
    player.reset();
  }

  static AudioEngine* audio() { return AudioEngine::getInstance(); }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  /// A quarter second of what is heard once everything asked for so far is mixed.
  DiskRecording::Samples HeardNow() const {
    return recording.Heard(recording.Settled(), DiskRecording::Span(0.25));
  }
  /// Writes a hot-update sound, found before the shipped ones.
  void WriteSound(const std::string& name, const std::string& contents) const {
    writable.write("Res/" + name, contents);
  }
  bool Warned(const std::string& part) const {
    for (const std::string& text : warnings)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  DiskRecording recording;  // before the player: the device opens on the disk driver
  TempDir writable;
  std::unique_ptr<MixerPlayer> player;
  std::vector<std::string> warnings;
  std::string savedRoot, savedWritable;
};

TEST_F(MixerPlayerTest, TheShippedSoundsDecodeLoopedSoundsGoOnAndOneShotsEnd) {
  struct Case {
    const char* file;
    bool loop;
    bool heardLater;
  };
  const Case cases[] = {
      {kClick, false, false},
      {kClick, true, true},
      {kLobbyMusic, true, true},
  };
  for (const Case& c : cases) {
    const int id = audio()->play(c.file, c.loop, 1.0f);
    const size_t from = recording.Settled();
    // Past the click's length, with time for the mixer to have started it.
    const DiskRecording::Samples heard = recording.Heard(from + DiskRecording::Span(0.2), DiskRecording::Span(0.25));
    EXPECT_EQ(Peak(heard) > 0, c.heardLater) << c.file << (c.loop ? " looped" : " once");
    audio()->stop(id);
    EXPECT_EQ(Peak(HeardNow()), 0) << c.file << " stopped";
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();

  // The record keeps an ended one-shot as playing; stopping it leaves the sound now on its channel.
  const int ended = audio()->play(kClick, false, 1.0f);
  recording.Heard(recording.Settled(), DiskRecording::Span(0.1));
  const int music = audio()->play(kLobbyMusic, true, 1.0f);
  audio()->stop(ended);
  EXPECT_GT(Peak(HeardNow()), 0) << "the music goes on";
  audio()->stop(music);
}

TEST_F(MixerPlayerTest, PauseVolumeAndStopActOnWhatIsHeard) {
  const int click = audio()->play(kClick, true, 1.0f);
  const double full = Rms(HeardNow());
  ASSERT_GT(full, 100.0);
  int later = AudioEngine::kInvalidId;
  constexpr double kHeard = -1.0;
  struct Step {
    const char* what;
    std::function<void()> act;
    double level;  // of the click's full level, or kHeard
  };
  const Step steps[] = {
      {"half volume", [&] { audio()->setVolume(click, 0.5f); }, 0.5},
      {"paused", [&] { audio()->pauseAll(); }, 0.0},
      {"music started while paused", [&] { later = audio()->play(kLobbyMusic, true, 1.0f); }, kHeard},
      {"the music stopped, the click still paused", [&] { audio()->stop(later); }, 0.0},
      {"resumed", [&] { audio()->resumeAll(); }, 0.5},
      {"a volume below 0", [&] { audio()->setVolume(click, -1.0f); }, 0.0},
      {"a volume above 1", [&] { audio()->setVolume(click, 7.0f); }, 1.0},
      {"stopped", [&] { audio()->stop(click); }, 0.0},
  };
  for (const Step& step : steps) {
    step.act();
    const double rms = Rms(HeardNow());
    if (step.level == kHeard)
      EXPECT_GT(rms, 0.0) << step.what;
    else if (step.level == 0.0)
      EXPECT_EQ(rms, 0.0) << step.what;
    else
      EXPECT_NEAR(rms / full, step.level, 0.1) << step.what;
  }
  audio()->play(kLobbyMusic, true, 1.0f);
  audio()->play(kClick, true, 1.0f);
  audio()->stopAll();
  EXPECT_EQ(Peak(HeardNow()), 0) << "everything stopped";
}

TEST_F(MixerPlayerTest, AFileThatCannotPlayIsOneWarningNamingItAndTheNextSoundIsHeard) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"Sound/SE_Empty.ogg", ""},
      {"Sound/SE_Text.ogg", "not a sound at all"},
      {"Sound/SE_Cut.ogg", ReadShipped(kClick).substr(0, 60)},
      {"Sound/BGM_Text.mp3", "ID3 but nothing after it"},
  };
  for (const auto& [name, contents] : files) {
    WriteSound(name, contents);
    warnings.clear();
    EXPECT_NE(audio()->play(name, true, 1.0f), AudioEngine::kInvalidId) << "the record is as headless: " << name;
    EXPECT_EQ(Peak(HeardNow()), 0) << name;
    EXPECT_EQ(warnings.size(), 1u) << name;
    EXPECT_TRUE(Warned(name)) << name;
    audio()->play(name, true, 1.0f);
    EXPECT_EQ(warnings.size(), 1u) << name << " is not read again";
  }
  const int click = audio()->play(kClick, true, 1.0f);
  EXPECT_GT(Peak(HeardNow()), 0);
  audio()->stop(click);
}

TEST_F(MixerPlayerTest, ASoundIsReadOnceAndKeptWithinTheBoundWhilePlayingOnesStay) {
  const std::string own = "Sound/SE_Own.ogg";
  const std::string click = ReadShipped(kClick);
  WriteSound(own, click);
  audio()->stop(audio()->play(own, false, 1.0f));
  WriteSound(own, "no longer a sound");
  const int kept = audio()->play(own, true, 1.0f);
  EXPECT_GT(Peak(HeardNow()), 0) << "played from what was kept";
  audio()->stop(kept);
  EXPECT_TRUE(warnings.empty());

  // Room for the click alone: a later sound takes its place, unless the click plays.
  Close();
  Open(10000);
  WriteSound(own, click);
  const int playing = audio()->play(own, true, 1.0f);
  audio()->play(kStrike, false, 1.0f);
  WriteSound(own, "no longer a sound");
  recording.Heard(recording.Settled(), DiskRecording::Span(0.3));  // the strike rings out
  EXPECT_GT(Peak(HeardNow()), 0) << "a playing sound is not let go";
  audio()->stop(playing);
  EXPECT_TRUE(warnings.empty());
  audio()->play(kLong, false, 0.0f);
  audio()->play(own, true, 1.0f);
  EXPECT_EQ(Peak(HeardNow()), 0) << "the click was let go for a later sound and read again";
  EXPECT_TRUE(Warned(own));
}

TEST_F(MixerPlayerTest, AFullMixerGivesANewSoundTheOldestOneShotsChannel) {
  for (const bool fillersLoop : {false, true}) {
    // Every channel busy with a sound at volume 0.
    for (int i = 0; i < MixerPlayer::kVoices; ++i) audio()->play(kLong, fillersLoop, 0.0f);
    warnings.clear();
    audio()->play(kClick, true, 1.0f);
    EXPECT_EQ(Peak(HeardNow()) > 0, !fillersLoop) << (fillersLoop ? "looped" : "one-shot") << " fillers";
    EXPECT_EQ(warnings.empty(), !fillersLoop);
    audio()->stopAll();
  }
}

TEST_F(MixerPlayerTest, WithoutAnAudioDeviceOpenSaysWhyAndLeavesNothingOpen) {
  Close();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  EXPECT_FALSE(MixerPlayer::Open(&error));
  EXPECT_NE(error.find("no audio device"), std::string::npos) << error;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  Open(MixerPlayer::kCacheBytes);
  audio()->play(kClick, true, 1.0f);
  EXPECT_GT(Peak(HeardNow()), 0) << "a later device opens";
}
}  // namespace
