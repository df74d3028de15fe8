/*
 * Guards the two delegate callbacks with one flag so that they alternate, and ends a held touch
 * before the app pauses.
 */
#include "AppBackground.h"

#include "App/GameApplication.h"

bool AppBackground::Enter(const std::function<void()>& cancelTouch) {
  if (inBackground) return false;
  if (cancelTouch) cancelTouch();
  inBackground = true;
  app->applicationDidEnterBackground();
  return true;
}

bool AppBackground::Leave() {
  if (!inBackground) return false;
  inBackground = false;
  app->applicationWillEnterForeground();
  return true;
}
