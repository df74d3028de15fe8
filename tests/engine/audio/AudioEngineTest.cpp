/*
 * Checks how the audio engine finds files, hands out ids and keeps its books, reading back its
 * lists instead of listening. Small text files stand in for sounds, so a file only has to exist to
 * be played. The engine and the file utilities are process-wide singletons, so the fixture points
 * them at temporary folders and puts the old paths back afterwards. Two lists matter: the sounds
 * playing now, and a bounded history of those started.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "support/TempDir.h"

using engine::AudioEngine;
using Sound = engine::AudioEngine::Sound;

namespace {

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything is changed, so that TearDown can restore them.
    savedRoot_ = files()->getResourceRoot();
    savedWritable_ = files()->getWritablePath();
    resources_.write("Sound/bg1.mp3", "music");
    resources_.write("Sound/click.ogg", "effect");
    // Lies under Res/ in the writable folder, where updated resources are looked up, and nowhere
    // in the packaged root.
    writable_.write("Res/Sound/update.ogg", "hot-update effect");
    files()->setResourceRoot(resources_.path());
    files()->setWritablePath(writable_.path());
    audio()->reset();
  }
  void TearDown() override {
    audio()->reset();
    files()->setResourceRoot(savedRoot_);
    files()->setWritablePath(savedWritable_);
  }
  static AudioEngine* audio() { return AudioEngine::getInstance(); }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  TempDir resources_, writable_;
  std::string savedRoot_, savedWritable_;
};

// Ids count up from 0. The three failed calls in the middle use up none, so the next sound that
// starts gets 3.
TEST_F(AudioEngineTest, IdsForFoundFilesAndMinusOneOtherwise) {
  const int music = audio()->play("Sound/bg1.mp3", true, 0.5f);
  const int click = audio()->play("Sound/click.ogg", false, 0.7f);
  const int update = audio()->play("Sound/update.ogg");
  EXPECT_EQ(music, 0);
  EXPECT_EQ(click, 1);
  EXPECT_EQ(update, 2);
  EXPECT_EQ(audio()->play("Sound/none.ogg"), AudioEngine::kInvalidId);
  EXPECT_EQ(audio()->play("../Sound/click.ogg"), AudioEngine::kInvalidId);
  EXPECT_EQ(audio()->play(""), AudioEngine::kInvalidId);

  // The fields are id, file, loop, volume and paused; the third sound shows the defaults, no loop
  // and volume 1.
  EXPECT_EQ(audio()->getPlaying(), (std::vector<Sound>{{0, "Sound/bg1.mp3", true, 0.5f, false},
                                                       {1, "Sound/click.ogg", false, 0.7f, false},
                                                       {2, "Sound/update.ogg", false, 1.0f, false}}));
  EXPECT_TRUE(audio()->stop(click));
  EXPECT_FALSE(audio()->stop(click));
  EXPECT_EQ(audio()->play("Sound/click.ogg"), 3) << "ids are not reused";
  // Four sounds started: the stopped one still counts, the failed ones never did.
  EXPECT_EQ(audio()->getStarted().size(), 4u);
}

TEST_F(AudioEngineTest, VolumesPauseAndResume) {
  const int music = audio()->play("Sound/bg1.mp3", true, 1.0f);
  const int loop = audio()->play("Sound/click.ogg", true, 0.699999988f);
  EXPECT_TRUE(audio()->setVolume(loop, 0.25f));
  EXPECT_FALSE(audio()->setVolume(99, 0.25f));
  EXPECT_FALSE(audio()->setVolume(AudioEngine::kInvalidId, 0.25f));
  EXPECT_EQ(audio()->getSound(loop)->volume, 0.25f);
  // The history keeps the volume a sound began with, while the playing entry above shows the new
  // 0.25.
  EXPECT_EQ(audio()->getStarted()[1].volume, 0.699999988f);

  audio()->pauseAll();
  const int later = audio()->play("Sound/click.ogg");
  EXPECT_TRUE(audio()->getSound(music)->paused);
  EXPECT_TRUE(audio()->getSound(loop)->paused);
  // pauseAll affects the sounds playing at that moment, not ones started later.
  EXPECT_FALSE(audio()->getSound(later)->paused);
  audio()->resumeAll();
  for (const Sound& s : audio()->getPlaying()) EXPECT_FALSE(s.paused) << s.file;

  audio()->stopAll();
  EXPECT_TRUE(audio()->getPlaying().empty());
  EXPECT_FALSE(audio()->getSound(music));
  EXPECT_EQ(audio()->getStarted().size(), 3u);
}

TEST_F(AudioEngineTest, TheHistoryKeepsOnlyTheLatestSoundsStartedAndIdsRunOn) {
  // Enough to fill the history three times over with 5 to spare. Were kStartedKept 4, total would
  // be 17 and the ids kept 13 to 16.
  const int total = static_cast<int>(AudioEngine::kStartedKept) * 3 + 5;
  for (int i = 0; i < total; ++i) audio()->play(i % 2 ? "Sound/click.ogg" : "Sound/update.ogg", false, 0.5f);
  const auto& started = audio()->getStarted();
  ASSERT_EQ(started.size(), AudioEngine::kStartedKept);
  EXPECT_EQ(started.front().id, total - static_cast<int>(AudioEngine::kStartedKept)) << "the oldest ones went";
  EXPECT_EQ(started.back().id, total - 1);
  // The last i is 3 * kStartedKept + 4, which is even when kStartedKept is, and even numbers play
  // update.ogg.
  EXPECT_EQ(started.back().file, "Sound/update.ogg");
  EXPECT_EQ(audio()->play("Sound/click.ogg"), total);
}

}  // namespace
