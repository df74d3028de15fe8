/*
 * Passes straight on to a new lobby scene, requested once its own entry has been announced.
 */
#include "Scene/WaitEmptyScene.h"

#include "Scene/WaitScene.h"
#include "engine/core/Director.h"

engine::Scene* WaitEmptyScene::CreateScene() { return CreateNamed<WaitEmptyScene>("WaitEmptyScene"); }

void WaitEmptyScene::onEnter() {
  AnnouncedLayer::onEnter();
  engine::Director::getInstance()->replaceScene(WaitScene::CreateScene());
}
