/*
 * Checks how a work area of 640 by 1136 is fitted into screens of other shapes. The geometry is
 * computed from the visible size: one scale, the origin of the centred area, and the images that
 * pad the bands left over. The screen manager keeps that geometry, uses it to turn touches into
 * work coordinates, and builds a work root and pads in a scene's layer when the scene announces
 * itself. A test that wants another screen size therefore sets it before creating its scenes.
 */
#include <gtest/gtest.h>

#include "Mgr/MyScreenMgr.h"
#include "Scene/LogoScene.h"
#include "ShellFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

namespace {

class MyScreenMgrTest : public ShellTest {
 protected:
  void TearDown() override {
    // The manager keeps the geometry a test has set, so the real visible size is put back for the
    // tests that follow.
    screen()->InitGeometry(engine::Director::getInstance()->getVisibleSize());
    ShellTest::TearDown();
  }
  static MyScreenMgr* screen() { return MySingleton<MyScreenMgr>::GetInstance(); }
  static std::vector<engine::Sprite*> pads(engine::Node* layer) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : layer->getChildren())
      if (child->getTag() == MyScreenMgr::kPadTag) found.push_back(dynamic_cast<engine::Sprite*>(child));
    return found;
  }
};

struct GeometryCase {
  engine::Size visible;
  float scale;
  engine::Vec2 origin;
  const char* padImage;  // "" without pads
  float padScale;
  engine::Rect padRect;
};

const GeometryCase kGeometryCases[] = {
    {{640, 1136}, 1.0f, {0, 0}, "", 0.0f, {}},
    {{1080, 1920}, 1.6875f, {0, 1.5f}, "", 0.0f, {}},
    {{1536, 2048}, 1.80282f, {191.099f, 0}, "PAD01.png", 2.98592f, {0, 0, 64, 685.887f}},
    {{720, 1600}, 1.125f, {0, 161}, "PAD02.png", 2.515625f, {0, 0, 286.211f, 64}},
};

TEST_F(MyScreenMgrTest, FitsTheWorkAreaByOneScaleWithPadsInTheBands) {
  for (const GeometryCase& c : kGeometryCases) {
    SCOPED_TRACE(testing::Message() << c.visible.width << " x " << c.visible.height);
    const ScreenGeometry g = ScreenGeometry::Compute(c.visible);
    EXPECT_NEAR(g.workScale, c.scale, 1e-4f);
    EXPECT_NEAR(g.origin.x, c.origin.x, 1e-3f);
    EXPECT_NEAR(g.origin.y, c.origin.y, 1e-3f);
    EXPECT_EQ(g.padImage, c.padImage);
    EXPECT_NEAR(g.padScale, c.padScale, 1e-4f);
    EXPECT_NEAR(g.padTextureRect.size.width, c.padRect.size.width, 1e-2f);
    EXPECT_NEAR(g.padTextureRect.size.height, c.padRect.size.height, 1e-2f);
    // A screen without pads may still have a narrow band, such as the 1.5 above, which the
    // coverage checks below would not accept.
    if (g.padScale == 0.0f) continue;
    // Each pad, scaled, covers its whole band: 64 texture pixels across it, the rectangle along it.
    const bool side = g.padImage == "PAD01.png";
    EXPECT_NEAR(64 * g.padScale, side ? c.origin.x : c.origin.y, 1e-2f);
    EXPECT_NEAR(side ? g.padTextureRect.size.height * g.padScale : g.padTextureRect.size.width * g.padScale,
                side ? c.visible.height : c.visible.width, 1e-2f);
  }
}

TEST_F(MyScreenMgrTest, TouchesAtTheWorkAreaCornersMapToItsCorners) {
  for (const GeometryCase& c : kGeometryCases) {
    SCOPED_TRACE(testing::Message() << c.visible.width << " x " << c.visible.height);
    screen()->InitGeometry(c.visible);
    const float h = c.visible.height;
    ControlData data;
    // Touches count y down from the top, the work area counts it up from the bottom. At 720 by
    // 1600 a touch at y 1439 is work y 0, and one at y 161 is work y 1136.
    screen()->TransTouchPoint({c.origin.x, h - c.origin.y}, data);
    EXPECT_NEAR(data.posX, 0.0f, 1e-3f);
    EXPECT_NEAR(data.posY, 0.0f, 1e-3f);
    screen()->TransTouchPoint({c.origin.x + 640 * c.scale, h - c.origin.y - 1136 * c.scale}, data);
    EXPECT_NEAR(data.posX, 640.0f, 1e-2f);
    EXPECT_NEAR(data.posY, 1136.0f, 1e-2f);
    screen()->TransTouchPoint({0, 0}, data);  // the top-left corner of a letterboxed screen lies outside
    EXPECT_LE(data.posX, 0.0f);
    EXPECT_GE(data.posY, 1136.0f);
  }
}

