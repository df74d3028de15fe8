// Everything a battle puts on the field and takes off again many times a second: one pool per kind
// of object keyed by row id (or orb type), the three draw layers under the work root, the list of
// every object that skill effects may target, and the single entry through which every link of an
// effect chain is played (LinkEffect). Layers are built on every scene entry, pools forgotten on
// every scene initialisation, the battle's objects preloaded when it is prepared, and the field
// paused and resumed with the game state.
//
// Ownership: each pool holds the single reference its objects' factories returned, and the
// affectable list holds one more on every listed unit, so a target selection never walks a freed
// unit. Forgotten pools (a scene initialisation) are released once the old scene has gone, at the
// next scene entry: nodes first, then the stateful effect copies, which are taken off the clock
// before they are deleted.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Base/RecvGameStateChange.h"
#include "Base/RecvSceneChange.h"
#include "Base/Singletonable.h"
#include "Battle/Affectable.h"
#include "Battle/ElementType.h"
#include "Battle/NodePool.h"
#include "Battle/UnitHandle.h"
#include "Effect/EffectType.h"
#include "engine/base/Ref.h"

struct AnimData;
struct CreationData;
struct MonsterData;
class Mimicryman;
class Monster;
class AttackRange;
class Projectile;
class RangeMonster;
class Summons;
class Effect;
class ReusableAnim;
class ReusableBlood;
class ReusableEffect;
class ReusableElementDrop;
class Wood;
namespace engine {
class Node;
}

class MyItemMgr : public Singletonable, public RecvGameStateChange, public RecvSceneChange {
 public:
  static constexpr const char* kName = "MyItemMgr";
  static constexpr int kLayerTag = 10003;
  static constexpr int kUnitLayerZ = 20000;
  static constexpr int kProjectileLayerZ = 29500;
  static constexpr int kEffectLayerZ = 40000;
  /// What a battle preloads: HP bars, and orbs of each type.
  static constexpr int kPreloadBloods = 5;
  /// How many creations may be placed within one another.
  static constexpr int kMaxCreationDepth = 4;
  static constexpr int kPreloadElements = 1;

  ~MyItemMgr() override;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  /// DeleteAllItem: an orderly exit (or a restart) leaves nothing pooled behind.
  void Destroy() override;
  /// Listens at priority 1, ahead of every other listener.
  void RegistEventGameStateChange() override;
  /// 2: PreloadBattleItem; 6 and 7: the three layers paused with everything under them; 8: resumed.
  void OnEventGameStateChange(engine::EventCustom* event) override;
  /// Phase 0: ClearAllItem. Phase 1: what earlier scenes left is released, and three new layers are
  /// built under the work root.
  void OnEventSceneChange(engine::EventCustom* event) override;

  // --- free nodes: the first free one of the key, or a new one; not yet placed -------------------
  ReusableAnim* GetFreeAnim(const AnimData* data);
  ReusableElementDrop* GetFreeElement(ElementType type);
  ReusableBlood* GetFreeBlood();
  /// The free unit of the key in `pool`, or a new one from `make()`, which is also listed. A factory
  /// that yields null gives null and lists nothing.
  template <class T, class Factory>
  T* GetFreeUnit(NodePool<uint16_t, Affectable>& pool, uint16_t key, Factory&& make) {
    bool created = false;
    Affectable* unit = pool.GetFree(key, [&]() -> Affectable* { return make(); }, &created);
    if (created) AddAffectable(unit);
    return static_cast<T*>(unit);
  }

  /// The unit pools' getters (MyItemMgrUnits.cpp): a free unit of the row, or a new one, listed.
  Monster* GetFreeMonster(const MonsterData* data);
  Summons* GetFreeSummons(const CreationData* data);
  Projectile* GetFreeProjectile(const CreationData* data);

