#include "engine/render/Renderer.h"

#include <cairo.h>

#include <cmath>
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

/// Black frame, then the running scene through the view's fit, cut to the design area.
void drawFrame(cairo_t* cr, const GLView& view, std::vector<std::string>* noInk) {
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_paint(cr);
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
  NodePainter(&canvas, particleMarkers).paintTree(scene);
  if (physicsOutlines && scene->getPhysicsWorld()) drawOutlines(cr, *scene->getPhysicsWorld());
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

bool Renderer::draw(FramePicture* picture) {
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
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(picture->pixels.data()), CAIRO_FORMAT_RGB24, width, height, stride);
  const bool drawn = drawOnto(surface);
  cairo_surface_destroy(surface);
  if (!drawn) *picture = FramePicture{};
  return drawn;
}

const std::vector<std::string>& Renderer::inklessTexts() { return inkless; }

void Renderer::setPhysicsOutlines(bool on) { physicsOutlines = on; }

bool Renderer::isPhysicsOutlines() { return physicsOutlines; }

void Renderer::setParticleMarkers(bool on) { particleMarkers = on; }

bool Renderer::isParticleMarkers() { return particleMarkers; }

}  // namespace engine
