/*
 * Supplies the battle with pooled nodes and effect copies, places them on the scene's draw layers
 * and plays effect chains. A Link method checks its layer, takes a free object or makes one, sets
 * it up and then puts it in use. Units are also listed, so that effects can target them and hold
 * handles that go stale when the unit is placed again. When a scene is initialised everything
 * moves to the retired lists, and the next scene entry releases it before new layers are built.
 */
#include "Mgr/MyItemMgr.h"

#include <algorithm>
#include <utility>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/NodeTree.h"
#include "Battle/Projectile.h"
#include "Battle/ReusableAnim.h"
#include "Battle/ReusableBlood.h"
#include "Battle/ReusableElementDrop.h"
#include "Battle/Summons.h"
#include "Battle/Wood.h"
#include "Data/AnimData.h"
#include "Data/CreationData.h"
#include "Data/MySkillDataMgr.h"
#include "Effect/EffectCast.h"
#include "Effect/ReusableEffect.h"
#include "Mgr/GameStateType.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "Mgr/SceneChangeData.h"
#include "engine/core/EventDispatcher.h"

namespace {
constexpr int kBloodKey = 0;
}  // namespace

MyItemMgr::MyItemMgr() {
  // Within the constructor this call reaches this class's own override, which is what gives the
  // listener priority 1.
  RegistEventGameStateChange();
  RegistEventSceneChange();
}

MyItemMgr::~MyItemMgr() = default;

void MyItemMgr::Create() { TraceStep(kName, "Create"); }

void MyItemMgr::Load() { TraceStep(kName, "Load"); }

void MyItemMgr::Bind() { TraceStep(kName, "Bind"); }

void MyItemMgr::Start() { TraceStep(kName, "Start"); }

void MyItemMgr::Destroy() {
  TraceStep(kName, "Destroy");
  DeleteAllItem();
}

void MyItemMgr::RegistEventGameStateChange() { RegistEventGameStateChangeAt(1); }

void MyItemMgr::OnEventGameStateChange(engine::EventCustom* event) {
  switch (*static_cast<const GameStateType*>(event->getUserData())) {
    case GameState_Prepare:
      PreloadBattleItem();
      break;
    case GameState_Result:
    case GameState_Pause:
      // A layer is null before the first scene entry has built it, so each one is tested.
      for (engine::Node* layer : {GetUnitLayer(), GetProjectileLayer(), GetEffectLayer()})
        if (layer) PauseNodeTree(layer);
      break;
    case GameState_Resume:
      // The resume state has its own broadcast ahead of the running state, so the field is moving
      // again before listeners hear of running.
      for (engine::Node* layer : {GetUnitLayer(), GetProjectileLayer(), GetEffectLayer()})
        if (layer) ResumeNodeTree(layer);
      break;
    default:
      break;
  }
}

void MyItemMgr::OnEventSceneChange(engine::EventCustom* event) {
  const auto* change = static_cast<const SceneChangeData*>(event->getUserData());
  if (change->phase == 0) {
    ClearAllItem();
  } else {
    ReleaseRetired();
    BuildLayers();
  }
}

void MyItemMgr::BuildLayers() {
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  if (!root) return;
  // The root owns each layer through addChild, and this manager keeps only weak references. The z
  // values draw units below projectiles and projectiles below effects. All three layers share one
  // tag, so the tag alone does not tell them apart.
  auto build = [root](int z) {
    engine::Node* layer = engine::Node::create();
    layer->setTag(kLayerTag);
    root->addChild(layer, z, kLayerTag);
    return layer;
  };
  unitLayer = build(kUnitLayerZ);
  projectileLayer = build(kProjectileLayerZ);
  effectLayer = build(kEffectLayerZ);
}

bool MyItemMgr::HasLayer(engine::Node* layer, const char* caller) {
  if (layer) return true;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_BAD_STATE, "MyItemMgr::%s fail because no layer", caller);
  return false;
}

// --- free nodes -------------------------------------------------------------------------------------

ReusableAnim* MyItemMgr::GetFreeAnim(const AnimData* data) {
  if (!data) return nullptr;
  return animPool.GetFree(data->id, [data] { return ReusableAnim::Create(data); });
}

