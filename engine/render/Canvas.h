// The renderer's drawing primitives over a cairo context. Coordinates are a node's local space:
// design units, origin at the node's bottom left, y up. A primitive leaves the transform and the
// clip as it found them.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Damage.h"
#include "engine/render/TextCache.h"

namespace engine {

class PictureCache;

class Canvas {
 public:
  /// A node's displayed colour and opacity: every primitive multiplies its colours by the tint
  /// and its alpha by `alpha` (0..1).
  struct Paint {
    Color3B tint;
    float alpha = 1.0f;
  };
  struct TextStyle {
    float size = 24.0f;
    Color4B color;
    Color4B outlineColor;
    /// Outline width in design units; 0 draws none.
    float outline = 0.0f;
  };

  Canvas(cairo_t* context, PictureCache* pictures);

  /// From now on every primitive takes part in `track` (null: every primitive draws): recording, it
  /// notes its item (the device pixels it may touch, cut to the clips, and its key) and draws
  /// nothing; repainting, it draws only when the next item noted meets the damage.
  void track(ItemTrack* track) { track_ = track; }

  /// Enters a node's space: `toParent` maps it into the current space. When the result cannot be
  /// drawn (a zero scale collapses it, or a value is not finite) nothing changes and false is
  /// returned: the node and all under it cover no pixel. Each successful enter needs one leave.
  bool enter(const AffineTransform& toParent);
  void leave();
  /// Cuts what is drawn until the matching leave to the box.
  void clip(const Rect& box);

  void fillBox(const Rect& box, const Color4B& color, const Paint& paint);
  void strokeBox(const Rect& box, const Color4B& color, const Paint& paint);
  /// The named picture (see PictureCache::find) stretched over the box, mirrored left to right when
  /// `flipX`; when it is not found, the placeholder: a grey box with the name's last part.
  void drawPicture(const std::string& name, bool asFrame, const Rect& box, const Paint& paint, bool flipX = false);
  /// True when drawPicture would find a picture for the name.
  bool hasPicture(const std::string& name, bool asFrame);
  void drawPlaceholder(const std::string& name, const Rect& box, const Paint& paint);
  /// The size of a placeholder box just holding the name's label.
  Size placeholderSize(const std::string& name);
  /// Size of the text's lines ("\n" separated) at the size: the widest line by the lines' height.
  Size measureText(const std::string& text, float size);
  /// The text with each line wider than `room` at the size cut to its longest beginning that fits
  /// with "…" behind it (just "…" when none does); lines that fit stay as they are.
  std::string cutToWidth(const std::string& text, float size, float room);
  /// The text's lines centred in the box, outline under the fill. Bytes that are not UTF-8 show as
  /// U+FFFD; a character the main face lacks is drawn in the first fallback face that has it.
  void drawText(const std::string& text, const TextStyle& style, const Rect& box, const Paint& paint);
  /// From now on every upright text drawn whose outline lies partly in view but that left no ink
  /// there adds its string to `inkless` (null: no check).
  void checkInk(std::vector<std::string>* inkless) { inkless_ = inkless; }
  /// A marked point: a ring with a cross through it.
  void drawMark(const Vec2& at, const Color4B& color, const Paint& paint);
  /// A soft round point of the diameter centred on `at`: full colour at the centre, fading to
  /// nothing at the rim. Nothing for a diameter that is not positive or is absurdly large.
  void drawSoftPoint(const Vec2& at, float diameter, const Color4B& color, const Paint& paint);

 private:
  /// Sets the part as the source over its own box, cut to that box.
  static void paintPart(cairo_t* cr, cairo_surface_t* part, double w, double h);
  /// Puts down a large picture, placed by the current matrix, from the pixels kept of it at this
  /// very place; false when it is to be drawn afresh (small, first seen here, or cut through a pixel).
  bool drawPlaced(cairo_surface_t* part, double w, double h);
  void setColor(const Color4B& color, const Paint& paint);
  static void setColor(cairo_t* cr, const Color4B& color, const Paint& paint);
  /// The text's glyph outlines as the current path: lines centred in the box, y down from its top.
  void textPath(cairo_t* cr, const std::vector<std::string>& lines, const TextStyle& style, const Rect& box);
  /// The device box of the text's whole outline (its stroke with the style's outline), built on the
  /// text cache's scratch context, which it returns holding the outline as its path; null when
  /// cairo failed.
  cairo_t* inkExtents(const std::vector<std::string>& lines, const TextStyle& style, const Rect& box, double* x1,
                  double* y1, double* x2, double* y2);
  /// Whether `drawn`, painted at device pixel (left, top), covers the text's outline where the clip
  /// lets it through and puts ink there; true for a text with nothing in view.
  bool drewInk(const TextCache::Drawn& drawn, const std::vector<std::string>& lines, const TextStyle& style,
               const Rect& box, double left, double top);
  /// Strokes the outline (when the style has one) and fills the current path, which it consumes.
  void fillText(cairo_t* cr, const TextStyle& style, const Paint& paint) const;
  /// The text drawn onto a surface of its own, placed relative to the device pixel (left, top);
  /// no surface when it covers nothing; nothing when it is too large to keep. Clears the path.
  std::optional<TextCache::Drawn> rasterise(const std::vector<std::string>& lines, const TextStyle& style, const Rect& box,
                             const Paint& paint, double left, double top);
  /// The device pixels the text's whole outline may touch, antialiasing included.
  PixelBox textBox(const std::vector<std::string>& lines, const TextStyle& style, const Rect& box);
  /// One device pixel in the current space's units.
  double pixel() const;
  /// Enters a y-down space whose origin is the box's top left.
  void enterTopDown(const Rect& box);

  /// Whether the primitive is to draw, with its item noted or passed over as `track_` says; `box`
  /// gives its device box before the clips, `key` adds what decides its pixels to a key.
  /// A turned item is noted as one to repaint whole.
  template <class Box, class Key>
  bool admit(Box&& box, Key&& key);
  /// The device pixels a box of the current space covers, `pad` pixels more on each side.
  PixelBox deviceBox(const Rect& box, double pad) const;
  /// The current transform, to a key.
  void addMatrix(std::string* key) const;

  /// A clip in force, noted while recording: the enter it was made in, and the clips' device box and
  /// key length before it, which its leave restores.
  struct Clip {
    int depth;
    PixelBox box;
    size_t keyLength;
  };

  cairo_t* cr_;
  PictureCache* pictures_;
  std::vector<std::string>* inkless_ = nullptr;
  ItemTrack* track_ = nullptr;
  /// Enters not yet left.
  int depth_ = 0;
  std::vector<Clip> clips_;
  /// The device box the clips leave: at first the clip the context came with.
  PixelBox clipBox_;
  std::string clipKey_;
};

}  // namespace engine
