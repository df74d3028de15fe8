// The renderer: a layout document drawn into a PNG, read back pixel by pixel.
#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/render/Canvas.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutFixture.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr Color3B kBlue(0, 0, 255), kRed(255, 0, 0), kGreen(0, 255, 0), kYellow(255, 255, 0), kBlack(0, 0, 0);

// A 640 x 1136 screen: a blue panel holding one case of each behaviour drawn.
constexpr const char* kScreen = R"({"root": {"kind": "Panel", "size": [640, 1136], "backgroundColor": [0, 0, 255],
  "children": [
    {"kind": "Panel", "name": "hidden", "visible": false, "size": [100, 100], "backgroundColor": [255, 0, 0],
     "children": [{"kind": "Panel", "size": [50, 50], "backgroundColor": [255, 0, 255]}]},
    {"kind": "Panel", "name": "clip", "position": [100, 200], "size": [100, 100], "clipping": true,
     "backgroundColor": [0, 0, 0],
     "children": [{"kind": "Panel", "position": [50, 50], "size": [200, 200], "backgroundColor": [0, 255, 0]}]},
    {"kind": "LoadingBar", "name": "bar", "position": [100, 400], "size": [200, 40], "percent": 50,
     "color": [255, 255, 0]},
    {"kind": "Text", "name": "title", "position": [320, 600], "anchor": [0.5, 0.5], "text": "Tibolo",
     "fontSize": 80, "textColor": [255, 0, 0]},
    {"kind": "Panel", "name": "offscreen", "position": [-200, 0], "size": [150, 1136], "backgroundColor": [255, 0, 0]}
  ]}})";