ReusableElementDrop* MyItemMgr::GetFreeElement(ElementType type) {
  return elementPool.GetFree(type, [type] { return ReusableElementDrop::Create(type); });
}

ReusableBlood* MyItemMgr::GetFreeBlood() {
  return bloodPool.GetFree(kBloodKey, [] { return ReusableBlood::Create(); });
}

// --- placing ----------------------------------------------------------------------------------------

ReusableAnim* MyItemMgr::LinkAnim(const AnimData* data, engine::Node* parent, const engine::Vec2& position,
                                  float scale) {
  engine::Node* into = parent ? parent : GetEffectLayer();
  // Tested before the pool is asked, so a call without a layer neither takes nor creates an
  // animation.
  if (!HasLayer(into, "LinkAnim")) return nullptr;
  ReusableAnim* anim = GetFreeAnim(data);
  if (!anim) return nullptr;
  // A reused animation still has the position and scale of its last use, so both are set anew
  // before it goes into use.
  anim->setPosition(position);
  anim->setScale(scale);
  anim->SetUse(into);
  return anim;
}

ReusableBlood* MyItemMgr::LinkBlood(const engine::Vec2& position, uint16_t level) {
  if (!HasLayer(GetUnitLayer(), "LinkBlood")) return nullptr;
  ReusableBlood* blood = GetFreeBlood();
  if (!blood) return nullptr;
  blood->setPosition(position);
  blood->SetLV(level);
  blood->SetUse(GetUnitLayer());
  return blood;
}

ReusableElementDrop* MyItemMgr::LinkElement(ElementType type, const engine::Vec2& start, const engine::Vec2& target,
                                            bool left, uint16_t index) {
  if (!HasLayer(GetEffectLayer(), "LinkElement")) return nullptr;
  ReusableElementDrop* orb = GetFreeElement(type);
  if (!orb) return nullptr;
  orb->SetData(start, target, left, index);
  if (!orb->SetUse(GetEffectLayer())) return nullptr;
  MySingleton<MyBattleMgr>::GetInstance()->AddElementGet(type);
  return orb;
}

Wood* MyItemMgr::LinkWood(const engine::Vec2& position) {
  if (!HasLayer(GetUnitLayer(), "LinkWood")) return nullptr;
  Wood* wood = Wood::Create();
  if (!wood) return nullptr;
  // The obstacle list takes over the reference from the factory, and AddAffectable retains a
  // second one. ClearAllItem therefore retires the obstacle twice, and each entry is matched by
  // one release.
  woodList.push_back(wood);
  AddAffectable(wood);
  wood->setPosition(position);
  wood->SetUse(GetUnitLayer());
  return wood;
}

// --- preloading -------------------------------------------------------------------------------------

void MyItemMgr::PreloadCreation(const CreationData* creation) {
  if (!creation) return;
  const int type = creation->SkillRes_Type;
  if (type < 1 || type > 3) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "MyItemMgr::PreloadCreation unsupport type %d", type);
    return;
  }
  NodePool<uint16_t, Affectable>& pool = type == 2 ? projectilePool : summonsPool;
  // The pool test comes first, so a row whose chain creates itself ends quietly: its unit is
  // already pooled when the nested call arrives. The depth limit is left to stop long chains of
  // different rows.
  if (pool.Has(creation->SkillResID) || !MayNestCreation(creation, "PreloadCreation")) return;
  MySingleton<MyDebug>::GetInstance()->Log(LOG_PRELOAD, "PreloadCreation %d", creation->SkillResID);
  Affectable* unit = type == 2 ? static_cast<Affectable*>(GetFreeProjectile(creation)) : GetFreeSummons(creation);
  // Preloading the unit's own items can come back here for further creations, and the raised depth
  // is what bounds that recursion.
  ++creationDepth;
  if (unit) unit->PreloadItem();
  --creationDepth;
}

