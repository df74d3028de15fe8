// An element orb dropped by a dying unit into a HUD slot reserved for it: a short drop animation
// beside the unit, then a curved flight with two particle trails to the slot, the arrival told to
// the HUD, one second for the trails to fade, and back to its pool.
#pragma once

#include <cstdint>

#include "Battle/ElementType.h"
#include "Battle/ReusableNode.h"
#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Ref.h"
#include "engine/ui/Timeline.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class ReusableElementDrop : public ReusableNode {
 public:
  static constexpr int kTag = 10013;
  static constexpr int kZOrder = 40001;
  /// Design units a second along the chord of the flight.
  static constexpr float kFlySpeed = 500.0f;
  /// The flight's rise and bend.
  static constexpr float kFlyRise = 50.0f;
  static constexpr float kFlyBend = 60.0f;
  /// Seconds the trails fade after the arrival before the orb is free.
  static constexpr float kFadeTime = 1.0f;

  /// A new orb of the type holding one reference for its pool; error 1002
  /// "ReusableElementDrop::Create fail" and null when it cannot be built.
  static ReusableElementDrop* Create(ElementType type);
  /// The node's initialisation (error 1002 "ReusableElementDrop::Init fial, Node init fail" and
  /// false), then the layout and the trails.
  bool Init();
  /// Picks the look by type (a type outside 1 to 4 is warning 101 "ReusableElementDrop type error
  /// %d" and looks like type 1), loads "UI/GameElement.csb" with its icon and timeline, and makes the
  /// two trails. The icons come from the sheet "Combine/GameElement.plist", added to the
  /// sprite-frame cache when its frame is missing.
  void LoadResource();
  /// Where the orb starts and flies to, which side it drops to, and the reserved slot.
  void SetData(const engine::Vec2& start, const engine::Vec2& target, bool left, uint16_t index);
  /// As ReusableNode::SetUse; a placement stops the trails, shows the icon and plays "LeftDown" or
  /// "RightDown" once.
  bool SetUse(engine::Node* parent) override;

  /// The drop animation's last frame: trails on, icon hidden, the flight starts.
  void FinishDropCallback();
  /// The flight: an eased cubic Bezier move over |target - position| / 500 seconds with control
  /// points raised by `rise` and by cos(bend * bend) times their x; then the arrival, a delay of 1 s
  /// and the release.
  engine::FiniteTimeAction* CreateFlyPath(float rise, float bend);
  /// Arrival: HUD command 10 with the slot, then the trails stop emitting.
  void FinishFlyCallback();
  /// One second after the arrival: free again.
  void FinishFlyCallback2();

  ElementType GetElementType() const { return elementType; }
  const engine::Vec2& GetTargetPos() const { return targetPos; }
  uint16_t GetStockIndex() const { return stockIndex; }
  bool IsDropLeft() const { return dropLeft; }
  engine::Node* GetLayoutNode() const { return layoutNode; }
  engine::Timeline* GetTimeline() const { return timeline.get(); }
  engine::ParticleSystem* GetTrailA() const { return trailA; }
  engine::ParticleSystem* GetTrailB() const { return trailB; }

 protected:
  explicit ReusableElementDrop(ElementType type);

 private:
  friend class ReusableNode;
  void StopTrails();

  ElementType elementType;
  engine::Node* layoutNode = nullptr;
  engine::RefPtr<engine::Timeline> timeline;
  engine::ParticleSystem* trailA = nullptr;
  engine::ParticleSystem* trailB = nullptr;
  engine::RefPtr<engine::FiniteTimeAction> flyEndAction;
  engine::RefPtr<engine::FiniteTimeAction> releaseAction;
  bool dropLeft = false;
  engine::Vec2 targetPos;
  uint16_t stockIndex = 0;
};
