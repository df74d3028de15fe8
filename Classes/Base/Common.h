// The shared header every game source file includes: singletons, reports, constants and the small
// shared utilities.
#pragma once

#include "Base/DateStamp.h"
#include "Base/Degree.h"
#include "Base/GameConstants.h"
#include "Base/Gzip.h"
#include "Base/KindLvID.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/NodeTree.h"
#include "Base/Random.h"
#include "Base/SafeFormat.h"
#include "Base/Singletonable.h"
