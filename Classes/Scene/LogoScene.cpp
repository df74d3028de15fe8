/*
 * Plays the logo as one action sequence and then replaces itself with the loading scene. init
 * creates the sprite, onEnter runs the sequence on it, and the sequence's last action calls
 * changeToHomeScene, so the hand-over depends on the logo being in the running scene.
 */
#include "Scene/LogoScene.h"

#include <new>

#include "Base/MySingleton.h"
#include "Mgr/MySceneMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Scene/LoadingScene.h"
#include "engine/action/CallBack.h"
#include "engine/action/Delay.h"
#include "engine/action/FadeIn.h"
#include "engine/action/Sequence.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kFadeTime = 1.0f;
constexpr float kHoldTime = 1.0f;
}  // namespace

engine::Scene* LogoScene::CreateScene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setName("LogoScene");
  auto* layer = new (std::nothrow) LogoScene();
  if (!layer) return scene;
  if (!layer->init()) {
    // Deleted directly because the layer has been neither autoreleased nor added to the scene yet.
    delete layer;
    return scene;
  }
  layer->autorelease();
  scene->addChild(layer);
  return scene;
}

bool LogoScene::init() {
  if (!engine::Layer::init()) return false;
  MySingleton<MySceneMgr>::GetInstance()->InitScene(Scene_Logo, this);
  MyScreenMgr* screen = MySingleton<MyScreenMgr>::GetInstance();
  logo = engine::Sprite::create("Logo.png");
  logo->setPosition(screen->GetWorkAnchor_C());
  // Without a work root the logo goes on the layer, so that its sequence still runs and hands over.
  engine::Node* root = screen->GetWorkRoot();
  (root ? root : this)->addChild(logo, 0);
  return true;
}

void LogoScene::onEnter() {
  engine::Layer::onEnter();
  MySingleton<MySceneMgr>::GetInstance()->EnterScene();
  logo->setOpacity(0);
  engine::FadeIn* fadeIn = engine::FadeIn::create(kFadeTime);
  // The fade out is the fade in reversed, so the callback comes after 1 + 1 + 1 = 3 seconds.
  logo->runAction(engine::Sequence::create({fadeIn, engine::Delay::create(kHoldTime), fadeIn->reverse(),
                                            engine::CallBack::create([this] { changeToHomeScene(); })}));
}

void LogoScene::changeToHomeScene() {
  engine::Director::getInstance()->replaceScene(LoadingScene::CreateScene());
}
