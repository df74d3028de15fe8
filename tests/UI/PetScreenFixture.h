// Fixture of the pet screen suites: the lobby over real keeps and the shipped tables, the message
// box installed, the generator seeded, and helpers that open a tool screen through its lobby button,
// find widgets, confirm the message box and drag across a widget.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "Scene/LobbyFixture.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

class UIWait;

class PetScreenTest : public LobbyTest {
 protected:
  static constexpr int kSeed = 7;

  void SetUp() override;
  void TearDown() override;

  /// Loads the game, runs `prepare` (to set keeps up as a test needs them), seeds the generator and
  /// enters the lobby, putting away the notices it raises (the day's login reward).
  void EnterLobby(const std::function<void()>& prepare = {});
  /// Taps the lobby's tool button and returns the screen it opened.
  template <class Screen>
  Screen* Open(const std::string& button, int uiIndex) {
    TapAndStep(Find(WaitNode(), button));
    return dynamic_cast<Screen*>(ChildScreen(uiIndex));
  }
  engine::Node* ChildScreen(int uiIndex) const;
  engine::Node* WaitNode() const;
  /// The first node of that name under `root`; the test fails when there is none.
  static engine::Node* Find(engine::Node* root, const std::string& name);
  static bool Shown(engine::Node* root, const std::string& name);
  /// Taps the centre of the node and steps one frame.
  static void TapAndStep(const engine::Node* node);
  /// Steps until the message box shows `button` ("Message_YN_Y" confirms a two-button notice), taps
  /// it and lets the box close; false when no notice came.
  static bool PressNotice(const std::string& button);
  /// The title of the notice on show, "" when none is.
  static std::string NoticeTitle();
  /// A touch that begins at the centre of `widget`, moves by each offset in turn (one frame each)
  /// and ends where it stands.
  static void Drag(const engine::Widget* widget, std::initializer_list<engine::Vec2> offsets);
  /// A touch that begins at the centre of `from`, is held there for `holdFrames` frames, moves in
  /// three steps to the centre of `to` and ends there; `whileMoving` runs after the first step.
  static void HoldAndDrag(const engine::Node* from, const engine::Node* to, int holdFrames,
                          const std::function<void()>& whileMoving = {});
  /// Steps until `done` holds, at most `frames` frames.
  static bool StepUntil(const std::function<bool()>& done, int frames = 600);

  UIWait* wait = nullptr;
};
