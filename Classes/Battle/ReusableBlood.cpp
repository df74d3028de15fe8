/*
 * Loads a small layout once, keeps plain pointers to its bar and level text, and passes given
 * values on to them. The layout stays a child between placements, so the pointers hold from one to
 * the next.
 */
#include "Battle/ReusableBlood.h"

#include <string>

#include "Base/CoreConstants.h"
#include "Battle/SeekChild.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

ReusableBlood::ReusableBlood() {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
}

ReusableBlood* ReusableBlood::Create() { return CreateReusable<ReusableBlood>("ReusableBlood::Create fail"); }

bool ReusableBlood::Init() {
  if (!ReusableNode::init()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_CREATE_FAIL, "ReusableBlood::Init fial, Node init fail");
    return false;
  }
  LoadResource();
  return true;
}

void ReusableBlood::LoadResource() {
  engine::Node* layout = engine::LayoutLoader::loadNode(kMonsterHPBarLayout);
  if (!layout) return;
  addChild(layout);
  // Either search gives null when the name is absent or the node is of another type; the setters
  // then do nothing.
  hpBar = SeekChild<engine::LoadingBar>(layout, kMonsterHPBarNode);
  lvText = SeekChild<engine::Text>(layout, kMonsterLvNode);
}

void ReusableBlood::SetPercent(float percent) {
  if (hpBar) hpBar->setPercent(percent);
}

void ReusableBlood::SetPosition(const engine::Vec2& position) { setPosition(position); }

// Expects a bar in use; on a free one the base refuses with error 1003.
void ReusableBlood::SetDead() { SetUse(nullptr); }

void ReusableBlood::SetLV(uint16_t level) {
  if (lvText) lvText->setString(std::to_string(level));
}
