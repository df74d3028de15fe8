// The achievements and daily tasks screen (UI index 12): one list with two tabs, a row per
// achievement type or per task of the day, each with its text, a progress bar, the count reached
// against the target, the reward and a button that collects a completed row's reward.
#pragma once

#include <cstdint>
#include <string>

#include "UI/UIBase.h"
#include "UI/UIListBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
}

/// The tab the screen shows.
enum AchievementUIState : int32_t { AchievementUI_Achievement = 0, AchievementUI_Task = 1 };

/// One row of the list, built afresh for every refresh.
struct AchievementDisplayData {
  /// Achievements: the type; tasks: the stored task id. Tags the row's collect button.
  uint16_t id = 0;
  std::string text;
  /// Counter / target x 100; 0 for a target of 0.
  float percent = 0.0f;
  int32_t now = 0;
  int32_t max = 0;
  /// 0 running, 1 complete (reward ready), 2 finished.
  int32_t state = 0;
  int32_t rewardItem = 0;
  int32_t rewardCount = 0;
};

class UIWaitAchievement : public UIBase, public UIListBase<AchievementDisplayData> {
 public:
  static constexpr int kUIIndex = 12;

  static UIWaitAchievement* create();

  /// The daily refresh of the tasks.
  void InitData() override;
  /// Adds the item-icon and achievement sheets, loads the layout, binds the buttons and shows the
  /// achievements tab.
  void InitUI() override;
  /// Sets the visibility and tells the lobby to raise or lower the achievement button.
  void Show(bool show) override;
  /// Stores the tab, gives the tab buttons their look and rebuilds the list from the keeps.
  void ShowData(AchievementUIState tab);
  void SetListData(engine::ImageView* row, const AchievementDisplayData& data, unsigned short index) override;

  /// The close and tab buttons, on a touch that ends on them.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// A row's collect button, on a touch that ends on it: collects the reward of the row its tag
  /// names from the keep of the tab shown (a refusal only warns) and rebuilds the list.
  void UITouchEventReceive(engine::Ref* sender, engine::Widget::TouchEventType type);

  AchievementUIState GetTab() const { return tab; }

 protected:
  UIWaitAchievement() = default;

 private:
  friend class UIBase;
  std::vector<AchievementDisplayData> AchievementRows() const;
  std::vector<AchievementDisplayData> TaskRows() const;

  engine::Button* closeButton = nullptr;
  engine::Button* achievementTab = nullptr;
  engine::Button* taskTab = nullptr;
  AchievementUIState tab = AchievementUI_Achievement;
};
