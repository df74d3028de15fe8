/*
 * Shows a percent by holding the timeline on a single frame: a duration of 60 at 50 percent rests
 * on frame 30.
 */
#include "UI/UITimeLinePercentProxy.h"

#include <algorithm>

#include "engine/ui/Timeline.h"

void UITimeLinePercentProxy::UpdatePercent(float) {
  if (timeline == nullptr) return;
  const float duration = static_cast<float>(timeline->getDuration());
  // The base class stores the shown percent before it calls this method, so both agree.
  const float frame = duration * GetShownPercent() / 100.0f;
  if (frame <= -1.0f) return;  // truncates to a negative frame
  const int rest = static_cast<int>(std::min(frame, duration));
  timeline->playRange(rest, rest, false);
}
