/*
 * Settles whether the local or the server save survives. SetCloudData brings in the server's
 * values and account id, Show refreshes the local values, and SelectData moves the mark between
 * the two. The confirm button asks through ShowConfirmMsg, and a yes leads to Confirm, which
 * carries out the choice. Confirm reads choice and serverPlayerId when the answer arrives, so
 * SetCloudData must have supplied a positive id by then.
 */
#include "UI/UIWaitCheckData.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/NotifyData.h"
#include "Keep/MyPlayerKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyFBMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/PlayerCheckData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace {
constexpr unsigned short kClickSound = 12;
constexpr int kFriendsUIIndex = 20;
const char* const kLocalBox = "CheckData_LocalBox";
const char* const kCloudBox = "CheckData_CloudBox";
}  // namespace

UIWaitCheckData* UIWaitCheckData::create() { return CreateScreen<UIWaitCheckData>(); }

void UIWaitCheckData::Show(bool show) {
  if (show) SetLocalData();
  setVisible(show);
}

// Zero stands for no known server account, and Confirm then refuses to act.
void UIWaitCheckData::InitData() { serverPlayerId = 0; }

void UIWaitCheckData::InitUI() {
  engine::Layout* root = UIAddCsb("WaitSetCheckData", this);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  localChoice = UISeekImageView(root, "CheckData_Local");
  cloudChoice = UISeekImageView(root, "CheckData_Cloud");
  confirmButton = UISeekButton(root, "WaitSetCheckData_DataButton");
  // The widgets have different classes, so they are cast to their common base to share one list; a
  // missing one is skipped.
  for (engine::Widget* widget : {static_cast<engine::Widget*>(localChoice), static_cast<engine::Widget*>(cloudChoice),
                                 static_cast<engine::Widget*>(confirmButton)}) {
    if (widget == nullptr) continue;
    widget->setTouchEnabled(true);
    widget->setTouchCallback(onTouch);
  }
  // Going through SelectData also sets the two boxes, which the member's initial value alone would
  // not do.
  SelectData(CheckData_Cloud);
}

void UIWaitCheckData::SetLocalData() {
  const MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  engine::Layout* root = GetRootWidget();
  UITextSetStringWithNumber(root, "CheckData_LocalData1", player->GetHP());
  UITextSetStringWithNumber(root, "CheckData_LocalData2", player->GetAttack());
  UITextSetStringWithNumber(root, "CheckData_LocalData3", player->GetMoney());
  UITextSetStringWithNumber(root, "CheckData_LocalData4", player->GetDiamond());
}

void UIWaitCheckData::SetCloudData(const PlayerCheckData* data) {
  // Null leaves the previous values and account id in place.
  if (data == nullptr) return;
  serverPlayerId = data->ID;
  engine::Layout* root = GetRootWidget();
  UITextSetStringWithNumber(root, "CheckData_CloudData1", data->HP);
  UITextSetStringWithNumber(root, "CheckData_CloudData2", data->Attack);
  UITextSetStringWithNumber(root, "CheckData_CloudData3", data->Money);
  UITextSetStringWithNumber(root, "CheckData_CloudData4", data->Diamond);
}

void UIWaitCheckData::SelectData(CheckDataType type) {
  choice = type;
  // Both boxes are set on each call, so exactly one choice is shown as marked.
  UISetVisible(GetRootWidget(), kLocalBox, type == CheckData_Local);
  UISetVisible(GetRootWidget(), kCloudBox, type == CheckData_Cloud);
}

void UIWaitCheckData::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == localChoice) SelectData(CheckData_Local);
  else if (sender == cloudChoice) SelectData(CheckData_Cloud);
  else if (sender == confirmButton) ShowConfirmMsg();
}

void UIWaitCheckData::ShowConfirmMsg() {
  const NotifyData* row =
      MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(choice == CheckData_Cloud ? kCloudNotify : kLocalNotify);
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = row->title;
  notice.text = row->description;
  // The answer may come after the dialog is gone. The weak reference then gives null and the
  // callback does nothing.
  engine::WeakRef<UIWaitCheckData> self(this);
  notice.secondCallback = [self](void*) {
    if (UIWaitCheckData* dialog = self.get()) dialog->Confirm();
  };
  notice.SetOwner(this);
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}

void UIWaitCheckData::Confirm() {
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  // Without a valid id there is no account to read from or write to, so the choice is dropped with
  // a warning and the dialog still closes.
  if (serverPlayerId <= 0) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_BAD_ID, "UIWaitCheckData::Confirm no server account");
  } else if (choice == CheckData_Cloud) {
    // The player's own id is left alone here, so a failed read does not tie the local save to the
    // server account.
    service->RefreshKeepFromServer(serverPlayerId);
  } else {
    MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
    const MyFBMgr* facebook = MySingleton<MyFBMgr>::GetInstance();
    // The identity must change before the write: RefreshKeepToServer takes no account, and the
    // keeps are written under the player's current id.
    player->_SetID(serverPlayerId);
    player->_SetFBID(facebook->GetFBID().c_str());
    player->_SetName(facebook->GetFBName().c_str());
    service->RefreshKeepToServer();
    // The command takes its flag by address, hence the named variable.
    bool show = true;
    MySingleton<MyUIMgr>::GetInstance()->RunUI(kFriendsUIIndex, UIRun_Show, &show);
  }
  setVisible(false);
}
