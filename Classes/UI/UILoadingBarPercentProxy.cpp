/*
 * Passes percents on to the bar; values above 100 go through unchanged.
 */
#include "UI/UILoadingBarPercentProxy.h"

#include "engine/ui/LoadingBar.h"

void UILoadingBarPercentProxy::UpdatePercent(float percent) {
  if (bar != nullptr && percent >= 0.0f) bar->setPercent(percent);
}
