#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/render/PictureCache.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {
// The main face first; a character it has no glyph for (Chinese, Japanese, Korean, ...) is drawn in
// the first of the others that has one: the phones' own fallback, then their Korean face.
constexpr const char* kFaces[] = {"DejaVu Sans", "Droid Sans Fallback", "NanumGothic"};
constexpr size_t kFaceCount = std::size(kFaces);
// Font sizes outside this range draw nothing (they would cover nothing or the whole screen).
constexpr float kMaxFontSize = 4096.0f;
constexpr const char* kReplacement = "\xEF\xBF\xBD";
// Largest size of a placeholder's label.
constexpr float kLabelSize = 16.0f;

/// Length of the valid UTF-8 sequence starting at `i`, or 0.
size_t sequenceLength(const std::string& s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint32_t code = 0;
  if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07;
  else return 0;
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

/// The text as valid UTF-8: every byte that starts no valid sequence becomes U+FFFD.
std::string validUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = sequenceLength(text, i);
    if (length == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  return lines;
}

bool drawableSize(float size) { return size > 0.0f && size <= kMaxFontSize; }

void selectFace(cairo_t* cr, size_t face, double size) {
  cairo_select_font_face(cr, kFaces[face], CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

/// For each character of the valid UTF-8 `text`, whether the face selected on `cr` has its glyph;
/// empty when cairo cannot tell.
std::vector<bool> glyphsPresent(cairo_t* cr, const std::string& text) {
  std::vector<bool> present;
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, text.data(), static_cast<int>(text.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    return present;
  for (int i = 0; i < count; ++i) present.push_back(glyphs[i].index != 0);
  cairo_glyph_free(glyphs);
  return present;
}

/// A piece of a line that one face (an index into kFaces) draws.
struct FaceRun {
  std::string text;
  size_t face = 0;
};

/// The face of each character of the valid UTF-8 line: the first that has its glyph, the main face
/// when none has.
std::vector<size_t> facesOf(cairo_t* cr, const std::string& line, double size) {
  std::vector<size_t> faces;
  std::vector<bool> open;  // characters no face looked at so far has
  for (size_t face = 0; face < kFaceCount; ++face) {
    selectFace(cr, face, size);
    const std::vector<bool> present = glyphsPresent(cr, line);
    if (face == 0) {
      faces.assign(present.size(), 0);
      open.assign(present.size(), true);
    }
    for (size_t i = 0; i < std::min(present.size(), faces.size()); ++i) {
      if (!open[i] || !present[i]) continue;
      faces[i] = face;
      open[i] = false;
    }
    if (std::none_of(open.begin(), open.end(), [](bool o) { return o; })) break;
  }
  selectFace(cr, 0, size);
  return faces;
}

/// The valid UTF-8 line cut into runs of one face each. Leaves the main face selected at `size`.
std::vector<FaceRun> faceRuns(cairo_t* cr, const std::string& line, double size) {
  selectFace(cr, 0, size);
  if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return {FaceRun{line, 0}};
  const std::vector<size_t> faces = facesOf(cr, line, size);
  std::vector<FaceRun> runs;
  size_t character = 0;
  for (size_t i = 0; i < line.size(); ++character) {
    const size_t length = std::max<size_t>(sequenceLength(line, i), 1);
    const size_t face = character < faces.size() ? faces[character] : 0;
    if (runs.empty() || runs.back().face != face) runs.push_back(FaceRun{"", face});
    runs.back().text.append(line, i, length);
    i += length;
  }
  return runs;
}

/// The line's advance, each run measured in its own face; leaves the main face selected.
double lineAdvance(cairo_t* cr, const std::vector<FaceRun>& runs, double size) {
  double advance = 0.0;
  for (const FaceRun& run : runs) {
    selectFace(cr, run.face, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, run.text.c_str(), &extents);
    advance += extents.x_advance;
  }
  selectFace(cr, 0, size);
  return advance;
}

/// Texts larger than this on a side are not kept: they are drawn afresh each time.
constexpr int kMaxTextSide = 4096;

/// A colour as drawn: its channels multiplied by the tint, its alpha by the paint's.
uint32_t packed(const Color4B& c, const Canvas::Paint& paint) {
  const auto alpha = static_cast<uint32_t>(std::lround(c.a * std::clamp(paint.alpha, 0.0f, 1.0f)));
  return static_cast<uint32_t>(c.r * paint.tint.r / 255) << 24 | static_cast<uint32_t>(c.g * paint.tint.g / 255) << 16 |
         static_cast<uint32_t>(c.b * paint.tint.b / 255) << 8 | alpha;
}

bool empty(const Rect& box) { return !(box.size.width > 0.0f && box.size.height > 0.0f); }

std::string lastPart(const std::string& name) {
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

template <class T>
void addBytes(std::string* key, const T& value) {
  key->append(reinterpret_cast<const char*>(&value), sizeof value);
}

void addRect(std::string* key, const Rect& box) {
  for (const float v : {box.origin.x, box.origin.y, box.size.width, box.size.height}) addBytes(key, v);
}

/// The whole pixels over a device box; `unknown` when a side is not a number.
PixelBox outward(double x1, double y1, double x2, double y2, const PixelBox& unknown) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return unknown;
  // Far outside any frame: the clip cuts it anyway.
  const auto side = [](double v) { return static_cast<int>(std::clamp(v, -double{1 << 24}, double{1 << 24})); };
  return {side(std::floor(x1)), side(std::floor(y1)), side(std::ceil(x2)), side(std::ceil(y2))};
}

void addPaint(std::string* key, const Color4B& color, const Canvas::Paint& paint) {
  addBytes(key, packed(color, paint));
  addBytes(key, paint.alpha);
}

}  // namespace

Canvas::Canvas(cairo_t* context, PictureCache* pictures) : cr_(context), pictures_(pictures) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  cairo_restore(cr_);
  clipBox_ = {static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)), static_cast<int>(std::ceil(x2)),
              static_cast<int>(std::ceil(y2))};
}

