// Announces the initialisation and the entry of every scene with "eSceneChange".
#pragma once

#include "Base/Singletonable.h"
#include "Mgr/SceneChangeData.h"

class MySceneMgr : public Singletonable {
 public:
  static constexpr const char* kName = "MySceneMgr";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// Called by a scene layer at the end of its initialisation: records the kind and the layer and
  /// broadcasts phase 0. Refused with warning 1008 during the manager's own broadcast.
  void InitScene(SceneType kind, engine::Node* layer);
  /// Called first thing in a scene layer's entry: broadcasts phase 1. Refused with warning 1008
  /// during the manager's own broadcast.
  void EnterScene();
  const SceneChangeData& GetSceneChangeData() const { return sceneChangeData; }

 protected:
  MySceneMgr() = default;

 private:
  void NotifyWorld();

  SceneChangeData sceneChangeData;
  bool locked = false;
};
