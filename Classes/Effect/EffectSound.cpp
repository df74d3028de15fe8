/*
 * Looks the sound up in UpdateOwnParam; Play then either plays it at once or registers for time
 * updates, and Step counts the delay down. Each path ends in Done, also the one without a sound.
 */
#include "Effect/EffectSound.h"

#include "Base/Common.h"
#include "Mgr/MyTimeMgr.h"
#include "Mgr/MyAudioMgr.h"
#include "Data/AudioData.h"
#include "Data/DataRow.h"
#include "Data/MyAudioDataMgr.h"

EffectSound::EffectSound(DataRow& row)
    : EffectKind(row),
      soundId(static_cast<uint16_t>(row.GetInt(TableKey::SkillSet_Data1))),
      delay(static_cast<float>(row.GetDouble(TableKey::SkillSet_Data2))) {}

void EffectSound::UpdateOwnParam() {
  sound = MySingleton<MyAudioDataMgr>::GetInstance()->TryGetData(soundId);
  // A failed lookup shows as a row with ID 0. Play checks for the null set below and registers
  // only with a sound, so Step needs no check of its own.
  if (sound->GetID() == 0) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "EffectSound::UpdateParam can't find Sound %d",
                                              soundId);
    sound = nullptr;
  }
}

void EffectSound::ForEachReference(ReferenceVisitor& visit, const char* key) const {
  visit.Reference(key, DataTarget::Sound, soundId);
}

bool EffectSound::Play(const EffectPassInfo& info) {
  BeginPlay();
  PlayNext(info);
  if (sound && delay > 0.0f) {
    timer = delay;
    MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
    return true;
  }
  if (sound) MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(sound, false);
  Done();
  return true;
}

bool EffectSound::Step(float dt) {
  timer -= dt;
  // With a delay of 0.5 and steps of 0.2 the sound plays on the third step, at a timer of -0.1.
  if (timer > 0.0f) return true;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(sound, false);
  Done();
  return false;
}
