/*
 * Hands control to the battle manager as soon as the scene's own entry has been announced.
 */
#include "Scene/EmptyScene.h"

#include "Base/MySingleton.h"
#include "Mgr/MyBattleMgr.h"

engine::Scene* EmptyScene::CreateScene() { return CreateNamed<EmptyScene>("EmptyScene"); }

void EmptyScene::onEnter() {
  AnnouncedLayer::onEnter();
  MySingleton<MyBattleMgr>::GetInstance()->Fight();
}
