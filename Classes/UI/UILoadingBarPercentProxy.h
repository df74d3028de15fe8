// A percent proxy shown as a loading bar's fill.
#pragma once

#include "UI/UIPercentProxy.h"

namespace engine {
class LoadingBar;
}

class UILoadingBarPercentProxy : public UIPercentProxy {
 public:
  /// `bar` is not owned and must outlive the proxy; null shows nothing.
  explicit UILoadingBarPercentProxy(engine::LoadingBar* bar) : bar(bar) {}

  /// Sets the bar's percent; a negative percent leaves the bar as it was.
  void UpdatePercent(float percent) override;

 private:
  engine::LoadingBar* bar;
};
