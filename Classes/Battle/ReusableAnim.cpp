/*
 * Plays a layout's timeline once per placement and gives the node back when it ends. LoadResource
 * ties the last frame to FinishActionCallback, so a playFrom in SetUse leads by itself to
 * SetUse(nullptr).
 */
#include "Battle/ReusableAnim.h"

#include "Data/AnimData.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

ReusableAnim::ReusableAnim(const AnimData* data) : animData(data) {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
}

ReusableAnim* ReusableAnim::Create(const AnimData* data) {
  return CreateReusable<ReusableAnim>("ReusableAnim::Create fail", data);
}

bool ReusableAnim::Init() {
  if (!ReusableNode::init()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_CREATE_FAIL, "ReusableAnim::Init fial, Node init fail");
    return false;
  }
  LoadResource();
  return true;
}

void ReusableAnim::LoadResource() {
  if (!animData) return;
  engine::Node* layout = engine::LayoutLoader::loadNode(animData->path);
  engine::Timeline* loaded = layout ? engine::LayoutLoader::loadTimeline(animData->path) : nullptr;
  if (!layout || !loaded) return;
  timeline = loaded;
  timeline->setLastFrameCallback([this] { FinishActionCallback(); });
  addChild(layout);
  layout->runAction(loaded);
}

bool ReusableAnim::SetUse(engine::Node* parent) {
  if (!ReusableNode::SetUse(parent)) return false;
  if (!parent) return true;
  // The result is true even when the node has just freed itself for want of a timeline; IsUsing
  // tells whether it stayed.
  if (timeline)
    timeline->playFrom(0, false);
  else
    SetUse(nullptr);  // nothing to show: free again at once
  return true;
}

void ReusableAnim::FinishActionCallback() {
  // Freeing a node that is already free would log error 1003, hence the check.
  if (IsUsing()) SetUse(nullptr);
}
