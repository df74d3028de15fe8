// Fixture of the application shell suites: the game fixture plus a clean game state and frame
// clock, scenes that announce a chosen kind, and a recorder of one named event's payloads.
#pragma once

#include <string>
#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Mgr/MySceneMgr.h"
#include "Mgr/SceneChangeData.h"
#include "Scene/SceneLayerFactory.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "support/GameFixture.h"

/// What the test scenes did, in order: "exit <kind>" when a layer leaves the stage.
inline std::vector<std::string>& SceneLog() {
  static std::vector<std::string> log;
  return log;
}

/// A scene layer announcing `Kind` at its initialisation and at its entry.
template <SceneType Kind>
class KindLayer : public engine::Layer {
 public:
  static engine::Scene* CreateScene() { return SceneLayerFactory::Create<KindLayer>(); }

  bool init() override {
    if (!engine::Layer::init()) return false;
    MySingleton<MySceneMgr>::GetInstance()->InitScene(Kind, this);
    return true;
  }
  void onEnter() override {
    engine::Layer::onEnter();
    MySingleton<MySceneMgr>::GetInstance()->EnterScene();
  }
  void onExit() override {
    engine::Layer::onExit();
    SceneLog().push_back("exit " + std::to_string(Kind));
  }

 private:
  friend struct SceneLayerFactory;
  KindLayer() = default;
};

/// A listener for the length of a scope.
class ScopedListener {
 public:
  ScopedListener(const std::string& name, engine::EventDispatcher::Handler handler, int priority = 100)
      : id(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(name, priority,
                                                                                          std::move(handler))) {}
  ~ScopedListener() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(id); }
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;

 private:
  engine::ListenerId id;
};

/// Keeps a copy of every payload of one event, taken during the dispatch.
template <class T>
class EventRecorder {
 public:
  explicit EventRecorder(const std::string& name)
      : listener(name, [this](engine::EventCustom* event) { got.push_back(*static_cast<const T*>(event->getUserData())); }) {}

  std::vector<T> got;

 private:
  ScopedListener listener;
};

class ShellTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds a scene of `Kind`, runs it and steps one frame so that it has entered.
  template <SceneType Kind>
  static engine::Scene* EnterScene() {
    engine::Scene* scene = KindLayer<Kind>::CreateScene();
    engine::Director::getInstance()->replaceScene(scene);
    step();
    return scene;
  }
  /// Puts the game state back to 0 and then 1, which also empties and stops the frame clock.
  static void ResetGameState();
  static uint64_t warnings(int code);
};
