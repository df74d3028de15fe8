// Draws the running scene into a PNG file, as the phone's view would show it at that moment: at the
// view's frame size in pixels, the design area fitted in by the view's resolution policy, black
// around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Damage.h"

namespace engine {

/// A picture of the screen in memory, reused from frame to frame: 32-bit pixels holding unused, red,
/// green and blue from the high byte down, rows top first, `stride` bytes a row.
struct FramePicture {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<uint32_t> pixels;
};

/// What a picture drawn by Renderer::drawChanged shows, item by item, so that the next drawing of it
/// repaints only what changed. Whatever else draws on the picture must forget it.
class FrameHistory {
 public:
  void forget() {
    items_.clear();
    frame_.clear();
  }

 private:
  friend class Renderer;
  std::vector<DrawnItem> items_;
  /// The key of the frame as a whole (its size, the fit of the design area); empty when the
  /// picture's pixels are not known.
  std::string frame_;
  const uint32_t* pixels_ = nullptr;
};

class Renderer {
 public:
  /// Frames larger than this on either side are refused.
  static constexpr int kMaxFrameSide = 8192;

  /// Writes the picture of the running scene (a black frame when none runs) to `pngPath`, replacing
  /// a file there as a whole, and returns true. Fails with false and an error entry (tag "Renderer")
  /// naming the cause when there is no view, its frame is empty or larger than kMaxFrameSide, the
  /// drawing fails, or the file cannot be written; a file already at the path is then left as it was.
  /// Every shown, non-empty text of the picture must leave ink on it: one that does not (a text
  /// whose outline lies in view but whose pixels are missing there) is an error entry naming the
  /// file and the text, and is listed by inklessTexts until the next snapshot.
  static bool snapshot(const std::string& pngPath);
  static const std::vector<std::string>& inklessTexts();

  /// Draws the running scene into `picture` at the view's frame size (rounded up), as snapshot would,
  /// reusing its memory when the size is the same, and returns true. Fails with false and an error
  /// entry (tag "Renderer") for the causes snapshot names before the file; `picture` then holds no
  /// pixels.
  static bool draw(FramePicture* picture);
  /// Draws the running scene into `picture` as draw does, but where the picture holds the frame
  /// `history` describes (the one drawChanged drew there last), repaints only the pixels that may
  /// differ: the picture then equals a fresh drawing. `changed` gets the boxes repainted (none when
  /// nothing changed; the whole frame when the history was of no use). On failure, as draw; the
  /// history is then forgotten.
  static bool drawChanged(FramePicture* picture, FrameHistory* history, std::vector<PixelBox>* changed);

  /// When on, pictures outline the active bodies of the running scene's physics world over the
  /// scene: dynamic bodies in yellow, the others in cyan. Off at start.
  static void setPhysicsOutlines(bool on);
  static bool isPhysicsOutlines();
  /// When on, pictures mark every particle emitter's place with a ring and cross over its
  /// particles: orange while it emits, grey when stopped. Off at start.
  static void setParticleMarkers(bool on);
  static bool isParticleMarkers();
};

}  // namespace engine
