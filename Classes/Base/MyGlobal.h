// Run-time flags and cached values that live only while the process runs; never saved, and kept
// across a restart (no lifecycle step touches them).
#pragma once

#include <array>
#include <cstdint>

#include "Base/DateStamp.h"
#include "Base/Singletonable.h"

class MyGlobal : public Singletonable {
 public:
  /// Set when the hot update announces test mode.
  bool testMode = false;
  /// The value of intensify type 2: HP the player line regains every second of a battle when >= 1.
  int32_t giftIntensify2 = 0;
  /// Per element 1 to 4, the talent bonus in ten-thousandths to the orb-drop chance.
  std::array<uint16_t, 4> giftIntensifyElem = {0, 0, 0, 0};
  /// When the lobby last opened its promotion panel.
  DateStamp lastAdDateStamp = 0;
  bool showLobbyTutorial = false;
  bool showBattleTutorial = false;

 protected:
  MyGlobal() = default;
};
