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
  const float reach = static_cast<float>(monsterData->attackRange);
  const engine::Vec2 position(0.0f, -static_cast<float>(monsterData->attackRange / 2));
  const engine::Size size(monsterData->boxSize.width, monsterData->boxSize.height + reach);
  attackRange = MySingleton<MyItemMgr>::GetInstance()->LinkAttackRange(this, position, size, kRangeCategory,
                                                                      kRangeContact, 0);
}

void RangeMonster::SetData() {
  if (attackRange) attackRange->SetData();
  Monster::SetData();
}

void RangeMonster::PreloadItem() {
  if (monsterData->creation) MySingleton<MyItemMgr>::GetInstance()->PreloadCreation(monsterData->creation);
}

void RangeMonster::SetAffectable() {
  camp = kCamp;
  SetBodyMasks(this, kCamp, kContactMask, kCollisionMask);
}

void RangeMonster::SetAttack() {
  if (monsterData->creation == nullptr) {
    Monster::SetAttack();
    return;
  }
  passInfo.target = GetFirstHit();
  passInfo.position = getPosition();
  passInfo.direction = {0.0f, -1.0f};
  MySingleton<MyItemMgr>::GetInstance()->LinkCreation(monsterData->creation, passInfo);
  PlayAction(Action_Atk);
}

void RangeMonster::SetDead(const SkillData* skill) {
  if (IsDead()) return;
  if (attackRange) attackRange->SetDead();
  Monster::SetDead(skill);
}

void RangeMonster::SetWin() {
  if (IsDead()) return;
  if (attackRange) attackRange->SetDead();
  Monster::SetWin();
}
