// Draws a node tree onto a canvas, each node with the look of its kind.
#pragma once

namespace engine {

class Canvas;
class Node;

/// Looks by kind: sprites and image views their picture; panels (and the views built on them)
/// their background colour, then their picture; buttons the picture of their state (dimmed when
/// disabled without a picture of its own for that state, or not bright) under their title; texts and text fields
/// their string; a button's panels (its background, whatever their z) go under its picture, and a
/// disabled or dark button draws its whole subtree at half brightness; loading bars their picture (a plain box without one) cut to the filled percent;
/// check boxes a square, filled when selected; particle emitters their particles (and, when asked,
/// a marked point at the emitter). Plain nodes draw
/// nothing of their own. Pictures a kind does not record the type of (buttons, panels, bars) are
/// frames when the sprite-frame cache holds the name, files otherwise.
class NodePainter {
 public:
  /// With `markParticles` every emitter's place is marked over its particles, for debugging.
  explicit NodePainter(Canvas* canvas, bool markParticles = false) : canvas_(canvas), markParticles_(markParticles) {}

  /// Draws the node and its subtree, nothing when the node is not visible. In the node's space:
  /// the children below z 0, the node's own look, then the other children (each group in child
  /// order), all cut to the node's rectangle when it is a clipping widget. The node's displayed
  /// colour and opacity tint its own look.
  void paintTree(const Node* node);

 private:
  void paintLook(const Node* node);

  Canvas* canvas_;
  bool markParticles_;
  /// How many disabled or dark buttons hold the node being drawn.
  int dimDepth_ = 0;
};

}  // namespace engine
