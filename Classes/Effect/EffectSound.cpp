#include "Effect/EffectSound.h"

#include "Base/Common.h"
#include "Data/AudioData.h"
#include "Data/DataRow.h"
#include "Data/MyAudioDataMgr.h"

EffectSound::EffectSound(DataRow& row)
    : EffectKind(row),
      soundId(static_cast<uint16_t>(row.GetInt(TableKey::SkillSet_Data1))),
      delay(static_cast<float>(row.GetDouble(TableKey::SkillSet_Data2))) {}

void EffectSound::UpdateParam() {
  sound = MySingleton<MyAudioDataMgr>::GetInstance()->TryGetData(soundId);
  if (sound->GetID() == 0) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "EffectSound::UpdateParam can't find Sound %d",
                                              soundId);
    sound = nullptr;
  }
  Effect::UpdateParam();
}

void EffectSound::ForEachReference(ReferenceVisitor& visit, const char* key) const {
  visit.Reference(key, DataTarget::Sound, soundId);
}