TEST_F(MyScreenMgrTest, EveryScenesGetsAWorkRootAndAllButTheLogoGetPads) {
  // Set before the scene exists, because its roots are placed from this geometry as it announces
  // itself.
  screen()->InitGeometry({720, 1600});
  engine::Scene* logo = EnterScene<Scene_Logo>();
  engine::Node* logoLayer = logo->getChildren().at(0);
  auto* root = dynamic_cast<engine::Layout*>(screen()->GetWorkRoot());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getParent(), logoLayer);
  EXPECT_EQ(screen()->GetVisibleRoot(), logoLayer);
  EXPECT_EQ(root->getTag(), MyScreenMgr::kWorkRootTag);
  EXPECT_EQ(root->getLocalZOrder(), MyScreenMgr::kWorkRootZOrder);
  EXPECT_EQ(root->getPosition(), engine::Vec2(0, 161));
  EXPECT_EQ(root->getScale(), 1.125f);
  EXPECT_TRUE(root->isClippingEnabled());
  EXPECT_EQ(root->getContentSize(), engine::Size(640, 1136));
  EXPECT_TRUE(pads(logoLayer).empty());

  // A new scene's roots are ready as soon as it announces itself, while the logo still runs.
  engine::Scene* lobby = KindLayer<Scene_Wait>::CreateScene();
  engine::Node* lobbyLayer = lobby->getChildren().at(0);
  EXPECT_EQ(screen()->GetWorkRoot()->getParent(), lobbyLayer);
  const std::vector<engine::Sprite*> found = pads(lobbyLayer);
  ASSERT_EQ(found.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NE(found[i], nullptr);
    EXPECT_EQ(found[i]->getTextureName(), "PAD02.png");
    EXPECT_EQ(found[i]->getLocalZOrder(), MyScreenMgr::kPadZOrder);
    EXPECT_EQ(found[i]->getScale(), 2.515625f);
    EXPECT_TRUE(found[i]->isTextureRepeat());
    // The second pad is mirrored, the first is not.
    EXPECT_EQ(found[i]->isFlippedX(), i == 1);
  }
  // Pads are placed by their centres: half of the 161 band is 80.5, measured from the bottom for
  // the first and from the top for the second, and 360 is half the width.
  EXPECT_EQ(found[0]->getPosition(), engine::Vec2(360, 80.5f));
  EXPECT_EQ(found[1]->getPosition(), engine::Vec2(360, 1600 - 80.5f));

  // The game's own logo scene: its work root, no pads.
  engine::Node* gameLogo = LogoScene::CreateScene()->getChildren().at(0);
  EXPECT_EQ(screen()->GetWorkRoot()->getParent(), gameLogo);
  EXPECT_TRUE(pads(gameLogo).empty());
}

TEST_F(MyScreenMgrTest, SecondRootWithoutASceneChangeIsRefused) {
  engine::Scene* logo = EnterScene<Scene_Logo>();
  engine::Node* root = screen()->GetWorkRoot();
  // Held by a handle so that the node is there for the last check, which shows that the refused
  // call added nothing to it.
  engine::RefPtr<engine::Node> other = engine::Node::create();
  screen()->InitRoot(other.get());
  EXPECT_EQ(countLines("MyScreenMgr::InitRoot twice\n"), 1u);
  EXPECT_EQ(screen()->GetWorkRoot(), root);
  EXPECT_EQ(screen()->GetVisibleRoot(), logo->getChildren().at(0));
  EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(MyScreenMgrTest, GettersFallBackToTheRunningScene) {
  // With no root set and no scene running there is nothing to fall back on, so the getter logs
  // both reasons and returns null.
  EXPECT_EQ(screen()->GetWorkRoot(), nullptr);
  EXPECT_EQ(countLines("MyScreenMgr::GetWorkRoot fail, uninit\n"), 1u);
  EXPECT_EQ(countLines("MyScreenMgr::GetWorkRoot cant't find current scene\n"), 1u);

  engine::Scene* bare = engine::Scene::create();
  // A bare scene makes no announcement, so it has no roots until a getter asks for one.
  engine::Director::getInstance()->replaceScene(bare);
  step();
  EXPECT_EQ(screen()->GetVisibleRoot(), bare);
  EXPECT_EQ(countLines("MyScreenMgr::GetVisibleRoot fail, uninit\n"), 1u);
  // The fallback has built a real work root inside the running scene, so callers do not get the
  // scene itself in its place.
  EXPECT_EQ(screen()->GetWorkRoot()->getParent(), bare);
}

}  // namespace
