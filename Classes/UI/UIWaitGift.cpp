/*
 * Lists the presents waiting in the gift box and hands the ticked ones, or all of them, back to
 * the box to be received. Each fill copies the presents and notes their uids by row; a check box
 * carries its row index, the selection collects those indices, and Receive turns them back into
 * uids. Row indices hold only until the next fill, so both receive paths empty the selection
 * before they refresh.
 */
#include "UI/UIWaitGift.h"

#include <cstdint>
#include <string>

#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Keep/MyPresentKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "UI/UIWaitItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr unsigned short kClickSound = 12;

MyPresentKeep* box() { return MySingleton<MyPresentKeep>::GetInstance(); }
}  // namespace

UIWaitGift* UIWaitGift::create() { return CreateScreen<UIWaitGift>(); }

void UIWaitGift::InitUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(UIWaitItem::kIconSheet, UIWaitItem::kIconTexture);
  engine::Layout* root = UIAddCsb("WaitSetGift", this);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  closeButton = UISeekButton(root, "WaitSetGift_Close");
  receiveButton = UISeekButton(root, "WaitSetGift_Button_2");
  receiveAllButton = UISeekButton(root, "WaitSetGift_Button_1");
  for (engine::Widget* button : {closeButton, receiveButton, receiveAllButton})
    if (button != nullptr) button->setTouchCallback(onTouch);
  // The argument is evaluated first, so rowUids is complete before a row with its check box can be
  // touched.
  InitListData(Presents(), root, "WaitSetGiftView", "Gift_1");
  RefreshCounter();
}

std::vector<OnePresentKeep> UIWaitGift::Presents() {
  std::vector<OnePresentKeep> presents;
  rowUids.clear();
  for (uint16_t n = 0; n < box()->GetSize(); ++n) {
    const OnePresentKeep* present = (*box())[n];
    // Stopping here, before either push, keeps both vectors the same length, so that an index
    // means the same present in each.
    if (present == nullptr) break;
    presents.push_back(*present);
    rowUids.push_back(static_cast<uint32_t>(present->GetUID()));
  }
  return presents;
}

void UIWaitGift::SetListData(engine::ImageView* row, const OnePresentKeep& present, unsigned short index) {
  engine::CheckBox* check = UISeekCheckBox(row, "Gift_1_CheckBox");
  if (check != nullptr) {
    check->setSelected(false);
    check->setTag(index);
    check->setSelectCallback(
        [this](engine::Ref* sender, engine::CheckBox::EventType type) { UICheckBoxEvent(sender, type); });
  }
  // An id beyond the item table's key range names no item (it must not alias another one).
  const int32_t id = present.GetItem();
  MyPropDataMgr* items = MySingleton<MyPropDataMgr>::GetInstance();
  const PropData* item = id > 0 && id <= UINT16_MAX ? items->GetData(static_cast<uint16_t>(id)) : items->TryGetData(0);
  // A missing item is recognised by id 0 in the row that comes back, not by a null pointer. An id
  // such as 65537 takes the lookup of 0, because cut to 16 bits it would show item 1.
  const bool known = item->id != 0;
  if (check != nullptr) check->setTouchEnabled(known);
  UIImageViewLoadTexture(row, "Gift_1_D1", known ? item->boxPath : "");
  if (!known) {
    UITextSetString(row, "Gift_1_Name", "");
    UITextSetString(row, "Gift_1_Data", "");
    return;
  }
  UITextSetString(row, "Gift_1_Name", SafeFormat::Format("%s x %d", {item->name, present.GetNumber()}));
  const MissionData* event = MySingleton<MyMissionDataMgr>::GetInstance()->GetData(present.GetSourceID());
  // The explanation is itself a format text, filled with the present's source number.
  UITextSetString(row, "Gift_1_Data", SafeFormat::Format(event->explanation, {present.GetSourceNumber()}));
}

void UIWaitGift::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  // A button that was not found is held as null, so a null sender would match it in the
  // comparisons below.
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == closeButton) {
    Show(false);
  } else if (sender == receiveButton) {
    Receive();
  } else if (sender == receiveAllButton) {
    ReceiveAll();
  }
}

void UIWaitGift::UICheckBoxEvent(engine::Ref* sender, engine::CheckBox::EventType type) {
  const auto* check = dynamic_cast<engine::Node*>(sender);
  // A negative tag is no row index, and the cast below would turn -1 into 65535.
  if (check == nullptr || check->getTag() < 0) return;
  const auto key = static_cast<uint16_t>(check->getTag());
  if (type == engine::CheckBox::EventType::Selected) {
    selection.insert(key);
  } else {
    selection.erase(key);
  }
}

void UIWaitGift::Receive() {
  if (selection.empty()) return;
  // From the highest row down, by the uid each row showed: a present that leaves the box moves
  // none of the rows still to take.
  for (auto row = selection.rbegin(); row != selection.rend(); ++row)
    if (*row < rowUids.size()) box()->Receive(rowUids[*row]);
  // The refill numbers the rows afresh, so an index kept from before could name a different
  // present.
  selection.clear();
  RefreshGiftList();
  ShowReceiveMsg();
}

void UIWaitGift::ReceiveAll() {
  if (box()->GetSize() == 0) return;
  box()->ReceiveAll();
  selection.clear();
  RefreshGiftList();
  ShowReceiveMsg();
}

void UIWaitGift::RefreshGiftList() {
  RefreshListData(Presents());
  RefreshCounter();
}

void UIWaitGift::RefreshCounter() {
  const uint16_t waiting = box()->GetSize();
  // With 12 presents this reads "12/50"; with 60 it reads "60/50".
  UITextSetString(GetRootWidget(), "WaitSetGift_NB", std::to_string(waiting) + "/" + std::to_string(kBoxSize));
  UISetVisible(GetRootWidget(), "WaitSetGift_Empty", waiting == 0);
}

void UIWaitGift::ShowReceiveMsg() { MySingleton<MyNoticeMgr>::GetInstance()->PushNotifyRow(kReceivedNotify); }
