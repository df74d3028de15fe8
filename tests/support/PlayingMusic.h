// A looping music track playing from a scratch resource root, for tests of what pauses and resumes
// the sounds. The audio engine and the resource root are put back when it goes.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "support/TempDir.h"

class PlayingMusic {
 public:
  PlayingMusic() {
    resources.write("Sound/bg.mp3", "mp3");
    engine::FileUtils::getInstance()->setResourceRoot(resources.path());
    engine::AudioEngine::getInstance()->reset();
    id = engine::AudioEngine::getInstance()->play("Sound/bg.mp3", true);
  }
  ~PlayingMusic() {
    engine::AudioEngine::getInstance()->reset();
    engine::FileUtils::getInstance()->setResourceRoot("");
  }
  PlayingMusic(const PlayingMusic&) = delete;
  PlayingMusic& operator=(const PlayingMusic&) = delete;

  /// Whether the track is paused; false when the engine lost it.
  bool IsPaused() const {
    const auto sound = engine::AudioEngine::getInstance()->getSound(id);
    return sound && sound->paused;
  }

 private:
  TempDir resources;
  int id = 0;
};
