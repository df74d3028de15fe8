/*
 * Plays sounds by id on SDL_mixer channels and keeps their decoded data for later plays. A start
 * loads the chunk, picks a channel, sets its level and then records the pairing twice: `voices`
 * goes from channel to sound, `channels` from id to channel. One counter, `clock`, stamps both
 * cache uses and channel starts, so a smaller stamp is the older one. Changes to either map must
 * keep the two in step.
 */
#include "MixerPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace {
void Warn(const std::string& text) { engine::DeviceLog::write(engine::LogPriority::Warn, "MixerPlayer", text); }

/// The mixer's level for a volume handed by the game: 0..1 of the full level, anything else held
/// to that range.
int Level(float volume) {
  // The negated test also catches NaN, which compares false with everything. A volume of 0.5 gives
  // 64 of the mixer's 128, and 3.0 gives 128.
  if (!(volume > 0.0f)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerPlayer> MixerPlayer::Open(std::string* error, size_t cacheBytes) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = std::string("no audio device: ") + SDL_GetError();
    return nullptr;
  }
  // The decoders the shipped sounds need; one that is missing shows as a warning per file later.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kFramesPerBuffer) != 0) {
    *error = std::string("no audio device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kVoices);
  return std::unique_ptr<MixerPlayer>(new MixerPlayer(cacheBytes));
}

MixerPlayer::MixerPlayer(size_t cacheBytes) : cacheBytes(cacheBytes), voices(kVoices) {}

MixerPlayer::~MixerPlayer() {
  // Every channel is halted before the chunks are freed, since the mixer reads a playing chunk's
  // memory.
  Mix_HaltChannel(-1);
  for (auto& [path, sound] : kept)
    if (sound.chunk) Mix_FreeChunk(sound.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerPlayer::start(int id, const std::string& path, bool loop, float volume) {
  // Loading comes before the choice of a channel, so a file that cannot be played does not cost
  // another sound its channel.
  Mix_Chunk* chunk = Load(path);
  if (!chunk) return;
  const int channel = FreeChannel();
  if (channel < 0) {
    Warn("every channel holds a looped sound: " + path + " is not heard");
    return;
  }
  // The level is set before the sound starts, so that not one buffer is mixed at the last one's.
  Mix_Volume(channel, Level(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Warn("cannot play " + path + ": " + Mix_GetError());
    return;
  }
  // The id the channel held before is forgotten first; otherwise a late stop for that sound would
  // halt the new one.
  channels.erase(voices[channel].id);
  voices[channel] = Voice{id, loop, ++clock};
  channels[id] = channel;
}

void MixerPlayer::stop(int id) {
  const int channel = ChannelOf(id);
  // The early return matters: SDL_mixer takes channel -1 to mean every channel, so an unknown id
  // would silence everything.
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voices[channel] = Voice{};
  channels.erase(id);
}

void MixerPlayer::stopAll() {
  Mix_HaltChannel(-1);
  std::fill(voices.begin(), voices.end(), Voice{});
  channels.clear();
}

void MixerPlayer::setVolume(int id, float volume) {
  const int channel = ChannelOf(id);
  if (channel >= 0) Mix_Volume(channel, Level(volume));
}

void MixerPlayer::pauseAll() { Mix_Pause(-1); }

void MixerPlayer::resumeAll() { Mix_Resume(-1); }

Mix_Chunk* MixerPlayer::Load(const std::string& path) {
  auto found = kept.find(path);
  if (found != kept.end()) {
    found->second.lastUse = ++clock;
    return found->second.chunk;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) Warn("cannot play " + path + ": " + Mix_GetError());
  // A file that failed is kept too (at the cost of its name), so that it is not read again.
  const size_t bytes = chunk ? chunk->alen : path.size();
  // Room is made before the new entry goes in, so the chunk about to be played cannot be the one
  // let go.
  MakeRoom(bytes);
  kept[path] = Kept{chunk, bytes, ++clock};
  keptBytes += bytes;
  return chunk;
}

void MixerPlayer::MakeRoom(size_t incoming) {
  // With a bound of 100, 80 kept and 30 incoming, 110 is too much, so entries go until at most 70
  // remain. If only playing sounds are left, the loop gives up and the bound is exceeded.
  while (keptBytes + incoming > cacheBytes) {
    auto oldest = kept.end();
    for (auto it = kept.begin(); it != kept.end(); ++it)
      if (!IsPlaying(it->second.chunk) && (oldest == kept.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    if (oldest == kept.end()) return;
    if (oldest->second.chunk) Mix_FreeChunk(oldest->second.chunk);
    keptBytes -= oldest->second.bytes;
    kept.erase(oldest);
  }
}

bool MixerPlayer::IsPlaying(const Mix_Chunk* chunk) const {
  if (!chunk) return false;
  for (int channel = 0; channel < kVoices; ++channel)
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
  return false;
}

int MixerPlayer::FreeChannel() {
  int oldest = -1;
  for (int channel = 0; channel < kVoices; ++channel) {
    // A paused channel still counts as playing here, so its sound is not mistaken for an idle one.
    if (!Mix_Playing(channel)) return channel;
    if (!voices[channel].loop && (oldest < 0 || voices[channel].started < voices[oldest].started)) oldest = channel;
  }
  if (oldest >= 0) Mix_HaltChannel(oldest);
  return oldest;
}

int MixerPlayer::ChannelOf(int id) const {
  auto found = channels.find(id);
  return found == channels.end() ? -1 : found->second;
}