/// A PNG read back.
class Shot {
 public:
  explicit Shot(const std::string& path)
      : surface_(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy) {}
  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  /// The pixel at frame coordinates (origin top left).
  Color3B pixel(int x, int y) const {
    cairo_surface_t* s = surface_.get();
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return Color3B((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  /// The pixel under a design point of a 640 x 1136 frame at scale 1.
  Color3B at(float x, float y) const { return pixel(static_cast<int>(x), height() - 1 - static_cast<int>(y)); }
  /// Pixels of exactly the colour in a design rectangle.
  int count(const Rect& r, const Color3B& c) const {
    int n = 0;
    for (float y = r.getMinY(); y < r.getMaxY(); ++y)
      for (float x = r.getMinX(); x < r.getMaxX(); ++x) n += at(x, y) == c;
    return n;
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

std::string describe(const Color3B& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}
}  // namespace

class RenderTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    write("UI/Screen.json", kScreen);
    screen_ = LayoutLoader::loadNode("UI/Screen.json");
    ASSERT_NE(screen_, nullptr);
    scene()->addChild(screen_);
  }
  void TearDown() override {
    SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    PictureCache::getInstance()->clear();
    PictureCache::getInstance()->setBudget(PictureCache::kMaxHeldBytes);
    LayoutTest::TearDown();
  }

  std::string file(const std::string& name) const { return FileUtils::getInstance()->getResourceRoot() + name; }
  template <class T>
  T* find(const std::string& name) const { return Widget::seek<T>(screen_, name); }
  /// Writes a PNG of `size`, transparent but for the filled parts; false when it cannot be written.
  bool writeSheet(const std::string& name, const Size& size,
                  std::initializer_list<std::pair<Rect, Color3B>> parts) const {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.width),
                                                        static_cast<int>(size.height));
    cairo_t* cr = cairo_create(sheet);
    for (const auto& [part, colour] : parts) {
      cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
      cairo_rectangle(cr, part.getMinX(), part.getMinY(), part.size.width, part.size.height);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    const bool written = cairo_surface_write_to_png(sheet, file(name).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return written;
  }
  Shot shoot() {
    EXPECT_TRUE(Renderer::snapshot(file("shot.png")));
    Shot shot(file("shot.png"));
    EXPECT_TRUE(shot.ok());
    return shot;
  }

  Node* screen_ = nullptr;
};

#define EXPECT_COLOR(actual, expected) EXPECT_EQ(describe(actual), describe(expected))

TEST_F(RenderTest, HiddenWidgetLeavesNoTraceOfItselfOrItsChildren) {
  Shot hidden = shoot();
  EXPECT_COLOR(hidden.at(25, 25), kBlue);
  EXPECT_COLOR(hidden.at(75, 75), kBlue);

  find<Layout>("hidden")->setVisible(true);
  Shot shown = shoot();
  EXPECT_COLOR(shown.at(25, 25), Color3B(255, 0, 255));
  EXPECT_COLOR(shown.at(75, 75), kRed);
}

TEST_F(RenderTest, ClippedChildIsCutAtItsParentsEdge) {
  Shot clipped = shoot();
  EXPECT_COLOR(clipped.at(120, 220), kBlack);  // the parent, where the child does not reach
  EXPECT_COLOR(clipped.at(175, 275), kGreen);  // the child inside the parent
  EXPECT_COLOR(clipped.at(198, 298), kGreen);
  EXPECT_COLOR(clipped.at(202, 260), kBlue);   // past the right edge
  EXPECT_COLOR(clipped.at(160, 302), kBlue);   // past the top edge

  find<Layout>("clip")->setClippingEnabled(false);
  Shot open = shoot();
  EXPECT_COLOR(open.at(202, 260), kGreen);
  EXPECT_COLOR(open.at(160, 302), kGreen);
}

TEST_F(RenderTest, LoadingBarFillsItsPercentOfItsBoxFromItsSide) {
  struct Case {
    float percent;
    LoadingBar::Direction direction;
    bool leftFilled, rightFilled;  // just inside each end of the box
    bool belowMiddle, aboveMiddle;  // just either side of its middle
  };
  const Case cases[] = {
      {50, LoadingBar::Direction::Left, true, false, true, false},
      {50, LoadingBar::Direction::Right, false, true, false, true},
      {0, LoadingBar::Direction::Left, false, false, false, false},
      {100, LoadingBar::Direction::Right, true, true, true, true},
  };
  auto* bar = find<LoadingBar>("bar");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + (c.direction == LoadingBar::Direction::Left ? " left" : " right"));
    bar->setPercent(c.percent);
    bar->setDirection(c.direction);
    Shot shot = shoot();
    const auto fill = [](bool on) { return on ? kYellow : kBlue; };
    EXPECT_COLOR(shot.at(101, 420), fill(c.leftFilled));
    EXPECT_COLOR(shot.at(198, 420), fill(c.belowMiddle));
    EXPECT_COLOR(shot.at(202, 420), fill(c.aboveMiddle));
    EXPECT_COLOR(shot.at(298, 420), fill(c.rightFilled));
    EXPECT_COLOR(shot.at(150, 438), fill(c.leftFilled));
    EXPECT_COLOR(shot.at(150, 442), kBlue);
  }
}

TEST_F(RenderTest, TextDrawsInItsColourAroundItsAnchorWithItsOutline) {
  const Rect around(120, 520, 400, 160), faraway(0, 700, 640, 100);
  Shot plain = shoot();
  EXPECT_GT(plain.count(around, kRed), 500);
  EXPECT_EQ(plain.count(faraway, kRed), 0);
  EXPECT_EQ(plain.count(around, Color3B::White()), 0);

  find<Text>("title")->enableOutline(Color4B(255, 255, 255, 255), 4);
  Shot outlined = shoot();
  EXPECT_GT(outlined.count(around, kRed), 300);
  EXPECT_GT(outlined.count(around, Color3B::White()), 300);
}

TEST_F(RenderTest, ATextWiderThanItsOwnBoxIsDrawnSmallerToFitIt) {
  Text* title = find<Text>("title");
  title->setString("Achievement: defeat one hundred monsters");
  title->setContentSize(Size(300, 100));  // centred on (320, 600): the box runs from x 170 to 470
  const Rect inside(170, 550, 300, 100), left(0, 550, 165, 100), right(475, 550, 165, 100);
  Shot shot = shoot();
  EXPECT_GT(shot.count(inside, kRed), 50);
  EXPECT_EQ(shot.count(left, kRed), 0);
  EXPECT_EQ(shot.count(right, kRed), 0);
}

