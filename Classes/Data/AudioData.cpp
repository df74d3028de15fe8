/*
 * Reads a sound's row and builds its full path.
 */
#include "Data/AudioData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

AudioData::AudioData(DataRow& row)
    : index(static_cast<uint16_t>(row.GetKey(TableKey::AUDIO_INDEX, 0xFFFF))),
      music(row.GetInt(TableKey::AUDIO_BG) > 0),
      game(row.GetInt(TableKey::AUDIO_GAME) > 0),
      path(row.GetPath(TableKey::AUDIO_PATH)) {
  // A missing path stays empty instead of becoming a bare folder and extension.
  if (!path.empty()) path = kSoundFolder + path + (music ? kMusicExtension : kEffectSoundExtension);
}
