/*
 * Shows the contents of the bag as a grid, with a description panel and a use button for usable
 * items. BagItems copies the bag's entries, the list base passes each to SetListData, and that
 * tags the icon and the use button with the item id, from which the touch handlers find the item
 * again. The bag stays the owner of the amounts: the screen reads them anew when it opens and
 * after each successful use.
 */
#include "UI/UIWaitItem.h"

#include <string>

#include "Base/MySingleton.h"
#include "Data/MyPropDataMgr.h"
#include "Keep/MyPropKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr unsigned short kClickSound = 12;
constexpr unsigned short kColumns = 3;
/// The most characters a line of the description panel holds.
constexpr size_t kDescriptionLine = 40;
const char* const kEmptyHint = "WaitSetItem_Empty";

void Click() { MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false); }

/// The text broken into lines of at most `width` characters at its spaces (a longer word keeps a
/// line of its own).
std::string WrapLines(const std::string& text, size_t width) {
  // Words are taken one by one and a blank is written only when the next word still fits. With
  // width 10, "small red potion" gives 5 + 1 + 3 = 9 for the first two words, then 9 + 1 + 6 = 16,
  // so "potion" starts a new line. The lineLength > 0 test keeps an overlong first word from
  // leaving an empty line before it.
  std::string out;
  size_t lineLength = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const size_t word = end - start;
    if (lineLength > 0 && lineLength + 1 + word > width) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out.append(text, start, word);
    lineLength += word;
    start = end + 1;
  }
  return out;
}
}  // namespace

UIWaitItem* UIWaitItem::create() { return CreateScreen<UIWaitItem>(); }

void UIWaitItem::InitUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kIconSheet, kIconTexture);
  engine::Layout* root = UIAddCsb("WaitSetItem", this);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  closeButton = UISeekButton(root, "WaitSetItem_Close");
  descClose = UISeekButton(root, "ItemDesc_Close");
  for (engine::Widget* button : {closeButton, descClose})
    if (button != nullptr) button->setTouchCallback(onTouch);
  // One copy serves both the grid and the hint, so the two agree.
  const std::vector<PropNumberData> items = BagItems();
  InitListDataEx(items, root, "ItemListView", "Item_1", "Item_1_", kColumns);
  UISetVisible(root, kEmptyHint, items.empty());
  descPanel = UISeekImageView(root, "ItemDesc");
  if (descPanel != nullptr) descPanel->setVisible(false);
}

void UIWaitItem::Show(bool show) {
  setVisible(show);
  // The bag can change while the screen is hidden, so the cells are filled again at each opening.
  if (show) RefreshItems();
}

void UIWaitItem::RefreshItems() {
  const std::vector<PropNumberData> items = BagItems();
  // Takes only the items, so the list must already have been set up by InitUI.
  RefreshListDataEx(items);
  UISetVisible(GetRootWidget(), kEmptyHint, items.empty());
}

std::vector<PropNumberData> UIWaitItem::BagItems() {
  MyPropKeep* bag = MySingleton<MyPropKeep>::GetInstance();
  std::vector<PropNumberData> items;
  for (unsigned short n = 0; n < bag->GetSize(); ++n) items.push_back((*bag)[n]);
  return items;
}

void UIWaitItem::SetListData(engine::ImageView* cell, const PropNumberData& item, unsigned short) {
  const PropData* row = MySingleton<MyPropDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(item.item));
  // The tag is the item's id, not its place in the grid, so a handler needs no knowledge of the
  // cell order.
  const int tag = static_cast<unsigned short>(item.item);
  if (engine::ImageView* icon = UIImageViewLoadTexture(cell, "Item_1_Button1", row->boxPath)) {
    icon->setTouchEnabled(true);
    icon->setTag(tag);
    icon->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventShowDesc(sender, type); });
  }
  UITextSetStringWithNumber(cell, "Item_1_ItemNB", item.number);
  if (engine::Button* use = UISeekButton(cell, "Item_1_Button2")) {
    use->setTag(tag);
    use->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventUse(sender, type); });
    // The button is hidden rather than left out, so every cell keeps the same layout.
    use->setVisible(row->usable);
  }
}

unsigned short UIWaitItem::ItemOf(engine::Ref* sender) {
  const auto* widget = dynamic_cast<engine::Node*>(sender);
  // 0 stands for no item, which both callers test. It covers a null sender, one that is not a
  // node, and a tag of 0 or less.
  return widget != nullptr && widget->getTag() > 0 ? static_cast<unsigned short>(widget->getTag()) : 0;
}

void UIWaitItem::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  Click();
  if (sender == closeButton) {
    Show(false);
  } else if (sender == descClose && descPanel != nullptr) {
    descPanel->setVisible(false);
  }
}

void UIWaitItem::UITouchEventShowDesc(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  Click();
  if (const unsigned short item = ItemOf(sender)) ShowItemDesc(item);
}

void UIWaitItem::UITouchEventUse(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  Click();
  if (const unsigned short item = ItemOf(sender)) UseItem(item);
}

void UIWaitItem::ShowItemDesc(unsigned short item) {
  const PropData* row = MySingleton<MyPropDataMgr>::GetInstance()->GetData(item);
  engine::Node* root = GetRootWidget();
  UITextSetString(root, "ItemDesc_Data1", row->name);
  // Descriptions are broken here because the panel's text is set as one string; a line of exactly
  // 40 characters still fits.
  UITextSetString(root, "ItemDesc_Data2", WrapLines(row->description, kDescriptionLine));
  UIImageViewLoadTexture(root, "ItemDesc_Icon", row->boxPath);
  if (descPanel != nullptr) descPanel->setVisible(true);
}

void UIWaitItem::UseItem(unsigned short item) {
  // The cells are rebuilt only when the bag reports success, since the amount may have changed or
  // the item may be used up; a refused use leaves the grid as it is.
  if (MySingleton<MyPropKeep>::GetInstance()->Use(static_cast<PropType>(item))) RefreshItems();
}