template <class Box, class Key>
bool Canvas::admit(Box&& box, Key&& key) {
  if (!track_) return true;
  if (!track_->recording) {
    // The items come in the order the recording pass noted them.
    if (track_->next >= track_->items->size()) return true;
    const PixelBox& item = (*track_->items)[track_->next++].box;
    return std::any_of(track_->damage->begin(), track_->damage->end(),
                       [&](const PixelBox& d) { return d.intersects(item); });
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  DrawnItem item{box().cut(clipBox_), {}, m.xy != 0.0 || m.yx != 0.0};
  key(&item.key);
  item.key += clipKey_;
  track_->items->push_back(std::move(item));
  return false;
}

PixelBox Canvas::deviceBox(const Rect& box, double pad) const {
  double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
  for (const auto& [cx, cy] : {std::pair{box.getMinX(), box.getMinY()}, {box.getMaxX(), box.getMinY()},
                               {box.getMinX(), box.getMaxY()}, {box.getMaxX(), box.getMaxY()}}) {
    double px = cx, py = cy;
    cairo_user_to_device(cr_, &px, &py);
    x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
  }
  return outward(x1 - pad, y1 - pad, x2 + pad, y2 + pad, clipBox_);
}

void Canvas::addMatrix(std::string* key) const {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  for (const double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}) addBytes(key, v);
}