TEST_F(RenderTest, AKeptTextFollowsItsColourPlaceWordsAndTurnAndMatchesAFreshDrawing) {
  const Rect around(120, 520, 400, 160), below(120, 220, 400, 160);
  Text* title = find<Text>("title");
  title->enableOutline(Color4B(255, 255, 255, 255), 4);
  Shot first = shoot();
  Shot again = shoot();  // the second picture shows the text's kept pixels
  for (int y = 0; y < first.height(); y += 3)
    for (int x = 0; x < first.width(); x += 3)
      ASSERT_EQ(describe(first.pixel(x, y)), describe(again.pixel(x, y))) << x << ", " << y;

  title->setTextColor(Color4B(0, 255, 0, 255));
  Shot green = shoot();
  EXPECT_EQ(green.count(around, kRed), 0);
  EXPECT_GT(green.count(around, kGreen), 300);

  title->setPositionY(300);
  title->setString("Tibolo!");
  Shot moved = shoot();
  EXPECT_EQ(moved.count(around, kGreen), 0);
  EXPECT_GT(moved.count(below, kGreen), 300);

  title->setRotation(90);  // a turned text is drawn afresh, not from the kept upright one
  Shot turned = shoot();
  EXPECT_GT(turned.count(Rect(270, 100, 100, 400), kGreen), 300);
}

TEST_F(RenderTest, ShowAllFitLeavesBlackBarsAndKeepsTheSceneInsideTheDesignArea) {
  struct Case {
    Size frame;
    Vec2 inBar, inDesign;  // frame pixels, origin top left
  };
  const Case cases[] = {
      {Size(1280, 1136), Vec2(100, 500), Vec2(330, 500)},  // bars left and right, 320 pixels each
      {Size(640, 1536), Vec2(300, 100), Vec2(300, 210)},   // bars above and below, 200 pixels each
      {Size(1280, 2272), Vec2(5, 5), Vec2(5, 5)},          // the same shape, scaled: no bars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
    GLView* view = GLView::create("wide", c.frame);
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ShowAll);
    director()->setOpenGLView(view);
    Shot shot = shoot();
    EXPECT_EQ(shot.width(), c.frame.width);
    EXPECT_EQ(shot.height(), c.frame.height);
    const bool bars = c.inBar != c.inDesign;
    EXPECT_COLOR(shot.pixel(c.inBar.x, c.inBar.y), bars ? kBlack : kBlue);
    EXPECT_COLOR(shot.pixel(c.inDesign.x, c.inDesign.y), kBlue);
  }
  // The off-screen panel stays out of the left bar, and the clipped child lands scaled.
  Shot scaled = shoot();
  EXPECT_COLOR(scaled.pixel(350, 2272 - 550), kGreen);
  EXPECT_COLOR(scaled.pixel(350, 2272 - 450), kBlack);
  director()->setOpenGLView(GLView::create("wide", Size(1280, 1136)));
  director()->getOpenGLView()->setDesignResolutionSize(640, 1136, ResolutionPolicy::ShowAll);
  Shot wide = shoot();
  EXPECT_EQ(wide.count(Rect(0, 0, 320, 1136), kRed), 0);
}