  // --- placing objects on the field ----------------------------------------------------------------
  /// A pooled monster of the kind at the position with the level, counted on the field and placed on
  /// the unit layer; null when none could be built.
  Monster* LinkMonster(const MonsterData* data, const engine::Vec2& position, uint16_t level);
  /// As LinkMonster, in the boss role.
  Monster* LinkBoss(const MonsterData* data, const engine::Vec2& position, uint16_t level);
  /// A new bonus runner (not pooled; the affectable list holds it), counted on the field.
  Mimicryman* LinkMimicryman(const engine::Vec2& position, uint16_t level);
  /// A pooled summons or projector (types 1 and 3) at the record's position, with the record's
  /// source as creator and its skill, on the unit layer; null when none could be built.
  Affectable* SpawnSummons(const CreationData* data, const EffectPassInfo& info);
  /// A pooled projectile (type 2) from the record's position in its direction, with its source as
  /// creator and its skill, on the unit layer when the row's camp has bit 32, else on the
  /// projectile layer; null when none could be built.
  Affectable* SpawnProjectile(const CreationData* data, const EffectPassInfo& info);
  /// A new attack range with its body, hung on the monster (in no pool, not listed).
  AttackRange* LinkAttackRange(RangeMonster* monster, const engine::Vec2& position, const engine::Size& size,
                               int category, int contact, int collision);
  /// A pooled animation of the row at the position and scale, under `parent` or, when it is null,
  /// on the effect layer; null when none could be built.
  ReusableAnim* LinkAnim(const AnimData* data, engine::Node* parent, const engine::Vec2& position, float scale);
  /// A pooled monster HP bar at the position with the level, on the unit layer.
  ReusableBlood* LinkBlood(const engine::Vec2& position, uint16_t level);
  /// A pooled orb of the type flying from `start` to `target`, on the effect layer, counted as an
  /// element got by the battle; null, counting nothing, when none could be placed.
  ReusableElementDrop* LinkElement(ElementType type, const engine::Vec2& start, const engine::Vec2& target, bool left,
                                   uint16_t index);
  /// A new obstacle at the position on the unit layer, kept in the obstacle list and listed.
  Wood* LinkWood(const engine::Vec2& position);
  /// Places the creation the record asks for: types 1 and 3 (summoned allies) and 2 (projectiles)
  /// through the spawner named for them, else SpawnSummons or SpawnProjectile, which take the
  /// record's source as creator, its skill, position and (projectiles) direction. Another type is
  /// warning 1011 "MyItemMgr::LinkCreation unsupport type %d". A creation placed while
  /// kMaxCreationDepth others are being placed (a summons whose chain creates it again) is warning
  /// 1011 naming its row and skipped. The unit placed, or null.
  Affectable* LinkCreation(const CreationData* creation, const EffectPassInfo& info);
  using CreationSpawner = std::function<Affectable*(const CreationData*, const EffectPassInfo&)>;
  /// Names the spawner of the summoned allies (types 1 and 3) or of the projectiles (type 2) in
  /// place of the pooled unit kinds; null gives them back.
  void SetCreationSpawner(bool projectiles, CreationSpawner spawner);

  // --- preloading -------------------------------------------------------------------------------
  /// One pooled instance of the creation ahead of need, only when its pool has none yet (traced
  /// "PreloadCreation %d" under the preload category); a type other than 1 to 3 is warning 1011
  /// "MyItemMgr::PreloadCreation unsupport type %d". The summons, projector and projectile kinds
  /// fill their pools with their own factories. Bounded in depth as LinkCreation is.
  void PreloadCreation(const CreationData* creation);
  /// One pooled animation of the row, only when the row has none yet (traced "PreloadAnim %d").
  void PreloadAnim(const AnimData* anim);
  /// `n` more HP bars, however many the pool holds.
  void PreloadBlood(int n);
  /// `n` more orbs of each type 1 to 4.
  void PreloadElement(int n);
  /// The learned skills' items, 5 HP bars, one orb of each type.
  void PreloadBattleItem();

  // --- effect linking ---------------------------------------------------------------------------
  /// A free pooled copy for the stateful link, refreshed with the link's parameters (copies of one
  /// effect type are shared by every skill), or a new clone; null when the link cannot be cloned.
  ReusableEffect* GetFreeReusableEffect(ReusableEffect* link);
  /// Plays one link of a chain: a stateless link plays itself; a stateful one plays a pooled copy
  /// marked in use, which steps itself until its Done. Then the rest of the chain its nodes handed
  /// on (Effect::PassOn), one node after another, so the stack does not grow with the chain. Every
  /// play counts against the budget of the cast it belongs to (EffectCast); past it nothing plays.
  /// The first link's Play answer; false for a null link, a copy that cannot be made or a spent cast.
  bool LinkEffect(Effect* link, const EffectPassInfo& info);

