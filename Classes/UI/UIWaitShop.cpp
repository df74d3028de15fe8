/*
 * Builds the product widgets out of the payment manager's data map and turns touches on them into
 * purchases. InitUI loads the layout and ends in Show, which has InitProductUI fill the list if
 * the payment manager is ready; if it is not, the screen stays hidden and the next Show tries
 * again. The filling leaves a tag on the buying controls, and UITouchEventShop finds the product
 * again by that tag. From there a purchase goes through Confirm or straight to PayStart.
 */
#include "UI/UIWaitShop.h"

#include <cstdio>

#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Data/PropData.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/PropType.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyPaymentMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/ShopData.h"
#include "UI/MoveToolButtonData.h"
#include "UI/UISpendConfirm.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr unsigned short kClickSound = 12;
/// "Bonus +%d", the bonus text's format.
constexpr uint16_t kBonusMessage = 1;

// The slot fills the first placeholder and the page the second, so "WaitShop_Item%dNB_P%d" with
// slot 2 and page 3 gives "WaitShop_Item2NB_P3". Names longer than 63 characters would be cut.
std::string SlotName(const char* format, int slot, int page) {
  char name[64];
  std::snprintf(name, sizeof name, format, slot, page);
  return name;
}

std::string PageName(int page) { return "WaitShop_P" + std::to_string(page); }
}  // namespace

UIWaitShop* UIWaitShop::create() { return CreateScreen<UIWaitShop>(); }

void UIWaitShop::InitData() { productBuilt = false; }

void UIWaitShop::InitUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Combine/WaitShop_UI.plist",
                                                                  "Combine/WaitShop_UI.png");
  engine::Layout* root = UIAddCsb("WaitShop", this);
  closeButton = UISeekButton(root, "WaitShop_Close");
  if (closeButton != nullptr)
    closeButton->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); });
  listView = UISeekListView(root, "WaitShop_ListView");
  // Comes last because filling the products searches listView, which must be bound by then.
  Show(true);
}

void UIWaitShop::Show(bool show) {
  if (show) InitProductUI();
  const bool visible = show && productBuilt;
  setVisible(visible);
  MoveToolButtonData data{kUIIndex, visible};
  MySingleton<MyUIMgr>::GetInstance()->RunUI(7, UIRun_MoveToolButton, &data);
}

// "NT$90.00" becomes "NT$90", while "$1.99" keeps its decimals. Without a "." the search gives
// npos and substr returns the whole text.
std::string UIWaitShop::ShownPrice(const std::string& price) {
  if (price.find("NT") == std::string::npos) return price;
  return price.substr(0, price.find('.'));
}

void UIWaitShop::InitProductUI() {
  MyPaymentMgr* payment = MySingleton<MyPaymentMgr>::GetInstance();
  // Returning here while the store is not ready leaves productBuilt false, so a later call can
  // still fill the list.
  if (productBuilt || !payment->IsInitFinish()) return;
  const std::string& bonusFormat = MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(kBonusMessage);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventShop(sender, type); };
  int n = 0;
  for (const auto& [index, row] : payment->GetDataMap()) {
    // The fourth product arrives with n = 3 and gets slot 1 of page 2, with tag 4.
    const int slot = n % kSlotsPerPage + 1;
    const int page = n / kSlotsPerPage + 1;
    // Counted before the page test, so a product without a page still uses up its number.
    // UITouchEventShop uses the tag as a key into the data map, so the keys have to run 1, 2, 3 in
    // iteration order.
    const int tag = ++n;
    engine::ImageView* pageView = UISeekImageView(listView, PageName(page));
    if (pageView == nullptr) continue;  // the layout holds no page for it
    UITextSetStringWithNumber(pageView, SlotName("WaitShop_Item%dNB_P%d", slot, page), row->itemNumber);
    if (row->bonusNumber != 0)
      UITextSetString(pageView, SlotName("WaitShop_Item%dBonusNB_P%d", slot, page),
                      SafeFormat::Format(bonusFormat, {row->bonusNumber}));
    else
      UISetVisible(pageView, SlotName("WaitShop_Item%dBonus_P%d", slot, page), false);
    UITextSetString(pageView, SlotName("WaitShop_Item%dBuyNB_P%d", slot, page), ShownPrice(row->priceText));
    for (const char* control : {"WaitShop_Item%dBuy_P%d", "WaitShop_Item%dD1_P%d"}) {
      auto* widget = dynamic_cast<engine::Widget*>(engine::Widget::seekByName(pageView, SlotName(control, slot, page)));
      if (widget == nullptr) continue;
      widget->setTag(tag);
      widget->setTouchCallback(onTouch);
    }
  }
  productBuilt = true;
}

void UIWaitShop::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  if (sender == closeButton) Show(false);
}

bool UIWaitShop::NeedsConfirm(const ShopData& row) {
  if (row.itemType == PROP_DIAMOND) return false;  // the shop neither charges nor grants such a row
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  // The check takes a signed change, hence the negated price. A row the player cannot pay gives
  // false and so reaches PayStart unasked.
  if (row.priceType == ShopData::PRICE_MONEY) return player->AddMoneyCheck(-row.price);
  if (row.priceType == ShopData::PRICE_DIAMOND) return player->AddDiamondCheck(-row.price);
  return false;
}

void UIWaitShop::UITouchEventShop(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  const int32_t index = static_cast<engine::Node*>(sender)->getTag();
  MyPaymentMgr* payment = MySingleton<MyPaymentMgr>::GetInstance();
  const auto found = payment->GetDataMap().find(index);
  // The end test must come first, since NeedsConfirm reads the row. An index that is not in the
  // map goes to PayStart as well.
  if (found != payment->GetDataMap().end() && NeedsConfirm(*found->second))
    Confirm(*found->second);
  else
    payment->PayStart(index);  // a store purchase, or a refusal the shop reports itself
}

void UIWaitShop::Confirm(const ShopData& row) {
  const PropData* item = MySingleton<MyPropDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(row.itemType));
  // Copied so that the callback, which may run after this method has returned, does not depend on
  // the row reference.
  const int32_t index = row.index;
  UISpendConfirm::Ask(
      row.priceType == ShopData::PRICE_MONEY ? UISpendConfirm::kNotifyBuyWithMoney
                                             : UISpendConfirm::kNotifyBuyWithDiamond,
      this, {row.price}, {item->name, row.GetGrantNumber()},
      [index] { MySingleton<MyPaymentMgr>::GetInstance()->PayStart(index); });
}
