/*
 * Plays child actions back to back on one time line. build gives each child its start time, and
 * update turns the sequence's progress into seconds and walks the children in order, starting,
 * updating and stopping them as their spans are reached. The started and finished flags carry the
 * position from one step to the next, so startWithTarget must clear them before a new run.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence(std::vector<Child> children, float duration)
    : FiniteTimeAction(duration), children_(std::move(children)) {}

Sequence* Sequence::build(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<Child> children;
  double total = 0.0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    // Children of 1, 0 and 2 seconds get the starts 0, 1 and 1, and a total of 3.
    children.push_back(Child{action, total});
    total += action->getDuration();
  }
  auto* sequence = new Sequence(std::move(children), static_cast<float>(total));
  sequence->autorelease();
  return sequence;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return build(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return build(actions); }

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  for (auto& child : children_) child.started = child.finished = false;
}

void Sequence::update(float t) {
  const double time = static_cast<double>(t) * getDuration();
  const unsigned run = getStartCount();
  // Hold the children: a call-back may drop every other reference to this sequence.
  RefPtr<Sequence> self(this);
  for (auto& child : children_) {
    // At t = 1 no child is held back, so all of them finish even if the float total was rounded
    // below the double sum.
    if (t < 1.0f && time + kTimeEpsilon < child.start) break;
    if (child.finished) continue;
    FiniteTimeAction* action = child.action.get();
    if (!child.started) {
      child.started = true;
      action->startWithTarget(getTarget());
    }
    const double length = action->getDuration();
    const bool ends = t >= 1.0f || time + kTimeEpsilon >= child.start + length;
    // Marked before update, so a nested stop() doesn't stop this child a second time.
    if (ends) child.finished = true;
    // The division needs length > 0, which holds here: a child whose start is reached but whose
    // end is not has some length.
    action->update(ends ? 1.0f : static_cast<float>((time - child.start) / length));
    // The child's update may have stopped or restarted this sequence; the rest of this walk would
    // then act on the wrong run.
    if (!getTarget() || getStartCount() != run) return;
    if (!ends) break;
    action->stop();
  }
}

void Sequence::stop() {
  for (auto& child : children_)
    if (child.started && !child.finished) child.action->stop();
  FiniteTimeAction::stop();
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& child : children_) copies.push_back(child.action->clone());
  return build(copies);
}

FiniteTimeAction* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    FiniteTimeAction* r = it->action->reverse();
    // The reverses already made are autoreleased, so leaving early needs no cleanup.
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return build(reversed);
}

}  // namespace engine
