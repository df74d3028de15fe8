/*
 * A target at (120, 400) becomes the position (120, 0) with no target; without a target the record
 * keeps its own x.
 */
#include "Effect/EffectPosYToBottom.h"

#include "Battle/Affectable.h"

bool EffectPosYToBottom::Play(const EffectPassInfo& info) {
  passInfo = info;
  if (info.target) {
    passInfo.position = engine::Vec2(info.target->getPositionX(), 0.0f);
    passInfo.target = nullptr;
  } else {
    passInfo.position.y = 0.0f;
  }
  passInfo.direction = engine::Vec2(0.0f, 1.0f);
  return PassOn(passInfo);
}
