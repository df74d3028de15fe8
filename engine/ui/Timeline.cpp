/*
 * Steps through key-framed tracks and writes their values to the nodes under a target. Starting on
 * a target binds each track to a node by name; a play sets the range and shows its first frame.
 * From then on step turns elapsed time into whole frames, advanceFrame moves or wraps the current
 * one, applyFrame writes the values and reachEnd runs the callback. bound_ runs parallel to the
 * tracks and must keep their length.
 */
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {
// Absorbs float drift in summed frame times, so 60 steps of 1/60 s advance exactly 60 frames.
constexpr double kFrameEpsilon = 1e-4;

// Rounds before clamping: 254.6 gives 255 and -3 gives 0.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

Timeline::Timeline(int duration) : duration_(std::max(0, duration)), tracks_(std::make_shared<std::vector<Track>>()) {}

Timeline* Timeline::create(int duration) {
  auto* timeline = new Timeline(duration);
  timeline->autorelease();
  return timeline;
}

void Timeline::addTrack(Track track) {
  // applyFrame searches the keys by frame and needs them sorted. The stable sort keeps keys of the
  // same frame in the order given, so the last of them takes effect.
  std::stable_sort(track.frames.begin(), track.frames.end(),
                   [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
  // Clones share the track list, so it is copied before a change that they must not see.
  if (tracks_.use_count() > 1) tracks_ = std::make_shared<std::vector<Track>>(*tracks_);
  tracks_->push_back(std::move(track));
  bound_.emplace_back();
}

void Timeline::addAnimation(const std::string& name, int start, int end) {
  start = clampFrame(start);
  // With a duration of 100, a range of 120 to 50 becomes 100 to 100.
  animations_[name] = Animation{start, std::max(start, clampFrame(end))};
}

const Timeline::Animation* Timeline::getAnimation(const std::string& name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : &it->second;
}

int Timeline::clampFrame(int frame) const { return std::clamp(frame, 0, duration_); }

bool Timeline::play(const std::string& name, bool loop) {
  const Animation* animation = getAnimation(name);
  if (!animation) {
    DeviceLog::write(LogPriority::Warn, "Timeline", "no animation named \"" + name + "\"");
    return false;
  }
  playRange(animation->start, animation->end, animation->start, loop);
  return true;
}

void Timeline::playRange(int start, int end, bool loop) { playRange(start, end, start, loop); }

void Timeline::playRange(int start, int end, int from, bool loop) {
  start_ = clampFrame(start);
  end_ = std::max(start_, clampFrame(end));
  current_ = std::clamp(from, start_, end_);
  loop_ = loop;
  playing_ = true;
  endReached_ = false;
  frameTime_ = 0.0;
  // Counts plays so that reachEnd can tell whether a callback started another one.
  ++plays_;
  applyFrame(current_);
}

void Timeline::gotoFrameAndPause(int frame) {
  start_ = end_ = current_ = clampFrame(frame);
  playing_ = false;
  // Marks the end as already reported, so resuming an unlooped range here stops again without
  // firing the callback.
  endReached_ = true;
  frameTime_ = 0.0;
  ++plays_;
  applyFrame(current_);
}

void Timeline::resume() {
  // Before the first play there is no range to continue.
  if (plays_ > 0) playing_ = true;
}

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  for (size_t i = 0; i < tracks_->size(); ++i)
    bound_[i].node = target ? Widget::seekByName(target, (*tracks_)[i].target) : nullptr;
  removalsAtBind_ = target ? target->getRemovalsBelow() : 0;
  // A play requested before there was a target could show nothing, so its frame is shown now.
  if (plays_ > 0) applyFrame(current_);
}

void Timeline::stop() {
  Action::stop();
  for (auto& bound : bound_) bound.node = nullptr;
}

void Timeline::step(float dt) {
  if (!playing_ || !getTarget()) return;
  // The callback may drop the last other reference to this timeline while the loop still uses it.
  RefPtr<Timeline> hold(this);
  // Counted in frames, with the fraction kept for the next step: 0.05 s adds 3 frames.
  frameTime_ += static_cast<double>(std::max(0.0f, dt)) * kFramesPerSecond;
  while (playing_ && frameTime_ + kFrameEpsilon >= 1.0) {
    // The epsilon lets a frame start slightly early, which could leave a remainder just below
    // zero.
    frameTime_ = std::max(0.0, frameTime_ - 1.0);
    if (!advanceFrame()) return;
  }
}

bool Timeline::advanceFrame() {
  if (current_ == end_) {
    // Reached when a play starts on its last frame, which has been shown but not yet reported.
    if (!endReached_) return reachEnd();
    if (!loop_) {
      playing_ = false;
      return true;
    }
    // The wrap takes a frame of its own: looping 0 to 2 shows 0, 1, 2, 0, 1, 2 and fires on each
    // 2.
    current_ = start_;
    endReached_ = false;
    applyFrame(current_);
    return current_ == end_ ? reachEnd() : true;
  }
  applyFrame(++current_);
  return current_ == end_ ? reachEnd() : true;
}

bool Timeline::reachEnd() {
  endReached_ = true;
  // Cleared before the callback, so that a play started there is not switched off afterwards.
  if (!loop_) playing_ = false;
  if (!lastFrame_) return true;
  const unsigned play = plays_;
  // Called through a copy, because the callback may replace or clear lastFrame_ while it runs.
  auto callback = lastFrame_;
  callback();
  return plays_ == play && getTarget() != nullptr;
}

void Timeline::applyFrame(int frame) {
  Node* target = getTarget();
  if (!target) return;
  // While nothing was taken from under the target, the nodes bound under it live: their weak
  // handles need not be asked.
  const bool intact = target->getRemovalsBelow() == removalsAtBind_;
  const std::vector<Track>& tracks = *tracks_;
  for (const Bound& bound : bound_) __builtin_prefetch(bound.node.unchecked());
  for (size_t i = 0; i < tracks.size(); ++i) {
    Bound& bound = bound_[i];
    Node* node = intact ? bound.node.unchecked() : bound.node.get();
    const auto& frames = tracks[i].frames;
    if (!node || frames.empty()) continue;
    // The first key frame after `frame`: where the last frame's key stands when it still holds.
    const size_t at = bound.lastKey;
    auto next = frames.begin();
    // Tries the key used last before searching: with keys at 10 and 20, frames 10 to 19 all stay
    // on the first.
    if (at < frames.size() && frames[at].frame <= frame && (at + 1 == frames.size() || frame < frames[at + 1].frame)) {
      next = frames.begin() + static_cast<std::ptrdiff_t>(at + 1);
    } else {
      next = std::upper_bound(frames.begin(), frames.end(), frame, [](int f, const KeyFrame& k) { return f < k.frame; });
      bound.lastKey = next == frames.begin() ? 0 : static_cast<size_t>(next - frames.begin() - 1);
    }
    // Before the first key frame, the first key's value already holds.
    const KeyFrame& key = next == frames.begin() ? frames.front() : *(next - 1);
    float v[3] = {key.value[0], key.value[1], key.value[2]};
    if (next != frames.begin() && next != frames.end() && key.tween && next->frame > key.frame) {
      // Between keys at 10 and 20 with values 0 and 100, frame 15 gives a ratio of 0.5 and the
      // value 50.
      const float r = static_cast<float>(frame - key.frame) / static_cast<float>(next->frame - key.frame);
      for (int c = 0; c < 3; ++c) v[c] += (next->value[c] - key.value[c]) * r;
    }
    switch (tracks[i].property) {
      // Reads the key itself and not the interpolated value, so visibility switches only on key
      // frames.
      case Property::Visible: node->setVisible(key.value[0] != 0.0f); break;
      case Property::Position: node->setPosition(Vec2(v[0], v[1])); break;
      case Property::Scale: node->setScale(v[0], v[1]); break;
      case Property::Opacity: node->setOpacity(toByte(v[0])); break;
      case Property::Color: node->setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2]))); break;
      case Property::Rotation: node->setRotation(v[0]); break;
    }
  }
}

Timeline* Timeline::clone() const {
  Timeline* copy = create(duration_);
  copy->tracks_ = tracks_;
  // Gives every shared track an unbound entry; nodes are found when the copy starts on its own
  // target.
  copy->bound_.resize(tracks_->size());
  copy->animations_ = animations_;
  return copy;
}

}  // namespace engine
