// What the two kinds of creation, the projectile and the summons, carry of their row: the row, its
// role, the unit that created them, the lifetime and the pass record their own chains run with. The
// unit keeps its camp, its touches or HP and the chains it keeps for its triggers; this part takes
// the steps both take alike: the node's set-up, the row's role and body, a new life with the row's
// chains sorted, the preloads, the lifetime running out and asking the creator.
#pragma once

#include <functional>
#include <initializer_list>

#include "Battle/RoleTimeline.h"
#include "Effect/EffectPassInfo.h"

class Affectable;
class Effect;
struct CreationData;

namespace engine {
class Node;
}  // namespace engine

class CreationCore {
 public:
  static constexpr float kUnlimitedTime = -1024.0f;

  /// A trigger whose chain the kind keeps: its effect type, its name in warnings and where the
  /// chain's first effect goes.
  struct TriggerSlot {
    int trigger;
    const char* name;
    Effect** chain;
  };

  explicit CreationCore(const CreationData* row) : data(row) {}

  /// The node's tag, draw order and centred anchor; the unit is the source of its own chains.
  void SetUpNode(Affectable* unit, int tag, int zOrder);
  /// The row's role under the node, `finish` called at the end of an animation played once.
  void LoadResource(engine::Node* unit, std::function<void()> finish);
  /// A dynamic box of the row's size, default material, the row's category and contact test, no
  /// collision.
  void AddPhysicsBody(engine::Node* unit) const;
  /// A new life: the body on, the row's lifetime, the unit its chains' own target, then the row's
  /// chains in order: a passive one linked at once, a slot's trigger kept in the slot, where a later
  /// one of the same trigger replaces it (warning 1011 "<owner>::SetData <id> unsupport multi <name>
  /// effect <type>"), any other one left with warning 1011 "<owner>::SetData unsupport effect <type>".
  void Reset(Affectable* unit, const char* owner, std::initializer_list<TriggerSlot> slots);
  /// The pooled copies every chain of the row will ask for.
  void PreloadItem() const;
  /// The lifetime counted down by `dt`; true once a limited one has run out.
  bool Outlived(float dt);
  /// The creator; null after warning 1011 "<what> <id> has no creator<why>".
  Affectable* Creator(const char* what, const char* why) const;

  const CreationData* const data;
  RoleTimeline role;
  Affectable* creater = nullptr;
  float lifeTime = kUnlimitedTime;
  EffectPassInfo passInfo;
};
