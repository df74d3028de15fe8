// Music and sound effects by audio id ("Data/Audio.json"): one background music and any number of
// effects, played once or looped, at the settings keep's volumes. Music asked for while muted is
// remembered and starts when the volume rises; looped effects follow the effect volume likewise.
// Every scene initialisation stops everything.
#pragma once

#include <cstdint>
#include <map>

#include "Base/RecvSceneChange.h"
#include "Base/RecvSetChange.h"
#include "Base/Singletonable.h"
#include "Mgr/AnudioPlayData.h"

class MyAudioMgr : public Singletonable, public RecvSceneChange, public RecvSetChange {
 public:
  static constexpr const char* kName = "MyAudioMgr";
  /// The settings' effect volume is scaled by this single-precision factor.
  static constexpr float kEffectFactor = 0.7f;

  void Create() override;
  void Load() override;
  /// Applies the settings keep's volumes.
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// The music of the audio table row `id` (the table warns on a miss and gives row 0: nothing).
  void PlayBG(unsigned short id);
  /// Starts the row's music looped in place of the current one; muted, the row is only remembered.
  /// A failed start is warning 1001.
  void PlayBG(const AudioData* data);
  /// Stops the music and forgets it.
  void RemoveBG();
  /// Muted effects neither play nor look their row up.
  void PlayEffect(unsigned short id, bool loop);
  /// Plays the row's effect once or looped; a looped id that is kept already does not start again.
  /// A failed start is warning 1001 and keeps nothing.
  void PlayEffect(const AudioData* data, bool loop);
  /// Stops a kept looped effect and forgets it.
  void RemoveLoopEffect(unsigned short id);
  /// Stops every sound of the audio engine and forgets the music and the looped effects.
  void RemoveAll();
  /// Apply the stored volumes to what plays: a raised volume starts the remembered music and looped
  /// effects, a volume of 0 or below stops them but keeps them remembered.
  void UpdateBGVolume();
  void UpdateEffectVolume();
  /// Pauses, respectively resumes, every sound of the audio engine, music and effects alike.
  void PauseAll();
  void ResumeAll();

  void OnEventSetChange(engine::EventCustom* event) override;
  /// Phase 0 (a scene initialised) stops everything.
  void OnEventSceneChange(engine::EventCustom* event) override;

  double GetMusicVolume() const { return musicVolume; }
  double GetEffectVolume() const { return effectVolume; }
  const AudioData* GetCurrentBG() const { return currentBG; }
  int GetBGPlayId() const { return bgPlayId; }
  const std::map<uint16_t, AnudioPlayData>& GetLoopEffects() const { return loopEffects; }

 protected:
  MyAudioMgr();

 private:
  /// Takes the settings keep's volumes and applies those that changed.
  void ApplySettings();
  /// Plays a row's file at `volume`; -1 (after warning 1001 naming `operation`) when it fails.
  int Play(const AudioData* data, bool loop, double volume, const char* operation);

  double musicVolume = 1.0;
  double effectVolume = 1.0;
  const AudioData* currentBG = nullptr;
  int bgPlayId = -1;
  std::map<uint16_t, AnudioPlayData> loopEffects;
};
