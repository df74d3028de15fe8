/*
 * Turns picture names into cairo surfaces and keeps the decoded pixels under a byte budget. A
 * lookup goes from find() through load(), which prefers downloads to files, to loadFile(), which
 * decodes again when the file's time or size differs. Decoding first asks makeRoom() for space,
 * and that lets pictures go through letGoOldest() and release(). Tinted parts and placed pictures
 * derive from those surfaces, so freeing a surface drops them all and raises generation_. Between
 * beginFrame() and endFrame(), answers are remembered by name and pictures already looked up are
 * protected from eviction.
 */
#include "engine/render/PictureCache.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/SpriteFrameCache.h"

namespace engine {
namespace {
void warn(const std::string& text) { DeviceLog::write(LogPriority::Warn, "Renderer", text); }

/// Bytes of a decoded surface's pixels.
uint64_t surfaceBytes(cairo_surface_t* surface) {
  // Adding and subtracting both measure the surface itself, row padding included, so pictureBytes_
  // returns to its former value when a picture goes.
  return static_cast<uint64_t>(cairo_image_surface_get_stride(surface)) *
         static_cast<uint64_t>(cairo_image_surface_get_height(surface));
}

/// Bytes a picture of that size decodes to.
uint64_t pixelBytes(uint32_t width, uint32_t height) {
  // A 100 by 50 picture needs 400 bytes a row, 20000 in all. Cairo answers -1 for a width it
  // cannot handle, so sides are checked against kMaxSide before this is asked.
  return static_cast<uint64_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(width))) * height;
}

/// The size of the PNG resource `name`; false after a warning when it is not a PNG or too large.
bool checkedSize(const std::string& name, Size* size) {
  *size = FileUtils::getInstance()->getImageSize(name);
  if (size->width <= 0 || size->height <= 0) {
    warn("picture " + name + " is not a PNG");
    return false;
  }
  if (size->width > PictureCache::kMaxSide || size->height > PictureCache::kMaxSide) {
    warn("picture " + name + " is larger than " + std::to_string(PictureCache::kMaxSide) + " pixels a side");
    return false;
  }
  return true;
}

/// Decodes the PNG at `path` (resource `name`), or null after a warning.
cairo_surface_t* decodeFile(const std::string& name, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  const cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return surface;
  // Cairo hands back an error surface rather than null on failure, and it still has to be
  // destroyed.
  cairo_surface_destroy(surface);
  warn("picture " + name + " does not decode: " + cairo_status_to_string(status));
  return nullptr;
}

