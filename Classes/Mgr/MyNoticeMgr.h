// The notice queue: every on-screen message is queued here and shown one at a time, newest first,
// by the message box (UI index 24) while showing is on. Showing goes off at every scene
// initialisation; the loading scene, the lobby and a battle's result screen switch it on.
#pragma once

#include <functional>
#include <list>

#include "Base/RecvSceneChange.h"
#include "Base/Singletonable.h"
#include "Mgr/NoticeData.h"
#include "engine/base/Ref.h"

class UIBase;

class MyNoticeMgr : public Singletonable, public RecvSceneChange {
 public:
  static constexpr const char* kName = "MyNoticeMgr";
  static constexpr int kMessageBoxIndex = 24;
  static constexpr int kMessageBoxZOrder = 80000;
  /// Builds the message box of the current scene, autoreleased (null when it cannot be built).
  using MessageBoxFactory = std::function<UIBase*()>;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// Queues a copy at the front (shown next) and tries to show it; a notice whose type or show type
  /// is 0 is ignored.
  void PushNotice(const NoticeData& notice);
  /// PushNotice of notify row `type` with its title and description as they stand and no button
  /// callbacks; a row the table lacks is its warning and nothing shows.
  void PushNotifyRow(NotifyType type);
  /// Switches showing; switching it on shows the front notice. An unchanged value does nothing.
  void ShowNotice(bool on);
  bool IsShowing() const { return showing; }
  /// Whether the message box stands on screen (it stays up until the last waiting notice is put
  /// away).
  bool IsNoticeOnScreen() const;
  /// While showing is on and a notice waits: creates the scene's message box when it has none, then
  /// sends it command 0. Without a message box factory or a running scene the notices wait in the
  /// queue; a notice raised while the box is being built (its own errors) waits too.
  void TryShowNotice();
  /// Moves the front notice into `out`; false, with an empty record in `out`, when none waits.
  /// Notices whose owning screen has gone are dropped on the way.
  bool GetNextNotice(NoticeData& out);
  /// Whether a notice that may still be shown waits.
  bool HasNotice() const;
  void ClearNotice() { queue.clear(); }
  const std::list<NoticeData>& GetQueue() const { return queue; }

  /// Phase 0 switches showing off, drops the message box and the notices owned by screens of the
  /// scene being left; phase 1 of the loading scene empties the queue.
  void OnEventSceneChange(engine::EventCustom* event) override;

  /// How the message box is built; the message box screen installs its own factory.
  void SetMessageBoxFactory(MessageBoxFactory factory) { messageBoxFactory = std::move(factory); }

 protected:
  MyNoticeMgr();

 private:
  /// The message box of the current scene, created and registered on first need; null without one.
  UIBase* EnsureMessageBox();
  void DropMessageBox();

  bool showing = false;
  /// Set while TryShowNotice runs, so a report raised on the way does not build a box again.
  bool trying = false;
  engine::WeakRef<UIBase> messageBox;
  std::list<NoticeData> queue;
  MessageBoxFactory messageBoxFactory;
};
