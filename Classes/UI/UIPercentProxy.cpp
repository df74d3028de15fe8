/*
 * Moves the shown percent toward the target by a fixed step per update and hands it to the
 * subclass to draw.
 */
#include "UI/UIPercentProxy.h"

#include <cmath>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

bool UIPercentProxy::Init() {
  target = 0.0f;
  shown = 0.0f;
  return true;
}

void UIPercentProxy::Update(float) {
  if (shown == target) return;
  // The last step is cut to the target itself, which makes the equality test above reliable: from
  // 10 toward 11.5 the values are 11, then 11.5.
  if (shown > target)
    shown = shown - kStep <= target ? target : shown - kStep;
  else
    shown = shown + kStep >= target ? target : shown + kStep;
  UpdatePercent(shown);
}

void UIPercentProxy::SetPercent(float percent, bool smooth) {
  if (!std::isfinite(percent)) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "UIPercentProxy::SetPercent not a number, shows 0");
    percent = 0.0f;
  }
  target = percent;
  if (smooth) return;
  shown = percent;
  UpdatePercent(percent);
}
