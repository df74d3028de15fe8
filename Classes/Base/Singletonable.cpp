/*
 * Routes lifecycle traces through the MyDebug singleton, so tracing a step reaches that singleton
 * too.
 */
#include "Base/Singletonable.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

void Singletonable::TraceStep(const char* className, const char* step) {
  MySingleton<MyDebug>::GetInstance()->Log(LOG_LIFECYCLE, "%s::%s", className, step);
}
