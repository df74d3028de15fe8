// The UI indices of the battle screens that the battle objects send commands to, and the hooks
// through which the battle scene builds and starts the five battle screens. A screen whose factory
// is not set is not built: the battle runs with whichever screens exist.
#pragma once

#include <array>
#include <functional>

class UIBase;

inline constexpr int kUIGameBGIndex = 2;
inline constexpr int kUIGameMidIndex = 3;
inline constexpr int kUIGameIndex = 4;
inline constexpr int kUIGamePauseIndex = 5;
inline constexpr int kUIGameResultIndex = 6;

struct BattleScreenHooks {
  /// The factories of the background, wall, HUD, pause and result screens, in this order.
  std::array<std::function<UIBase*()>, 5> create;
  /// UIGame::SetGameTime on the HUD with the battle's time limit.
  std::function<void(UIBase* hud, float seconds)> setGameTime;
  /// UIGame::GameStart on the HUD.
  std::function<void(UIBase* hud)> gameStart;
};

/// The one set of hooks, empty until the screens fill it.
BattleScreenHooks& GetBattleScreenHooks();
