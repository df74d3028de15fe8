// What the window's mixer makes heard, caught by SDL's disk audio driver: while a recording lives,
// an audio device opened in this process (or a child started meanwhile) writes its samples, in
// real time, into a scratch file instead of a sound card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/TempDir.h"

class DiskRecording {
 public:
  /// 16-bit samples, the channels of a frame side by side (the mixer's format).
  using Samples = std::vector<int16_t>;

  /// Points SDL's audio at the disk driver; the environment is put back when the recording goes.
  DiskRecording();
  ~DiskRecording();
  DiskRecording(const DiskRecording&) = delete;
  DiskRecording& operator=(const DiskRecording&) = delete;

  const std::string& file() const { return file_; }
  /// The samples written so far.
  size_t Now() const;
  /// A point from which on everything heard was mixed after this call: past what the driver and
  /// the file may still have held from before.
  size_t Settled() const;
  /// The `count` samples from sample `from` on, once they are written; what there is after 30 s
  /// (a recording that stopped short).
  Samples Heard(size_t from, size_t count) const;
  /// Samples in `seconds` of sound.
  static size_t Span(double seconds);

 private:
  TempDir dir_;
  std::string file_;
  std::string savedDriver_, savedFile_;
  bool hadDriver_ = false, hadFile_ = false;
};

/// The largest magnitude among the samples; 0 is silence.
int Peak(const DiskRecording::Samples& samples);
/// The root mean square of the samples.
double Rms(const DiskRecording::Samples& samples);
/// How much `heard` from sample `at` on sounds like `sound`, whatever the level: the normalised
/// correlation over the sound's length, 1 for the same shape, near 0 for an unrelated one (0 when
/// `heard` is too short or silent).
double Likeness(const DiskRecording::Samples& heard, size_t at, const DiskRecording::Samples& sound);