/// Reads a PNG held in memory for cairo's stream decoder.
struct PngReader {
  const std::string* bytes;
  size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  // A short read is an error, so truncated data fails to decode. The subtraction cannot wrap,
  // because `at` only advances by lengths that passed this test.
  if (reader->bytes->size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(reader->bytes->data() + reader->at, length, data);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

/// The width and height a PNG's header states; false when `png` does not start as a PNG.
bool pngHeaderSize(const std::string& png, uint32_t* width, uint32_t* height) {
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes are the signature (8), the chunk length (4), the chunk name (4) and the two sizes
  // (4 each), so the reads at 16 and 20 stay in range.
  if (png.size() < 24 || png.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
      png.compare(12, 4, "IHDR") != 0)
    return false;
  auto word = [&png](size_t at) {
    uint32_t value = 0;
    // PNG stores numbers with the high byte first: the bytes 0, 0, 1, 0 give 256.
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(png[at + i]);
    return value;
  };
  *width = word(16);
  *height = word(20);
  return true;
}

/// The frame's rectangle cut to the sheet, in whole pixels.
Rect cutToSheet(const Rect& rect, cairo_surface_t* sheet) {
  const float w = static_cast<float>(cairo_image_surface_get_width(sheet));
  const float h = static_cast<float>(cairo_image_surface_get_height(sheet));
  // On a sheet 100 wide, a frame from 90.4 to 110.2 becomes 90 to 100, 10 pixels wide. The far
  // edges are clamped from x0 and y0 up, so a frame wholly off the sheet gets size zero, never a
  // negative one.
  const float x0 = std::clamp(std::round(rect.getMinX()), 0.0f, w);
  const float y0 = std::clamp(std::round(rect.getMinY()), 0.0f, h);
  const float x1 = std::clamp(std::round(rect.getMaxX()), x0, w);
  const float y1 = std::clamp(std::round(rect.getMaxY()), y0, h);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}
}  // namespace

PictureCache* PictureCache::getInstance() {
  static PictureCache instance;
  return &instance;
}

PictureCache::~PictureCache() { clear(); }

void PictureCache::beginFrame() {
  thisFrame_.clear();
  inFrame_ = true;
  // The count is at least 1 inside a frame, so a use marked 0, outside frames, never counts as
  // being in the current one.
  ++frame_;
}

void PictureCache::endFrame() {
  thisFrame_.clear();
  inFrame_ = false;
  // Only the entries that placed() marked with this frame's number survive.
  std::erase_if(placed_, [this](const auto& entry) {
    const Placed& kept = entry.second;
    if (kept.frame == frame_) return false;
    placedPixels_ -= kept.pixels;
    if (kept.surface) cairo_surface_destroy(kept.surface);
    return true;
  });
}

// `firstSight` is left unwritten outside a frame. For a known key the count from its first sight
// stands and `pixels` is ignored. These pixels have their own limit and are not part of
// heldBytes(): eight entries of 1920 by 1080 make 16588800 and fit under 16777216, a ninth gets
// null.
PictureCache::Placed* PictureCache::placed(const std::string& key, int64_t pixels, bool* firstSight) {
  if (!inFrame_) return nullptr;
  auto known = placed_.find(key);
  *firstSight = known == placed_.end();
  if (*firstSight) {
    if (placedPixels_ + pixels > kMaxPlacedPixels) return nullptr;
    known = placed_.emplace(key, Placed{nullptr, 0, pixels}).first;
    placedPixels_ += pixels;
  }
  known->second.frame = frame_;
  return &known->second;
}

// Pointers given out by placed() are dead after this. Since find() and tintedPart() can both lead
// here by making room, do not hold such a pointer across them.
void PictureCache::forgetPlaced() {
  for (auto& [key, kept] : placed_)
    if (kept.surface) cairo_surface_destroy(kept.surface);
  placed_.clear();
  placedPixels_ = 0;
}

void PictureCache::clear() {
  ++generation_;
  thisFrame_.clear();
  forgetParts();
  for (auto& [path, entry] : entries_)
    if (entry.surface) cairo_surface_destroy(entry.surface);
  entries_.clear();
  for (auto& [name, picture] : decoded_) cairo_surface_destroy(picture.surface);
  decoded_.clear();
  pictureBytes_ = 0;
}

void PictureCache::forgetParts() {
  forgetPlaced();
  for (auto& [key, part] : parts_) cairo_surface_destroy(part);
  parts_.clear();
  partBytes_ = 0;
}

// The caller must still erase its own map entry. Parts are found by their source's address, so
// they go before the surface is destroyed; otherwise a new picture at the same address could be
// given old parts. The bytes are read while the surface still exists.
void PictureCache::release(cairo_surface_t* surface) {
  ++generation_;
  std::erase_if(thisFrame_, [surface](const auto& seen) { return seen.second == surface; });
  forgetParts();
  pictureBytes_ -= surfaceBytes(surface);
  cairo_surface_destroy(surface);
}

void PictureCache::touch(Use* use) { *use = Use{++lookups_, inFrame_ ? frame_ : 0}; }

bool PictureCache::makeRoom(uint64_t bytes, const cairo_surface_t* keep) {
  // Each round frees a picture or all the parts, so the loop ends. Releasing a picture drops the
  // parts too; they are dropped alone only when no picture may go.
  while (heldBytes() + bytes > budget_) {
    if (letGoOldest(keep)) continue;
    if (partBytes_ == 0) return false;
    forgetParts();
  }
  return true;
}

bool PictureCache::letGoOldest(const cairo_surface_t* keep) {
  const Use* oldest = nullptr;
  auto older = [&](cairo_surface_t* surface, const Use& use) {
    // Passed over are entries without a surface, the one to keep, and those the current frame has
    // used.
    return surface != nullptr && surface != keep && !inUse(use) && (oldest == nullptr || use.last < oldest->last);
  };
  auto file = entries_.end();
  // Both passes share `oldest`, so a download must be older than the best file to win. With a file
  // last used at lookup 5 and a free download at 3, the download is chosen and `file` is reset, so
  // just one picture goes.
  auto download = decoded_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (older(it->second.surface, it->second.use)) oldest = &(file = it)->second.use;
  for (auto it = decoded_.begin(); it != decoded_.end(); ++it)
    if (it->second.holders.expired() && older(it->second.surface, it->second.use)) {
      oldest = &(download = it)->second.use;
      file = entries_.end();
    }
  if (download != decoded_.end()) {
    release(download->second.surface);
    decoded_.erase(download);
  } else if (file != entries_.end()) {
    release(file->second.surface);
    entries_.erase(file);
  }
  // The entry behind `oldest` is erased by now, so the pointer is only compared with null.
  return oldest != nullptr;
}

bool PictureCache::holds(const std::string& name) const {
  if (decoded_.count(name) != 0) return true;
  // Asks without loading, checking the disk or marking a use, so the order of eviction is
  // unaffected.
  const auto known = entries_.find(FileUtils::getInstance()->fullPathForFilename(name));
  return known != entries_.end() && known->second.surface != nullptr;
}

size_t PictureCache::PartHash::operator()(const PartKey& k) const {
  size_t h = std::hash<const void*>()(k.surface);
  for (const uint32_t v : {static_cast<uint32_t>(k.x), static_cast<uint32_t>(k.y), static_cast<uint32_t>(k.width),
                           static_cast<uint32_t>(k.height), k.tint})
    h = h * 1000003u ^ v;
  return h;
}

// The rectangle must be in whole pixels and not empty, as find() delivers it, because its sides
// are cast to int for both the key and the copy.
cairo_surface_t* PictureCache::tintedPart(const Picture& picture, const Color3B& tint) {
  const int w = static_cast<int>(picture.part.size.width), h = static_cast<int>(picture.part.size.height);
  const PartKey key{picture.surface, static_cast<int>(picture.part.origin.x), static_cast<int>(picture.part.origin.y),
                    w, h, static_cast<uint32_t>(tint.r) << 16 | static_cast<uint32_t>(tint.g) << 8 | tint.b};
  if (auto kept = parts_.find(key); kept != parts_.end()) return kept->second;
  if (parts_.size() >= kMaxParts) forgetParts();
  // Room is made before the copy exists, and the source is named as the one to keep, since it may
  // not count as in use outside a frame.
  if (!makeRoom(pixelBytes(static_cast<uint32_t>(w), static_cast<uint32_t>(h)), picture.surface)) return nullptr;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(copy);
  // The negative offset brings the part's corner to 0, 0: for a part at 64, 32 the sheet is laid
  // at -64, -32.
  cairo_set_source_surface(cr, picture.surface, -picture.part.origin.x, -picture.part.origin.y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  if (!(tint == Color3B::White())) {
    // Cairo requires a flush before its pixels are touched directly, and mark_dirty afterwards.
    cairo_surface_flush(copy);
    unsigned char* data = cairo_image_surface_get_data(copy);
    const int stride = cairo_image_surface_get_stride(copy);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        const uint32_t p = row[x];
        // The channels are premultiplied by alpha, and scaling by at most 255/255 keeps them no
        // larger than alpha, so alpha stays as it is. Red 200 under tint 128 gives 100.
        const uint32_t r = ((p >> 16) & 0xFF) * tint.r / 255, g = ((p >> 8) & 0xFF) * tint.g / 255,
                       b = (p & 0xFF) * tint.b / 255;
        row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
      }
    }
    cairo_surface_mark_dirty(copy);
  }
  parts_.emplace(key, copy);
  partBytes_ += surfaceBytes(copy);
  return copy;
}