TEST_F(RenderTest, PicturesComeFromPngResourcesAndSheetRectangles) {
  // A 4 x 2 sheet: red left half, green right half.
  ASSERT_TRUE(writeSheet("Pics/sheet.png", Size(4, 2), {{Rect(0, 0, 2, 2), kRed}, {Rect(2, 0, 2, 2), kGreen}}));
  SpriteFrameCache::getInstance()->addSpriteFrame("right.png", SpriteFrame{"Pics/sheet.png", Rect(2, 0, 2, 2)});
  SpriteFrameCache::getInstance()->addSpriteFrame("lost.png", SpriteFrame{"Pics/none.png", Rect(0, 0, 8, 8)});

  const auto place = [&](ImageView* view, const Vec2& at, const Color3B& tint = Color3B::White()) {
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize(Size(100, 50));
    view->setPosition(at);
    view->setColor(tint);
    screen_->addChild(view);
  };
  place(ImageView::create("Pics/sheet.png"), Vec2(300, 800));
  place(ImageView::create("right.png", Widget::TextureResType::Plist), Vec2(300, 900));
  place(ImageView::create("lost.png", Widget::TextureResType::Plist), Vec2(300, 1000));
  place(ImageView::create("Pics/sheet.png"), Vec2(420, 800), Color3B(128, 128, 128));
  Sprite* sizeless = Sprite::create("Pics/absent.png");
  sizeless->setPosition(Vec2(500, 1000));
  screen_->addChild(sizeless);

  Shot shot = shoot();
  EXPECT_COLOR(shot.at(310, 825), kRed);
  EXPECT_COLOR(shot.at(390, 825), kGreen);
  EXPECT_EQ(shot.count(Rect(300, 900, 100, 50), kGreen), 100 * 50);
  EXPECT_COLOR(shot.at(430, 825), Color3B(128, 0, 0));
  EXPECT_COLOR(shot.at(510, 825), Color3B(0, 128, 0));
  // No picture: a placeholder box over the blue, of the node's size, or around the anchor of a
  // node without one.
  for (const Vec2& inside : {Vec2(305, 1045), Vec2(460, 1000), Vec2(540, 1000)}) {
    const Color3B placeholder = shot.at(inside.x, inside.y);
    EXPECT_GT(placeholder.r, 0) << describe(placeholder) << " at " << inside.x << ", " << inside.y;
  }
  EXPECT_COLOR(shot.at(500, 1040), kBlue);

  // The sheet changes on disk: the whole picture, its frames and their tinted copies all come from
  // the new one.
  ASSERT_TRUE(writeSheet("Pics/sheet.png", Size(8, 4), {{Rect(0, 0, 8, 4), kYellow}}));
  Shot changed = shoot();
  EXPECT_COLOR(changed.at(310, 825), kYellow);
  EXPECT_EQ(changed.count(Rect(300, 900, 100, 50), kYellow), 100 * 50);
  EXPECT_COLOR(changed.at(430, 825), Color3B(128, 128, 0));
}

TEST_F(RenderTest, ButtonPictureGoesOverItsPanelsAndADisabledButtonIsDimmedWhole) {
  // A 2 x 1 sheet: a green pixel, then a transparent one.
  ASSERT_TRUE(writeSheet("Pics/button.png", Size(2, 1), {{Rect(0, 0, 1, 1), kGreen}}));
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  frames->addSpriteFrame("mark.png", SpriteFrame{"Pics/button.png", Rect(0, 0, 1, 1)});
  frames->addSpriteFrame("clear.png", SpriteFrame{"Pics/button.png", Rect(1, 0, 1, 1)});

  // Each button: a red panel at z 0 as its background, the left half of its picture green.
  const auto place = [&](const Vec2& at, const std::string& disabled) {
    Button* button = Button::create("mark.png", "", disabled, Widget::TextureResType::Plist);
    button->setContentSize(Size(100, 50));
    button->setPosition(at);
    Layout* panel = Layout::create();
    panel->setContentSize(Size(200, 50));
    panel->setBackGroundColor(Color4B(kRed, 255));
    button->addChild(panel);
    screen_->addChild(button);
    return button;
  };
  place(Vec2(100, 700), "");
  place(Vec2(300, 700), "")->setEnabled(false);
  place(Vec2(100, 800), "clear.png")->setEnabled(false);

  Shot shot = shoot();
  EXPECT_COLOR(shot.at(150, 725), kGreen) << "the picture over the panel";
  EXPECT_COLOR(shot.at(250, 725), kRed) << "the panel past the picture";
  EXPECT_COLOR(shot.at(350, 725), Color3B(0, 127, 0));
  EXPECT_COLOR(shot.at(450, 725), Color3B(127, 0, 0));
  // A picture of its own for the disabled state is shown as it is; the panel under it dims.
  EXPECT_COLOR(shot.at(150, 825), Color3B(127, 0, 0));
}

TEST_F(RenderTest, FailuresAreReportedAndLeaveWhatWasThere) {
  std::filesystem::create_directories(file("taken.png"));
  EXPECT_FALSE(Renderer::snapshot(file("taken.png")));
  EXPECT_TRUE(std::filesystem::is_directory(file("taken.png")));
  EXPECT_FALSE(std::filesystem::exists(file("taken.png.part")));
  EXPECT_FALSE(Renderer::snapshot(file("no/such/dir/shot.png")));
  EXPECT_FALSE(Renderer::snapshot(""));
  director()->setOpenGLView(nullptr);
  EXPECT_FALSE(Renderer::snapshot(file("shot.png")));
  EXPECT_FALSE(std::filesystem::exists(file("shot.png")));
  EXPECT_EQ(problems("Renderer"), 4u);
}

