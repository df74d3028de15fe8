#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/PictureCache.h"

namespace engine {
namespace {
constexpr const char* kFontFace = "DejaVu Sans";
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

bool empty(const Rect& box) { return !(box.size.width > 0.0f && box.size.height > 0.0f); }

std::string lastPart(const std::string& name) {
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

/// A copy of the picture's part, its colours multiplied by the tint.
cairo_surface_t* copyPart(const Picture& picture, const Color3B& tint) {
  const int w = static_cast<int>(picture.part.size.width), h = static_cast<int>(picture.part.size.height);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, picture.surface, -picture.part.origin.x, -picture.part.origin.y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  if (tint == Color3B::White()) return copy;
  cairo_surface_flush(copy);
  unsigned char* data = cairo_image_surface_get_data(copy);
  const int stride = cairo_image_surface_get_stride(copy);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t r = ((p >> 16) & 0xFF) * tint.r / 255, g = ((p >> 8) & 0xFF) * tint.g / 255,
                     b = (p & 0xFF) * tint.b / 255;
      row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(copy);
  return copy;
}
}  // namespace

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
  return true;
}

void Canvas::leave() { cairo_restore(cr_); }

void Canvas::clip(const Rect& box) {
  cairo_rectangle(cr_, box.origin.x, box.origin.y, box.size.width, box.size.height);
  cairo_clip(cr_);
}

void Canvas::setColor(const Color4B& c, const Paint& paint) {
  cairo_set_source_rgba(cr_, c.r * paint.tint.r / 65025.0, c.g * paint.tint.g / 65025.0, c.b * paint.tint.b / 65025.0,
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
  if (empty(box)) return;
  setColor(color, paint);
  cairo_rectangle(cr_, box.origin.x, box.origin.y, box.size.width, box.size.height);
  cairo_fill(cr_);
}

void Canvas::strokeBox(const Rect& box, const Color4B& color, const Paint& paint) {
  if (empty(box)) return;
  setColor(color, paint);
  cairo_set_line_width(cr_, pixel());
  cairo_rectangle(cr_, box.origin.x, box.origin.y, box.size.width, box.size.height);
  cairo_stroke(cr_);
}

void Canvas::drawPicture(const std::string& name, bool asFrame, const Rect& box, const Paint& paint, bool flipX) {
  if (empty(box)) return;
  Picture picture;
  if (!pictures_->find(name, asFrame, &picture)) return drawPlaceholder(name, box, paint);
  cairo_surface_t* part = copyPart(picture, paint.tint);
  const double w = picture.part.size.width, h = picture.part.size.height;
  cairo_save(cr_);
  enterTopDown(box);
  cairo_scale(cr_, box.size.width / w, box.size.height / h);
  if (flipX) {
    cairo_translate(cr_, w, 0.0);
    cairo_scale(cr_, -1.0, 1.0);
  }
  cairo_set_source_surface(cr_, part, 0.0, 0.0);
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr_, 0.0, 0.0, w, h);
  cairo_clip(cr_);
  cairo_paint_with_alpha(cr_, paint.alpha);
  cairo_restore(cr_);
  cairo_surface_destroy(part);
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
  if (label.empty() || size < 4.0f) return;
  cairo_save(cr_);
  clip(box);
  drawText(label, TextStyle{size, Color4B(255, 255, 255, 230), Color4B(), 0.0f}, box, paint);
  cairo_restore(cr_);
}

Size Canvas::measureText(const std::string& text, float size) {
  if (!drawableSize(size) || text.empty()) return {};
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_select_font_face(cr_, kFontFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  double width = 0.0;
  const std::vector<std::string> lines = splitLines(validUtf8(text));
  for (const std::string& line : lines) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, line.c_str(), &extents);
    width = std::max(width, extents.x_advance);
  }
  cairo_restore(cr_);
  return Size(static_cast<float>(width), static_cast<float>(font.height * static_cast<double>(lines.size())));
}

void Canvas::drawText(const std::string& text, const TextStyle& style, const Rect& box, const Paint& paint) {
  if (!drawableSize(style.size) || text.empty()) return;
  const std::vector<std::string> lines = splitLines(validUtf8(text));
  cairo_save(cr_);
  enterTopDown(box);
  cairo_select_font_face(cr_, kFontFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, style.size);
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  const double top = (box.size.height - font.height * static_cast<double>(lines.size())) / 2.0;
  for (size_t i = 0; i < lines.size(); ++i) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, lines[i].c_str(), &extents);
    const double baseline = top + font.ascent + font.height * static_cast<double>(i);
    cairo_move_to(cr_, (box.size.width - extents.x_advance) / 2.0, baseline);
    cairo_text_path(cr_, lines[i].c_str());
  }
  if (style.outline > 0.0f) {
    setColor(style.outlineColor, paint);
    cairo_set_line_width(cr_, 2.0 * style.outline);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr_);
  }
  setColor(style.color, paint);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void Canvas::drawMark(const Vec2& at, const Color4B& color, const Paint& paint) {
  constexpr double kRadius = 6.0, kArm = 9.0;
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

}  // namespace engine
