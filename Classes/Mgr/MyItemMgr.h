// Battle object pools and layers, and the linking of effect chains.
#pragma once

#include "Base/RecvGameStateChange.h"
#include "Base/RecvSceneChange.h"
#include "Base/Singletonable.h"

struct AnimData;
struct CreationData;

class MyItemMgr : public Singletonable, public RecvGameStateChange, public RecvSceneChange {
 public:
  static constexpr const char* kName = "MyItemMgr";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;
  /// Listens at priority 1, ahead of every other listener.
  void RegistEventGameStateChange() override;

  /// Prepares one pooled instance of the creation (traced "PreloadCreation %d" under the preload
  /// category); the pools themselves come with the battle objects.
  void PreloadCreation(const CreationData* creation);
  /// Prepares one pooled animation of the row (traced "PreloadAnim %d" under the preload category).
  void PreloadAnim(const AnimData* anim);

 protected:
  MyItemMgr();
};
