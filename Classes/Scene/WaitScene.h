// The lobby scene (kind 4): on entry it switches notices on, runs the login-mission check, builds
// the lobby shell and starts the lobby music.
#pragma once

#include "Scene/AnnouncedLayer.h"

class UIWait;

class WaitScene : public AnnouncedLayer<Scene_Wait> {
 public:
  static constexpr int kWaitZOrder = 30000;
  /// The friend's-pet screen's index, unregistered with the lobby's own.
  static constexpr int kFriendPetUIIndex = 22;

  /// A new scene holding a new lobby layer (bare when the layer fails).
  static engine::Scene* CreateScene();

  /// Announces the entry, switches notices on, InitData, InitUI, lobby music.
  void onEnter() override;
  /// Unregisters UI indices 7 and 22.
  void onExit() override;

  /// The login-mission check: due login rewards become gift-box entries.
  void InitData();
  /// Builds the lobby shell under the work root and registers it as UI index 7.
  void InitUI();

  UIWait* GetWait() const { return wait; }

 protected:
  WaitScene() = default;

 private:
  friend struct SceneLayerFactory;
  UIWait* wait = nullptr;
};
