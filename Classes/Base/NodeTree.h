// Switches applied to a whole subtree of the scene graph, and the colour blend.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}

/// Pauses the node's timers, update and actions, then each descendant's, depth first.
void PauseNodeTree(engine::Node* node);
void ResumeNodeTree(engine::Node* node);
/// Sets the cascade-colour switch of the node and of every descendant.
void SetCascadeColorTree(engine::Node* node, bool on);
/// a * t + b * (1 - t) per channel, truncated: t = 1 gives a, t = 0 gives b.
engine::Color3B LerpColor(const engine::Color3B& a, const engine::Color3B& b, float t);