  // --- the affectable list and unit handles ----------------------------------------------------------
  /// Appends the unit, retained while it is listed; a null or listed unit is not added.
  void AddAffectable(Affectable* unit);
  const std::vector<Affectable*>& GeAffectableList() const { return affectableList; }
  /// The handle of a listed unit's current placement; a zero handle for a unit not listed.
  UnitHandle GetHandle(const Affectable* unit) const;
  /// The unit while it is alive in the same placement; null once it died, left or was placed again.
  Affectable* Resolve(UnitHandle handle) const;

  // --- clearing -------------------------------------------------------------------------------------
  /// Forgets every pool and the affectable list; their references are released at the next scene
  /// entry, once the scene that shows their nodes has gone.
  void ClearAllItem();
  /// Takes every pooled node off its parent and releases it, deletes every pooled effect copy and
  /// empties every container (forgotten pools included).
  void DeleteAllItem();

  engine::Node* GetUnitLayer() const { return unitLayer.get(); }
  engine::Node* GetProjectileLayer() const { return projectileLayer.get(); }
  engine::Node* GetEffectLayer() const { return effectLayer.get(); }

  size_t GetAnimPoolSize(uint16_t animId) const { return animPool.Size(animId); }
  size_t GetElementPoolSize(ElementType type) const { return elementPool.Size(type); }
  size_t GetBloodPoolSize() const { return bloodPool.Size(0); }
  size_t GetEffectPoolSize(EffectType type) const;
  size_t GetWoodCount() const { return woodList.size(); }
  /// True the first time in this scene that `node` (a chain node, by its identity) reports `what`:
  /// a fault of a node that plays again and again is logged once a battle, not at every play.
  bool IsFirstReport(const void* node, const std::string& what) { return reported.emplace(node, what).second; }

  /// Objects forgotten and not yet released.
  size_t GetRetiredCount() const { return retiredNodes.size() + retiredEffects.size(); }

  /// The unit pools, filled through GetFreeUnit by the unit kinds' getters.
  NodePool<uint16_t, Affectable> monsterPool;
  NodePool<uint16_t, Affectable> summonsPool;
  NodePool<uint16_t, Affectable> projectilePool;

 protected:
  MyItemMgr();

 private:
  void BuildLayers();
  /// LinkEffect's play of one link, without what it hands on.
  bool PlayOne(Effect* link, const EffectPassInfo& info);
  /// Whether one more creation may be placed (or preloaded) within those under way; warning 1011
  /// naming `caller` and the row when not.
  bool MayNestCreation(const CreationData* creation, const char* caller) const;
  /// Releases what ClearAllItem forgot.
  void ReleaseRetired();
  /// Warning 111 naming the caller when the layer is missing (outside a scene); true when it is there.
  static bool HasLayer(engine::Node* layer, const char* caller);

  engine::WeakRef<engine::Node> unitLayer;
  engine::WeakRef<engine::Node> projectileLayer;
  engine::WeakRef<engine::Node> effectLayer;
  std::vector<Affectable*> affectableList;
  NodePool<uint16_t, ReusableAnim> animPool;
  std::vector<Wood*> woodList;
  CreationSpawner summonsSpawner;
  CreationSpawner projectileSpawner;
  /// Creations being placed (or preloaded) within one another right now.
  int creationDepth = 0;
  std::map<EffectType, std::vector<ReusableEffect*>> effectPool;
  /// The HP bars under one key.
  NodePool<int, ReusableBlood> bloodPool;
  NodePool<ElementType, ReusableElementDrop> elementPool;

  /// One reference each: pooled nodes and listed units forgotten by ClearAllItem.
  std::vector<ReusableNode*> retiredNodes;
  std::vector<ReusableEffect*> retiredEffects;
  /// What IsFirstReport has seen since the scene was initialised.
  std::set<std::pair<const void*, std::string>> reported;
};
