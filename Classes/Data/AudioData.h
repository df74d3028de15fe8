// One row of "Data/Audio.json": a sound file. The music flag picks the file's extension only;
// whether it plays as music or as an effect is its caller's choice. Index 0 stands for no sound.
#pragma once

#include <cstdint>
#include <string>

class DataRow;

struct AudioData {
  AudioData() = default;
  /// The path is "Sound/" + "AUDIO_PATH" + ".mp3" with the music flag, ".ogg" without; empty when
  /// "AUDIO_PATH" is missing or no relative resource name.
  explicit AudioData(DataRow& row);
  uint16_t GetKey() const { return index; }
  uint16_t GetID() const { return index; }

  uint16_t index = 0;
  /// "AUDIO_BG" above 0.
  bool music = false;
  /// "AUDIO_GAME" above 0; kept, read by nothing.
  bool game = false;
  std::string path;
};
