// The UI indices of the battle screens that the battle objects send commands to.
#pragma once

inline constexpr int kUIGameMidIndex = 3;
inline constexpr int kUIGameIndex = 4;
inline constexpr int kUIGameResultIndex = 6;
