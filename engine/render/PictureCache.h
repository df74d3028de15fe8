// The pictures the renderer draws: PNG resources decoded once into image surfaces and found again
// by name; a file that changes on disk is decoded afresh.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/base/Types.h"

namespace engine {

/// A rectangle of a decoded PNG (pixels, origin top left). The surface belongs to the cache.
struct Picture {
  cairo_surface_t* surface = nullptr;
  Rect part;
};

class PictureCache {
 public:
  /// Larger pictures are refused rather than decoded.
  static constexpr int kMaxSide = 8192;
  /// The most pixels a downloaded picture may decode to (4 MiB of surface): a few hundred KiB of
  /// compressed bytes can describe a picture of hundreds of MiB.
  static constexpr uint64_t kMaxDecodedPixels = 1024 * 1024;

  static PictureCache* getInstance();
  PictureCache() = default;
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  ~PictureCache();

  /// The picture a widget or sprite shows for `name`. With `asFrame` and a frame of that name in the
  /// sprite-frame cache: the frame's rectangle of its sheet's PNG (cut to the sheet). Otherwise, or
  /// when the sheet's PNG is missing: the whole PNG resource of that very name. False when neither
  /// is found; a file that is there but does not decode as a PNG, or is larger than kMaxSide, is
  /// logged (tag "Renderer") once per version of the file.
  bool find(const std::string& name, bool asFrame, Picture* out);
  /// Decodes `png` (the bytes of a PNG, as a download brought them) and keeps it under `name`, which
  /// find() then prefers to any file of that name; an older picture of that name is replaced. False,
  /// keeping nothing, when the bytes are not a PNG, are larger than kMaxSide a side or than
  /// kMaxDecodedPixels in all (judged from the header, before anything is decoded), or do not
  /// decode; `size` (may be null) gets the picture's size in pixels.
  bool addDecoded(const std::string& name, const std::string& png, Size* size);
  /// Forgets a picture kept by addDecoded; nothing when there is none.
  void removeDecoded(const std::string& name);
  bool hasDecoded(const std::string& name) const { return decoded_.count(name) != 0; }
  /// The part of a picture found by find(), as a surface of its own with its colours multiplied by
  /// `tint`. It is made once and kept for the next frames, until a picture is replaced or forgotten,
  /// clear() runs, or more than kMaxParts are kept (then all are made afresh); the cache owns it.
  cairo_surface_t* tintedPart(const Picture& picture, const Color3B& tint);
  /// Frees every decoded surface and every part.
  void clear();
  /// Counts the changes that can give a name other pixels, or a freed surface's address to another
  /// picture: a picture decoded anew, replaced, forgotten or cleared.
  uint64_t generation() const { return generation_; }

  /// While a frame is drawn, each file is looked up and checked on disk once: a picture drawn again
  /// in the same frame (a sheet's many frames, a row of icons) is found by its name alone. A file
  /// changed in the middle of a frame shows from the next one. Frames do not nest.
  void beginFrame();
  void endFrame();

  /// A large picture as a frame drew it at one place: a surface of the frame's size holding the
  /// picture's pixels alone. `surface` is null until the picture has been seen at that very place in
  /// two frames running, so a picture that moves every frame costs nothing more.
  struct Placed {
    cairo_surface_t* surface = nullptr;
    uint64_t frame = 0;
    int64_t pixels = 0;  // counted against kMaxPlacedPixels from the first sight
  };
  /// The entry for that key, made when absent (`firstSight`) and marked as used by this frame; null
  /// outside a frame, or when keeping `pixels` more would pass kMaxPlacedPixels. Entries a frame did
  /// not use are forgotten at its end.
  Placed* placed(const std::string& key, int64_t pixels, bool* firstSight);
  /// Pixels of placed pictures kept at most (of 4 bytes each).
  static constexpr int64_t kMaxPlacedPixels = 16 * 1024 * 1024;

  /// Parts kept at most: a colour changing every frame must not grow the cache without end.
  static constexpr size_t kMaxParts = 1024;

 private:
  struct Entry {
    std::filesystem::file_time_type stamp;
    uintmax_t bytes = 0;
    cairo_surface_t* surface = nullptr;  // null: the file did not decode
  };

  struct PartKey {
    cairo_surface_t* surface;
    int x, y, width, height;
    uint32_t tint;
    bool operator==(const PartKey&) const = default;
  };
  struct PartHash {
    size_t operator()(const PartKey& k) const;
  };

  /// The decoded PNG resource, or null.
  cairo_surface_t* load(const std::string& name);
  /// The decoded PNG file of that name, checked on disk, or null.
  cairo_surface_t* loadFile(const std::string& name);
  /// Frees the parts; they are cut from surfaces about to be freed, whose addresses may come back.
  void forgetParts();
  /// Frees a picture's surface, and the parts with it.
  void release(cairo_surface_t* surface);

  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, cairo_surface_t*> decoded_;
  std::unordered_map<PartKey, cairo_surface_t*, PartHash> parts_;
  // What load() answered for each name in the frame being drawn; empty outside a frame.
  std::unordered_map<std::string, cairo_surface_t*> thisFrame_;
  bool inFrame_ = false;
  uint64_t frame_ = 0;
  uint64_t generation_ = 0;
  std::unordered_map<std::string, Placed> placed_;
  int64_t placedPixels_ = 0;
  /// Frees the placed pictures.
  void forgetPlaced();
};

}  // namespace engine
