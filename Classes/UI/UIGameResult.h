// The battle's result screen (UI index 6, above the other battle screens): the kills, the wall's
// remaining HP and the money earned part by part, the stars' animation, and once it has ended the
// three buttons (next stage, the same stage again, the lobby), the treasure box a won battle may
// have earned, opened with a key or by watching a video ad, and now and then the rating request.
#pragma once

#include <functional>

#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

struct PropNumberData;

class UIGameResult : public UIBase {
 public:
  static constexpr int kUIIndex = 6;
  static constexpr int kFriendUIIndex = 10;
  static constexpr int kFriendZOrder = 62000;

  /// Builds the pre-battle friend choice the next and again buttons open. Without one those
  /// buttons go straight into the battle-entry scene (the next stage chosen first for next).
  using FriendScreenFactory = std::function<UIBase*()>;
  static void SetBattleFriendFactory(FriendScreenFactory factory);

  static UIGameResult* create();
  ~UIGameResult() override;

  void InitData() override;
  /// The layout with its timeline, the buttons bound and grey; hidden.
  void InitUI() override;
  /// Commands 12 and 13; any other is warning 101 and false.
  bool RunUI(UIRunType command, void* a, void* b) override;
  /// With true: the sound of the outcome, the figures and the stars' animation; then the
  /// visibility in every case.
  void Show(bool show) override;

  void ShowBattleFriendUI(bool show);
  void InitTreasureUI();
  void ShowOpenTreasureMsg();
  void SubItemToOpenTreasure();
  void WatchAdToOpenTreasure();
  void OnVedioAdCompleted();
  void OpenTreasure(const PropNumberData* item);
  void ShowScore();
  void OnConfirmScore(void* user);
  void OnResultAnimLastFrame();
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// Shows or puts away the treasure panel. A box put away unopened waits: the chest on the result
  /// card ("GameResult_TBox") brings the panel back, its open button enabled again, until the
  /// player leaves the result screen.
  void ShowTreasurePanel(bool show);

  engine::Layout* GetTreasureRoot() const { return treasureRoot; }
  engine::Button* GetOpenButton() const { return openButton; }
  engine::Button* GetNextButton() const { return nextButton; }
  engine::Layout* GetWaitingBox() const { return tboxPanel; }

 protected:
  UIGameResult() = default;

 private:
  friend class UIBase;
  void BindButton(engine::Button* button);
  /// Next (true) or again (false).
  void PlayOn(bool next);
  /// "GameResult_Data2": the wall's percent, 0 or less shown as 0.
  void ShowPercent(float percent);

  engine::Layout* resultRoot = nullptr;
  engine::Timeline* resultTimeline = nullptr;
  engine::Button* nextButton = nullptr;
  engine::Button* againButton = nullptr;
  engine::Button* mapButton = nullptr;
  engine::Layout* treasureRoot = nullptr;
  engine::Timeline* treasureTimeline = nullptr;
  engine::Button* openButton = nullptr;
  engine::Button* closeButtons[2] = {nullptr, nullptr};
  engine::Layout* tboxPanel = nullptr;
  engine::Button* tboxButton = nullptr;
  UIBase* friendScreen = nullptr;
  bool friendScreenMade = false;
};
