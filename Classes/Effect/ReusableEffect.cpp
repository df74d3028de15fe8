#include "Effect/ReusableEffect.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

void ReusableEffect::Done() { SetUse(false); }

bool ReusableEffect::Step(float) {
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_OVERRIDDEN, "ReusableEffect::Step unsupport type %d",
                                            static_cast<int>(GetType()));
  return false;
}
