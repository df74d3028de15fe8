#include "engine/render/Renderer.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Canvas.h"
#include "engine/render/NodePainter.h"
#include "engine/render/PictureCache.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
bool physicsOutlines = false;
bool particleMarkers = false;
std::vector<std::string> inkless;

bool fail(const std::string& text) {
  DeviceLog::write(LogPriority::Error, "Renderer", "snapshot failed: " + text);
  return false;
}

/// Outlines of the world's active shapes, in design units.
void drawOutlines(cairo_t* cr, const PhysicsWorld& world) {
  cairo_save(cr);
  cairo_set_line_width(cr, 3.0);
  world.forEachOutline([cr](const PhysicsBody& body, const std::vector<Vec2>& points) {
    if (points.empty()) return;
    cairo_move_to(cr, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    if (body.isDynamic())
      cairo_set_source_rgb(cr, 1.0, 0.85, 0.1);
    else
      cairo_set_source_rgb(cr, 0.1, 0.9, 1.0);
    cairo_stroke(cr);
  });
  cairo_restore(cr);
}

/// Black frame, then the running scene through the view's fit, cut to the design area. With a
/// track, its pass of the frame: recording draws nothing.
void drawFrame(cairo_t* cr, const GLView& view, std::vector<std::string>* noInk, ItemTrack* track = nullptr) {
  const bool recording = track != nullptr && track->recording;
  if (!recording) {
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_paint(cr);
  }
  const Scene* scene = Director::getInstance()->getRunningScene();
  if (!scene) return;
  const Rect& port = view.getViewPortRect();
  const double frameHeight = view.getFrameSize().height;
  // Design units (origin bottom left, y up) to frame pixels (origin top left, y down).
  cairo_matrix_t fit;
  cairo_matrix_init(&fit, view.getScaleX(), 0.0, 0.0, -view.getScaleY(), port.origin.x, frameHeight - port.origin.y);
  cairo_rectangle(cr, port.origin.x, frameHeight - port.getMaxY(), port.size.width, port.size.height);
  cairo_clip(cr);
  cairo_set_matrix(cr, &fit);
  Canvas canvas(cr, PictureCache::getInstance());
  canvas.checkInk(noInk);
  canvas.track(track);
  NodePainter(&canvas, particleMarkers).paintTree(scene);
  if (physicsOutlines && !recording && scene->getPhysicsWorld()) drawOutlines(cr, *scene->getPhysicsWorld());
}

/// What decides the frame as a whole; empty when a frame cannot be drawn only where it changed (the
/// physics outlines are drawn over the scene without items of their own).
std::string frameKey(const GLView& view, const FramePicture& picture) {
  if (physicsOutlines) return {};
  const Rect& port = view.getViewPortRect();
  char key[160];
  std::snprintf(key, sizeof key, "%d %d %d %a %a %a %a %a %a %a %d", picture.width, picture.height, picture.stride,
                static_cast<double>(port.origin.x), static_cast<double>(port.origin.y),
                static_cast<double>(port.size.width), static_cast<double>(port.size.height),
                static_cast<double>(view.getScaleX()), static_cast<double>(view.getScaleY()),
                static_cast<double>(view.getFrameSize().height), particleMarkers ? 1 : 0);
  return key;
}

/// Writes the PNG beside the path first, then puts it in place, so a failed write leaves what was there.
bool writePng(cairo_surface_t* surface, const std::string& path) {
  const std::string partial = path + ".part";
  std::error_code ignored;
  const cairo_status_t status = cairo_surface_write_to_png(surface, partial.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::filesystem::remove(partial, ignored);
    return fail("cannot write " + path + ": " + cairo_status_to_string(status));
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (!error) return true;
  std::filesystem::remove(partial, ignored);
  return fail("cannot write " + path + ": " + error.message());
}
}  // namespace

namespace {
/// The view's frame size in whole pixels, or false with the cause reported.
bool frameOf(int* width, int* height) {
  const GLView* view = Director::getInstance()->getOpenGLView();
  if (!view) return fail("no view to draw");
  const Size frame = view->getFrameSize();
  if (!(frame.width >= 1 && frame.height >= 1 && frame.width <= Renderer::kMaxFrameSide &&
        frame.height <= Renderer::kMaxFrameSide))
    return fail("a frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                " pixels cannot be drawn");
  *width = static_cast<int>(std::ceil(frame.width));
  *height = static_cast<int>(std::ceil(frame.height));
  return true;
}

/// Draws the frame onto `surface`; false with the cause reported when cairo fails.
bool drawOnto(cairo_surface_t* surface, std::vector<std::string>* noInk = nullptr) {
  cairo_t* cr = cairo_create(surface);
  PictureCache::getInstance()->beginFrame();
  drawFrame(cr, *Director::getInstance()->getOpenGLView(), noInk);
  PictureCache::getInstance()->endFrame();
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return status == CAIRO_STATUS_SUCCESS || fail(std::string("drawing the scene: ") + cairo_status_to_string(status));
}
}  // namespace

bool Renderer::snapshot(const std::string& pngPath) {
  int width = 0, height = 0;
  if (!frameOf(&width, &height)) return false;
  if (pngPath.empty()) return fail("no file named");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  inkless.clear();
  const bool written = drawOnto(surface, &inkless) && writePng(surface, pngPath);
  cairo_surface_destroy(surface);
  for (const std::string& text : inkless)
    DeviceLog::write(LogPriority::Error, "Renderer", "a shown text drew no ink in " + pngPath + ": \"" + text + "\"");
  return written;
}

namespace {
/// Sizes the picture for the view's frame, keeping its memory when the size is the same; false, with
/// the picture emptied, when no frame can be drawn.
bool sizePicture(FramePicture* picture) {
  int width = 0, height = 0;
  if (!frameOf(&width, &height)) {
    *picture = FramePicture{};
    return false;
  }
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  if (picture->width != width || picture->height != height) {
    picture->width = width;
    picture->height = height;
    picture->stride = stride;
    picture->pixels.assign(static_cast<size_t>(stride / 4) * static_cast<size_t>(height), 0);
  }
  return true;
}

cairo_surface_t* surfaceOver(FramePicture* picture) {
  return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture->pixels.data()),
                                             CAIRO_FORMAT_RGB24, picture->width, picture->height, picture->stride);
}

/// Rectangles the damage is merged into at most, and the share of the frame past which the whole
/// frame is drawn.
constexpr size_t kMostDamageBoxes = 8;
constexpr double kWholeFrameShare = 0.6;
}  // namespace

