/*
 * Applies a pause, a resume or a cascade setting to a node and then to its whole subtree, parent
 * first, and blends two colours channel by channel.
 */
#include "Base/NodeTree.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace {
uint8_t lerpChannel(uint8_t a, uint8_t b, float t) {
  // t is the weight of a: 200 and 100 at t = 0.25 give 125.
  const float value = a * t + b * (1.0f - t);
  // Truncated to an integer and kept to its low 8 bits; a value no integer holds gives 0.
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e18f) return 0;
  // A t outside 0 to 1 wraps instead of clamping: 200 and 100 at t = 2 make 300, kept as 44.
  return static_cast<uint8_t>(static_cast<int64_t>(value) & 0xff);
}
}  // namespace

void PauseNodeTree(engine::Node* node) {
  node->pause();
  for (engine::Node* child : node->getChildren()) PauseNodeTree(child);
}

void ResumeNodeTree(engine::Node* node) {
  node->resume();
  for (engine::Node* child : node->getChildren()) ResumeNodeTree(child);
}

void SetCascadeColorTree(engine::Node* node, bool on) {
  node->setCascadeColorEnabled(on);
  for (engine::Node* child : node->getChildren()) SetCascadeColorTree(child, on);
}

engine::Color3B LerpColor(const engine::Color3B& a, const engine::Color3B& b, float t) {
  return engine::Color3B(lerpChannel(a.r, b.r, t), lerpChannel(a.g, b.g, t), lerpChannel(a.b, b.b, t));
}