TEST_F(RenderTest, ATextFirstDrawnOutOfViewShowsWholeOnceItComesIntoView) {
  // Where a text waits before it scrolls into view: wholly off the surface, across its edge, and
  // inside the view but outside a clipping panel (a list row below the visible rows).
  struct Case {
    const char* name;
    Vec2 outOfView;
    bool clipped;
  };
  const Case cases[] = {
      {"far below the surface", Vec2(320, -800), false},
      {"a page to the side", Vec2(1600, 600), false},
      {"partly far to the side", Vec2(1000, 600), false},
      {"outside its clip", Vec2(40, 250), true},
  };
  Layout* clip = find<Layout>("clip");  // (100, 200) to (200, 300)
  Text* title = find<Text>("title");
  title->setString("Expand 20 places");
  title->setFontSize(40);
  title->enableOutline(Color4B(255, 255, 255, 255), 2);
  const Vec2 home(320, 600);
  TextCache::getInstance()->clear();
  Shot fresh = shoot();  // the text drawn where it is seen, and nowhere else first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextCache::getInstance()->clear();
    title->retain();
    title->removeFromParent();
    (c.clipped ? static_cast<Node*>(clip) : screen_)->addChild(title);
    title->release();
    title->setPosition(c.outOfView);
    shoot();
    title->retain();
    title->removeFromParent();
    screen_->addChild(title);
    title->release();
    title->setPosition(home);
    Shot seen = shoot();
    EXPECT_TRUE(Renderer::inklessTexts().empty()) << "the check over every picture sees it too";
    for (int y = 0; y < fresh.height(); y += 2)
      for (int x = 0; x < fresh.width(); x += 2)
        ASSERT_EQ(describe(fresh.pixel(x, y)), describe(seen.pixel(x, y))) << x << ", " << y;
  }
}

