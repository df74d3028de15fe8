// Root of a running tree; its size is the visible size of the view.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene() = default;
};

/// A full-screen container for a scene's content.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 protected:
  Layer() = default;
};

}  // namespace engine