Affectable* MyItemMgr::LinkCreation(const CreationData* creation, const EffectPassInfo& info) {
  if (!creation) return nullptr;
  const int type = creation->SkillRes_Type;
  if (type < 1 || type > 3) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "MyItemMgr::LinkCreation unsupport type %d", type);
    return nullptr;
  }
  if (!MayNestCreation(creation, "LinkCreation")) return nullptr;
  const CreationSpawner& spawner = type == 2 ? projectileSpawner : summonsSpawner;
  // The depth counts only creations made while the spawn call is running. One that a unit triggers
  // later, after this call has returned, starts again from the depth of its own caller.
  ++creationDepth;
  Affectable* unit = spawner                ? spawner(creation, info)
                     : type == 2 ? SpawnProjectile(creation, info)
                                 : SpawnSummons(creation, info);
  --creationDepth;
  return unit;
}

bool MyItemMgr::MayNestCreation(const CreationData* creation, const char* caller) const {
  // With a limit of 4, depths 0 to 3 pass, so four creations can nest and the fifth is skipped.
  if (creationDepth < kMaxCreationDepth) return true;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE,
                                            "MyItemMgr::%s creation %d within %d creations, skipped (Data/SkillRes.json)",
                                            caller, creation->SkillResID, creationDepth);
  return false;
}

void MyItemMgr::SetCreationSpawner(bool projectiles, CreationSpawner spawner) {
  (projectiles ? projectileSpawner : summonsSpawner) = std::move(spawner);
}

void MyItemMgr::PreloadAnim(const AnimData* anim) {
  if (!anim || animPool.Has(anim->id)) return;
  MySingleton<MyDebug>::GetInstance()->Log(LOG_PRELOAD, "PreloadAnim %d", anim->id);
  animPool.Append(anim->id, ReusableAnim::Create(anim));
}

void MyItemMgr::PreloadBlood(int n) {
  for (int i = 0; i < n; ++i) bloodPool.Append(kBloodKey, ReusableBlood::Create());
}

void MyItemMgr::PreloadElement(int n) {
  for (int i = 0; i < n; ++i)
    for (ElementType type = kStockElementFirst; type <= kStockElementLast; ++type)
      elementPool.Append(type, ReusableElementDrop::Create(type));
}

void MyItemMgr::PreloadBattleItem() {
  MySingleton<MySkillDataMgr>::GetInstance()->PreloadItem();
  PreloadBlood(kPreloadBloods);
  PreloadElement(kPreloadElements);
}

// --- effect linking ---------------------------------------------------------------------------------

ReusableEffect* MyItemMgr::GetFreeReusableEffect(ReusableEffect* link) {
  // Indexing creates an empty list for a type seen for the first time, so the new clone below has
  // a place to go.
  std::vector<ReusableEffect*>& copies = effectPool[link->GetType()];
  for (ReusableEffect* copy : copies) {
    if (copy->IsFree()) {
      copy->Copy(link);
      // The copy is still marked free when it is returned; the caller has to mark it before
      // anything else asks for a copy of this type.
      return copy;
    }
  }
  auto* copy = static_cast<ReusableEffect*>(link->Clone());
  if (copy) copies.push_back(copy);
  return copy;
}

bool MyItemMgr::LinkEffect(Effect* link, const EffectPassInfo& info) {
  if (!link) return false;
  const EffectCast cast;
  Effect::PassedOn passed;
  // Nodes hand the rest of their chain to this local slot. A LinkEffect call made from within a
  // play installs its own slot and puts this one back when it ends, so nested chains do not mix.
  Effect::PassedOn* outer = Effect::ExchangePassedOn(&passed);
  const bool played = PlayOne(link, info);
  while (passed.node) {
    // The slot is emptied before the play, so a node that hands nothing on ends the loop. For a
    // chain A, B, C: playing A leaves B in the slot, playing B leaves C, and playing C leaves it
    // empty.
    Effect* node = std::exchange(passed.node, nullptr);
    // Copied because the play below may hand on another node and overwrite the slot's record while
    // this one is still being read.
    const EffectPassInfo record = passed.record;
    PlayOne(node, record);
  }
  Effect::ExchangePassedOn(outer);
  return played;
}

bool MyItemMgr::PlayOne(Effect* link, const EffectPassInfo& info) {
  // Spent before a copy is looked for, so a refused play leaves the pool untouched.
  if (!EffectCast::Spend(info)) return false;
  if (!link->IsNeedClone()) return link->Play(info);
  ReusableEffect* copy = GetFreeReusableEffect(static_cast<ReusableEffect*>(link));
  if (!copy) return false;
  // Marked before Play, since the play may link another effect of the same type, which would
  // otherwise take this very copy and overwrite its parameters.
  copy->SetUse(true);
  return copy->Play(info);
}

