// The scene kinds and the payload of "eSceneChange".
#pragma once

#include <cstdint>

namespace engine {
class Node;
}

enum SceneType : int32_t {
  Scene_Logo = 1,
  Scene_Loading = 2,
  Scene_Wait = 4,
  Scene_Battle = 8,
  Scene_Empty = 16,
  Scene_WaitEmpty = 32,
};

struct SceneChangeData {
  /// 0: the scene has been initialised (not yet running); 1: it has entered the stage.
  uint8_t phase = 0;
  /// The kind that was current before the last initialisation.
  SceneType previous{};
  SceneType current{};
  /// The new scene's main layer; not owned.
  engine::Node* layer = nullptr;
};