bool Canvas::enter(const AffineTransform& t) {
  cairo_matrix_t local, current, combined;
  cairo_matrix_init(&local, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_get_matrix(cr_, &current);
  cairo_matrix_multiply(&combined, &local, &current);
  cairo_matrix_t inverse = combined;
  const bool drawable = std::isfinite(combined.x0) && std::isfinite(combined.y0) &&
                        cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
  if (!drawable) return false;
  cairo_save(cr_);
  cairo_set_matrix(cr_, &combined);
  ++depth_;
  return true;
}

void Canvas::leave() {
  while (!clips_.empty() && clips_.back().depth == depth_) {
    clipBox_ = clips_.back().box;
    clipKey_.resize(clips_.back().keyLength);
    clips_.pop_back();
  }
  --depth_;
  cairo_restore(cr_);
}

void Canvas::clip(const Rect& box) {
  if (track_ && track_->recording) {
    clips_.push_back(Clip{depth_, clipBox_, clipKey_.size()});
    clipBox_ = clipBox_.cut(deviceBox(box, 1.0));
    clipKey_ += 'C';
    addMatrix(&clipKey_);
    addRect(&clipKey_, box);
  }
  cairo_rectangle(cr_, box.origin.x, box.origin.y, box.size.width, box.size.height);
  cairo_clip(cr_);
}

void Canvas::setColor(const Color4B& c, const Paint& paint) { setColor(cr_, c, paint); }

void Canvas::setColor(cairo_t* cr, const Color4B& c, const Paint& paint) {
  cairo_set_source_rgba(cr, c.r * paint.tint.r / 65025.0, c.g * paint.tint.g / 65025.0, c.b * paint.tint.b / 65025.0,
                        c.a / 255.0 * paint.alpha);
}

double Canvas::pixel() const {
  double dx = 1.0, dy = 0.0;
  cairo_device_to_user_distance(cr_, &dx, &dy);
  return std::hypot(dx, dy);
}

void Canvas::enterTopDown(const Rect& box) {
  cairo_translate(cr_, box.origin.x, box.getMaxY());
  cairo_scale(cr_, 1.0, -1.0);
}

void Canvas::fillBox(const Rect& box, const Color4B& color, const Paint& paint) {
  // A clear colour laid over what is there leaves every pixel as it was.
  if (empty(box) || color.a == 0 || !(paint.alpha > 0.0f)) return;
  if (!admit([&] { return deviceBox(box, 1.0); },
             [&](std::string* key) {
               *key += 'F';
               addMatrix(key);
               addRect(key, box);
               addPaint(key, color, paint);
             }))
    return;
  setColor(color, paint);
  cairo_rectangle(cr_, box.origin.x, box.origin.y, box.size.width, box.size.height);
  cairo_fill(cr_);
}

void Canvas::strokeBox(const Rect& box, const Color4B& color, const Paint& paint) {
  if (empty(box)) return;
  // The line is a device pixel wide, centred on the box's edge.
  if (!admit([&] { return deviceBox(box, 2.0); },
             [&](std::string* key) {
               *key += 'S';
               addMatrix(key);
               addRect(key, box);
               addPaint(key, color, paint);
             }))
    return;
  setColor(color, paint);
  cairo_set_line_width(cr_, pixel());
  cairo_rectangle(cr_, box.origin.x, box.origin.y, box.size.width, box.size.height);
  cairo_stroke(cr_);
}

void Canvas::drawPicture(const std::string& name, bool asFrame, const Rect& box, const Paint& paint, bool flipX) {
  if (empty(box)) return;
  Picture picture;
  if (!pictures_->find(name, asFrame, &picture)) return drawPlaceholder(name, box, paint);
  if (!admit([&] { return deviceBox(box, 1.0); },
             [&](std::string* key) {
               *key += 'P';
               addMatrix(key);
               addRect(key, box);
               addRect(key, picture.part);
               addPaint(key, Color4B(255, 255, 255, 255), paint);
               addBytes(key, pictures_->generation());
               addBytes(key, static_cast<const void*>(picture.surface));
               *key += flipX ? '1' : '0';
               *key += asFrame ? '1' : '0';
               *key += name;
             }))
    return;
  cairo_surface_t* part = pictures_->tintedPart(picture, paint.tint);
  if (!part) return drawPlaceholder(name, box, paint);
  const double w = picture.part.size.width, h = picture.part.size.height;
  cairo_save(cr_);
  enterTopDown(box);
  cairo_scale(cr_, box.size.width / w, box.size.height / h);
  if (flipX) {
    cairo_translate(cr_, w, 0.0);
    cairo_scale(cr_, -1.0, 1.0);
  }
  if (!(paint.alpha >= 1.0f && drawPlaced(part, w, h))) {
    paintPart(cr_, part, w, h);
    cairo_paint_with_alpha(cr_, paint.alpha);
  }
  cairo_restore(cr_);
}

void Canvas::paintPart(cairo_t* cr, cairo_surface_t* part, double w, double h) {
  cairo_set_source_surface(cr, part, 0.0, 0.0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0.0, 0.0, w, h);
  cairo_clip(cr);
}

namespace {
/// Pictures smaller than this on the frame are cheap enough to draw afresh each time.
constexpr double kMinPlacedPixels = 256.0 * 256.0;

/// True when the clip cuts along whole pixels only: the kept pixels then land as the picture's own
/// would, whereas a cut through a pixel would weigh its edge twice.
bool clipOnWholePixels(cairo_t* cr) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  bool whole = list->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; whole && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
            r.height == std::floor(r.height);
  }
  cairo_rectangle_list_destroy(list);
  return whole;
}
}  // namespace

