/*
 * Sets up the lobby on each entry and takes its screens out of the UI manager on exit. The mission
 * check runs before the lobby screen is built, so its results are in place by then.
 */
#include "Scene/WaitScene.h"

#include "Base/MySingleton.h"
#include "Keep/MyMissionKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIWait.h"

namespace {
constexpr unsigned short kLobbyMusic = 1;
}  // namespace

engine::Scene* WaitScene::CreateScene() { return CreateNamed<WaitScene>("WaitScene"); }

void WaitScene::onEnter() {
  AnnouncedLayer::onEnter();
  MySingleton<MyNoticeMgr>::GetInstance()->ShowNotice(true);
  InitData();
  InitUI();
  MySingleton<MyAudioMgr>::GetInstance()->PlayBG(kLobbyMusic);
}

void WaitScene::onExit() {
  engine::Layer::onExit();
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  ui->UnregisterUI(UIWait::kUIIndex);
  // Cleared here although this class does not register that index itself.
  ui->UnregisterUI(kFriendPetUIIndex);
}

void WaitScene::InitData() { MySingleton<MyMissionKeep>::GetInstance()->MissionCheck(); }

void WaitScene::InitUI() {
  wait = UIWait::create();
  AddScreen(wait, kWaitZOrder, UIWait::kUIIndex);
}
