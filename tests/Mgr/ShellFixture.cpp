#include "ShellFixture.h"

#include "Base/MyDebug.h"
#include "Keep/MyPetKeep.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyTimeMgr.h"

void ShellTest::SetUp() {
  GameTest::SetUp();
  // The shell suites run without the keeps, and the pet keep recounts its team at state 5 from the
  // data it reads when created.
  MySingleton<MyPetKeep>::GetInstance()->UnregistEventGameStateChange();
  MySingleton<MyScreenMgr>::GetInstance()->InitGeometry(engine::Director::getInstance()->getVisibleSize());
  SceneLog().clear();
  ResetGameState();
  MySingleton<MyTimeMgr>::GetInstance()->Start();
  MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
}

void ShellTest::TearDown() {
  ResetGameState();
  GameTest::TearDown();
}

void ShellTest::ResetGameState() {
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  states->Create();
  states->ChangGameState(GameState_SceneEntered);
}

uint64_t ShellTest::warnings(int code) { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(code); }
