// Fixture of the online-service suites: the packaged tables, a loopback game server that the game
// talks to, notify row 1, the keeps at their defaults, a clean friend manager and a Facebook
// stand-in signed in as nobody yet, whose user the server knows by token.
#pragma once

#include <string>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/MyPlayerKeep.h"
#include "Mgr/MyFBMgr.h"
#include "Mgr/MyFriendMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Mgr/PlayerCheckData.h"
#include "Mgr/SceneChangeData.h"
#include "UI/UIBase.h"
#include "engine/platform/FacebookPlugin.h"
#include "support/LoopbackGameServer.h"
#include "support/TableFixture.h"

/// A screen that counts the commands it gets.
class ProbeScreen : public UIBase {
 public:
  static ProbeScreen* create();
  bool RunUI(UIRunType command, void* a, void* b) override;
  int refreshes = 0;
  int cloudShows = 0;
  PlayerCheckData cloudData;

 private:
  ProbeScreen() = default;
};

class ServiceTest : public TableTest {
 protected:
  static constexpr const char* kFacebookId = "fb-100";
  static constexpr const char* kToken = "token-abc";

  void SetUp() override;
  void TearDown() override;

  static MyServiceMgr* service() { return MySingleton<MyServiceMgr>::GetInstance(); }
  static MyPlayerKeep* player() { return MySingleton<MyPlayerKeep>::GetInstance(); }
  static MyFriendMgr* friends() { return MySingleton<MyFriendMgr>::GetInstance(); }
  static MyFBMgr* facebook() { return MySingleton<MyFBMgr>::GetInstance(); }
  static MyNoticeMgr* notices() { return MySingleton<MyNoticeMgr>::GetInstance(); }
  static MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
  static engine::FacebookPlugin* plugin() { return engine::FacebookPlugin::getInstance(); }

  /// Waits until every HTTP reply is queued, then runs the frame that delivers them and one more
  /// for the work they queue.
  static void Deliver();
  /// Runs `seconds` of simulated frames.
  static void Wait(float seconds);
  /// Signs the player in with Facebook and creates the server account from the keeps as they
  /// stand; returns the new id.
  int LinkAccount();
  /// The notice texts queued, newest first.
  std::vector<std::string> NoticeTexts() const;
  bool Logged(const std::string& part) const;
  /// Whether the lobby-reload scene has entered since the test began.
  bool LobbyReloaded() const;

  LoopbackGameServer server_;

 private:
  std::vector<SceneType> enteredScenes_;
};
