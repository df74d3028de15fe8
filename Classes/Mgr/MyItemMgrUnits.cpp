// MyItemMgr's unit pools and placements: monsters and bosses, the bonus runner, creations and the
// attack ranges of ranged monsters.
#include "Mgr/MyItemMgr.h"

#include "Battle/AttackRange.h"
#include "Battle/Mimicryman.h"
#include "Battle/Monster.h"
#include "Battle/Projectile.h"
#include "Battle/RangeMonster.h"
#include "Battle/Summons.h"
#include "Data/CreationData.h"
#include "Data/MonsterData.h"
#include "Mgr/MyBattleMgr.h"

// The null test has to come first because data->id is the pool key. The lambda carries the same
// row to Monster::Create for when GetFreeUnit needs a new unit.
Monster* MyItemMgr::GetFreeMonster(const MonsterData* data) {
  if (data == nullptr) return nullptr;
  return GetFreeUnit<Monster>(monsterPool, data->id, [data] { return Monster::Create(data); });
}

Summons* MyItemMgr::GetFreeSummons(const CreationData* data) {
  if (data == nullptr) return nullptr;
  return GetFreeUnit<Summons>(summonsPool, data->SkillResID, [data] { return Summons::Create(data); });
}

// Projectiles and summons are both keyed by SkillResID but live in separate pools, so one id used
// by both cannot hand back a unit of the wrong type.
Projectile* MyItemMgr::GetFreeProjectile(const CreationData* data) {
  if (data == nullptr) return nullptr;
  return GetFreeUnit<Projectile>(projectilePool, data->SkillResID, [data] { return Projectile::Create(data); });
}

namespace {
// Shared by LinkMonster and LinkBoss, which differ only in the role flag. The caller must have
// checked the unit layer already, since it is fetched here again without a test.
Monster* PlaceMonster(MyItemMgr& items, const MonsterData* data, const engine::Vec2& position, uint16_t level,
                      bool boss) {
  Monster* monster = items.GetFreeMonster(data);
  if (monster == nullptr) return nullptr;
  monster->SetLV(level);
  monster->SetPosition(position.x, position.y);
  monster->SetRole(boss);
  // Counted only once a monster is in hand, so a null row or a failed fetch leaves the battle's
  // number unchanged.
  MySingleton<MyBattleMgr>::GetInstance()->AddLeftMonsterNumber();
  monster->SetUse(items.GetUnitLayer());
  return monster;
}
}  // namespace

// The layer is tested before the pool is touched, so without one no monster is taken or counted.
Monster* MyItemMgr::LinkMonster(const MonsterData* data, const engine::Vec2& position, uint16_t level) {
  if (!HasLayer(GetUnitLayer(), "LinkMonster")) return nullptr;
  return PlaceMonster(*this, data, position, level, false);
}

Monster* MyItemMgr::LinkBoss(const MonsterData* data, const engine::Vec2& position, uint16_t level) {
  if (!HasLayer(GetUnitLayer(), "LinkBoss")) return nullptr;
  return PlaceMonster(*this, data, position, level, true);
}

// The runner has no pool: each call creates one. Like monsters it adds to the left monster number,
// so the battle counts it too.
Mimicryman* MyItemMgr::LinkMimicryman(const engine::Vec2& position, uint16_t level) {
  if (!HasLayer(GetUnitLayer(), "LinkMimicryman")) return nullptr;
  Mimicryman* runner = Mimicryman::Create();
  if (runner == nullptr) return nullptr;
  // Must precede the release below: the list's hold has to exist before this method gives up its
  // own reference.
  AddAffectable(runner);
  runner->release();  // the affectable list holds it from here
  runner->SetLV(level);
  runner->SetPosition(position.x, position.y);
  MySingleton<MyBattleMgr>::GetInstance()->AddLeftMonsterNumber();
  runner->SetUse(GetUnitLayer());
  return runner;
}

Affectable* MyItemMgr::SpawnSummons(const CreationData* data, const EffectPassInfo& info) {
  if (!HasLayer(GetUnitLayer(), "LinkCreation")) return nullptr;
  Summons* unit = GetFreeSummons(data);
  if (unit == nullptr) return nullptr;
  unit->SetCreater(info.source);
  unit->SetSkill(info.skill);
  unit->SetPosition(info.position.x, info.position.y);
  unit->SetUse(GetUnitLayer());
  return unit;
}

// The row must not be null, because its flag is read to pick the layer before GetFreeProjectile
// makes its null test.
Affectable* MyItemMgr::SpawnProjectile(const CreationData* data, const EffectPassInfo& info) {
  // One choice serves both the layer check and SetUse, so the layer that was tested is the one the
  // shot enters.
  engine::Node* layer = (data->SkillRes_I & Projectile::kUnitLayerBit) ? GetUnitLayer() : GetProjectileLayer();
  if (!HasLayer(layer, "LinkCreation")) return nullptr;
  Projectile* shot = GetFreeProjectile(data);
  if (shot == nullptr) return nullptr;
  shot->SetCreater(info.source);
  shot->SetSkill(info.skill);
  shot->SetDirection(info.direction);
  shot->setPosition(info.position);
  shot->SetUse(layer);
  return shot;
}

// Ranges are created anew, not pooled, and SetUse receives the monster instead of a layer. Mind
// the argument order: category, contact, collision.
AttackRange* MyItemMgr::LinkAttackRange(RangeMonster* monster, const engine::Vec2& position, const engine::Size& size,
                                        int category, int contact, int collision) {
  AttackRange* range = AttackRange::Create();
  if (range == nullptr) return nullptr;
  range->AddPhysicsBody(size, category, contact, collision);
  range->setPosition(position);
  range->SetUse(monster);
  return range;
}
