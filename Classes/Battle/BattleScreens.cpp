/*
 * One function-local static holds the hooks, constructed on the first call.
 */
#include "Battle/BattleScreens.h"

BattleScreenHooks& GetBattleScreenHooks() {
  static BattleScreenHooks hooks;
  return hooks;
}