size_t MyItemMgr::GetEffectPoolSize(EffectType type) const {
  // Looked up with find, because indexing would add an empty entry and is not possible on a const
  // map.
  auto found = effectPool.find(type);
  return found == effectPool.end() ? 0 : found->second.size();
}

// --- the affectable list ----------------------------------------------------------------------------

void MyItemMgr::AddAffectable(Affectable* unit) {
  // The duplicate test keeps it at one entry and one retained reference per unit, which
  // ClearAllItem and ReleaseRetired rely on to balance the count.
  if (!unit || std::find(affectableList.begin(), affectableList.end(), unit) != affectableList.end()) return;
  unit->retain();
  affectableList.push_back(unit);
}

UnitHandle MyItemMgr::GetHandle(const Affectable* unit) const {
  auto found = std::find(affectableList.begin(), affectableList.end(), unit);
  if (!unit || found == affectableList.end()) return {};
  // The slot is the unit's index in the list. It stays valid because units are appended at the
  // end, and the serial tells one placement of the unit from the next.
  return {static_cast<uint32_t>(found - affectableList.begin()), unit->GetSerial()};
}

Affectable* MyItemMgr::Resolve(UnitHandle handle) const {
  // Serial 0 is the empty handle. The slot needs its bound test because the list may have been
  // emptied since the handle was given out.
  if (handle.serial == 0 || handle.slot >= affectableList.size()) return nullptr;
  Affectable* unit = affectableList[handle.slot];
  // A handle with slot 3 and serial 17 resolves only while the unit in slot 3 still has serial 17
  // and is neither free nor dead.
  if (unit->GetSerial() != handle.serial || unit->IsFree() || unit->IsDead()) return nullptr;
  return unit;
}

// --- clearing ---------------------------------------------------------------------------------------

void MyItemMgr::ClearAllItem() {
  animPool.TakeAll(retiredNodes);
  bloodPool.TakeAll(retiredNodes);
  elementPool.TakeAll(retiredNodes);
  monsterPool.TakeAll(retiredNodes);
  summonsPool.TakeAll(retiredNodes);
  projectilePool.TakeAll(retiredNodes);
  retiredNodes.insert(retiredNodes.end(), woodList.begin(), woodList.end());
  woodList.clear();
  // A pooled unit is now in the retired list twice, once for the pool's reference and once for the
  // list's. The duplicates are intended and must not be merged.
  retiredNodes.insert(retiredNodes.end(), affectableList.begin(), affectableList.end());
  affectableList.clear();
  for (auto& [type, copies] : effectPool) retiredEffects.insert(retiredEffects.end(), copies.begin(), copies.end());
  effectPool.clear();
  // The keys are bare node addresses, and clearing them lets a fault be logged again in the next
  // scene.
  reported.clear();
}

void MyItemMgr::ReleaseRetired() {
  // Nodes first: a unit going may still end the effects bound to it.
  std::vector<ReusableNode*> nodes;
  // Swapped into a local list first, so anything retired while the releases run lands in the
  // emptied member and does not disturb this loop.
  nodes.swap(retiredNodes);
  for (ReusableNode* node : nodes) node->release();
  std::vector<ReusableEffect*> effects;
  effects.swap(retiredEffects);
  MyTimeMgr* clock = MySingleton<MyTimeMgr>::GetInstance();
  for (ReusableEffect* effect : effects) {
    // The clock must drop the effect before it is deleted, or it would go on stepping a destroyed
    // object.
    clock->UnregistTimeUpdate(effect);
    delete effect;
  }
}

void MyItemMgr::DeleteAllItem() {
  // Moves the live pools in with whatever earlier scenes left retired, so one pass handles both.
  // The retired references keep the nodes alive while they are detached, and a node listed twice
  // has no parent the second time.
  ClearAllItem();
  // Off their parents first, so the scene graph lets go of them too.
  for (ReusableNode* node : retiredNodes)
    if (node->getParent()) node->removeFromParent(true);
  ReleaseRetired();
}