bool PictureCache::addDecoded(const std::string& name, const std::string& png, Size* size,
                              std::shared_ptr<const void>* hold) {
  uint32_t width = 0, height = 0;
  // Both sides are limited before the product is judged: 8192 by 128 is exactly 1048576 pixels and
  // passes, 2048 by 1024 is refused.
  if (!pngHeaderSize(png, &width, &height) || width == 0 || height == 0 || width > static_cast<uint32_t>(kMaxSide) ||
      height > static_cast<uint32_t>(kMaxSide) || uint64_t{width} * height > kMaxDecodedPixels)
    return false;
  if (!makeRoom(pixelBytes(width, height), nullptr)) {
    warn("picture " + name + " finds no room in the picture budget");
    return false;
  }
  PngReader reader{&png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &reader);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  // The older picture is replaced only once the new one has decoded, so bad bytes do not by
  // themselves remove it.
  removeDecoded(name);
  // removeDecoded() returns early when there was no download, so an answer remembered for a file
  // of this name is dropped here.
  thisFrame_.erase(name);
  // The cache keeps only a weak reference. If `hold` is null, the last owner dies on return and
  // the picture is free to be evicted.
  const std::shared_ptr<const void> holders = std::make_shared<const char>(0);
  Decoded& kept = decoded_[name];
  kept = Decoded{surface, holders, {}};
  touch(&kept.use);
  pictureBytes_ += surfaceBytes(surface);
  if (hold) *hold = holders;
  ++generation_;
  if (size)
    *size = Size(static_cast<float>(cairo_image_surface_get_width(surface)),
                 static_cast<float>(cairo_image_surface_get_height(surface)));
  return true;
}

