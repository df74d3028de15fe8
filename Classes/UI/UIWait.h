// The lobby shell (UI index 7): the lobby's main screen and the parent of its child screens. It
// shows the leader and the active team's pets, the money and diamonds, the double-reward buffs and
// seven tool buttons that open the settings hub, the stage map, the team screen, achievements,
// skills, summoning and the shop; it opens the promotions at the first lobby visit of a day and
// shows a new player the first instruction picture once. What a visit opens by itself comes one
// at a time: the notices the entry raised, then the promotions, then the instruction, each once
// the one before has gone.
#pragma once

#include <array>
#include <vector>

#include "Base/RecvDiamondUpdate.h"
#include "Base/RecvMoneyUpdate.h"
#include "UI/BufType.h"
#include "UI/MoveToolButtonData.h"
#include "UI/UIBase.h"
#include "UI/UIListBase.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class Timeline;
}  // namespace engine

class UIWait : public UIBase, public RecvMoneyUpdate, public RecvDiamondUpdate, public UIListBase<BufType> {
 public:
  static constexpr int kUIIndex = 7;
  /// The y of a tool button whose screen is open, and of one whose screen is not.
  static constexpr float kToolButtonUpY = 86.0f;
  static constexpr float kToolButtonDownY = 63.5f;
  /// The name the first instruction picture goes by.
  static constexpr const char* kInstructionName = "Wait_FirstIns";

  static UIWait* create();
  /// Unregisters the child screens' UI indices 8, 9, 11 to 15 and 23.
  ~UIWait() override;

  /// Commands 14 to 20; any other is warning 101 and false.
  bool RunUI(UIRunType command, void* a, void* b) override;
  /// Clears the child screens and listens for money and diamond changes.
  void InitData() override;
  /// Builds the lobby: background, layout, leader, tool buttons, reminder, money, diamonds, team,
  /// buff list, the daily promotion and the first instruction.
  void InitUI() override;
  void OnEventMoneyUpdate(engine::EventCustom* event) override;
  void OnEventDiamondUpdate(engine::EventCustom* event) override;
  /// One buff row: the kind's icon and its count as "x %d".
  void SetListData(engine::ImageView* row, const BufType& item, unsigned short index) override;

  void RefreshMoney();
  void RefreshDiamond();
  /// The tool buttons' and the instruction picture's handler, on a touch that ends on them.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

  // Openers of the child screens. Each builds its screen at its first opening and shows or hides
  // it; all but the shop and the promotions close the other tool screens first. A screen this
  // version does not have is reported in the log and nothing opens.
  void ShowWaitSet(bool show);
  void ShowWaitMap(bool show);
  void ShowWaitTeam(bool show);
  void ShowWaitAchievement(bool show);
  void ShowWaitSkill(bool show);
  void ShowWaitSummon(bool show);
  void ShowWaitShop(bool show);
  void ShowWaitAd(bool show);
  /// Hides the seven tool screens (not the promotions).
  void CloseAllChildrenUI();
  /// Raises or lowers the tool button of the screen `data` names; other types change nothing.
  void MoveToolButton(const MoveToolButtonData* data);
  /// Rebuilds the figures of the active team's four pets.
  void RefreshTeamMember();
  /// Shows or hides the leader, the pets, the stage-map button and the buff list.
  void ShowRole(bool show);
  void RefreshBuffList();
  /// Opens the promotions at the first lobby visit of each local day, as soon as no notice is on
  /// screen.
  void InitWaitAdUI();
  /// For a new player: the first instruction picture over the lobby, once, as soon as neither a
  /// notice nor the promotions are on screen.
  void InitFirstInsUI();
  /// The achievement button's look with or without the reminder.
  void SetAchievementRemind(bool on);

  engine::ImageView* GetInstructionPicture() const { return instructionPicture; }
  /// The child screen of a UI index once built, else null.
  UIBase* GetChildScreen(int uiIndex) const;

 protected:
  UIWait() = default;

 private:
  friend class UIBase;
  enum Child { Child_Set, Child_Map, Child_Team, Child_Achievement, Child_Skill, Child_Summon, Child_Shop, Child_Ad,
               Child_Count };
  /// What one child screen of the lobby is. `button` names its tool button (null for the
  /// promotions, which have none); `rises` says whether MoveToolButton raises that button while
  /// the screen is open; `factory` is null while this version has no such screen.
  struct ChildInfo {
    const char* button;
    const char* opener;
    const char* screen;
    int uiIndex;
    int zOrder;
    bool rises;
    void (UIWait::*open)(bool);
    UIBase* (*factory)();
  };
  /// The lobby's child screens, in the order of `Child`; the tool screens are those with a button.
  /// A screen is built in by naming `&MakeChild<ItsClass>` as its factory.
  static const std::array<ChildInfo, Child_Count> kChildren;
  template <class Screen>
  static UIBase* MakeChild() {
    return Screen::create();
  }

  /// A child screen as the lobby holds it: its tool button (owned by the layout) and the screen,
  /// held weakly since the work root owns it.
  struct ChildSlot {
    engine::Button* button = nullptr;
    engine::WeakRef<UIBase> screen;
  };

  /// The child screen, building and registering it when it is not there; null, after a log line,
  /// when this version has no such screen.
  UIBase* BuildChild(Child child);
  /// Steps 2 and 3 of an opener: build when showing, then show or hide.
  void OpenChild(Child child, bool show);
  void OpenToolChild(Child child, bool show);
  std::vector<BufType> BuffItems() const;
  /// Opens the next screen of the visit that waits, when nothing opened before it is still on
  /// screen; checks again every frame while one waits.
  void ShowNextWaiting();
  bool PromotionsShown() const;
  void ShowFirstInstruction();

  engine::Node* leaderRoot = nullptr;
  engine::Timeline* leaderTimeline = nullptr;
  engine::ImageView* instructionPicture = nullptr;
  /// The day's promotions and the first instruction, due but not opened yet.
  bool promotionsWaiting = false;
  bool instructionWaiting = false;
  std::array<ChildSlot, Child_Count> slots{};
};
