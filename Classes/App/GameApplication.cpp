#include "App/GameApplication.h"

#include "App/Lifecycle.h"
#include "BuildSettings.h"
#include "Base/MySingleton.h"
#include "Mgr/MyAudioMgr.h"
#include "Scene/LogoScene.h"
#include "UI/UIGame.h"
#include "UI/UINotify.h"
#include "UI/UIWaitBattleFriend.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/FacebookPlugin.h"

namespace {
const char* const kViewName = "Tibolo";
/// The frame of a view the launch has to create itself: the design space.
constexpr engine::Size kDefaultFrame(640.0f, 1136.0f);
/// The float nearest to 1/60, as the frame interval is handed over.
constexpr float kFrameInterval = 1.0f / 60.0f;
}  // namespace

GameApplication::~GameApplication() { DestroyAll(); }

void GameApplication::initGLContextAttrs() {
  engine::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
  engine::FacebookPlugin::getInstance()->init(BuildSettings::kFacebookAppId);
  engine::Director* director = engine::Director::getInstance();
  if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(kViewName, kDefaultFrame));
  engine::GLView* view = director->getOpenGLView();
  const engine::Size frame = view->getFrameSize();
  view->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::ShowAll);
  director->setDisplayStats(false);
  director->setAnimationInterval(kFrameInterval);
  CreateAll();
  // The notice queue shows its notices through the message box from now on.
  UINotify::Install();
  // Battles build their five screens from now on.
  UIGame::InstallBattleScreens();
  // The result screen's Next and Again open the pre-battle friend choice.
  UIWaitBattleFriend::Install();
  director->runWithScene(LogoScene::CreateScene());
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  // A phone may end an app in the background without a word: what is pending is saved now.
  SaveKeeps();
  engine::Director::getInstance()->stopAnimation();
  MySingleton<MyAudioMgr>::GetInstance()->PauseAll();
}

void GameApplication::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  MySingleton<MyAudioMgr>::GetInstance()->ResumeAll();
}