bool Canvas::drawPlaced(cairo_surface_t* part, double w, double h) {
  cairo_surface_t* target = cairo_get_target(cr_);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  if (offsetX != 0.0 || offsetY != 0.0) return false;
  const int frameWidth = cairo_image_surface_get_width(target), frameHeight = cairo_image_surface_get_height(target);
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
  for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
    double px = cx, py = cy;
    cairo_matrix_transform_point(&m, &px, &py);
    x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
  }
  // The part of the frame the picture covers, in whole pixels.
  x1 = std::max(std::floor(x1), 0.0), y1 = std::max(std::floor(y1), 0.0);
  x2 = std::min(std::ceil(x2), static_cast<double>(frameWidth)), y2 = std::min(std::ceil(y2), static_cast<double>(frameHeight));
  if (!((x2 - x1) * (y2 - y1) >= kMinPlacedPixels)) return false;
  // The kept pixels are drawn at the very place and size on a surface as large as the frame: the
  // picture's points are then sampled exactly as on the frame itself.
  char key[160];
  std::snprintf(key, sizeof key, "%p %a %a %a %a %a %a %a %a %d %d", static_cast<void*>(part), m.xx, m.yx, m.xy, m.yy,
                m.x0, m.y0, w, h, frameWidth, frameHeight);
  bool firstSight = false;
  PictureCache::Placed* kept = pictures_->placed(key, int64_t{frameWidth} * frameHeight, &firstSight);
  if (!kept || firstSight || !clipOnWholePixels(cr_)) return false;
  if (!kept->surface) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frameWidth, frameHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_matrix(cr, &m);
    paintPart(cr, part, w, h);
    cairo_paint(cr);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!drawn) {
      cairo_surface_destroy(surface);
      return false;
    }
    kept->surface = surface;
  }
  cairo_identity_matrix(cr_);
  cairo_set_source_surface(cr_, kept->surface, 0.0, 0.0);
  cairo_rectangle(cr_, x1, y1, x2 - x1, y2 - y1);
  cairo_clip(cr_);
  cairo_paint(cr_);
  return true;
}

bool Canvas::hasPicture(const std::string& name, bool asFrame) {
  Picture picture;
  return pictures_->find(name, asFrame, &picture);
}

Size Canvas::placeholderSize(const std::string& name) {
  constexpr float kPadding = 8.0f;
  const Size label = measureText(lastPart(name), kLabelSize);
  return Size(label.width + 2 * kPadding, label.height + 2 * kPadding);
}

void Canvas::drawPlaceholder(const std::string& name, const Rect& box, const Paint& paint) {
  if (empty(box)) return;
  fillBox(box, Color4B(128, 128, 128, 110), paint);
  strokeBox(box, Color4B(220, 220, 220, 220), paint);
  const std::string label = lastPart(name);
  float size = std::min(kLabelSize, box.size.height * 0.4f);
  const float room = box.size.width * 0.9f, width = measureText(label, size).width;
  if (width > room) size *= room / width;
  if (label.empty() || size < 4.0f || !enter(AffineTransform::Identity())) return;
  clip(box);
  drawText(label, TextStyle{size, Color4B(255, 255, 255, 230), Color4B(), 0.0f}, box, paint);
  leave();
}

Size Canvas::measureText(const std::string& text, float size) {
  if (!drawableSize(size) || text.empty()) return {};
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  selectFace(cr_, 0, size);
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  double width = 0.0;
  const std::vector<std::string> lines = splitLines(validUtf8(text));
  for (const std::string& line : lines) width = std::max(width, lineAdvance(cr_, faceRuns(cr_, line, size), size));
  cairo_restore(cr_);
  return Size(static_cast<float>(width), static_cast<float>(font.height * static_cast<double>(lines.size())));
}

std::string Canvas::cutToWidth(const std::string& text, float size, float room) {
  static const std::string kEllipsis = "\xE2\x80\xA6";
  std::string cut;
  const std::vector<std::string> lines = splitLines(validUtf8(text));
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (n > 0) cut += '\n';
    if (measureText(line, size).width <= room) {
      cut += line;
      continue;
    }
    // The ends of the line's characters; the longest beginning that fits is found by halving.
    std::vector<size_t> ends;
    for (size_t i = 0; i < line.size(); i += std::max<size_t>(sequenceLength(line, i), 1)) ends.push_back(i);
    size_t fits = 0, tooLong = ends.size();
    while (tooLong - fits > 1) {
      const size_t middle = (fits + tooLong) / 2;
      if (measureText(line.substr(0, ends[middle]) + kEllipsis, size).width <= room)
        fits = middle;
      else
        tooLong = middle;
    }
    cut += line.substr(0, ends[fits]) + kEllipsis;
  }
  return cut;
}

