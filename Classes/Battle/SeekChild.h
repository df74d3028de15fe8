// Finds a named node of a loaded layout as the kind the code expects.
#pragma once

#include <string>

#include "engine/scene/Node.h"

/// The node of that name under `root` (root included) when it is a T, else null.
template <class T>
T* SeekChild(engine::Node* root, const std::string& name) {
  if (!root) return nullptr;
  engine::Node* node = root->getName() == name ? root : root->findChildByNameRecursive(name);
  return dynamic_cast<T*>(node);
}
