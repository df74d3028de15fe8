/*
 * Reroutes SDL's audio output into a scratch file through environment variables and measures the
 * samples that land there. Positions and counts are in samples, not frames or bytes: a test takes
 * a point in the recording, plays something and reads on from that point. SDL looks at the
 * variables when it starts audio, so the recording has to exist before that.
 */
#include "support/DiskRecording.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../host/MixerPlayer.h"
#include "support/WaitFor.h"

namespace {
/// Twice what the driver and the file buffer hold: one mixer buffer each.
constexpr size_t kSettleFrames = 4 * MixerPlayer::kFramesPerBuffer;

// `had` tells a variable that was unset from one set to an empty string: the first is removed
// again, the second put back.
void Restore(const char* name, bool had, const std::string& value) {
  if (had)
    setenv(name, value.c_str(), 1);
  else
    unsetenv(name);
}
}  // namespace

DiskRecording::DiskRecording() : file_(dir_.path() + "heard.raw") {
  if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
    hadDriver_ = true;
    savedDriver_ = driver;
  }
  if (const char* file = std::getenv("SDL_DISKAUDIOFILE")) {
    hadFile_ = true;
    savedFile_ = file;
  }
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
}

DiskRecording::~DiskRecording() {
  Restore("SDL_AUDIODRIVER", hadDriver_, savedDriver_);
  Restore("SDL_DISKAUDIOFILE", hadFile_, savedFile_);
}

size_t DiskRecording::Now() const {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file_, error);
  if (error) return 0;
  const size_t frame = sizeof(int16_t) * MixerPlayer::kChannels;
  // Dividing before multiplying drops a frame that is only partly in the file: with two channels,
  // 10 bytes hold 2 whole frames, so 4 samples.
  return static_cast<size_t>(bytes) / frame * MixerPlayer::kChannels;
}

size_t DiskRecording::Settled() const { return Now() + kSettleFrames * MixerPlayer::kChannels; }

size_t DiskRecording::Span(double seconds) {
  return static_cast<size_t>(seconds * MixerPlayer::kFrequency) * MixerPlayer::kChannels;
}

DiskRecording::Samples DiskRecording::Heard(size_t from, size_t count) const {
  waitFor([&] { return Now() >= from + count; }, std::chrono::seconds(30));
  const size_t written = Now();
  // The comparison comes first because the unsigned `written - from` would wrap round when the
  // file ends before `from`.
  Samples samples(written > from ? std::min(count, written - from) : 0);
  std::ifstream in(file_, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from * sizeof(int16_t)));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
  return samples;
}

int Peak(const DiskRecording::Samples& samples) {
  int peak = 0;
  for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

double Rms(const DiskRecording::Samples& samples) {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (const int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double Likeness(const DiskRecording::Samples& heard, size_t at, const DiskRecording::Samples& sound) {
  if (sound.empty() || at + sound.size() > heard.size()) return 0.0;
  double cross = 0.0, heardEnergy = 0.0, soundEnergy = 0.0;
  for (size_t i = 0; i < sound.size(); ++i) {
    const double h = heard[at + i], s = sound[i];
    cross += h * s;
    heardEnergy += h * h;
    soundEnergy += s * s;
  }
  if (heardEnergy == 0.0 || soundEnergy == 0.0) return 0.0;
  // Dividing by both energies cancels the level: heard {2, 4} against sound {1, 2} gives 10 /
  // sqrt(20 * 5) = 1, and inverted samples give -1.
  return cross / std::sqrt(heardEnergy * soundEnergy);
}
