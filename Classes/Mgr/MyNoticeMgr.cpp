/*
 * Holds waiting notices in a list and brings up one message box to present them. A push goes to
 * the front of the list and on to TryShowNotice, which builds the box if needed and runs it
 * through MyUIMgr; the notices themselves are then pulled out with GetNextNotice. A scene change
 * stops showing and discards the box.
 */
#include "Mgr/MyNoticeMgr.h"

#include <algorithm>

#include "Base/MySingleton.h"
#include "Data/MyNotifyDataMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/SceneChangeData.h"
#include "UI/UIBase.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

MyNoticeMgr::MyNoticeMgr() { RegistEventSceneChange(); }

void MyNoticeMgr::Create() { TraceStep(kName, "Create"); }

void MyNoticeMgr::Load() { TraceStep(kName, "Load"); }

void MyNoticeMgr::Bind() { TraceStep(kName, "Bind"); }

void MyNoticeMgr::Start() { TraceStep(kName, "Start"); }

void MyNoticeMgr::Destroy() { TraceStep(kName, "Destroy"); }

// The row is read without a null test, so GetData has to return one for whatever type is passed. A
// row whose type or showType is 0 ends in PushNotice.
void MyNoticeMgr::PushNotifyRow(NotifyType type) {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(type);
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = row->title;
  notice.text = row->description;
  PushNotice(notice);
}

void MyNoticeMgr::PushNotice(const NoticeData& notice) {
  if (notice.type == 0 || notice.showType == 0) return;
  queue.push_front(notice);
  TryShowNotice();
}

// The flag is stored before TryShowNotice, which tests it. Switching off leaves both the queue and
// an open box as they are.
void MyNoticeMgr::ShowNotice(bool on) {
  if (on == showing) return;
  showing = on;
  if (on) TryShowNotice();
}

void MyNoticeMgr::TryShowNotice() {
  if (!showing || queue.empty() || trying) return;
  if (engine::Director::getInstance()->getRunningScene() == nullptr) return;
  // Stays set through RunUI as well, so a notice pushed during either step is queued without
  // starting a second run.
  trying = true;
  if (EnsureMessageBox() != nullptr)
    MySingleton<MyUIMgr>::GetInstance()->RunUI(kMessageBoxIndex, UIRun_Show, nullptr, nullptr);
  trying = false;
}

UIBase* MyNoticeMgr::EnsureMessageBox() {
  if (UIBase* box = messageBox.get()) return box;
  if (!messageBoxFactory) return nullptr;
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  UIBase* box = root != nullptr ? messageBoxFactory() : nullptr;
  if (box == nullptr) return nullptr;
  // The parent must take the box here: the factory's result is autoreleased and messageBox is only
  // a weak reference.
  root->addChild(box, kMessageBoxZOrder);
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(kMessageBoxIndex, box);
  messageBox = box;
  return box;
}

void MyNoticeMgr::DropMessageBox() {
  UIBase* box = messageBox.get();
  // Cleared first, so code reached by the removal below no longer finds this box.
  messageBox = nullptr;
  if (box == nullptr) return;
  MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(kMessageBoxIndex);
  box->removeFromParent(true);
}

// Dead notices are dropped only from the front. With dead, A, dead, B queued, the first call
// yields A and the second B.
bool MyNoticeMgr::GetNextNotice(NoticeData& out) {
  while (!queue.empty() && !queue.front().IsLive()) queue.pop_front();
  if (queue.empty()) {
    out = NoticeData();
    return false;
  }
  out = std::move(queue.front());
  queue.pop_front();
  return true;
}

bool MyNoticeMgr::IsNoticeOnScreen() const {
  const UIBase* box = messageBox.get();
  return box != nullptr && box->isVisible();
}

bool MyNoticeMgr::HasNotice() const {
  return std::any_of(queue.begin(), queue.end(), [](const NoticeData& notice) { return notice.IsLive(); });
}

void MyNoticeMgr::OnEventSceneChange(engine::EventCustom* event) {
  const auto* data = static_cast<const SceneChangeData*>(event->getUserData());
  if (data->phase == 0) {
    // Comes before the box is dropped, so a notice raised meanwhile cannot build a new one.
    ShowNotice(false);
    DropMessageBox();
    queue.remove_if([](const NoticeData& notice) { return notice.HasOwner(); });
  } else if (data->current == Scene_Loading) {
    ClearNotice();
  }
}
