#include "WindowPhone.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Renderer.h"

namespace {
/// The panel's box in frame pixels: the middle of the frame.
engine::Rect PanelBox(int width, int height) {
  return {0.1f * static_cast<float>(width), 0.3f * static_cast<float>(height), 0.8f * static_cast<float>(width),
          0.3f * static_cast<float>(height)};
}

void CentredText(cairo_t* cr, const std::string& text, double size, double centreX, double baseline) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, centreX - extents.x_advance / 2.0, baseline);
  cairo_show_text(cr, text.c_str());
}
}  // namespace

void WindowPhone::Poll(double now) {
  std::string none;
  while (standIns.AnswerLogin(HostStandIns::Outcome::Cancel, "", "", &none)) {
  }
  while (standIns.AnswerPermission(HostStandIns::Outcome::Cancel, &none)) {
  }
  while (standIns.AnswerInvite(HostStandIns::Outcome::Cancel, &none)) {
  }
  while (standIns.AnswerGraph(HostStandIns::Outcome::Fail, "", &none)) {
  }
  if (adStart && now - *adStart >= kAdSeconds) {
    adStart.reset();
    standIns.AnswerAd(true, &none);
  }
  // One ad at a time, as the phone's ad network shows them; the next one asked for opens after it.
  if (!adStart && standIns.IsAdWaiting()) adStart = now;
}

bool WindowPhone::Click(const engine::Vec2& framePoint) {
  if (!adStart) return false;
  const engine::Rect close = CloseBox(frameWidth, frameHeight);
  if (framePoint.x < close.getMinX() || framePoint.x > close.getMaxX() || framePoint.y < close.getMinY() ||
      framePoint.y > close.getMaxY())
    return false;
  adStart.reset();
  std::string none;
  standIns.AnswerAd(false, &none);
  return true;
}

engine::Rect WindowPhone::CloseBox(int frameWidth, int frameHeight) {
  const engine::Rect panel = PanelBox(frameWidth, frameHeight);
  const float side = 0.09f * static_cast<float>(frameWidth);
  const float margin = 0.02f * static_cast<float>(frameWidth);
  return {panel.getMaxX() - side - margin, panel.getMinY() + margin, side, side};
}

bool WindowPhone::Draw(engine::FramePicture* picture, double now) {
  frameWidth = picture->width;
  frameHeight = picture->height;
  if (!adStart || picture->pixels.empty()) return false;
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture->pixels.data()), CAIRO_FORMAT_RGB24,
                                          picture->width, picture->height, picture->stride);
  cairo_t* cr = cairo_create(surface);
  const double width = picture->width;
  // The game dims behind the ad, as it does behind a phone's ad.
  cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.7);
  cairo_paint(cr);

  const engine::Rect panel = PanelBox(picture->width, picture->height);
  cairo_rectangle(cr, panel.getMinX(), panel.getMinY(), panel.size.width, panel.size.height);
  cairo_set_source_rgb(cr, 0.12, 0.14, 0.2);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.006 * width);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
  cairo_stroke(cr);

  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  const double centre = panel.getMidX();
  CentredText(cr, "Video ad", 0.07 * width, centre, panel.getMinY() + 0.3 * panel.size.height);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  CentredText(cr, "The reward comes when it ends.", 0.035 * width, centre, panel.getMinY() + 0.47 * panel.size.height);
  CentredText(cr, "Closing it now gives none.", 0.035 * width, centre, panel.getMinY() + 0.58 * panel.size.height);

  // How far the ad has run, and the seconds left.
  const double shown = std::clamp((now - *adStart) / kAdSeconds, 0.0, 1.0);
  const double barLeft = panel.getMinX() + 0.1 * panel.size.width;
  const double barWidth = 0.8 * panel.size.width;
  const double barTop = panel.getMinY() + 0.68 * panel.size.height;
  const double barHeight = 0.04 * width;
  cairo_rectangle(cr, barLeft, barTop, barWidth, barHeight);
  cairo_set_source_rgb(cr, 0.3, 0.32, 0.4);
  cairo_fill(cr);
  cairo_rectangle(cr, barLeft, barTop, barWidth * shown, barHeight);
  cairo_set_source_rgb(cr, 0.95, 0.75, 0.2);
  cairo_fill(cr);
  const int left = static_cast<int>(std::ceil(kAdSeconds * (1.0 - shown)));
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  CentredText(cr, std::to_string(left) + " s", 0.04 * width, centre, panel.getMinY() + 0.92 * panel.size.height);

  // The close button: a cross in a box.
  const engine::Rect close = CloseBox(picture->width, picture->height);
  cairo_rectangle(cr, close.getMinX(), close.getMinY(), close.size.width, close.size.height);
  cairo_set_source_rgb(cr, 0.5, 0.16, 0.16);
  cairo_fill(cr);
  const double inset = 0.28 * close.size.width;
  cairo_move_to(cr, close.getMinX() + inset, close.getMinY() + inset);
  cairo_line_to(cr, close.getMaxX() - inset, close.getMaxY() - inset);
  cairo_move_to(cr, close.getMaxX() - inset, close.getMinY() + inset);
  cairo_line_to(cr, close.getMinX() + inset, close.getMaxY() - inset);
  cairo_set_line_width(cr, 0.008 * width);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_stroke(cr);

  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return true;
}
