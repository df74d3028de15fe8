/*
 * Turns a monster's row and live values into battle numbers: maximum HP, damage after resistance,
 * a bounded position and orb drops. The free functions keep no state. ElementDropper does: Build
 * fills its chance table, Reset loads the allowance for one placement, and Roll reads both, so the
 * two must run before it.
 */
#include "Battle/MonsterKind.h"

#include <climits>
#include <cmath>

#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Battle/BattleScreens.h"
#include "Battle/ElementStockData.h"
#include "Data/MonsterData.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"

int32_t MonsterMaxBlood(const MonsterData* data, uint16_t level) {
  // The halving is an integer division and drops any remainder. Level 40, HP 100 and growth 1.5
  // give 2000 x 1.5 = 3000.
  const int32_t half = static_cast<int32_t>(level) * data->hp / 2;
  const float grown = static_cast<float>(half) * powf(data->hpGrowth, static_cast<float>(level) / 40.0f);
  // 2147483520 is the largest float below 2^31. Results from there up, infinities and NaN become
  // INT32_MAX, because converting them to an integer would be undefined.
  const int32_t blood = std::isfinite(grown) && grown < 2147483520.0f ? static_cast<int32_t>(grown) : INT32_MAX;
  if (blood >= 1) return blood;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "Monster %d at level %d has max HP %d, held as 1", data->id,
                                            level, blood);
  return 1;
}

float MonsterData::*ResistFactor(size_t element) {
  static constexpr std::array<float MonsterData::*, 5> kFactors{&MonsterData::normalFactor, &MonsterData::fireFactor,
                                                                &MonsterData::waterFactor, &MonsterData::windFactor,
                                                                &MonsterData::darkFactor};
  return kFactors[element];
}

int ResistedDamage(int damage, float resist) {
  const float d = static_cast<float>(damage) * resist;
  if (!(d > static_cast<float>(INT_MIN))) return INT_MIN + 1;  // also a resistance that is not a number
  // As a float INT_MAX rounds up to 2^31, so the comparison must be strict for the converted value
  // to fit.
  return d < static_cast<float>(INT_MAX) ? static_cast<int>(d) : INT_MAX;
}

engine::Vec2 ClampToWalkBounds(const MonsterData* data, engine::Vec2 p) {
  if (p.x > data->pushMaxX)
    p.x = data->pushMaxX;
  else if (p.x < data->pushMinX)
    p.x = data->pushMinX;
  if (p.y > data->pushMaxY)
    p.y = data->pushMaxY;
  else if (p.y < data->pushMinY)
    p.y = data->pushMinY;
  return p;
}

void ElementDropper::Build(const MonsterData* data) {
  const int16_t q = static_cast<int16_t>(data->elementDrop / 4);
  const auto& bonus = MySingleton<MyGlobal>::GetInstance()->giftIntensifyElem;
  table[4] = 0;
  // Filled from the end because each entry adds to the one after it. An elementDrop of 4000
  // without bonuses gives 4000, 3000, 2000, 1000, 0.
  for (int e = 3; e >= 0; --e)
    table[static_cast<size_t>(e)] = static_cast<uint16_t>(table[static_cast<size_t>(e) + 1] + q + bonus[static_cast<size_t>(e)]);
}

void ElementDropper::Reset(const MonsterData* data) { left = data->dropCount; }

void ElementDropper::Roll(const engine::Vec2& position, float halfWidth) {
  if (left <= 0) return;
  const int32_t r = NextRandom() % 10000;
  if (r >= static_cast<int16_t>(table[0])) return;
  int element = 4;
  for (int e = 1; e <= 4; ++e) {
    // Orb e owns the rolls from table[e] up to, but not including, table[e - 1]. In a table of
    // 4000, 3000, 2000, 1000, 0 a roll of 2500 is below 3000 and stops at 2000, so it gives orb 2.
    if (static_cast<int16_t>(table[static_cast<size_t>(e)]) <= r) {
      element = e;
      break;
    }
  }
  ElementStockData stock;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(kUIGameIndex, UIRun_ReserveElementStock, &element, &stock);
  if (!stock.isReserve) return;
  // Spent only once a slot is reserved, so a failed roll or a refused reservation costs no
  // allowance.
  --left;
  const engine::Vec2 side(halfWidth + 50.0f, 0.0f);
  const engine::Vec2 leftStart = position - side;
  const engine::Vec2 rightStart = position + side;
  const MyScreenMgr* screen = MySingleton<MyScreenMgr>::GetInstance();
  bool fromLeft;
  if (leftStart.x <= screen->GetWorkAnchor_L().x)
    fromLeft = false;
  else if (rightStart.x >= screen->GetWorkAnchor_R().x)
    fromLeft = true;
  else
    fromLeft = (NextRandom() & 1) != 0;
  MySingleton<MyItemMgr>::GetInstance()->LinkElement(element, fromLeft ? leftStart : rightStart, stock.stockPos, fromLeft,
                                                     stock.stockIndex);
}
