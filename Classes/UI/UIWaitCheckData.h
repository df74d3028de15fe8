// The server-save choice (UI index 21): after a Facebook sign-in finds a save of that account on the
// game server, it shows the local and the server save side by side (team HP, team attack, money,
// diamonds), lets the player mark one and, once the message box confirms, reads every keep from
// the server (the server save wins and the lobby is rebuilt) or writes every keep to the server
// under that account (the local save wins). The friends screen builds it on the first such reply.
#pragma once

#include <cstdint>

#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
}  // namespace engine

struct PlayerCheckData;

/// Which save the player keeps.
enum CheckDataType : int32_t { CheckData_Local = 0, CheckData_Cloud = 1 };

class UIWaitCheckData : public UIBase {
 public:
  static constexpr int kUIIndex = 21;
  static constexpr int kZOrder = 32850;
  /// The notify rows of the two confirmations.
  static constexpr int kCloudNotify = 4;
  static constexpr int kLocalNotify = 5;

  static UIWaitCheckData* create();

  /// Showing first puts the local save's values on the left side.
  void Show(bool show) override;
  void InitData() override;
  /// Loads the layout, attaches the handlers and marks the server save.
  void InitUI() override;

  /// The local save's team HP, team attack, money and diamonds as they are now.
  void SetLocalData();
  /// The server save's summary; its id is the account a confirmation takes over.
  void SetCloudData(const PlayerCheckData* data);
  void SelectData(CheckDataType type);
  CheckDataType GetChoice() const { return choice; }
  int32_t GetServerPlayerID() const { return serverPlayerId; }
  /// The two choices and the confirm button, on a touch that ends on them.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// Asks through the message box (notify row 4 for the server save, 5 for the local one); its Yes
  /// button runs Confirm.
  void ShowConfirmMsg();
  /// Carries the choice out, then hides the dialog. The server save: every keep is read from the
  /// server account, which the player takes over (id, Facebook id and name) only when the read
  /// succeeds whole; a failed read leaves the player as they were. The local save: the player takes
  /// the account's id and the Facebook id and name, every keep is written under it, and the friends
  /// screen shows again.
  void Confirm();

 protected:
  UIWaitCheckData() = default;

 private:
  friend class UIBase;

  engine::ImageView* localChoice = nullptr;
  engine::ImageView* cloudChoice = nullptr;
  engine::Button* confirmButton = nullptr;
  CheckDataType choice = CheckData_Cloud;
  int32_t serverPlayerId = 0;
};
