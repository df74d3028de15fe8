// The sound engine the game drives: it records every sound, and a player behind it (when one is
// installed) makes them heard.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioPlayer;

/// Keeps what a real player would be doing so tests can inspect it: every sound that plays with its
/// file, loop flag, volume and pause state. Sounds are resources found through `FileUtils`. The
/// record has no clock, so a one-shot sound also counts as playing until it is stopped. Ids start at
/// 0 and are never reused (until `reset`). Headless nothing is heard; with a player installed the
/// same calls also reach it, and the record stays exactly as it is without one. Main thread only.
class AudioEngine {
 public:
  static constexpr int kInvalidId = -1;

  struct Sound {
    int id = kInvalidId;
    std::string file;
    bool loop = false;
    float volume = 1.0f;
    bool paused = false;
    bool operator==(const Sound&) const = default;
  };

  static AudioEngine* getInstance();

  /// Starts `file` once or looped at `volume` (as handed, unclamped) and returns its id, or
  /// kInvalidId when the file is not among the resources (a warning in the engine log).
  int play(const std::string& file, bool loop = false, float volume = 1.0f);
  /// Stops one sound; false when no sound with that id plays.
  bool stop(int id);
  void stopAll();
  /// Sets one sound's volume; false when no sound with that id plays.
  bool setVolume(int id, float volume);
  /// Pauses every playing sound; sounds started later play.
  void pauseAll();
  void resumeAll();

  /// The sounds playing (paused ones included), by id.
  std::vector<Sound> getPlaying() const;
  std::optional<Sound> getSound(int id) const;
  /// The sounds started since the last reset, as they were when they started, oldest first: the
  /// last kStartedKept of them, so that a long session does not keep every sound it ever played.
  const std::deque<Sound>& getStarted() const { return started_; }
  static constexpr size_t kStartedKept = 256;
  /// Stops everything and forgets the history; ids start at 0 again. The player stays.
  void reset();

  /// Hands every later call to `player` as well (not owned; null takes it away). Sounds already
  /// playing are not handed over, so a player is installed before the first sound.
  void setPlayer(AudioPlayer* player) { player_ = player; }

 private:
  std::map<int, Sound> playing_;
  std::deque<Sound> started_;
  int nextId_ = 0;
  AudioPlayer* player_ = nullptr;
};

}  // namespace engine
