/*
 * Holds the geometry of the visible area and two weak references to the current scene's roots. The
 * constructor computes the geometry and then listens for scene changes; phase 0 of each change
 * replaces the roots under the new layer. The getters return those roots, or build them on the
 * running scene when they are unset or have died with their scene.
 */
#include "Mgr/MyScreenMgr.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Mgr/SceneChangeData.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

namespace {
constexpr int kScreenPriority = 1;
}

MyScreenMgr::MyScreenMgr() {
  // The geometry comes first, since building the roots for a scene change reads it.
  InitGeometry(engine::Director::getInstance()->getVisibleSize());
  RegistEventSceneChange();
}

void MyScreenMgr::Create() { TraceStep(kName, "Create"); }

void MyScreenMgr::Load() { TraceStep(kName, "Load"); }

void MyScreenMgr::Bind() { TraceStep(kName, "Bind"); }

void MyScreenMgr::Start() { TraceStep(kName, "Start"); }

void MyScreenMgr::Destroy() { TraceStep(kName, "Destroy"); }

void MyScreenMgr::RegistEventSceneChange() { RegistEventSceneChangeAt(kScreenPriority); }

void MyScreenMgr::InitGeometry(const engine::Size& visible) { geometry = ScreenGeometry::Compute(visible); }

void MyScreenMgr::OnEventSceneChange(engine::EventCustom* event) {
  const auto* data = static_cast<const SceneChangeData*>(event->getUserData());
  if (data->phase != 0) return;
  // Both are cleared first: the previous scene may still be alive, and InitRoot refuses while a
  // visible root is set.
  visibleRoot = nullptr;
  workRoot = nullptr;
  InitRoot(data->layer);
  if (data->current != Scene_Logo) InitBG();
}

void MyScreenMgr::InitRoot(engine::Node* node) {
  if (visibleRoot.get() != nullptr) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_PLAIN, "MyScreenMgr::InitRoot twice");
    return;
  }
  if (node == nullptr) return;
  // Only weak references are kept. The node owns the work root as its child, so both references
  // empty themselves when the scene goes.
  visibleRoot = node;
  engine::Layout* root = engine::Layout::create();
  // Origin and scale place the design area on the screen, so children are laid out in 640 x 1136
  // units whatever the screen size; clipping hides what reaches beyond.
  root->setPosition(geometry.origin);
  root->setScale(geometry.workScale);
  root->setClippingEnabled(true);
  root->setContentSize(GetWorkSize());
  node->addChild(root, kWorkRootZOrder, kWorkRootTag);
  workRoot = root;
}

void MyScreenMgr::InitBG() {
  engine::Node* root = visibleRoot.get();
  // A pad scale of 0 stands for a geometry without pads.
  if (geometry.padScale == 0.0f || root == nullptr) return;
  for (size_t i = 0; i < geometry.padPositions.size(); ++i) {
    engine::Sprite* pad = engine::Sprite::create(geometry.padImage);
    if (pad == nullptr) continue;
    pad->setContentSize(geometry.padTextureRect.size);
    // One image serves both pads; the second is mirrored.
    pad->setFlippedX(i == 1);
    pad->setPosition(geometry.padPositions[i]);
    pad->setScale(geometry.padScale);
    pad->setTextureRepeat(true);
    root->addChild(pad, kPadZOrder, kPadTag);
  }
}

void MyScreenMgr::EnsureRoots(const char* getter) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  debug->Warn(RESULT_PLAIN, "MyScreenMgr::%s fail, uninit", getter);
  // Only the roots are built here, without pads, and they sit on the scene itself instead of its
  // layer.
  if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
    InitRoot(running);
  else
    debug->Error(RESULT_PLAIN, "MyScreenMgr::%s cant't find current scene", getter);
}

engine::Node* MyScreenMgr::GetWorkRoot() {
  if (workRoot.get() == nullptr) EnsureRoots("GetWorkRoot");
  return workRoot.get();
}

engine::Node* MyScreenMgr::GetVisibleRoot() {
  if (visibleRoot.get() == nullptr) EnsureRoots("GetVisibleRoot");
  return visibleRoot.get();
}

void MyScreenMgr::TransTouchPoint(const engine::Vec2& viewPoint, ControlData& data) const {
  const engine::Vec2 work = geometry.ViewToWork(viewPoint);
  data.posX = work.x;
  data.posY = work.y;
}
