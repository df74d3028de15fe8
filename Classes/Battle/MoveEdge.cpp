/*
 * Builds a physics frame around the work area and decides by height whether a contact with it
 * counts. The limit, edgeY, is read from the screen once, at construction; OnHit compares against
 * it, and OnHitFinish promotes units that separate alive.
 */
#include "Battle/MoveEdge.h"

#include "Battle/BattleBody.h"
#include "Mgr/MyScreenMgr.h"

namespace {
constexpr float kBorder = 50.0f;
}

MoveEdge::MoveEdge() : edgeY(MySingleton<MyScreenMgr>::GetInstance()->GetWorkAnchor_T().y + kMargin) {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
  setPosition(MySingleton<MyScreenMgr>::GetInstance()->GetWorkAnchor_C());
}

MoveEdge* MoveEdge::Create() { return CreateReusable<MoveEdge>("MoveEdge::Create fail"); }

void MoveEdge::AddPhysicsBody() {
  const engine::Size work = MySingleton<MyScreenMgr>::GetInstance()->GetWorkSize();
  setPhysicsBody(MakeWorkFrame(work, kMargin, kBorder, kCamp, kContactMask, kCollisionMask));
}

void MoveEdge::SetData() {
  camp = kCamp;
  EnableBody(this, true);
}

// The comparison is strict: with edgeY at 1050, a bottom at 1049 counts and one at 1050 does not.
bool MoveEdge::OnHit(Affectable* other) { return other != nullptr && other->GetBottomY() < edgeY; }

void MoveEdge::OnHitFinish(Affectable* other) {
  if (other && other->IsLife()) other->SetAffectable();
}

void MoveEdge::SetDead() {
  Affectable::SetDead();
  EnableBody(this, false);
}
