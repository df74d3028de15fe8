/*
 * Lists the promotion pictures once, when the screen is built, and afterwards only shows or hides
 * them. InitUI collects the paths and hands them to the list base, which has SetListData load each
 * into its row. Show then depends on that list, because a screen without rows stays hidden.
 */
#include "UI/UIWaitAd.h"

#include <vector>

#include "Base/MySingleton.h"
#include "Data/AdData.h"
#include "Data/MyAdDataMgr.h"
#include "Mgr/MyAudioMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr unsigned short kClickSound = 12;
}  // namespace

UIWaitAd* UIWaitAd::create() { return CreateScreen<UIWaitAd>(); }

void UIWaitAd::InitUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Combine/AD_UI.plist", "Combine/AD_UI.png");
  engine::Layout* root = UIAddCsb("WaitSetAD", this);
  closeButton = UISeekButton(root, "WaitSetAD_Close");
  if (closeButton != nullptr)
    closeButton->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); });
  std::vector<std::string> pictures;
  const auto& rows = MySingleton<MyAdDataMgr>::GetInstance()->GetMap();
  // Walking the map backwards puts the highest id on top: ids 1, 2, 3 are listed as 3, 2, 1.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) pictures.push_back(it->second->path);
  InitListData(pictures, root, "WaitSetAD_ListView", "WaitSetADP1");
  // The rows took their pictures' sizes after they were placed.
  if (engine::ListView* list = UISeekListView(root, "WaitSetAD_ListView")) list->forceLayout();
}

// The first row stands for the whole list: if it is null, even Show(true) hides the screen.
void UIWaitAd::Show(bool show) { setVisible(show && GetRowBlock(0) != nullptr); }

void UIWaitAd::SetListData(engine::ImageView* row, const std::string& path, unsigned short) {
  // Lets the row take the size of its picture instead of keeping the template's.
  row->ignoreContentAdaptWithSize(true);
  row->loadTexture(path, engine::Widget::TextureResType::Plist);
}

void UIWaitAd::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == closeButton) Show(false);
}
