/*
 * Accepts only real changes of the in-use flag, so taking or freeing an object twice is reported.
 */
#include "Effect/ReusableItem.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

bool ReusableItem::SetUse(bool use) {
  if (use == inUse) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_POOL_FAIL, "ReusableItem::SetUse fail");
    return false;
  }
  inUse = use;
  return true;
}
