// Fixture of the suites from launch to the lobby: the game fixture with the shipped resources,
// every singleton created afresh over an empty writable directory (so the player is new), the
// app's Java side answering the network question and the app version, and helpers that run the
// scene chain and touch widgets.
#pragma once

#include <functional>
#include <string>

#include "support/GameFixture.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class LobbyTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// The loading scene's finish without its music and preloader: load, bind and start every
  /// singleton.
  static void LoadGame();
  /// What the Java side answers to "C2JIsNetworkLink".
  static void SetNetwork(bool up);
  /// Replaces the running scene with `scene` and steps one frame, so that it has entered; returns
  /// the scene's layer.
  template <class Layer>
  static Layer* Enter(engine::Scene* scene) {
    return dynamic_cast<Layer*>(EnterScene(scene));
  }
  static engine::Node* EnterScene(engine::Scene* scene);
  /// Steps frames, letting HTTP replies arrive before each, until `done` holds; false when it
  /// still does not after `frames` frames.
  static bool RunUntil(const std::function<bool()>& done, int frames = 600);
  /// A touch that begins and ends on the centre of `node`, delivered in the next frame.
  static void Tap(const engine::Node* node);
  /// The running scene's name.
  static std::string RunningScene();
  /// The scene waiting to replace the running one, by name ("" when none).
  static std::string NextScene();

 private:
  std::string previousRoot;
};
