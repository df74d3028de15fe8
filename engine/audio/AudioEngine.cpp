/*
 * Keeps the record of playing sounds and passes each recorded change on to the player, if one is
 * set. Calls for an id that isn't in the record return false and never reach the player. A bounded
 * history of starts is kept apart, so later volume or pause changes don't show in it.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
  static AudioEngine instance;
  return &instance;
}

int AudioEngine::play(const std::string& file, bool loop, float volume) {
  const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) {
    // Logs the name only up to its first zero byte; without one, find gives npos and the whole
    // name is kept.
    DeviceLog::write(LogPriority::Warn, "AudioEngine", "sound not found: " + file.substr(0, file.find('\0')));
    return kInvalidId;
  }
  // The record keeps the name as the caller gave it, while the player gets the resolved path.
  const Sound sound{nextId_++, file, loop, volume, false};
  playing_.emplace(sound.id, sound);
  started_.push_back(sound);
  if (started_.size() > kStartedKept) started_.pop_front();
  if (player_) player_->start(sound.id, path, loop, volume);
  return sound.id;
}

bool AudioEngine::stop(int id) {
  if (playing_.erase(id) == 0) return false;
  if (player_) player_->stop(id);
  return true;
}

void AudioEngine::stopAll() {
  playing_.clear();
  if (player_) player_->stopAll();
}

bool AudioEngine::setVolume(int id, float volume) {
  auto it = playing_.find(id);
  if (it == playing_.end()) return false;
  it->second.volume = volume;
  if (player_) player_->setVolume(id, volume);
  return true;
}

void AudioEngine::pauseAll() {
  for (auto& entry : playing_) entry.second.paused = true;
  if (player_) player_->pauseAll();
}

void AudioEngine::resumeAll() {
  for (auto& entry : playing_) entry.second.paused = false;
  if (player_) player_->resumeAll();
}

std::vector<AudioEngine::Sound> AudioEngine::getPlaying() const {
  std::vector<Sound> sounds;
  // The map is ordered by id, so the result is too.
  for (const auto& entry : playing_) sounds.push_back(entry.second);
  return sounds;
}

std::optional<AudioEngine::Sound> AudioEngine::getSound(int id) const {
  auto it = playing_.find(id);
  if (it == playing_.end()) return std::nullopt;
  return it->second;
}

void AudioEngine::reset() {
  // Must come before the ids restart, or the player could still hold an old sound under an id that
  // is handed out again.
  stopAll();
  started_.clear();
  nextId_ = 0;
}

}  // namespace engine
