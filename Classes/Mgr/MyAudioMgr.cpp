/*
 * Keeps the audio engine in line with the sounds the game wants and with the player's volumes. The
 * wanted sounds, currentBG and loopEffects, are held apart from their engine play ids, so muting
 * can stop a sound and a later raise can start it again from its row. Settings arrive through Bind
 * and the set-change event, both ending in ApplySettings, while Destroy and a scene's
 * initialisation clear everything. One-shot effects are handed to the engine and not tracked.
 */
#include "Mgr/MyAudioMgr.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/MyAudioDataMgr.h"
#include "Keep/MySetKeep.h"
#include "Mgr/SceneChangeData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/EventDispatcher.h"

namespace {
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
}  // namespace

MyAudioMgr::MyAudioMgr() {
  RegistEventSceneChange();
  RegistEventSetChange();
}

void MyAudioMgr::Create() { TraceStep(kName, "Create"); }

void MyAudioMgr::Load() { TraceStep(kName, "Load"); }

void MyAudioMgr::Bind() {
  TraceStep(kName, "Bind");
  ApplySettings();
}

void MyAudioMgr::Start() { TraceStep(kName, "Start"); }

void MyAudioMgr::Destroy() {
  TraceStep(kName, "Destroy");
  // The sounds' rows go with the tables: nothing may still point at one.
  RemoveAll();
}

int MyAudioMgr::Play(const AudioData* data, bool loop, double volume, const char* operation) {
  const int id = audio()->play(data->path, loop, static_cast<float>(volume));
  if (id == engine::AudioEngine::kInvalidId)
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_AUDIO, "MyAudioMgr::%s fail %d", operation, data->GetID());
  return id;
}

void MyAudioMgr::PlayBG(unsigned short id) { PlayBG(MySingleton<MyAudioDataMgr>::GetInstance()->GetData(id)); }

void MyAudioMgr::PlayBG(const AudioData* data) {
  if (data == nullptr || data->GetID() == 0) return;
  RemoveBG();
  // The row is stored before the mute test and before the start, so UpdateBGVolume can try again
  // after muting or a failed start.
  currentBG = data;
  if (musicVolume <= 0.0) return;
  bgPlayId = Play(data, true, musicVolume, "PlayBG");
}

void MyAudioMgr::RemoveBG() {
  if (bgPlayId != engine::AudioEngine::kInvalidId) audio()->stop(bgPlayId);
  bgPlayId = engine::AudioEngine::kInvalidId;
  currentBG = nullptr;
}

void MyAudioMgr::PlayEffect(unsigned short id, bool loop) {
  if (effectVolume <= 0.0) return;
  PlayEffect(MySingleton<MyAudioDataMgr>::GetInstance()->GetData(id), loop);
}

void MyAudioMgr::PlayEffect(const AudioData* data, bool loop) {
  // A loop asked for while muted is not kept, so raising the volume later does not start it; only
  // loops kept before the muting come back.
  if (effectVolume <= 0.0 || data == nullptr || data->GetID() == 0) return;
  if (loop && loopEffects.count(data->GetID()) != 0) return;
  const int playId = Play(data, loop, effectVolume, "PlayEffect");
  if (playId == engine::AudioEngine::kInvalidId) return;
  // Kept only after a successful start, so a loop that failed can be asked for again.
  if (loop) loopEffects[data->GetID()] = {data, playId};
}

void MyAudioMgr::RemoveLoopEffect(unsigned short id) {
  auto found = loopEffects.find(id);
  if (found == loopEffects.end()) return;
  if (found->second.playId != engine::AudioEngine::kInvalidId) audio()->stop(found->second.playId);
  loopEffects.erase(found);
}

void MyAudioMgr::RemoveAll() {
  audio()->stopAll();
  // stopAll ended every sound, so the old play ids must not be used again.
  bgPlayId = engine::AudioEngine::kInvalidId;
  currentBG = nullptr;
  loopEffects.clear();
}

void MyAudioMgr::UpdateBGVolume() {
  if (musicVolume > 0.0) {
    // A play id means the music was started and needs just the new volume; without one, the
    // remembered row is started.
    if (bgPlayId != engine::AudioEngine::kInvalidId)
      audio()->setVolume(bgPlayId, static_cast<float>(musicVolume));
    else if (currentBG != nullptr)
      bgPlayId = Play(currentBG, true, musicVolume, "UpdateBGVolume");
  } else if (bgPlayId != engine::AudioEngine::kInvalidId) {
    audio()->stop(bgPlayId);
    bgPlayId = engine::AudioEngine::kInvalidId;
  }
}

void MyAudioMgr::UpdateEffectVolume() {
  for (auto& [id, effect] : loopEffects) {
    if (effectVolume > 0.0) {
      if (effect.playId == engine::AudioEngine::kInvalidId)
        effect.playId = Play(effect.data, true, effectVolume, "UpdateEffectVolume");
      else
        audio()->setVolume(effect.playId, static_cast<float>(effectVolume));
    } else if (effect.playId != engine::AudioEngine::kInvalidId) {
      audio()->stop(effect.playId);
      // The entry stays with its row, which is what lets the branch above restart it.
      effect.playId = engine::AudioEngine::kInvalidId;
    }
  }
}

void MyAudioMgr::PauseAll() { audio()->pauseAll(); }

void MyAudioMgr::ResumeAll() { audio()->resumeAll(); }

void MyAudioMgr::ApplySettings() {
  const MySetKeep* settings = MySingleton<MySetKeep>::GetInstance();
  const double music = settings->GetMusicVolume();
  if (music != musicVolume) {
    musicVolume = music;
    UpdateBGVolume();
  }
  // The stored value already holds the factor, so it is compared with the scaled setting: 0.5
  // becomes about 0.35.
  const double effect = settings->GetEffectVolume() * static_cast<double>(kEffectFactor);
  if (effect != effectVolume) {
    effectVolume = effect;
    UpdateEffectVolume();
  }
}

void MyAudioMgr::OnEventSetChange(engine::EventCustom*) { ApplySettings(); }

void MyAudioMgr::OnEventSceneChange(engine::EventCustom* event) {
  if (static_cast<const SceneChangeData*>(event->getUserData())->phase == 0) RemoveAll();
}
