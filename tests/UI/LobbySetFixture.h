// Fixture of the settings hub's suites: a loaded game in the lobby, the hub opened through the
// lobby's menu button, and taps on widgets by name that run the frame the touch arrives in.
#pragma once

#include <cstdint>
#include <string>

#include "Scene/LobbyFixture.h"
#include "engine/ui/Widget.h"

class UIWait;
class UIWaitSet;
class UIBase;

class LobbySetTest : public LobbyTest {
 protected:
  /// Loads the game, enters the lobby and opens the hub from its menu button.
  UIWaitSet* OpenHub();
  /// Taps the hub's button `button` and returns the screen registered under `uiIndex` (null when
  /// none is).
  UIBase* OpenFromHub(const std::string& button, int uiIndex);
  /// A tap on the widget named `name` under `root`, then the frame it arrives in; fails the test
  /// when there is no such widget.
  static void TapNamed(engine::Node* root, const std::string& name);
  template <class T>
  static T* Find(engine::Node* root, const std::string& name) {
    return engine::Widget::seek<T>(root, name);
  }
  static uint64_t Warnings();

  UIWait* wait = nullptr;
  UIWaitSet* hub = nullptr;
};
