// A percent proxy shown as one frame of an animation timeline: 0 percent rests on frame 0, 100 on
// the last frame.
#pragma once

#include "UI/UIPercentProxy.h"

namespace engine {
class Timeline;
}

class UITimeLinePercentProxy : public UIPercentProxy {
 public:
  /// `timeline` is not owned and must outlive the proxy; null shows nothing.
  explicit UITimeLinePercentProxy(engine::Timeline* timeline) : timeline(timeline) {}

  /// Rests the timeline on frame duration * shown / 100, truncated toward zero (the frame comes from
  /// the stored shown percent, not from the argument); a negative frame is ignored and a frame past
  /// the last one rests on the last.
  void UpdatePercent(float percent) override;

 private:
  engine::Timeline* timeline;
};
