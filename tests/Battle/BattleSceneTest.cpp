// Whole battles of the sample stages through the battle-entry scene and the frame loop.
#include <gtest/gtest.h>

#include "Battle/BattleRunFixture.h"
#include "Battle/Monster.h"
#include "Battle/Player.h"
#include "Data/MonsterData.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Scene/BattleScene.h"

namespace {
class BattleSceneTest : public BattleRunTest {};

TEST_F(BattleSceneTest, Explore) {
  LearnSkills();
  BattleScene* scene = StartStage(1);
  ASSERT_NE(scene, nullptr);
  for (int s = 0; s < 240; ++s) {
    Run(0.25f);
    for (Monster* m : LiveMonsters())
      if (m->IsInCamp(16)) printf("fire %d -> %d\n", Fire(1, m->getPosition()), m->GetBlood());
    if (s % 4 == 0) printf("t=%d monsters=%zu left=%d kills=%d player=%d state=%d\n", s / 4, LiveMonsters().size(),
           MySingleton<MyBattleMgr>::GetInstance()->GetMonstersLeft(), MySingleton<MyBattleMgr>::GetInstance()->GetKillMonster(), GetPlayer() ? GetPlayer()->GetBlood() : -1,
           MySingleton<MyGameStateMgr>::GetInstance()->GetGameState());
  }
}
}  // namespace
