// The loading scene (kind 2): shows the title screen, brings the packaged resources up to date
// through the hot-update manager when the network is up, then loads, binds and starts every
// singleton, starts the lobby music and the preloader, and at 100 percent offers the title screen's
// login panel to a new player and its play panel to a known one.
#pragma once

#include "Base/RecvLoadUpdate.h"
#include "Scene/AnnouncedLayer.h"
#include "engine/base/Ref.h"

namespace engine {
class AssetsManager;
struct AssetsManagerEvent;
}  // namespace engine

class UIHome;

class LoadingScene : public AnnouncedLayer<Scene_Loading>, public RecvLoadUpdate {
 public:
  static constexpr int kHomeZOrder = 30000;
  /// Failed update rounds after which the update gives up.
  static constexpr int kMaxFailCount = 4;

  /// A new scene holding a new loading layer (bare when the layer fails).
  static engine::Scene* CreateScene();

  /// Announces the scene, then builds and registers the title screen.
  bool init() override;
  /// Announces the entry, listens for the preloader, switches notices on, then starts the hot
  /// update, or runs the finish at once when the network is down or no local manifest reads.
  void onEnter() override;
  /// Unregisters the title screen and lets go of the hot-update manager, so no event of it
  /// reaches a scene that has gone.
  void onExit() override;

  /// The hot-update listener: reports, progress texts, retries of failed rounds and the finish.
  void onAssetsEvent(const engine::AssetsManagerEvent& event);
  /// Runs once per scene: load, bind and start every singleton, music 1, the preloader. A table file
  /// that is missing or unreadable stops it after the load: its error notice offers the restart.
  void onAssetsUpdateFinish();
  /// Shows the preload percent; at 100 shows the title screen's login or play panel.
  void OnEventLoadUpdate(engine::EventCustom* event) override;

  UIHome* GetHome() const { return home; }
  engine::AssetsManager* GetAssetsManager() const { return assetsManager.get(); }

 protected:
  LoadingScene() = default;

 private:
  friend struct SceneLayerFactory;
  void InitUI();
  /// Ends the update run: no further event of the manager is heard; then the finish.
  void EndUpdate();

  engine::RefPtr<engine::AssetsManager> assetsManager;
  UIHome* home = nullptr;
  int failCount = 0;
  bool finished = false;
};