TEST_F(RenderTest, ALargePictureShownAgainFromItsKeptPixelsMatchesAFreshDrawing) {
  // Opaque stripes, so every point sampled between two pixels blends two colours.
  ASSERT_TRUE(writeSheet("Pics/stripes.png", Size(64, 64),
                         {{Rect(0, 0, 64, 64), kRed}, {Rect(8, 0, 8, 64), kGreen}, {Rect(24, 0, 4, 64), kYellow},
                          {Rect(40, 0, 1, 64), kBlack}, {Rect(0, 30, 64, 3), kBlue}}));
  ImageView* view = ImageView::create("Pics/stripes.png");
  view->ignoreContentAdaptWithSize(false);
  view->setContentSize(Size(300.25f, 400.5f));
  screen_->addChild(view);
  Sprite* sprite = Sprite::create("Pics/stripes.png");
  screen_->addChild(sprite);
  const auto bytes = [this] {
    EXPECT_TRUE(Renderer::snapshot(file("shot.png")));
    std::ifstream in(file("shot.png"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* what;
    Vec2 viewAt, spriteAt;
    float spriteScale, spriteTurn;
    bool flip;
  };
  const Case cases[] = {
      {"whole pixels", Vec2(20, 30), Vec2(400, 700), 5.0f, 0.0f, false},
      {"fractions of a pixel", Vec2(20.3f, 30.7f), Vec2(400.45f, 700.2f), 5.3f, 0.0f, false},
      {"mirrored, partly off the frame", Vec2(-40.6f, 900.1f), Vec2(300.5f, 300.5f), 4.7f, 0.0f, true},
      {"turned", Vec2(100.9f, 500.35f), Vec2(350.2f, 650.8f), 6.1f, 33.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->setPosition(c.viewAt);
    sprite->setPosition(c.spriteAt);
    sprite->setScale(c.spriteScale);
    sprite->setRotation(c.spriteTurn);
    sprite->setFlippedX(c.flip);
    // The first frame at a new place draws afresh, the next ones put the kept pixels down.
    const std::string fresh = bytes();
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(bytes() == fresh) << "frame " << frame;
  }
}

TEST_F(RenderTest, AFrameRedrawnWhereItChangedEqualsAFreshDrawing) {
  ASSERT_TRUE(writeSheet("Pics/stripes.png", Size(64, 64),
                         {{Rect(0, 0, 64, 64), kRed}, {Rect(8, 0, 8, 64), kGreen}, {Rect(40, 0, 1, 64), kBlack}}));
  ImageView* big = ImageView::create("Pics/stripes.png");
  big->ignoreContentAdaptWithSize(false);
  big->setContentSize(Size(400.5f, 300.25f));
  big->setPosition(Vec2(60, 700));
  screen_->addChild(big);
  Sprite* sprite = Sprite::create("Pics/stripes.png");
  sprite->setPosition(Vec2(300.5f, 300.5f));
  screen_->addChild(sprite);
  auto* inner = dynamic_cast<Layout*>(find<Layout>("clip")->getChildren().front());
  ASSERT_NE(inner, nullptr);
  auto* title = find<Text>("title");
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"a sprite moved by a fraction of a pixel", [&] { sprite->setPosition(Vec2(301.2f, 299.7f)); }},
      {"a sprite mirrored", [&] { sprite->setFlippedX(true); }},
      {"a sprite turned", [&] { sprite->setRotation(20.0f); }},
      {"a child moved under a turned sprite", [&] { inner->setPosition(Vec2(25.5f, 12)); }},
      {"a child moved inside its clipping parent", [&] { inner->setPosition(Vec2(20.5f, 10)); }},
      {"the clip let go", [&] { find<Layout>("clip")->setClippingEnabled(false); }},
      {"a text's words", [&] { title->setString("Tibolo 2"); }},
      {"a text's colour", [&] { title->setTextColor(Color4B(0, 255, 0, 255)); }},
      {"a widget shown", [&] { find<Layout>("hidden")->setVisible(true); }},
      {"a panel's colour and opacity", [&] { find<Layout>("hidden")->setOpacity(128); }},
      {"two overlapping pictures swap their order", [&] { big->setLocalZOrder(5); }},
      {"and swap back", [&] { big->setLocalZOrder(-1); }},
      {"a large picture moved by a whole pixel", [&] { big->setPosition(Vec2(61, 700)); }},
      {"the bar's percent", [&] { find<LoadingBar>("bar")->setPercent(80); }},
      {"the picture's file replaced on disk",
       [&] { writeSheet("Pics/stripes.png", Size(64, 64), {{Rect(0, 0, 64, 64), kYellow}}); }},
      {"a node removed", [&] { sprite->removeFromParent(); }},
  };
  FramePicture kept, fresh;
  FrameHistory history;
  std::vector<PixelBox> changed;
  ASSERT_TRUE(Renderer::drawChanged(&kept, &history, &changed));
  ASSERT_EQ(changed.size(), 1u);  // nothing known yet: the whole frame
  EXPECT_EQ(changed.front(), (PixelBox{0, 0, kept.width, kept.height}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // Twice: the second frame finds the large picture's kept pixels.
    for (int frame = 0; frame < 2; ++frame) {
      ASSERT_TRUE(Renderer::drawChanged(&kept, &history, &changed));
      ASSERT_TRUE(Renderer::draw(&fresh));
      ASSERT_EQ(kept.pixels.size(), fresh.pixels.size());
      EXPECT_TRUE(kept.pixels == fresh.pixels) << "frame " << frame;
      if (frame == 1) {
        EXPECT_TRUE(changed.empty()) << "a frame with nothing changed repaints nothing";
      }
    }
  }
  // A picture another hand drew on is drawn whole once its history is forgotten.
  std::fill(kept.pixels.begin(), kept.pixels.end(), 0x123456u);
  history.forget();
  ASSERT_TRUE(Renderer::drawChanged(&kept, &history, &changed));
  ASSERT_TRUE(Renderer::draw(&fresh));
  EXPECT_TRUE(kept.pixels == fresh.pixels);
}

namespace {
/// Bytes a 64 x 64 picture decodes to.
constexpr uint64_t kSquareBytes = 64 * 64 * 4;
}  // namespace

// The cache holds at most its budget of decoded pixels: a picture needing room lets the one looked
// up least recently go first, and so does a part cut for drawing (never from the picture it is cut
// from).
TEST_F(RenderTest, ThePictureBudgetLetsTheLeastRecentlyUsedGoFirstAndIsNeverPassed) {
  for (const char* name : {"Pics/a.png", "Pics/b.png", "Pics/c.png", "Pics/d.png"})
    ASSERT_TRUE(writeSheet(name, Size(64, 64), {{Rect(0, 0, 64, 64), kRed}}));
  PictureCache* cache = PictureCache::getInstance();
  cache->clear();
  cache->setBudget(3 * kSquareBytes);
  Picture picture;
  const auto held = [cache] {
    std::string names;
    for (const char* name : {"a", "b", "c", "d"})
      if (cache->holds(std::string("Pics/") + name + ".png")) names += name;
    return names;
  };
  for (const char* name : {"Pics/a.png", "Pics/b.png", "Pics/c.png", "Pics/a.png", "Pics/d.png"}) {
    ASSERT_TRUE(cache->find(name, false, &picture)) << name;
    EXPECT_LE(cache->heldBytes(), cache->budget()) << name;
  }
  EXPECT_EQ(held(), "acd") << "b was looked up least recently";
  ASSERT_NE(cache->tintedPart(picture, kGreen), nullptr);
  EXPECT_EQ(held(), "ad") << "c went for the part of d";
  EXPECT_EQ(cache->heldBytes(), cache->budget());
  EXPECT_EQ(problems("Renderer"), 0u);
}

// Within a frame the pictures it has drawn stay: one that finds no room shows as missing, with
// one warning, and is drawn once the next frame has room. A downloaded picture stays while a sprite
// shows it, and goes first once the sprite has gone.
TEST_F(RenderTest, PicturesInUseByTheFrameOrBySpritesStayInTheBudget) {
  for (const char* name : {"Pics/a.png", "Pics/b.png", "Pics/c.png"})
    ASSERT_TRUE(writeSheet(name, Size(64, 64), {{Rect(0, 0, 64, 64), kRed}}));
  PictureCache* cache = PictureCache::getInstance();
  cache->clear();
  cache->setBudget(2 * kSquareBytes);
  Picture picture;
  cache->beginFrame();
  EXPECT_TRUE(cache->find("Pics/a.png", false, &picture));
  EXPECT_TRUE(cache->find("Pics/b.png", false, &picture));
  for (int again = 0; again < 2; ++again) EXPECT_FALSE(cache->find("Pics/c.png", false, &picture));
  cache->endFrame();
  EXPECT_EQ(problems("Renderer"), 1u);
  cache->beginFrame();
  EXPECT_TRUE(cache->find("Pics/c.png", false, &picture));
  cache->endFrame();
  EXPECT_FALSE(cache->holds("Pics/a.png"));

  RefPtr<Sprite> friendPicture(Sprite::createWithPng("Friend:1", FileUtils::readWholeFile(file("Pics/a.png"))));
  ASSERT_TRUE(friendPicture);
  for (const char* name : {"Pics/a.png", "Pics/b.png", "Pics/a.png"}) {
    EXPECT_TRUE(cache->find(name, false, &picture)) << name;
    EXPECT_TRUE(cache->holds("Friend:1")) << name;
  }
  friendPicture.reset();
  step();  // the sprite's autorelease ends with the frame
  EXPECT_TRUE(cache->find("Pics/b.png", false, &picture));
  EXPECT_FALSE(cache->holds("Friend:1"));
  EXPECT_TRUE(cache->holds("Pics/a.png"));
  EXPECT_LE(cache->heldBytes(), cache->budget());
}

// A screen of more pictures than the budget holds with their parts still shows every one of them.
TEST_F(RenderTest, AFrameOfMorePicturesThanTheBudgetHoldsShowsThemAll) {
  const std::pair<const char*, Color3B> pictures[] = {{"Pics/a.png", kRed}, {"Pics/b.png", kGreen}, {"Pics/c.png", kYellow}};
  float x = 50;
  for (const auto& [name, colour] : pictures) {
    ASSERT_TRUE(writeSheet(name, Size(64, 64), {{Rect(0, 0, 64, 64), colour}}));
    ImageView* view = ImageView::create(name);
    view->setPosition(Vec2(x += 100, 800));
    screen_->addChild(view);
  }
  PictureCache* cache = PictureCache::getInstance();
  cache->clear();
  cache->setBudget(4 * kSquareBytes);
  for (int frame = 0; frame < 2; ++frame) {
    Shot shot = shoot();
    x = 50;
    for (const auto& [name, colour] : pictures) EXPECT_COLOR(shot.at(x += 100, 800), colour) << name << " " << frame;
    EXPECT_LE(cache->heldBytes(), cache->budget());
  }
}

TEST_F(RenderTest, CharactersTheMainFaceLacksAreDrawnFromTheFallbackFace) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf") ||
      !std::filesystem::exists("/usr/share/fonts/truetype/nanum/NanumGothic.ttf"))
    GTEST_SKIP() << "fonts-droid-fallback or fonts-nanum is missing: scripts/install-deps installs them";
  // Drawn as the main face's missing-glyph box, every such character would leave the same ink.
  Text* title = find<Text>("title");
  const Rect around(120, 520, 400, 160);
  std::vector<int> inks;
  // 李 木 한 김 の さ
  for (const char* name : {"\xE6\x9D\x8E", "\xE6\x9C\xA8", "\xED\x95\x9C", "\xEA\xB9\x80", "\xE3\x81\xAE",
                           "\xE3\x81\x95"}) {
    title->setString(name);
    inks.push_back(shoot().count(around, kRed));
  }
  std::sort(inks.begin(), inks.end());
  EXPECT_EQ(std::adjacent_find(inks.begin(), inks.end()), inks.end()) << "two characters drew alike";
  EXPECT_GT(inks.front(), 300);

  // A name mixing scripts keeps its Latin letters in the main face, centred as one line.
  title->setString("Ada \xE6\x9D\x8E");
  Shot mixed = shoot();
  EXPECT_GT(mixed.count(Rect(120, 520, 200, 160), kRed), 300);
  EXPECT_GT(mixed.count(Rect(320, 520, 200, 160), kRed), 300);
}

