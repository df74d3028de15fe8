// The lobby-reload scene (kind 32): entered after the keeps were rebuilt from the server, it
// replaces itself at once with a new lobby scene, which builds the lobby from the keeps.
#pragma once

#include "Scene/AnnouncedLayer.h"

class WaitEmptyScene : public AnnouncedLayer<Scene_WaitEmpty> {
 public:
  static engine::Scene* CreateScene();

  /// Announces the entry, then asks for a new lobby scene.
  void onEnter() override;

 protected:
  WaitEmptyScene() = default;

 private:
  friend struct SceneLayerFactory;
};