void Canvas::drawText(const std::string& text, const TextStyle& style, const Rect& box, const Paint& paint) {
  if (!drawableSize(style.size) || text.empty()) return;
  const std::vector<std::string> lines = splitLines(validUtf8(text));
  cairo_save(cr_);
  enterTopDown(box);
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  // Upright text (no turn, no mirror) is drawn once and its pixels shown again while nothing that
  // decides them changes; the key holds the fraction of a pixel the box lies at, so a copy lands on
  // exactly the pixels a fresh drawing would.
  if (m.xy == 0.0 && m.yx == 0.0 && m.xx > 0.0 && m.yy > 0.0) {
    const double left = std::floor(m.x0), top = std::floor(m.y0);
    char numbers[256];
    std::snprintf(numbers, sizeof numbers, "%a %a %a %a %a %a %a %a %08x %08x %a|", m.xx, m.yy, m.x0 - left,
                  m.y0 - top, static_cast<double>(box.size.width), static_cast<double>(box.size.height),
                  static_cast<double>(style.size), static_cast<double>(style.outline), packed(style.color, paint),
                  style.outline > 0.0f ? packed(style.outlineColor, paint) : 0u, static_cast<double>(paint.alpha));
    const std::string key = numbers + text;
    TextCache* cache = TextCache::getInstance();
    const TextCache::Drawn* drawn = cache->find(key);
    if (!drawn) {
      std::optional<TextCache::Drawn> fresh = rasterise(lines, style, box, paint, left, top);
      if (fresh) drawn = cache->keep(key, *fresh);
    }
    const auto keptBox = [&] {
      if (!drawn) return textBox(lines, style, box);
      if (!drawn->surface) return PixelBox{};
      const int x = static_cast<int>(left) + drawn->x, y = static_cast<int>(top) + drawn->y;
      return PixelBox{x, y, x + cairo_image_surface_get_width(drawn->surface),
                      y + cairo_image_surface_get_height(drawn->surface)};
    };
    if (!admit(keptBox, [&](std::string* item) {
          *item += 'T';
          addBytes(item, left);
          addBytes(item, top);
          *item += key;
        })) {
      cairo_restore(cr_);
      return;
    }
    if (!drawn) {
      textPath(cr_, lines, style, box);  // too large to keep: drawn afresh each time
      fillText(cr_, style, paint);
    } else {
      if (drawn->surface) {
        cairo_identity_matrix(cr_);
        cairo_set_source_surface(cr_, drawn->surface, left + drawn->x, top + drawn->y);
        cairo_paint(cr_);
        cairo_set_matrix(cr_, &m);
      }
      if (inkless_ && style.color.a > 0 && !drewInk(*drawn, lines, style, box, left, top)) inkless_->push_back(text);
    }
  } else if (admit([&] { return textBox(lines, style, box); },
                   [&](std::string* item) {
                     *item += 'R';
                     addMatrix(item);
                     addRect(item, box);
                     for (const float v : {style.size, style.outline}) addBytes(item, v);
                     addPaint(item, style.color, paint);
                     addPaint(item, style.outlineColor, paint);
                     *item += text;
                   })) {
    textPath(cr_, lines, style, box);
    fillText(cr_, style, paint);
  }
  cairo_restore(cr_);
}

PixelBox Canvas::textBox(const std::vector<std::string>& lines, const TextStyle& style, const Rect& box) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_t* scratch = inkExtents(lines, style, box, &x1, &y1, &x2, &y2);
  if (scratch) cairo_new_path(scratch);
  // A text whose outline cannot be measured may cover anything the clips leave.
  if (!scratch) return clipBox_;
  return outward(x1 - 2, y1 - 2, x2 + 2, y2 + 2, clipBox_);
}

