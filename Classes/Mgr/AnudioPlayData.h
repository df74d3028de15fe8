// A looped effect the audio manager keeps by audio id: its table row and its engine play id.
#pragma once

struct AudioData;

struct AnudioPlayData {
  /// Not owned.
  const AudioData* data = nullptr;
  /// -1 while it does not play (the effects are muted).
  int playId = -1;
};
