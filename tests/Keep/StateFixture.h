// Fixture of the suites of the pet, achievement, mission, present and task keeps: the keep fixture
// with the sample data set as the tables (a test may replace a table with WriteTable before it
// starts the keeps), the eleven keeps started and stopped as the game does, and the keep clock set
// to a UTC time.
#pragma once

#include <cstdint>

#include "Keep/KeepFixture.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyMissionKeep.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPresentKeep.h"
#include "Keep/MyTaskKeep.h"

class StateTest : public KeepTest {
 protected:
  /// The seed every start draws from.
  static constexpr int32_t kSeed = 20250615;

  void SetUp() override;
  void TearDown() override;

  static MyPetKeep* pets() { return MySingleton<MyPetKeep>::GetInstance(); }
  static MyAchieveKeep* achieve() { return MySingleton<MyAchieveKeep>::GetInstance(); }
  static MyMissionKeep* missions() { return MySingleton<MyMissionKeep>::GetInstance(); }
  static MyPresentKeep* presents() { return MySingleton<MyPresentKeep>::GetInstance(); }
  static MyTaskKeep* tasks() { return MySingleton<MyTaskKeep>::GetInstance(); }

  /// A start-up of the keeps with the random generator seeded: Create on the eleven, the tables
  /// loaded, Bind on the eleven.
  static void Start();
  /// Start on an empty writable directory: every keep at its defaults.
  void FreshStart() const;
  /// An orderly exit: Destroy on the eleven, which writes what is pending, and the tables freed.
  static void Exit();
  /// The keep clock at a UTC time.
  static void SetClock(int year, int month, int day, int hour, int minute = 0);
  /// Gives the player `money` and `diamonds` through the wallet.
  static void Fund(int money, int diamonds);
};
