// The animation timeline of a layout document: named frame ranges over key-framed widget tracks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace engine {

/// Run on a layout's root node (Node::runAction), the timeline steps at 60 frames a second while
/// the node runs and is not paused (visibility does not matter) and never ends by itself. Frames
/// go from 0 to the duration. Each track drives one property of the node with its name under the
/// root; between two key frames numeric values are interpolated when the first is tweened.
///
/// Playing: a new play replaces the current one and shows its first frame at once (once the
/// timeline runs on a node). Each step advances one frame per 1/60 s. When the range reaches its
/// last frame the last-frame callback fires; a non-looped range then rests there, a looped one
/// goes back to its first frame on the next frame and fires again at the end of every cycle. A
/// range of one frame rests on it and fires on the first step. The callback may start another
/// play, clear itself, stop the timeline or free its node: stepping stops there.
class Timeline : public Action {
 public:
  static constexpr float kFramesPerSecond = 60.0f;

  enum class Property { Visible, Position, Scale, Opacity, Color, Rotation };
  /// Values by property: visible {0 or 1}, position {x, y}, scale {x, y}, opacity {0..255},
  /// colour {r, g, b}, rotation {degrees}.
  struct KeyFrame {
    int frame = 0;
    float value[3] = {0, 0, 0};
    bool tween = true;
  };
  struct Track {
    std::string target;
    Property property = Property::Visible;
    std::vector<KeyFrame> frames;
  };
  struct Animation {
    int start = 0;
    int end = 0;
  };

  static Timeline* create(int duration);

  int getDuration() const { return duration_; }
  /// Adds a track; its key frames are kept in frame order.
  void addTrack(Track track);
  size_t getTrackCount() const { return tracks_->size(); }
  /// Adds or replaces a named range (clamped to the timeline).
  void addAnimation(const std::string& name, int start, int end);
  /// The named range, or null.
  const Animation* getAnimation(const std::string& name) const;

  /// Plays the named range from its first frame; an unknown name is logged and changes nothing.
  bool play(const std::string& name, bool loop);
  /// Plays frames start to end (clamped to the timeline; an end before the start is raised to it).
  void playRange(int start, int end, bool loop);
  /// As playRange, starting at frame `from` (clamped to the range).
  void playRange(int start, int end, int from, bool loop);
  /// Plays the whole timeline (0 to the duration) starting at `from`.
  void playFrom(int from, bool loop) { playRange(0, duration_, from, loop); }
  /// Shows the frame and stops there.
  void gotoFrameAndPause(int frame);
  void pause() { playing_ = false; }
  /// Continues the current range from where it stood.
  void resume();
  bool isPlaying() const { return playing_; }
  bool isLooping() const { return loop_; }
  int getCurrentFrame() const { return current_; }
  int getStartFrame() const { return start_; }
  int getEndFrame() const { return end_; }

  void setLastFrameCallback(std::function<void()> callback) { lastFrame_ = std::move(callback); }
  void clearLastFrameCallback() { lastFrame_ = nullptr; }
  bool hasLastFrameCallback() const { return static_cast<bool>(lastFrame_); }

  /// Duration, tracks and animations; no play state, no callback.
  Timeline* clone() const override;
  /// Binds the tracks to the nodes of their names under `target` and shows the current frame when a
  /// play was asked for.
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;

 private:
  explicit Timeline(int duration);
  int clampFrame(int frame) const;
  void applyFrame(int frame);
  /// Advances one frame; false when stepping must stop (a callback replaced the play or unbound).
  bool advanceFrame();
  bool reachEnd();

  int duration_;
  // The tracks are shared by a timeline and its clones (every unit of a kind runs a clone of one
  // timeline) until one of them adds a track.
  std::shared_ptr<std::vector<Track>> tracks_;
  /// By track, its node and the key frame the last shown frame stood on (frames mostly advance by
  /// one), side by side: each frame reads both.
  struct Bound {
    WeakRef<Node> node;
    size_t lastKey = 0;
  };
  std::vector<Bound> bound_;
  // The target's count of removals under it when the tracks were bound.
  uint64_t removalsAtBind_ = 0;
  std::map<std::string, Animation> animations_;
  std::function<void()> lastFrame_;
  int start_ = 0;
  int end_ = 0;
  int current_ = 0;
  double frameTime_ = 0.0;
  bool playing_ = false;
  bool loop_ = false;
  bool endReached_ = false;
  unsigned plays_ = 0;
};

}  // namespace engine