TEST_F(RenderTest, ALineTooLongForItsBoxAtTheLeastSizeIsCutWithAnEllipsis) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(surface);
  Canvas canvas(cr, PictureCache::getInstance());
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string name = "Bartholomew Fitzgerald-Montgomery \xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D";
  struct Case {
    std::string text;
    float room;
  };
  for (const Case& c : {Case{name, 250}, Case{name, 380}, Case{"Ada\n" + name, 250}, Case{name, 1}}) {
    const std::string cut = canvas.cutToWidth(c.text, 19.5f, c.room);
    const std::string last = cut.substr(cut.rfind('\n') == std::string::npos ? 0 : cut.rfind('\n') + 1);
    ASSERT_GE(last.size(), ellipsis.size()) << cut;
    EXPECT_EQ(last.substr(last.size() - ellipsis.size()), ellipsis) << cut;
    EXPECT_TRUE(last == ellipsis || canvas.measureText(last, 19.5f).width <= c.room) << cut;
    // The longest beginning that fits: one character more would not.
    const std::string kept = last.substr(0, last.size() - ellipsis.size());
    const size_t next = kept.size() + ((static_cast<unsigned char>(name[kept.size()]) & 0x80) ? 3 : 1);
    EXPECT_GT(canvas.measureText(name.substr(0, next) + ellipsis, 19.5f).width, c.room) << cut;
    EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << cut;
  }
  EXPECT_EQ(canvas.cutToWidth("Ada\nLin", 19.5f, 250), "Ada\nLin");
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST_F(RenderTest, ANameShrinksNoFurtherThanAReadableSizeAndIsCutThere) {
  Text* title = find<Text>("title");
  title->setFontSize(26);
  title->setContentSize(Size(250, 40));  // centred on (320, 600): the box runs from x 195 to 445
  title->setString("Ada");
  const int shortInk = shoot().count(Rect(195, 560, 250, 80), kRed);
  title->setString(std::string(60, 'W'));
  Shot shot = shoot();
  EXPECT_EQ(shot.count(Rect(0, 560, 190, 80), kRed) + shot.count(Rect(450, 560, 190, 80), kRed), 0);
  // Letters at three quarters of the size, not a thin line squeezed from sixty of them.
  EXPECT_GT(shot.count(Rect(195, 560, 250, 80), kRed), 2 * shortInk);
}
