/*
 * Brings a test into a loaded lobby with no notice in the way, then plays taps, drags and holds on
 * its widgets. EnterLobby has to run first, since it sets the lobby pointer that the child screen
 * lookup uses. Gestures start from the centre of a node in design coordinates, are turned into
 * view pixels and are queued on the touch dispatcher, with a frame stepped after each stage so
 * that the screen reacts to it.
 */
#include "UI/PetScreenFixture.h"

#include <gtest/gtest.h>

#include "Base/DateStamp.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Scene/WaitScene.h"
#include "UI/UINotify.h"
#include "UI/UIWait.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {
/// The view point (pixels, origin top left) of a design point.
engine::Vec2 ToView(const engine::Vec2& world) {
  engine::Director* director = engine::Director::getInstance();
  engine::Vec2 view(world.x, director->getWinSize().height - world.y);
  if (const engine::GLView* glView = director->getOpenGLView()) {
    const engine::Rect& port = glView->getViewPortRect();
    // At scale 2, viewport offset (0, 10) and frame height 1000, the design point (50, 100)
    // becomes (100, 790).
    view = engine::Vec2(world.x * glView->getScaleX() + port.origin.x,
                        glView->getFrameSize().height - (world.y * glView->getScaleY() + port.origin.y));
  }
  return view;
}

engine::Vec2 CentreOf(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

/// The message box of the running scene, or null.
engine::Node* MessageBox() {
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  if (root == nullptr) return nullptr;
  for (engine::Node* child : root->getChildren())
    if (dynamic_cast<UINotify*>(child) != nullptr) return child;
  return nullptr;
}
}  // namespace

void PetScreenTest::SetUp() {
  LobbyTest::SetUp();
  UINotify::Install();
}

void PetScreenTest::TearDown() {
  // Removes the factory that Install set, before the base class destroys the singletons.
  MySingleton<MyNoticeMgr>::GetInstance()->SetMessageBoxFactory({});
  LobbyTest::TearDown();
}

void PetScreenTest::EnterLobby(const std::function<void()>& prepare) {
  LoadGame();
  // The day's promotions are seen already, so they do not cover the lobby's buttons.
  MySingleton<MyGlobal>::GetInstance()->lastAdDateStamp = GetNowDateStamp();
  if (prepare) prepare();
  // The day's promotions have been seen: they would open above the lobby and take its touches.
  MySingleton<MyGlobal>::GetInstance()->lastAdDateStamp = GetNowDateStamp();
  // Seeded after `prepare` and right before the lobby is built, so random draws made by the
  // preparation do not shift those of the lobby.
  SeedRandom(kSeed);
  wait = Enter<WaitScene>(WaitScene::CreateScene())->GetWait();
  ASSERT_NE(wait, nullptr);
  // Each call closes one notice and waits for the next. The loop ends when none opens within 120
  // frames or a press has no effect.
  while (PressNotice("Message_Y_Y")) {
  }
}

engine::Node* PetScreenTest::WaitNode() const { return wait; }

engine::Node* PetScreenTest::ChildScreen(int uiIndex) const { return wait->GetChildScreen(uiIndex); }

engine::Node* PetScreenTest::Find(engine::Node* root, const std::string& name) {
  engine::Node* node = engine::Widget::seekByName(root, name);
  EXPECT_NE(node, nullptr) << name;
  return node;
}

bool PetScreenTest::Shown(engine::Node* root, const std::string& name) {
  const engine::Node* node = engine::Widget::seekByName(root, name);
  return node != nullptr && node->isVisibleInTree();
}

void PetScreenTest::TapAndStep(const engine::Node* node) {
  if (node == nullptr) return;
  Tap(node);
  step();
}

bool PetScreenTest::PressNotice(const std::string& button) {
  auto open = [&] {
    // The box is looked up anew in every frame, as it may not exist yet when the wait begins.
    auto* box = dynamic_cast<UINotify*>(MessageBox());
    return box != nullptr && box->IsShowing() && !box->IsClosing() && Shown(box, button);
  };
  if (!StepUntil(open, 120)) return false;
  step(30);
  TapAndStep(engine::Widget::seekByName(MessageBox(), button));
  auto* box = dynamic_cast<UINotify*>(MessageBox());
  // Judged right after the frame of the tap: a box that is neither closing nor hidden did not take
  // the press.
  const bool pressed = box->IsClosing() || !box->IsShowing();
  // Waiting out the closing keeps the box from covering the next tap.
  StepUntil([box] { return !box->IsClosing(); }, 120);
  return pressed;
}

std::string PetScreenTest::NoticeTitle() {
  engine::Node* box = MessageBox();
  if (box == nullptr || !box->isVisibleInTree()) return "";
  const auto* title = engine::Widget::seek<engine::Text>(box, "Message_Text1");
  return title != nullptr ? title->getString() : "";
}

void PetScreenTest::Drag(const engine::Widget* widget, std::initializer_list<engine::Vec2> offsets) {
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  engine::Vec2 at = CentreOf(widget);
  touches->injectBegan(ToView(at));
  step();
  for (const engine::Vec2& offset : offsets) {
    // Offsets add up, each counting from the last point: (0, 50) given twice ends 100 above the
    // centre.
    at = at + offset;
    touches->injectMoved(ToView(at));
    step();
  }
  touches->injectEnded(ToView(at));
  step();
}

void PetScreenTest::HoldAndDrag(const engine::Node* from, const engine::Node* to, int holdFrames,
                                const std::function<void()>& whileMoving) {
  if (from == nullptr || to == nullptr) return;
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  const engine::Vec2 start = CentreOf(from);
  const engine::Vec2 end = CentreOf(to);
  touches->injectBegan(ToView(start));
  // The finger rests for `holdFrames` frames before it moves, so the screen can tell a hold from a
  // drag.
  step(holdFrames);
  for (int i = 1; i <= 3; ++i) {
    // The way is covered in thirds: from x 100 to x 400 the moves go to 200, 300 and 400.
    touches->injectMoved(ToView(start + (end - start) * (static_cast<float>(i) / 3.0f)));
    step();
    // Called once, a third of the way along with the finger still down, so a test can inspect the
    // state in mid-drag.
    if (i == 1 && whileMoving) whileMoving();
  }
  touches->injectEnded(ToView(end));
  step();
}

bool PetScreenTest::StepUntil(const std::function<bool()>& done, int frames) {
  // Unlike RunUntil this does not wait for HTTP replies, so it suits conditions that depend on
  // frames alone.
  for (int i = 0; i < frames && !done(); ++i) step();
  return done();
}
