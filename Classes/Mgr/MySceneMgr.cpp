/*
 * Keeps one record of the latest scene change and broadcasts a pointer to it, first for a scene's
 * initialisation and then for its entry. EnterScene reuses the kinds and layer that InitScene
 * stored, so InitScene has to come first.
 */
#include "Mgr/MySceneMgr.h"

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/core/Director.h"

void MySceneMgr::Create() { TraceStep(kName, "Create"); }

void MySceneMgr::Load() { TraceStep(kName, "Load"); }

void MySceneMgr::Bind() { TraceStep(kName, "Bind"); }

void MySceneMgr::Start() { TraceStep(kName, "Start"); }

void MySceneMgr::Destroy() { TraceStep(kName, "Destroy"); }

void MySceneMgr::InitScene(SceneType kind, engine::Node* layer) {
  if (locked) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_LOCKED, "MySceneMgr::InitScene fail when lock, %d -> %d",
                                              sceneChangeData.current, kind);
    return;
  }
  // The old kind is saved before it is overwritten.
  sceneChangeData.previous = sceneChangeData.current;
  sceneChangeData.current = kind;
  sceneChangeData.layer = layer;
  sceneChangeData.phase = 0;
  NotifyWorld();
}

void MySceneMgr::EnterScene() {
  if (locked) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_LOCKED, "MySceneMgr::EnterScene fail when lock, %d -> %d",
                                              sceneChangeData.previous, sceneChangeData.current);
    return;
  }
  sceneChangeData.phase = 1;
  NotifyWorld();
}

void MySceneMgr::NotifyWorld() {
  // Listeners read the shared record through a pointer. The lock makes both public calls refuse
  // while they do, so a listener cannot change the record under the others.
  locked = true;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventSceneChange, &sceneChangeData);
  locked = false;
}
