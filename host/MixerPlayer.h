// The sound of the desktop window: the audio engine's sounds played through SDL_mixer on the
// desktop's audio device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioPlayer.h"

struct Mix_Chunk;

/// Mixes every sound on a channel of its own: music and effects alike are decoded whole (Ogg, MP3,
/// WAV) the first time they play and kept, so no file is read again for a later play. What is kept
/// is bounded by `cacheBytes` of decoded sound; past it, the sounds used least recently that are not
/// playing are let go (the bound is exceeded only by sounds that play). When every channel is busy a
/// new sound takes the channel of the oldest one-shot sound. A file that cannot be read or decoded
/// is one device-log warning naming it and plays nothing, then and later. One player at a time:
/// SDL_mixer is one per process.
class MixerPlayer : public engine::AudioPlayer {
 public:
  /// What the device is opened for (SDL's disk driver writes it as it stands).
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kFramesPerBuffer = 1024;
  /// Sounds mixed at once.
  static constexpr int kVoices = 32;
  static constexpr size_t kCacheBytes = size_t{64} << 20;

  /// Opens the audio device (SDL's choice, or the driver SDL_AUDIODRIVER names). Without one, null
  /// with the cause in `error`, nothing left open.
  static std::unique_ptr<MixerPlayer> Open(std::string* error, size_t cacheBytes = kCacheBytes);
  MixerPlayer(const MixerPlayer&) = delete;
  MixerPlayer& operator=(const MixerPlayer&) = delete;
  /// Stops every sound, lets go of what is kept and closes the device.
  ~MixerPlayer() override;

  void start(int id, const std::string& path, bool loop, float volume) override;
  void stop(int id) override;
  void stopAll() override;
  void setVolume(int id, float volume) override;
  void pauseAll() override;
  void resumeAll() override;

 private:
  explicit MixerPlayer(size_t cacheBytes);

  /// A decoded file, or a file that failed (no chunk).
  struct Kept {
    Mix_Chunk* chunk = nullptr;
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };
  /// The sound a channel was last given.
  struct Voice {
    int id = -1;
    bool loop = false;
    uint64_t started = 0;
  };

  /// The file's decoded sound, read the first time; null when it cannot be played.
  Mix_Chunk* Load(const std::string& path);
  /// Lets go of kept sounds, least recently used first, until `incoming` more bytes fit the bound.
  void MakeRoom(size_t incoming);
  bool IsPlaying(const Mix_Chunk* chunk) const;
  /// A channel free for a new sound: an idle one, else the oldest one-shot's (halted); -1 when every
  /// channel holds a looped sound.
  int FreeChannel();
  /// The channel playing engine sound `id`; -1 when none does.
  int ChannelOf(int id) const;

  size_t cacheBytes;
  size_t keptBytes = 0;
  uint64_t clock = 0;
  std::unordered_map<std::string, Kept> kept;
  std::vector<Voice> voices;
  std::unordered_map<int, int> channels;
};
