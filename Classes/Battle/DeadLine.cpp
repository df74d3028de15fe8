/*
 * Surrounds the work area with an edge body centred on it and kills whatever OnHit reports,
 * ignoring a null object.
 */
#include "Battle/DeadLine.h"

#include "Battle/BattleBody.h"
#include "Mgr/MyScreenMgr.h"

namespace {
constexpr float kBorder = 50.0f;
}

DeadLine::DeadLine() {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
  setPosition(MySingleton<MyScreenMgr>::GetInstance()->GetWorkAnchor_C());
}

DeadLine* DeadLine::Create() { return CreateReusable<DeadLine>("DeadLine::Create fail"); }

void DeadLine::AddPhysicsBody() {
  const engine::Size work = MySingleton<MyScreenMgr>::GetInstance()->GetWorkSize();
  // The margin counts on both sides: a work area 1000 wide gets a frame 1350 wide.
  setPhysicsBody(MakeWorkFrame(work, kMargin, kBorder, kCamp, kContactMask, 0));
}

void DeadLine::SetData() {
  camp = kCamp;
  EnableBody(this, true);
}

bool DeadLine::OnHit(Affectable* other) {
  if (other) other->SetDead();
  return false;
}
