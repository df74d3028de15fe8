// The pre-battle screen (UI index 10), the last screen before every battle: the player's five pet
// teams as five pages of four pets, a list of friends' support pets to pick one from (the four
// built-in ones when there is no friend with game data), and the combined attack and HP of the
// team shown and the chosen support pet. Play makes the shown team the active one, hands the
// support pet to the pet keep and, 2.3 s later, goes to the battle-entry scene. Built by the stage
// map and by the battle result screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Mgr/FBFriendData.h"
#include "Mgr/GameFriendData.h"
#include "UI/UIBase.h"
#include "UI/FriendRowList.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class PageView;
class Timeline;
}  // namespace engine

class UIWaitBattleFriend : public UIBase, public FriendRowList {
 public:
  static constexpr int kUIIndex = 10;
  static constexpr int kZOrder = 62000;
  static constexpr int kTeams = 5;
  static constexpr int kMembers = 4;
  /// Seconds between Play and the battle-entry scene.
  static constexpr float kChangeSceneDelay = 2.3f;

  static UIWaitBattleFriend* create();
  /// Makes this the screen the battle result builds for its Next and Again buttons.
  static void Install();

  /// Commands 0, 22, 23 (a friend fetch that ended without friends: the stored list, or the
  /// defaults, are shown) and 25; any other is warning 101 and false.
  bool RunUI(UIRunType command, void* a, void* b) override;
  /// Opening moves to the active team's page and lists the friends, from the stored list when the
  /// player has no account or it is at most 600 s old, else from a fresh fetch; closing stops the
  /// loading animation.
  void Show(bool show) override;
  void InitData() override;
  void InitUI() override;
  /// One friend's row: name, the lent pet's attack, HP, icon and rank star, and the row's marker
  /// (selected for row 0).
  void SetListData(engine::ImageView* row, const GameFriendData& item, unsigned short index) override;

  /// The five team pages with their pets and the support-pet slots.
  void InitTeamPageUI();
  /// Draws on every page the pets its team holds now; a slot whose pet is still the one drawn keeps
  /// its figure, a changed one gets the new pet's figure (looped from frame 0) and rank star.
  void ShowTeamPets();
  void OnGetFBFriendData(const FBFriendMap& friends);
  /// Lists the stored game friends whose lent pet is sound (the defaults when there is none),
  /// selects the first, enables Play and records the number of real friends for achievement 4.
  /// Once Play is taken it does nothing: the screen waits for the battle as it stands.
  void RefreshFriendsList();
  /// Selects the listed friend `index` and shows its pet on every page; nothing past the list.
  void ShowFriendPetByIndex(uint16_t index);
  void ShowFriendPet(const SupportPet* pet);
  /// The sums of attack and HP of team `team` and the selected friend's pet; the team's own while
  /// no friend is selected (the list is loading).
  void ShowBaseData(int team);
  /// The four built-in support pets as the game-friend map, flagged as the defaults.
  static void SetDefaultSupportPet();
  void PlayLoadingAnimation(bool play);
  /// Replaces the running scene with the battle-entry scene.
  void ChangeScene(float dt);

  // Touch handlers, acting on a touch that ends on the widget.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  void UITouchEventFriend(engine::Ref* sender, engine::Widget::TouchEventType type);
  void UITouchEventPet(engine::Ref* sender, engine::Widget::TouchEventType type);
  void UITouchEventTeamPet(engine::Ref* sender, engine::Widget::TouchEventType type);
  void UIPageEvent(engine::Ref* sender);

  uint16_t GetSelectedFriend() const { return selectedFriend; }
  bool IsNextStage() const { return nextStage; }
  int ShownPage() const;

 protected:
  UIWaitBattleFriend() = default;

 private:
  friend class UIBase;

  /// A page widget's name: `format` printed with the slot and the page, both 1-based.
  static std::string PageWidgetName(const char* format, int slot, int page);
  void SetEnabledAll(bool enabled);

  engine::Button* closeButton = nullptr;
  engine::Button* playButton = nullptr;
  engine::PageView* teamPages = nullptr;
  std::array<std::array<engine::Timeline*, kMembers>, kTeams> teamPetTimelines{};
  /// The UID of the pet drawn in each team slot, 0 for none.
  std::array<std::array<uint32_t, kMembers>, kTeams> drawnPets{};
  std::array<engine::Timeline*, kTeams> supportPetTimelines{};
  engine::ImageView* selectedRowMarker = nullptr;
  engine::Layout* loadingPanel = nullptr;
  engine::Timeline* loadingTimeline = nullptr;
  uint16_t selectedFriend = 0;
  bool nextStage = false;
  /// Play was taken: the battle is on its way, and nothing turns the screen back on.
  bool playTaken = false;
};
