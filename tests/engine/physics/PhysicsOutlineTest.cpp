// Pictures outline the physics bodies of the running scene on request.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineFixture.h"
#include "engine/core/GLView.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

namespace {

using engine::Size;
using engine::Vec2;

// The colour channels, each 0 to 255, as pixelAt unpacks them.
struct Rgb {
  int r, g, b;
};

/// The pixel under a design point of a 640 x 1136 frame at scale 1.
Rgb pixelAt(const std::string& png, int x, int y) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(cairo_image_surface_create_from_png(png.c_str()),
                                                                       cairo_surface_destroy);
  // Cairo stores the top row first while design y grows upwards, so the row is flipped: in a frame
  // 1136 high, y 200 reads row 935.
  const int row = cairo_image_surface_get_height(s.get()) - 1 - y;
  const unsigned char* data = cairo_image_surface_get_data(s.get()) + row * cairo_image_surface_get_stride(s.get());
  // Each pixel is one 32-bit word with red in bits 16 to 23, green in 8 to 15 and blue in the
  // lowest eight. The row offset above is in bytes, so the cast must come after it.
  const uint32_t p = reinterpret_cast<const uint32_t*>(data)[x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

class PhysicsOutlineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    director()->setOpenGLView(engine::GLView::create("test", Size(640, 1136)));
    engine::Scene* scene = engine::Scene::createWithPhysics();
    director()->runWithScene(scene);
    step();
    // This box spans x 150 to 250, so the test finds its left edge at 150 and its empty middle at
    // 200.
    place(scene, engine::PhysicsBody::createBox(Size(100, 100)), Vec2(200, 200), true);
    // The frame's left side lies at x 300. The test samples 295, half the border of 10 further
    // out.
    place(scene, engine::PhysicsBody::createEdgeBox(Size(200, 200), engine::kPhysicsMaterialDefault, 10.0f),
          Vec2(400, 700), false);
    // Without setEnabled(false) this box would show an edge at x 350, which is the pixel the test
    // expects to stay black.
    engine::PhysicsBody* off = engine::PhysicsBody::createBox(Size(100, 100));
    place(scene, off, Vec2(400, 200), true);
    off->setEnabled(false);
  }
  void TearDown() override {
    // The switch is static and would otherwise stay on for the tests that follow.
    engine::Renderer::setPhysicsOutlines(false);
    EngineTest::TearDown();
    director()->setOpenGLView(nullptr);
  }
  static void place(engine::Scene* scene, engine::PhysicsBody* body, Vec2 at, bool dynamic) {
    auto* node = engine::Node::create();
    node->setPosition(at);
    body->setDynamic(dynamic);
    node->setPhysicsBody(body);
    scene->addChild(node);
  }
  std::string shoot() {
    // Every shot overwrites the same file, so pixels must be read before the next shot is taken.
    const std::string png = dir.path() + "shot.png";
    EXPECT_TRUE(engine::Renderer::snapshot(png));
    return png;
  }
  TempDir dir;
};

TEST_F(PhysicsOutlineTest, ActiveBodiesAreOutlinedOnlyWhenAsked) {
  std::string png = shoot();
  EXPECT_EQ(pixelAt(png, 150, 200).r, 0) << "no outlines by default";
  engine::Renderer::setPhysicsOutlines(true);
  png = shoot();
  const Rgb dynamicEdge = pixelAt(png, 150, 200), staticSide = pixelAt(png, 295, 700);
  EXPECT_GT(dynamicEdge.r, 200);
  EXPECT_LT(dynamicEdge.b, 100);
  EXPECT_GT(staticSide.b, 200);
  EXPECT_LT(staticSide.r, 100);
  EXPECT_EQ(pixelAt(png, 200, 200).r, 0) << "only the outline is drawn";
  EXPECT_EQ(pixelAt(png, 350, 200).r, 0) << "a disabled body is not drawn";
}

}  // namespace
