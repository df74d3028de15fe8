/*
 * Gives each game test the same starting state although the engine and the game's singletons live
 * on from test to test. SetUp clears what the last test left, builds the singletons, puts their
 * listeners back and then begins to capture the log; TearDown stops the capture and undoes the
 * settings. The static helpers act on those shared singletons, so their effect reaches the whole
 * process and not just one fixture object.
 */
#include "support/GameFixture.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/ServerSettings.h"
#include "App/SingletonTable.h"
#include "Base/WriteToLocal.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyTalentKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyContactMgr.h"
#include "Mgr/MyControlMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/WaitFor.h"

void GameTest::SetUp() {
  // Replies of an earlier test's requests are dropped with the reset, not delivered into this test.
  waitFor([] { return engine::HttpClient::getInstance()->inFlight() == 0; });
  engine::Director::getInstance()->reset();
  engine::FileUtils::getInstance()->setWritablePath(writable_.path());
  // Requests meet a refused connection on this machine unless the test names another host.
  ServerSettings::SetServerHost(LoopbackHttpServer::closedPortUrl(""));
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  // -2 has every bit set except the lowest, which switches the lifecycle traces;
  // enableLifecycleTraces sets that bit too with -1.
  debug->SetLogMaskForTest(-2);
  debug->ResetReportCounts();
  debug->_SetPlayerID(0);
  MySingleton<MyServiceMgr>::GetInstance()->_SetPlayerID(0);
  MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();
  ConstructSingletons();
  // A singleton built by an earlier test does not run its constructor again, so construction alone
  // would not bring back the listeners that the reset above dropped.
  RegistSingletonReceivers();
  // Capture starts last, so that traces from the construction above stay out of `captured_`.
  engine::DeviceLog::setCapture([this](engine::LogPriority, const std::string& tag, const std::string& text) {
    if (tag == MyDebug::kLogTag) captured_.push_back(text);
  });
}

void GameTest::TearDown() {
  // The capture holds `this`, so it has to go before the fixture does.
  engine::DeviceLog::setCapture({});
  WriteToLocal::FailAtStepForTest(WriteToLocal::Step::None);
  MySingleton<MyDebug>::GetInstance()->SetLogMaskForTest(-2);
  MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();
  ServerSettings::SetServerHost("");
  // Nothing a test pooled outlives it (a battle prepared preloads HP bars and orbs).
  MySingleton<MyItemMgr>::GetInstance()->DeleteAllItem();
  engine::Director::getInstance()->reset();
  engine::FileUtils::getInstance()->setWritablePath("");
}

void GameTest::step(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoopStep();
}

size_t GameTest::countLines(const std::string& text) const {
  size_t n = 0;
  // The comparison adds 1 for a match and 0 otherwise; `text` needs its closing line feed to
  // match.
  for (const std::string& line : captured_) n += line == text;
  return n;
}

void GameTest::enableLifecycleTraces() { MySingleton<MyDebug>::GetInstance()->SetLogMaskForTest(-1); }

void GameTest::ConstructSingletons() {
  for (SingletonGroup group : {SingletonGroup::Base, SingletonGroup::Blood, SingletonGroup::Mgr, SingletonGroup::Keep,
                               SingletonGroup::DataMgr})
    for (const SingletonEntry* member : GroupOrder(group, LifecycleStep::Create)) member->instance();
}

void GameTest::RegistSingletonReceivers() {
  MySingleton<MyScreenMgr>::GetInstance()->RegistEventSceneChange();
  MySingleton<MyGameStateMgr>::GetInstance()->RegistEventSceneChange();
  MySingleton<MyNoticeMgr>::GetInstance()->RegistEventSceneChange();
  MySingleton<MyTimeMgr>::GetInstance()->RegistEventGameStateChange();
  MySingleton<MyControlMgr>::GetInstance()->RegistEventGameStateChange();
  MySingleton<MyContactMgr>::GetInstance()->RegistEventGameStateChange();
  MySingleton<MyAudioMgr>::GetInstance()->RegistEventSceneChange();
  MySingleton<MyAudioMgr>::GetInstance()->RegistEventSetChange();
  MySingleton<MyItemMgr>::GetInstance()->RegistEventGameStateChange();
  MySingleton<MyItemMgr>::GetInstance()->RegistEventSceneChange();
  MySingleton<MyBattleMgr>::GetInstance()->RegistEventSceneChange();
  MySingleton<MyTalentKeep>::GetInstance()->RegistEventSkillUp();
  MySingleton<MyPetKeep>::GetInstance()->RegistEventGameStateChange();
}
