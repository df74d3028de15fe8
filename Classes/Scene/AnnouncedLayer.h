// The base of the scene layers that announce their kind through MySceneMgr: phase 0 at the end of
// the initialisation, phase 1 at the start of the entry.
#pragma once

#include "Base/MySingleton.h"
#include "Mgr/MySceneMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Scene/SceneLayerFactory.h"
#include "UI/UIBase.h"
#include "engine/scene/Scene.h"

template <SceneType Kind>
class AnnouncedLayer : public engine::Layer {
 public:
  /// The engine layer's initialisation, then the announcement of the kind.
  bool init() override {
    if (!engine::Layer::init()) return false;
    MySingleton<MySceneMgr>::GetInstance()->InitScene(Kind, this);
    return true;
  }
  /// The engine layer's entry, then the announcement of the entry.
  void onEnter() override {
    engine::Layer::onEnter();
    MySingleton<MySceneMgr>::GetInstance()->EnterScene();
  }

 protected:
  AnnouncedLayer() = default;

  /// Adds the scene's screen under the work root at `zOrder` and registers it as `uiIndex`;
  /// nothing for a screen that was not built.
  static void AddScreen(UIBase* screen, int zOrder, int uiIndex) {
    engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
    if (screen == nullptr || root == nullptr) return;
    root->addChild(screen, zOrder);
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(uiIndex, screen);
  }

  /// A new scene named `name` holding a new `Layer` (bare when the layer fails).
  template <class Layer>
  static engine::Scene* CreateNamed(const char* name) {
    engine::Scene* scene = SceneLayerFactory::Create<Layer>();
    scene->setName(name);
    return scene;
  }
};
