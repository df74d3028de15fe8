/*
 * Gives each lobby test a known starting state, undoes it afterwards, and drives scenes and
 * touches frame by frame. SetUp installs the resource root and the Java answers before it creates
 * the singletons. TearDown lets requests end and resets the director before it destroys them. In
 * between, a test loads the game or enters a scene, then alternates taps and steps. The bridge,
 * the file utilities and the director are shared by all tests in the process, so a change made to
 * them has to be undone here.
 */
#include "Scene/LobbyFixture.h"

#include "Base/CoreConstants.h"
#include "App/Lifecycle.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/UpdateSettings.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FacebookPlugin.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Scene.h"
#include "support/WaitFor.h"

namespace {
const char* const kNetworkMethod = "C2JIsNetworkLink";
const char* const kVersionMethod = "GetAppVersion";
const char* const kVersionSignature = "()Ljava/lang/String;";
}  // namespace

void LobbyTest::SetUp() {
  GameTest::SetUp();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  previousRoot = files->getResourceRoot();
  files->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources/");
  SetNetwork(false);
  engine::JavaBridge::getInstance()->setMethod(kJavaBridgeClass, kVersionMethod, kVersionSignature,
                                               std::string("1.2.3"));
  engine::UrlOpener::getInstance()->reset();
  engine::FacebookPlugin::getInstance()->reset();
  MyGlobal* global = MySingleton<MyGlobal>::GetInstance();
  global->showLobbyTutorial = global->showBattleTutorial = global->testMode = false;
  global->lastAdDateStamp = 0;
  CreateAll();
}

void LobbyTest::TearDown() {
  // A reply arriving later could call back into objects destroyed below.
  waitFor([] { return engine::HttpClient::getInstance()->inFlight() == 0; });
  // The scenes go first, because their nodes use the singletons.
  engine::Director::getInstance()->reset();
  DestroyAll();
  engine::JavaBridge* java = engine::JavaBridge::getInstance();
  java->removeMethod(kJavaBridgeClass, kNetworkMethod, "()Z");
  java->removeMethod(kJavaBridgeClass, kVersionMethod, kVersionSignature);
  UpdateSettings::SetUpdateUrl("");
  engine::FileUtils::getInstance()->setResourceRoot(previousRoot);
  GameTest::TearDown();
}

void LobbyTest::LoadGame() {
  LoadAll();
  BindAll();
  StartAll();
}

void LobbyTest::SetNetwork(bool up) {
  engine::JavaBridge::getInstance()->setMethod(kJavaBridgeClass, kNetworkMethod, "()Z", up);
}

engine::Node* LobbyTest::EnterScene(engine::Scene* scene) {
  engine::Director::getInstance()->replaceScene(scene);
  // The replacement takes effect in a frame, so the scene has entered only after this step. A
  // scene without children gives null.
  step();
  return scene->getChildren().empty() ? nullptr : scene->getChildren().front();
}

bool LobbyTest::RunUntil(const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Checked before stepping, so a condition that already holds costs no frame. The check after
    // the loop covers the last step.
    if (done()) return true;
    // Replies come in real time, frames do not: without this wait the frames could run out before
    // the server has answered.
    waitFor([] { return engine::HttpClient::getInstance()->inFlight() == 0; }, std::chrono::seconds(10));
    step();
  }
  return done();
}

void LobbyTest::Tap(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  engine::Director* director = engine::Director::getInstance();
  // World y grows upwards and touch y downwards: in a window 1136 high, world y 100 becomes 1036.
  engine::Vec2 view(world.x, director->getWinSize().height - world.y);
  if (const engine::GLView* glView = director->getOpenGLView()) {
    const engine::Rect& port = glView->getViewPortRect();
    // With a GL view, scale and viewport offset count too. At scale 0.5, offset (0, 20) and frame
    // height 608, world (100, 200) becomes (50, 488).
    view = engine::Vec2(world.x * glView->getScaleX() + port.origin.x,
                        glView->getFrameSize().height - (world.y * glView->getScaleY() + port.origin.y));
  }
  // Both events are only queued here; the caller has to step a frame for the widget to receive
  // them.
  director->getTouchDispatcher()->injectBegan(view);
  director->getTouchDispatcher()->injectEnded(view);
}

std::string LobbyTest::RunningScene() {
  const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? scene->getName() : "";
}

std::string LobbyTest::NextScene() {
  const engine::Scene* scene = engine::Director::getInstance()->getNextScene();
  return scene ? scene->getName() : "";
}
