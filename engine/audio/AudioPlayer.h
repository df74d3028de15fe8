// What makes the audio engine's sounds heard.
#pragma once

#include <string>

namespace engine {

/// Plays what the audio engine records, under the engine's ids. The engine hands it every call once
/// the call is recorded: `start` only for a file that was found, the others only for ids the engine
/// holds (a one-shot sound may have ended in the player meanwhile). Nothing it does changes the
/// record; a sound it cannot play is its own warning. Main thread only.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  /// Starts the file at `path` (the resource's full path) once or looped, at `volume` as the game
  /// handed it (unclamped).
  virtual void start(int id, const std::string& path, bool loop, float volume) = 0;
  virtual void stop(int id) = 0;
  virtual void stopAll() = 0;
  virtual void setVolume(int id, float volume) = 0;
  /// Pauses every sound; sounds started later play.
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
};

}  // namespace engine
