// A one-shot effect animation of a skill (a flash, a burst, a spark): a layout with its timeline
// that plays once from its first frame each time it is placed and takes itself off at its last
// frame, free for its pool again.
#pragma once

#include "Battle/ReusableNode.h"
#include "engine/base/Ref.h"
#include "engine/ui/Timeline.h"

struct AnimData;

class ReusableAnim : public ReusableNode {
 public:
  static constexpr int kTag = 10014;
  static constexpr int kZOrder = 50000;

  /// A new animation of the row holding one reference for its pool; error 1002 "ReusableAnim::Create
  /// fail" and null when it cannot be built.
  static ReusableAnim* Create(const AnimData* data);
  /// The node's initialisation (error 1002 "ReusableAnim::Init fial, Node init fail" and false),
  /// then the layout.
  bool Init();
  /// Loads the row's layout and its timeline, whose last frame frees the node; a layout that cannot
  /// be loaded leaves the node empty (it then frees itself at once when placed).
  void LoadResource();
  /// As ReusableNode::SetUse; a placement plays the timeline once from frame 0.
  bool SetUse(engine::Node* parent) override;
  /// The last frame: the node leaves its parent.
  void FinishActionCallback();
  /// A unit it was shown on leaves the field: the animation ends there and is free again, so it
  /// never resumes on whatever the unit's node is next placed as.
  void OnParentLeaves() override { FinishActionCallback(); }

  const AnimData* GetAnimData() const { return animData; }
  engine::Timeline* GetTimeline() const { return timeline.get(); }

 protected:
  explicit ReusableAnim(const AnimData* data);

 private:
  friend class ReusableNode;
  const AnimData* animData;
  engine::RefPtr<engine::Timeline> timeline;
};
