// The first scene: shows the logo at the centre of the work area, fades it in for 1 s, holds it 1 s,
// fades it out for 1 s, then hands over to the loading scene.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

class LogoScene : public engine::Layer {
 public:
  /// A new scene holding a new logo layer; a layer that fails to initialise is dropped and the scene
  /// comes back empty.
  static engine::Scene* CreateScene();

  /// Announces the logo scene (kind 1) and places the logo on the work root.
  bool init() override;
  /// Announces the entry, then starts the logo's sequence from full transparency.
  void onEnter() override;
  /// Replaces the running scene with a new loading scene.
  void changeToHomeScene();

 protected:
  LogoScene() = default;

 private:
  engine::Sprite* logo = nullptr;
};