void Canvas::textPath(cairo_t* cr, const std::vector<std::string>& lines, const TextStyle& style, const Rect& box) {
  selectFace(cr, 0, style.size);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const double top = (box.size.height - font.height * static_cast<double>(lines.size())) / 2.0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<FaceRun> runs = faceRuns(cr, lines[i], style.size);
    const double baseline = top + font.ascent + font.height * static_cast<double>(i);
    cairo_move_to(cr, (box.size.width - lineAdvance(cr, runs, style.size)) / 2.0, baseline);
    // Each run's path leaves the current point where the next glyph goes.
    for (const FaceRun& run : runs) {
      selectFace(cr, run.face, style.size);
      cairo_text_path(cr, run.text.c_str());
    }
    selectFace(cr, 0, style.size);
  }
}

void Canvas::fillText(cairo_t* cr, const TextStyle& style, const Paint& paint) const {
  if (style.outline > 0.0f) {
    setColor(cr, style.outlineColor, paint);
    cairo_set_line_width(cr, 2.0 * style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, style.color, paint);
  cairo_fill(cr);
}

cairo_t* Canvas::inkExtents(const std::vector<std::string>& lines, const TextStyle& style, const Rect& box, double* x1,
                            double* y1, double* x2, double* y2) {
  cairo_t* scratch = TextCache::getInstance()->scratch();
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  cairo_set_matrix(scratch, &m);
  textPath(scratch, lines, style, box);
  if (style.outline > 0.0f) {
    cairo_set_line_width(scratch, 2.0 * style.outline);
    cairo_set_line_join(scratch, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_extents(scratch, x1, y1, x2, y2);
  } else {
    cairo_fill_extents(scratch, x1, y1, x2, y2);
  }
  cairo_user_to_device(scratch, x1, y1);
  cairo_user_to_device(scratch, x2, y2);
  if (*x1 > *x2) std::swap(*x1, *x2);
  if (*y1 > *y2) std::swap(*y1, *y2);
  return cairo_status(scratch) == CAIRO_STATUS_SUCCESS ? scratch : nullptr;
}

bool Canvas::drewInk(const TextCache::Drawn& drawn, const std::vector<std::string>& lines, const TextStyle& style,
                     const Rect& box, double left, double top) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_t* scratch = inkExtents(lines, style, box, &x1, &y1, &x2, &y2);
  if (!scratch) return true;
  cairo_new_path(scratch);
  // The part of the text's whole outline that the clip (the surface, at most) lets through.
  double c1 = 0, d1 = 0, c2 = 0, d2 = 0;
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_clip_extents(cr_, &c1, &d1, &c2, &d2);
  cairo_restore(cr_);
  const int vx1 = static_cast<int>(std::floor(std::max(x1, c1))), vy1 = static_cast<int>(std::floor(std::max(y1, d1)));
  const int vx2 = static_cast<int>(std::ceil(std::min(x2, c2))), vy2 = static_cast<int>(std::ceil(std::min(y2, d2)));
  if (vx2 - vx1 < 2 || vy2 - vy1 < 2) return true;  // nothing of it in view
  if (!drawn.surface) return false;
  // What was painted must reach over the text's outline where it is in view, and hold ink there.
  const int sx = static_cast<int>(left) + drawn.x, sy = static_cast<int>(top) + drawn.y;
  const int w = cairo_image_surface_get_width(drawn.surface), h = cairo_image_surface_get_height(drawn.surface);
  if (sx > vx1 + 1 || sy > vy1 + 1 || sx + w < vx2 - 1 || sy + h < vy2 - 1) return false;
  cairo_surface_flush(drawn.surface);
  const unsigned char* data = cairo_image_surface_get_data(drawn.surface);
  const int stride = cairo_image_surface_get_stride(drawn.surface);
  for (int y = std::max(vy1 - sy, 0); y < std::min(vy2 - sy, h); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = std::max(vx1 - sx, 0); x < std::min(vx2 - sx, w); ++x)
      if (row[x] >> 24) return true;
  }
  return false;
}

