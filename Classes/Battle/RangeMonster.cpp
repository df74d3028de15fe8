/*
 * Extends Monster with a separate sensor that does the touching in place of the monster's own
 * body. The sensor is created in Init, switched on in SetData and switched off on death or
 * victory, so its contacts follow the monster's life. SetAttack uses the touched objects the base
 * class has collected.
 */
#include "Battle/RangeMonster.h"

#include "Battle/AttackRange.h"
#include "Battle/BattleBody.h"
#include "Data/MonsterData.h"
#include "Mgr/MyItemMgr.h"

RangeMonster::RangeMonster(const MonsterData* data) : Monster(data) {}

RangeMonster::~RangeMonster() {
  if (attackRange) attackRange->Delete();
}

bool RangeMonster::Init() {
  if (!Monster::Init()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_CREATE_FAIL, "RangeMonster::Init fial, Node init fail");
    return false;
  }
  AddAttackRange();
  return true;
}

void RangeMonster::AddAttackRange() {
  const float reach = static_cast<float>(walker.data->attackRange);
  // Shifting the box down by half the reach keeps its top level with the body's. With a height of
  // 80 and a range of 200 it is 280 high and centred at -100, so it spans 40 to -240, which is 200
  // below the body's bottom.
  const engine::Vec2 position(0.0f, -static_cast<float>(walker.data->attackRange / 2));
  const engine::Size size(walker.data->boxSize.width, walker.data->boxSize.height + reach);
  attackRange = MySingleton<MyItemMgr>::GetInstance()->LinkAttackRange(this, position, size, kRangeCategory,
                                                                      kRangeContact, 0);
}

void RangeMonster::SetData() {
  if (attackRange) attackRange->SetData();
  Monster::SetData();
}

void RangeMonster::PreloadItem() {
  if (walker.data->creation) MySingleton<MyItemMgr>::GetInstance()->PreloadCreation(walker.data->creation);
}

void RangeMonster::SetAffectable() {
  camp = kCamp;
  SetBodyMasks(this, kCamp, kContactMask, WalkerCore::kCollisionMask);
}

void RangeMonster::SetAttack() {
  if (walker.data->creation == nullptr) {
    Monster::SetAttack();
    return;
  }
  // Target, position and direction are filled in anew for every shot, because passInfo is reused
  // and LinkCreation reads it.
  passInfo.target = GetFirstHit();
  passInfo.position = getPosition();
  passInfo.direction = {0.0f, -1.0f};
  MySingleton<MyItemMgr>::GetInstance()->LinkCreation(walker.data->creation, passInfo);
  PlayAction(Action_Atk);
}

void RangeMonster::SetDead(const SkillData* skill) {
  if (IsDead()) return;
  // The sensor goes off before the base class handles the death, and the guard above keeps a
  // second call from repeating either.
  if (attackRange) attackRange->SetDead();
  Monster::SetDead(skill);
}

void RangeMonster::SetWin() {
  if (IsDead()) return;
  if (attackRange) attackRange->SetDead();
  Monster::SetWin();
}
