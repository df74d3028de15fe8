/*
 * Turns a row of the notify table into a queued notice whose confirming button runs the given
 * function. Nothing is spent here: Ask returns at once, and the function runs only if the player
 * confirms.
 */
#include "UI/UISpendConfirm.h"

#include <utility>

#include "Base/MySingleton.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/NotifyData.h"
#include "Mgr/MyNoticeMgr.h"

namespace {
/// The panel whose second button says yes.
constexpr NotifyShowType kYesNoPanel = 2;
}  // namespace

void UISpendConfirm::Ask(NotifyType type, engine::Node* owner, std::initializer_list<SafeFormat::Arg> titleArgs,
                         std::initializer_list<SafeFormat::Arg> textArgs, std::function<void()> confirm) {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(type);
  if (row == nullptr || row->type == 0) return;
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = SafeFormat::Format(row->title, titleArgs);
  notice.text = SafeFormat::Format(row->description, textArgs);
  // Notice callbacks take a user pointer; this wrapper ignores it, since the function carries its
  // own captures.
  NoticeData::Callback yes = [run = std::move(confirm)](void*) { run(); };
  // The box runs the second callback for "Message_YN_Y" in panel 2, so yes must go there.
  if (row->showType == kYesNoPanel)
    notice.secondCallback = std::move(yes);
  else
    notice.firstCallback = std::move(yes);
  notice.SetOwner(owner);
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}
