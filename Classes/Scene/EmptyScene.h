// The battle-entry scene (kind 16): every battle starts here; its entry asks the battle manager to
// fight the chosen stage, which replaces this scene with the battle.
#pragma once

#include "Scene/AnnouncedLayer.h"

class EmptyScene : public AnnouncedLayer<Scene_Empty> {
 public:
  static engine::Scene* CreateScene();

  /// Announces the entry, then MyBattleMgr::Fight.
  void onEnter() override;

 protected:
  EmptyScene() = default;

 private:
  friend struct SceneLayerFactory;
};