bool Renderer::draw(FramePicture* picture) {
  if (!sizePicture(picture)) return false;
  cairo_surface_t* surface = surfaceOver(picture);
  const bool drawn = drawOnto(surface);
  cairo_surface_destroy(surface);
  if (!drawn) *picture = FramePicture{};
  return drawn;
}

bool Renderer::drawChanged(FramePicture* picture, FrameHistory* history, std::vector<PixelBox>* changed) {
  changed->clear();
  if (!sizePicture(picture)) {
    history->forget();
    return false;
  }
  const GLView& view = *Director::getInstance()->getOpenGLView();
  const std::string key = frameKey(view, *picture);
  if (key != history->frame_ || history->pixels_ != picture->pixels.data()) history->forget();
  const PixelBox frame{0, 0, picture->width, picture->height};
  cairo_surface_t* surface = surfaceOver(picture);
  cairo_t* cr = cairo_create(surface);
  PictureCache* pictures = PictureCache::getInstance();
  pictures->beginFrame();
  // First what the frame holds, item by item; then the pixels of the items that changed.
  std::vector<DrawnItem> items;
  ItemTrack track{true, &items, nullptr, 0};
  cairo_save(cr);
  drawFrame(cr, view, nullptr, &track);
  cairo_restore(cr);
  if (history->frame_.empty()) {
    changed->push_back(frame);
    drawFrame(cr, view, nullptr);
  } else {
    *changed = GrowOverWholeItems(MergeBoxes(ChangedBoxes(history->items_, items), frame, kMostDamageBoxes, kWholeFrameShare),
                                  items, frame, kMostDamageBoxes, kWholeFrameShare);
    // One rectangle at a time: cut by a clip of several, cairo covers the edges of a box that cuts
    // through pixels, or of a turned picture, otherwise than a fresh drawing does.
    for (const PixelBox& box : *changed) {
      const std::vector<PixelBox> one{box};
      cairo_save(cr);
      cairo_rectangle(cr, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
      cairo_clip(cr);
      track = ItemTrack{false, &items, &one, 0};
      drawFrame(cr, view, nullptr, &track);
      cairo_restore(cr);
    }
  }
  pictures->endFrame();
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    history->forget();
    *picture = FramePicture{};
    changed->clear();
    return fail(std::string("drawing the scene: ") + cairo_status_to_string(status));
  }
  history->items_ = std::move(items);
  history->frame_ = key;
  history->pixels_ = picture->pixels.data();
  return true;
}

const std::vector<std::string>& Renderer::inklessTexts() { return inkless; }

void Renderer::setPhysicsOutlines(bool on) { physicsOutlines = on; }

bool Renderer::isPhysicsOutlines() { return physicsOutlines; }

void Renderer::setParticleMarkers(bool on) { particleMarkers = on; }

bool Renderer::isParticleMarkers() { return particleMarkers; }

}  // namespace engine
