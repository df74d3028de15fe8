/*
 * Checks which widget or listener receives a touch and which events it gets until the touch ends.
 * Buttons and listeners append what they receive to vectors, and the tests compare those whole
 * sequences, so a missing, extra or misplaced event shows up. Where a test presses and lifts by
 * itself it steps the frame loop before looking at the result. Widgets are chosen by stacking
 * order, listeners by priority number, lowest first, and whoever takes the start of a touch is the
 * one that hears the rest.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiFixture.h"

using engine::Button;
using engine::Layout;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;
using engine::Widget;
using Type = engine::Widget::TouchEventType;

namespace {
// A button of 100 x 100 at (x, y) (bottom left) that records its touch events.
Button* recordingButton(engine::Node* parent, float x, float y, std::vector<Type>* events) {
  Button* button = Button::create();
  button->setContentSize(engine::Size(100, 100));
  button->setPosition(Vec2(x, y));
  // The callback keeps the bare pointer, so the vector must outlive any touch event the button can
  // still receive.
  button->setTouchCallback([events](engine::Ref*, Type type) { events->push_back(type); });
  parent->addChild(button);
  return button;
}
}  // namespace

class TouchTest : public UiTest {
 protected:
  // A listener that claims every touch and records what it gets.
  engine::TouchListenerId addRecorder(int priority, std::vector<std::string>* seen, const std::string& id,
                                      bool claims = true) {
    TouchListener l;
    // The call is recorded before the answer is given, so a listener that declines still leaves a
    // "began" entry. Copying the captures keeps id valid after this function returns; the vector
    // behind seen has to outlive the listener.
    l.onTouchBegan = [=](const Touch&) {
      seen->push_back(id + ".began");
      return claims;
    };
    l.onTouchMoved = [=](const Touch&) { seen->push_back(id + ".moved"); };
    l.onTouchEnded = [=](const Touch&) { seen->push_back(id + ".ended"); };
    return director()->getTouchDispatcher()->addTouchListener(priority, l);
  }
};

TEST_F(TouchTest, ReleaseOnButtonEndsAndReleaseOutsideCancels) {
  std::vector<Type> events;
  Button* button = recordingButton(scene(), 100, 100, &events);
  // The button covers 100 to 200 on both axes, so a release at (160, 160) is inside it and one at
  // (400, 400) is outside. Each swipe produces two moves, even when its two ends are the same
  // point.
  swipe({150, 150}, {160, 160});
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Moved, Type::Ended}));
  EXPECT_EQ(button->getTouchBeganPosition(), Vec2(150, 150));
  EXPECT_EQ(button->getTouchEndPosition(), Vec2(160, 160));

  events.clear();
  swipe({150, 150}, {400, 400});
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Moved, Type::Cancelled}));
  EXPECT_FALSE(button->isHighlighted());
}

TEST_F(TouchTest, TopmostWidgetTakesTheTouch) {
  std::vector<Type> low, high, child;
  Button* a = recordingButton(scene(), 100, 100, &low);
  recordingButton(scene(), 120, 120, &high);  // added later: above a
  a->setLocalZOrder(5);                        // now a is above
  Button* inner = recordingButton(a, 10, 10, &child);
  // The point lies in all three buttons: a covers 100 to 200, the other sibling 120 to 220, and
  // inner, placed relative to a, 110 to 210. The four events are one began, two moves and one
  // ended.
  swipe({150, 150}, {150, 150});
  EXPECT_EQ(child.size(), 4u);  // children lie above their parent
  EXPECT_TRUE(low.empty());
  EXPECT_TRUE(high.empty());
  // A negative order puts a child beneath its own parent, so a now takes the touch itself. It
  // still wins over its sibling because of its order of 5.
  inner->setLocalZOrder(-1);  // below its parent now
  swipe({150, 150}, {150, 150});
  EXPECT_EQ(low.size(), 4u);
}

// Each way of making a widget untouchable lets the touch fall through to the listener below.
TEST_F(TouchTest, UntouchableWidgetsLetTouchesFallThroughToListeners) {
  struct Case {
    const char* what;
    void (*spoil)(Layout* panel, Button* button);
  };
  const Case cases[] = {
      {"hidden parent", [](Layout* panel, Button*) { panel->setVisible(false); }},
      {"disabled", [](Layout*, Button* b) { b->setEnabled(false); }},
      {"disabled parent", [](Layout* panel, Button*) { panel->setEnabled(false); }},
      {"touch off", [](Layout*, Button* b) { b->setTouchEnabled(false); }},
      {"clipped away",
       [](Layout* panel, Button*) {
         // Clipping alone would change nothing while the panel fills the screen. Shrunk to 20 x
         // 20, it leaves the button, which starts at (100, 100), wholly outside the visible part.
         panel->setClippingEnabled(true);
         panel->setContentSize(engine::Size(20, 20));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Widgets and listeners from the previous case point at vectors that died with that pass of
    // the loop, so both are cleared before new input is sent.
    scene()->removeAllChildren();
    director()->getTouchDispatcher()->reset();
    Layout* panel = Layout::create();
    panel->setContentSize(engine::Size(640, 1136));
    scene()->addChild(panel);
    std::vector<Type> events;
    Button* button = recordingButton(panel, 100, 100, &events);
    std::vector<std::string> seen;
    addRecorder(10, &seen, "l");
    c.spoil(panel, button);
    swipe({150, 150}, {150, 150});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"l.began", "l.moved", "l.moved", "l.ended"}));
  }
}

TEST_F(TouchTest, ListenersClaimInPriorityOrderAndOnlyTheClaimerFollows) {
  std::vector<std::string> seen;
  addRecorder(20, &seen, "late");
  addRecorder(10, &seen, "decline", false);
  addRecorder(10, &seen, "claim");
  addRecorder(10, &seen, "after");
  // Priority 10 goes before 20, and equal priorities go in order of registration: "decline" is
  // asked first and refuses, "claim" accepts, and neither "after" nor "late" is asked at all.
  down({5, 5});
  step();
  addRecorder(0, &seen, "added");  // registered mid-touch: gets nothing of this touch
  move({6, 6});
  up({7, 7});
  step();
  EXPECT_EQ(seen, (std::vector<std::string>{"decline.began", "claim.began", "claim.moved", "claim.ended"}));
}

TEST_F(TouchTest, OneTouchAtATimeAndRemovedClaimerGetsNoMore) {
  auto* touches = director()->getTouchDispatcher();
  std::vector<std::string> seen;
  const auto id = addRecorder(10, &seen, "l");
  std::vector<Vec2> locations;
  TouchListener cancel;
  // Priority 5 puts this listener ahead of the recorder, and by declining it leaves the touch to
  // it. It therefore notes where each touch begins without changing who claims it.
  cancel.onTouchBegan = [&](const Touch& t) {
    locations.push_back(t.getLocation());
    return false;
  };
  touches->addTouchListener(5, cancel);
  down({10, 20});
  down({300, 300});  // a second finger while one is live
  step();
  EXPECT_EQ(locations, (std::vector<Vec2>{Vec2(10, 20)}));
  // The claimer goes away while its touch is live. The move and the release then have no receiver,
  // yet the release must still end the touch, or the dispatcher would stay busy.
  touches->removeTouchListener(id);
  move({11, 21});
  up({11, 21});
  step();
  EXPECT_EQ(seen, (std::vector<std::string>{"l.began"}));
  EXPECT_FALSE(touches->isTouchActive());
}

TEST_F(TouchTest, CancelledTouchReachesCancelOrElseEnded) {
  std::vector<std::string> seen;
  addRecorder(10, &seen, "l");  // no cancel callback: its ended callback gets the cancel
  down({5, 5});
  director()->getTouchDispatcher()->injectCancelled(view({5, 5}));
  step();
  EXPECT_EQ(seen, (std::vector<std::string>{"l.began", "l.ended"}));
}

TEST_F(TouchTest, WidgetHiddenDisabledOrRemovedMidTouchIsCancelled) {
  struct Case {
    const char* what;
    void (*spoil)(Button*);
  };
  const Case cases[] = {
      {"hidden", [](Button* b) { b->setVisible(false); }},
      {"disabled", [](Button* b) { b->setEnabled(false); }},
      {"removed", [](Button* b) { b->removeFromParent(); }},
      {"parent disabled", [](Button* b) { static_cast<Layout*>(b->getParent())->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Type> events;
    Layout* panel = Layout::create();
    panel->setContentSize(engine::Size(640, 1136));
    scene()->addChild(panel);
    Button* button = recordingButton(panel, 100, 100, &events);
    // In the "removed" case the parent lets go of the button, so this reference keeps it alive to
    // receive its cancel.
    engine::RefPtr<Button> keep(button);
    down({150, 150});
    step();
    c.spoil(button);
    // The finger stays on the button and lifts there, which would otherwise give a move and an
    // ended. The single cancel must take the place of both.
    move({150, 150});
    up({150, 150});
    step();
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Cancelled}));
    // The next case puts its button at the same spot, so the old panel is taken out of the way.
    panel->removeFromParent();
  }
}

TEST_F(TouchTest, ViewPointsAreConvertedThroughTheView) {
  // A frame twice the design size: view pixels map to half as many design units.
  director()->setOpenGLView(engine::GLView::create("big", engine::Size(1280, 2272)));
  director()->getOpenGLView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ShowAll);
  std::vector<Type> events;
  Button* button = recordingButton(scene(), 0, 0, &events);
  // View coordinates count down from the top and design coordinates up from the bottom: 2272 - 100
  // is 100 pixels above the lower edge, which halves to 50.
  director()->getTouchDispatcher()->injectBegan(Vec2(100, 2272 - 100));  // design (50, 50)
  director()->getTouchDispatcher()->injectEnded(Vec2(100, 2272 - 100));
  step();
  EXPECT_EQ(button->getTouchBeganPosition(), Vec2(50, 50));
  EXPECT_EQ(events.back(), Type::Ended);
}