std::optional<TextCache::Drawn> Canvas::rasterise(const std::vector<std::string>& lines, const TextStyle& style, const Rect& box,
                                   const Paint& paint, double left, double top) {
  // The outlines come from the scratch context, so the text kept is whole wherever it was first
  // drawn: a text first met below a list's visible rows or on a page to the side shows in full when
  // it scrolls into view.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_t* scratch = inkExtents(lines, style, box, &x1, &y1, &x2, &y2);
  if (!scratch) return std::nullopt;
  TextCache::Drawn drawn;
  // One pixel more on every side for the antialiased edge; nothing for a text that covers nothing.
  const int x = static_cast<int>(std::floor(x1 - left)) - 1;
  const int y = static_cast<int>(std::floor(y1 - top)) - 1;
  const int w = static_cast<int>(std::ceil(x2 - left)) + 1 - x;
  const int h = static_cast<int>(std::ceil(y2 - top)) + 1 - y;
  if (w > kMaxTextSide || h > kMaxTextSide) {
    cairo_new_path(scratch);
    return std::nullopt;
  }
  if (w > 2 && h > 2) {
    cairo_path_t* path = cairo_copy_path(scratch);
    drawn = TextCache::Drawn{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), x, y};
    cairo_t* cr = cairo_create(drawn.surface);
    cairo_matrix_t m;
    cairo_get_matrix(scratch, &m);
    m.x0 -= left + x;
    m.y0 -= top + y;
    cairo_set_matrix(cr, &m);
    cairo_append_path(cr, path);
    if (style.outline > 0.0f) cairo_set_line_width(cr, 2.0 * style.outline);
    fillText(cr, style, paint);
    cairo_destroy(cr);
    cairo_path_destroy(path);
  }
  cairo_new_path(scratch);
  return drawn;
}

void Canvas::drawMark(const Vec2& at, const Color4B& color, const Paint& paint) {
  constexpr double kRadius = 6.0, kArm = 9.0;
  if (!admit([&] { return deviceBox(Rect(at.x - kArm, at.y - kArm, 2 * kArm, 2 * kArm), 3.0); },
             [&](std::string* key) {
               *key += 'M';
               addMatrix(key);
               addBytes(key, at);
               addPaint(key, color, paint);
             }))
    return;
  setColor(color, paint);
  cairo_set_line_width(cr_, 2.0 * pixel());
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, at.x, at.y, kRadius, 0.0, 2.0 * std::numbers::pi);
  cairo_move_to(cr_, at.x - kArm, at.y);
  cairo_line_to(cr_, at.x + kArm, at.y);
  cairo_move_to(cr_, at.x, at.y - kArm);
  cairo_line_to(cr_, at.x, at.y + kArm);
  cairo_stroke(cr_);
}

namespace {
constexpr int kDotSide = 64;

/// The soft point's coverage, drawn once: a radial fall-off from 1 at the centre to 0 at the rim.
cairo_surface_t* softDot() {
  static cairo_surface_t* dot = [] {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kDotSide, kDotSide);
    cairo_t* cr = cairo_create(surface);
    const double r = kDotSide / 2.0;
    cairo_pattern_t* fall = cairo_pattern_create_radial(r, r, 0.0, r, r, r);
    cairo_pattern_add_color_stop_rgba(fall, 0.0, 0, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(fall, 0.5, 0, 0, 0, 0.85);
    cairo_pattern_add_color_stop_rgba(fall, 1.0, 0, 0, 0, 0.0);
    cairo_set_source(cr, fall);
    cairo_paint(cr);
    cairo_pattern_destroy(fall);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
  }();
  return dot;
}
}  // namespace

void Canvas::drawSoftPoint(const Vec2& at, float diameter, const Color4B& color, const Paint& paint) {
  if (!(diameter > 0.0f && diameter <= kMaxFontSize) || color.a == 0 || !(paint.alpha > 0.0f)) return;
  // The dot's edge blends with a texel beyond it.
  const float reach = diameter / 2 + diameter / kDotSide;
  if (!admit([&] { return deviceBox(Rect(at.x - reach, at.y - reach, 2 * reach, 2 * reach), 1.0); },
             [&](std::string* key) {
               *key += 'D';
               addMatrix(key);
               addBytes(key, at);
               addBytes(key, diameter);
               addPaint(key, color, paint);
             }))
    return;
  setColor(color, paint);
  // The dot's pattern maps the point's box onto the dot's pixels; bilinear, since the finer
  // filters build a convolution for every scale, which costs far more than the small point.
  static cairo_pattern_t* dot = [] {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(softDot());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    return pattern;
  }();
  cairo_matrix_t toDot;
  const double scale = kDotSide / static_cast<double>(diameter);
  cairo_matrix_init(&toDot, scale, 0.0, 0.0, scale, (diameter / 2.0 - at.x) * scale, (diameter / 2.0 - at.y) * scale);
  cairo_pattern_set_matrix(dot, &toDot);
  // Outside the dot's pixels the pattern covers nothing, so the mask needs no clip of its own.
  cairo_mask(cr_, dot);
}

}  // namespace engine
