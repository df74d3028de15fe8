// The window front's pure parts: the window size that fits the device frame on a desktop, and the
// left mouse button as the one touch.
#include <gtest/gtest.h>

#include "../host/MouseTouch.h"
#include "../host/WindowFit.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"

TEST(WindowFitTest, TheFrameIsShownWholeAndScaledDownOnlyWhenTheDesktopIsTooSmall) {
  struct Case {
    float frameWidth, frameHeight;
    int areaWidth, areaHeight;
    int width, height;
    float scale;
  };
  const Case cases[] = {
      {720, 1280, 1920, 1400, 720, 1280, 1.0f},   // fits: shown as it is, never scaled up
      {720, 1280, 1920, 1050, 591, 1050, 1050.0f / 1280},  // a landscape desktop: the height decides
      {720, 1280, 360, 1400, 360, 640, 0.5f},      // a narrow area: the width decides
      {720.5f, 1279.2f, 0, 0, 721, 1280, 1.0f},  // no usable area known: the frame, sides rounded up
      {720, 1280, 1, 1, 1, 1, 1.0f / 1280},       // a pixel of room still gives a window
  };
  for (const Case& c : cases) {
    const WindowFit fit = FitWindow(c.frameWidth, c.frameHeight, c.areaWidth, c.areaHeight);
    SCOPED_TRACE(std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
  }
}

class MouseTouchTest : public UiTest {
 protected:
  MouseTouchTest() : mouse(director()->getTouchDispatcher()) {}

  /// A 100 x 100 button at design (100, 100) that records what it gets.
  void SetUp() override {
    UiTest::SetUp();
    engine::Button* button = engine::Button::create();
    button->setContentSize(engine::Size(100, 100));
    button->setPosition(engine::Vec2(100, 100));
    button->setTouchCallback([this](engine::Ref*, Type type) { events.push_back(type); });
    scene()->addChild(button);
  }

  using Type = engine::Widget::TouchEventType;
  MouseTouch mouse;
  std::vector<Type> events;
};

TEST_F(MouseTouchTest, PressDragAndReleaseAreOneTouchAndStrayButtonsAreIgnored) {
  mouse.Move(view({150, 150}));  // hovering touches nothing
  mouse.Release(view({150, 150}));
  mouse.Press(view({150, 150}));
  mouse.Press(view({400, 400}));  // a second press while held is not a second touch
  mouse.Move(view({150, 150}));   // no motion, no move
  mouse.Move(view({160, 170}));
  mouse.Release(view({160, 170}));
  step();
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Ended}));
  EXPECT_FALSE(mouse.IsHeld());
}

TEST_F(MouseTouchTest, LosingTheWindowWhileHeldCancelsTheTouchWhereItWas) {
  mouse.Press(view({150, 150}));
  step();
  mouse.Cancel();
  mouse.Cancel();
  mouse.Release(view({150, 150}));  // the release after coming back belongs to no touch
  step();
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Cancelled}));
}
