// The title screen (UI index 1): the animated title pages, the app and data versions and a loading
// text while the game loads; then the login panel for a player without an account (Facebook or
// guest, behind an agreement check box), the play panel for a known player, or the prompt to fetch
// a new app package from the store. Every way forward replaces the loading scene with the lobby.
#pragma once

#include <string>

#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class CheckBox;
class Layout;
class Timeline;
}  // namespace engine

class UIHome : public UIBase {
 public:
  static constexpr int kUIIndex = 1;
  /// Seconds a started login keeps the login buttons disabled.
  static constexpr double kLoginWait = 4.0;

  static UIHome* create();

  /// Clears the login state and starts the per-frame update.
  void InitData() override;
  /// Loads the three title layouts, binds the buttons and the check box, hides the panels and
  /// shows the app version and "Loading...100%".
  void InitUI() override;
  /// Re-enables the login buttons once a started login has waited kLoginWait seconds.
  void update(float dt) override;

  void SetPercent(const std::string& text);
  void SetDataVersion(int version);
  /// The login panel; the Facebook button is enabled only once the agreement is ticked. Sets both
  /// teaching flags, so a new player's lobby and first battle teach.
  void ShowLoginUI();
  void ShowPlayUI();
  void ShowUpdateUI();

  /// A guest login: a local account, then the lobby.
  void ConfirmGuestLogin();
  /// The Facebook link's answer: takes the id and name, creates the account and enters the lobby.
  void OnGetFBID(const std::string& id, const std::string& name);
  /// The buttons' handler; acts on a touch that ends on the button.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// The agreement box's handler: flips the agreement and the Facebook button with it.
  void UITouchEventAgree(engine::Ref* sender, engine::Widget::TouchEventType type);

  bool IsBusy() const { return busy; }
  bool IsAgreed() const { return agreed; }
  /// A way forward was taken: the lobby has been asked for and the screen takes no more touches.
  bool IsLeaving() const { return leaving; }

 protected:
  UIHome() = default;

 private:
  friend class UIBase;
  /// A login starts: busy, and the login buttons disabled and dimmed until the wait ends.
  void StartLogin();
  void SetFacebookEnabled(bool enabled);
  /// Replaces the running scene with a new lobby scene, once.
  void EnterLobby();

  engine::Layout* homeRoot = nullptr;
  engine::Layout* secondRoot = nullptr;
  engine::Button* guestButton = nullptr;
  engine::Button* facebookButton = nullptr;
  engine::CheckBox* agreeBox = nullptr;
  engine::Button* guestYes = nullptr;
  engine::Button* guestNo = nullptr;
  engine::Button* updateOk = nullptr;
  engine::Button* playButton = nullptr;
  bool busy = false;
  double waitStamp = 0.0;
  bool agreed = false;
  bool leaving = false;
  /// Seconds of frame time since the screen was built: the clock of the login wait.
  double clock = 0.0;
};
