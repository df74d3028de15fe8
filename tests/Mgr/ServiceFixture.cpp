/*
 * Sets up a game with its tables, keeps and a loopback server for the service tests, and gives
 * them helpers to pass time and read the results. Requests run outside the frame loop, so a test
 * waits for the network first and then steps frames to let the replies be handled. Scene changes
 * are collected by a listener, and notices and log lines are read back as text.
 */
#include "ServiceFixture.h"

#include <algorithm>

#include "Base/CoreConstants.h"
#include "App/Lifecycle.h"
#include "Base/ServerSettings.h"
#include "Data/MyNotifyDataMgr.h"
#include "Mgr/MyUIMgr.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/network/HttpClient.h"
#include "support/WaitFor.h"

ProbeScreen* ProbeScreen::create() {
  auto* screen = new ProbeScreen();
  screen->init();
  // The pool owns the new screen, so a test that needs it beyond the frame must hold a RefPtr.
  screen->autorelease();
  return screen;
}

bool ProbeScreen::RunUI(UIRunType command, void* a, void*) {
  if (command == UIRun_RefreshFriendsList) ++refreshes;
  if (command == UIRun_ShowCloudData) {
    ++cloudShows;
    // Copied, so the test can read the summary after the call has ended.
    cloudData = *static_cast<PlayerCheckData*>(a);
  }
  return true;
}

void ServiceTest::SetUp() {
  TableTest::SetUp();
  ServerSettings::SetServerHost(server_.host());
  plugin()->reset();
  plugin()->setUser(kFacebookId, kToken);
  server_.setFacebookToken(kFacebookId, kToken);
  service()->SetTimeouts(std::chrono::seconds(10), std::chrono::seconds(30));
  friends()->Create();
  engine::FileUtils::getInstance()->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources/");
  LoadDataMgr();
  NotifyData row;
  row.type = 1;
  row.showType = 1;
  row.title = "Error";
  // Gives every error notice a text with its code, such as "Error code 104", which the tests
  // compare.
  row.description = "Error code %d";
  MySingleton<MyNotifyDataMgr>::GetInstance()->AddData(row);
  CreateKeep();
  BindKeep();
  step();
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kEventSceneChange, kListenerPriority, [this](engine::EventCustom* event) {
        const auto* change = static_cast<const SceneChangeData*>(event->getUserData());
        if (change->phase == 1) enteredScenes_.push_back(change->current);
      });
  // Drops what set-up itself caused, so counts and texts start from zero.
  notices()->ClearNotice();
  debug()->ResetReportCounts();
  clearLines();
}

void ServiceTest::TearDown() {
  // No request may still be running when the managers are destroyed.
  waitFor([] { return engine::HttpClient::getInstance()->inFlight() == 0; });
  plugin()->reset();
  MySingleton<MyUIMgr>::GetInstance()->Destroy();
  TableTest::TearDown();
}

void ServiceTest::Deliver() {
  ASSERT_TRUE(waitFor([] { return engine::HttpClient::getInstance()->inFlight() == 0; }));
  step(2);
}

// Frames at 60 per second, rounded to the nearest: 59.5 s is 3570 steps.
void ServiceTest::Wait(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

// Returns 0 when the server refused the account.
int ServiceTest::LinkAccount() {
  plugin()->setLoggedIn(true);
  player()->_SetFBID(kFacebookId);
  service()->CreateAccount();
  Deliver();
  return player()->GetID();
}

std::vector<std::string> ServiceTest::NoticeTexts() const {
  std::vector<std::string> texts;
  for (const NoticeData& notice : notices()->GetQueue()) texts.push_back(notice.text);
  return texts;
}

// Looks for the empty scene that a lobby reload passes through.
bool ServiceTest::LobbyReloaded() const {
  return std::find(enteredScenes_.begin(), enteredScenes_.end(), Scene_WaitEmpty) != enteredScenes_.end();
}

bool ServiceTest::Logged(const std::string& part) const {
  for (const std::string& line : lines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}
