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
  engine::PhysicsBody* body = engine::PhysicsBody::createEdgeBox(
      {work.width + 2 * kMargin, work.height + 2 * kMargin}, kSharedMaterial, kBorder);
  body->setDynamic(false);
  body->setGravityEnable(false);
  body->setRotationEnable(false);
  body->setCategoryBitmask(kCamp);
  body->setContactTestBitmask(kContactMask);
  body->setCollisionBitmask(0);
  setPhysicsBody(body);
}

void DeadLine::SetData() {
  camp = kCamp;
  EnableBody(this, true);
}

bool DeadLine::OnHit(Affectable* other) {
  if (other) other->SetDead();
  return false;
}
