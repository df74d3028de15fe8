/*
 * Opens the settings hub by real taps on a loaded lobby and keeps the lobby and hub pointers, so
 * OpenHub has to come before OpenFromHub.
 */
#include "UI/LobbySetFixture.h"

#include <gtest/gtest.h>

#include "Base/DateStamp.h"
#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Mgr/MyUIMgr.h"
#include "Scene/WaitScene.h"
#include "UI/UIWait.h"
#include "UI/UIWaitSet.h"

UIWaitSet* LobbySetTest::OpenHub() {
  LoadGame();
  // Today's promotions have been seen, so they do not cover the lobby.
  MySingleton<MyGlobal>::GetInstance()->lastAdDateStamp = GetNowDateStamp();
  wait = Enter<WaitScene>(WaitScene::CreateScene())->GetWait();
  TapNamed(wait, "Wait_Set");
  hub = dynamic_cast<UIWaitSet*>(wait->GetChildScreen(UIWaitSet::kUIIndex));
  EXPECT_NE(hub, nullptr);
  return hub;
}

UIBase* LobbySetTest::OpenFromHub(const std::string& button, int uiIndex) {
  // Without a hub the result is null, which spares the caller a crash after OpenHub has already
  // reported the failure.
  if (hub == nullptr) return nullptr;
  TapNamed(hub, button);
  return hub->GetChildScreen(uiIndex);
}

void LobbySetTest::TapNamed(engine::Node* root, const std::string& name) {
  engine::Node* widget = engine::Widget::seekByName(root, name);
  // A fatal assertion leaves only this function; the calling helper carries on and looks up its
  // screen regardless.
  ASSERT_NE(widget, nullptr) << name;
  Tap(widget);
  step();
}

uint64_t LobbySetTest::Warnings() { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(); }
