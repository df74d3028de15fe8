// Texts drawn once and shown again: the renderer keeps the pixels of each text it drew (fill and
// outline), keyed by everything that decides them, so a text that stays as it is costs a copy of its
// pixels in the next frames instead of rasterising its glyph outlines again.
#pragma once

#include <cairo.h>

#include <string>
#include <unordered_map>

namespace engine {

class TextCache {
 public:
  /// Texts kept at most; past it all are dropped and drawn afresh (a text that changes every frame,
  /// such as a running count, would otherwise grow the cache without end).
  static constexpr size_t kMaxTexts = 512;

  /// A text's pixels: `surface` goes at whole device pixel (x, y) from the device pixel its key was
  /// drawn for. The cache owns the surface.
  struct Drawn {
    cairo_surface_t* surface = nullptr;
    int x = 0, y = 0;
  };

  static TextCache* getInstance();
  TextCache() = default;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  /// The text drawn for `key`, or null.
  const Drawn* find(const std::string& key) const;
  /// Keeps `drawn` (taking its surface) under `key` and returns the kept record.
  const Drawn* keep(const std::string& key, Drawn drawn);
  void clear();
  size_t size() const { return texts_.size(); }

  /// A context over a surface without edges, for building a text's glyph outlines: cairo leaves out
  /// of a path the glyphs that fall outside the surface it is drawn on, so outlines built on the
  /// screen's context for a text off the screen would be partly or wholly empty.
  cairo_t* scratch();

 private:
  std::unordered_map<std::string, Drawn> texts_;
  cairo_surface_t* scratchSurface_ = nullptr;
  cairo_t* scratch_ = nullptr;
};

}  // namespace engine