void PictureCache::removeDecoded(const std::string& name) {
  auto known = decoded_.find(name);
  if (known == decoded_.end()) return;
  thisFrame_.erase(name);
  release(known->second.surface);
  decoded_.erase(known);
}

cairo_surface_t* PictureCache::load(const std::string& name) {
  if (auto held = decoded_.find(name); held != decoded_.end()) {
    touch(&held->second.use);
    return held->second.surface;
  }
  if (inFrame_)
    if (auto seen = thisFrame_.find(name); seen != thisFrame_.end()) return seen->second;
  cairo_surface_t* surface = loadFile(name);
  // Null is remembered too, so a missing file is looked for once a frame.
  if (inFrame_) thisFrame_[name] = surface;
  return surface;
}

cairo_surface_t* PictureCache::loadFile(const std::string& name) {
  const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
  if (path.empty()) return nullptr;
  std::error_code error;
  const auto stamp = std::filesystem::last_write_time(path, error);
  const uintmax_t bytes = error ? 0 : std::filesystem::file_size(path, error);
  if (error) return nullptr;
  // Entries go by full path, so names that resolve to one file share a surface. An unchanged file
  // that failed to decode answers null here without another attempt or warning.
  if (auto known = entries_.find(path); known != entries_.end()) {
    Entry& entry = known->second;
    if (entry.stamp == stamp && entry.bytes == bytes) {
      // A picture that found no room is tried again, without a second warning.
      if (entry.noRoom) decodeWithinBudget(name, path, &entry, false);
      touch(&entry.use);
      return entry.surface;
    }
    if (entry.surface) release(entry.surface);
    entries_.erase(known);
    // release() has counted only an entry that held a surface; this also covers one that showed as
    // missing and may now decode.
    ++generation_;
  }
  // The new entry stays out of the map until decoding is over, so making room cannot pick it.
  Entry entry{stamp, bytes, nullptr, false, {}};
  decodeWithinBudget(name, path, &entry, true);
  touch(&entry.use);
  return entries_.insert_or_assign(path, entry).first->second.surface;
}

void PictureCache::decodeWithinBudget(const std::string& name, const std::string& path, Entry* entry,
                                      bool reportNoRoom) {
  // Null with noRoom false means the file itself is unusable, and loadFile() waits for it to
  // change; with noRoom true it tries again.
  entry->surface = nullptr;
  entry->noRoom = false;
  Size size;
  if (!checkedSize(name, &size)) return;
  if (!makeRoom(pixelBytes(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height)), nullptr)) {
    entry->noRoom = true;
    if (reportNoRoom)
      warn("picture " + name + " finds no room in the picture budget of " + std::to_string(budget_) + " bytes");
    return;
  }
  entry->surface = decodeFile(name, path);
  if (entry->surface) pictureBytes_ += surfaceBytes(entry->surface);
}

bool PictureCache::find(const std::string& name, bool asFrame, Picture* out) {
  if (name.empty()) return false;
  if (const SpriteFrame* frame = asFrame ? SpriteFrameCache::getInstance()->getSpriteFrame(name) : nullptr) {
    if (cairo_surface_t* sheet = load(frame->texture)) {
      const Rect part = cutToSheet(frame->rect, sheet);
      // A frame lying off its sheet ends the search; only a sheet that cannot be loaded falls
      // through to the file of that name.
      if (part.size.width <= 0 || part.size.height <= 0) return false;
      *out = Picture{sheet, part};
      return true;
    }
  }
  cairo_surface_t* whole = load(name);
  if (!whole) return false;
  *out = Picture{whole, Rect(0, 0, static_cast<float>(cairo_image_surface_get_width(whole)),
                             static_cast<float>(cairo_image_surface_get_height(whole)))};
  return true;
}

}  // namespace engine
