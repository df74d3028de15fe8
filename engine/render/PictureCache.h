// The pictures the renderer draws: PNG resources decoded once into image surfaces and found again
// by name; a file that changes on disk is decoded afresh. What it holds decoded stays within a byte
// budget: the least recently used pictures go first.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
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

  /// Bytes of decoded pixels the cache holds at most: the pictures decoded from files and downloads,
  /// and the parts cut from them (an ordinary season holds 52 MiB of them at most). Room for a
  /// picture of the largest size together with a whole part of it.
  static constexpr uint64_t kMaxHeldBytes = 512ull * 1024 * 1024;
  static_assert(kMaxHeldBytes >= 2ull * 4 * kMaxSide * kMaxSide);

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
  /// kMaxDecodedPixels in all (judged from the header, before anything is decoded), do not fit the
  /// budget, or do not decode; `size` (may be null) gets the picture's size in pixels. Such a
  /// picture cannot be decoded again: it stays while a copy of `hold` (may be null) lives, as a
  /// sprite showing it keeps one; without one it may go, like any picture, to make room.
  bool addDecoded(const std::string& name, const std::string& png, Size* size,
                  std::shared_ptr<const void>* hold = nullptr);
  /// Forgets a picture kept by addDecoded; nothing when there is none.
  void removeDecoded(const std::string& name);
  bool hasDecoded(const std::string& name) const { return decoded_.count(name) != 0; }
  /// The part of a picture found by find(), as a surface of its own with its colours multiplied by
  /// `tint`. It is made once and kept for the next frames, until a picture is replaced or forgotten,
  /// clear() runs, or more than kMaxParts are kept (then all are made afresh); the cache owns it.
  /// Null when the part finds no room in the budget.
  cairo_surface_t* tintedPart(const Picture& picture, const Color3B& tint);
  /// Frees every decoded surface and every part.
  void clear();

  /// The budget in force: kMaxHeldBytes unless set lower (tests). Pictures are let go, least recently
  /// used first, to make room for another; never one the frame being drawn has used, nor a download
  /// still held. A picture that finds no room is not decoded and shows as missing: a file is logged
  /// once per version and tried again when it is next drawn.
  void setBudget(uint64_t bytes) { budget_ = bytes; }
  uint64_t budget() const { return budget_; }
  /// Bytes of decoded pixels held now, pictures and parts.
  uint64_t heldBytes() const { return pictureBytes_ + partBytes_; }
  /// Whether the picture of that resource or download name is held decoded.
  bool holds(const std::string& name) const;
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
  /// When a picture was last looked up: a count of lookups, and the frame (0 outside frames).
  struct Use {
    uint64_t last = 0;
    uint64_t frame = 0;
  };
  struct Entry {
    std::filesystem::file_time_type stamp;
    uintmax_t bytes = 0;
    cairo_surface_t* surface = nullptr;  // null: the file did not decode, or found no room
    bool noRoom = false;
    Use use;
  };
  struct Decoded {
    cairo_surface_t* surface = nullptr;
    std::weak_ptr<const void> holders;
    Use use;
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
  /// Marks a picture as used now.
  void touch(Use* use);
  bool inUse(const Use& use) const { return inFrame_ && use.frame == frame_; }
  /// Lets pictures go, least recently used first, until `bytes` more fit the budget; never `keep`.
  /// False when they cannot be made to fit.
  bool makeRoom(uint64_t bytes, const cairo_surface_t* keep);
  /// Lets go of the least recently used picture that may go; false when none may.
  bool letGoOldest(const cairo_surface_t* keep);
  /// Decodes the PNG file at `path` when it finds room; otherwise marks `entry` as finding none.
  void decodeWithinBudget(const std::string& name, const std::string& path, Entry* entry, bool reportNoRoom);

  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, Decoded> decoded_;
  std::unordered_map<PartKey, cairo_surface_t*, PartHash> parts_;
  // What load() answered for each name in the frame being drawn; empty outside a frame.
  std::unordered_map<std::string, cairo_surface_t*> thisFrame_;
  bool inFrame_ = false;
  uint64_t frame_ = 0;
  uint64_t generation_ = 0;
  std::unordered_map<std::string, Placed> placed_;
  int64_t placedPixels_ = 0;
  uint64_t budget_ = kMaxHeldBytes;
  uint64_t pictureBytes_ = 0;
  uint64_t partBytes_ = 0;
  uint64_t lookups_ = 0;
  /// Frees the placed pictures.
  void forgetPlaced();
};

}  // namespace engine
