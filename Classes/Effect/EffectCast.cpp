#include "Effect/EffectCast.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/SkillData.h"
#include "Effect/EffectPassInfo.h"

namespace {
/// How many starts of a chain are under way, the cast's own first; 0 while no cast is.
int depth = 0;
/// What the cast under way has played, and whether it has warned of its budget.
uint32_t plays = 0;
bool warned = false;
}  // namespace

EffectCast::EffectCast() {
  if (depth++ > 0) return;
  plays = 0;
  warned = false;
}

EffectCast::~EffectCast() { --depth; }

bool EffectCast::Spend(const EffectPassInfo& info) {
  if (plays < kMaxPlays) {
    ++plays;
    return true;
  }
  if (warned) return false;
  warned = true;
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  if (info.skill) {
    debug->Warn(RESULT_DATA_TABLE, "EffectCast skill %d %s played %u effects, the rest of the cast skipped",
                static_cast<int>(info.skill->Skill_Kind), info.skill->Skill_Title.c_str(), kMaxPlays);
  } else {
    debug->Warn(RESULT_DATA_TABLE, "EffectCast a chain of no skill played %u effects, the rest of the cast skipped",
                kMaxPlays);
  }
  return false;
}
