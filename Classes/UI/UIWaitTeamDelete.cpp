// The team screen's delete-reward panel (DI): the materials the player has just received for
// releasing pets in the storehouse. Built on its first showing; it stays up until its OK button.
#include <string>

#include "Base/MySingleton.h"
#include "Data/MyPropDataMgr.h"
#include "Data/PropData.h"
#include "Mgr/MyAudioMgr.h"
#include "UI/UIWaitTeam.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

// Clones one row per received material into a list and shows the panel until OK is tapped. Widgets
// are looked up late: deleteBuilt, cleared here, makes the first DIShowDeleteInfo run InitDIUI,
// which also sets aside the row template that every showing clones. DIDestroy releases that
// template, after which a showing would add no rows.
void UIWaitTeam::InitDIData() {
  deletePanel = nullptr;
  deleteRowTemplate = nullptr;
  deleteBuilt = false;
}

void UIWaitTeam::InitDIUI() {
  // Set before the lookups, so a layout that lacks these widgets is searched once and not on every
  // showing.
  deleteBuilt = true;
  deletePanel = UISeekImageView(GetRootWidget(), "WaitTeamMS");
  deleteOkButton = UISeekButton(deletePanel, "WaitTeamMS_Y");
  if (deleteOkButton != nullptr)
    deleteOkButton->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventDI(sender, type); });
  deleteList = UISeekListView(deletePanel, "WaitTeamMSListView");
  UIListViewCloneChild(deleteRowTemplate, deleteList, "WaitTeamMSP1");
  if (deleteList != nullptr) deleteList->removeAllItems();
}

void UIWaitTeam::DIDestroy() {
  if (deleteRowTemplate != nullptr) deleteRowTemplate->release();
  deleteRowTemplate = nullptr;
}

void UIWaitTeam::DIShowDeleteInfo(const std::map<uint16_t, int>* items) {
  // A null map leaves the panel as it is, while an empty one still opens it, with no rows.
  if (items == nullptr) return;
  if (!deleteBuilt) InitDIUI();
  if (deleteList == nullptr) return;
  deleteList->removeAllItems();
  MyPropDataMgr* props = MySingleton<MyPropDataMgr>::GetInstance();
  for (const auto& [id, count] : *items) {
    // A count of 0 gets no row: counts of 3 and 0 for two ids give the single row "X 3".
    if (count == 0 || deleteRowTemplate == nullptr) continue;
    auto* row = static_cast<engine::ImageView*>(deleteRowTemplate->clone());
    UITextSetString(row, "WaitTeamMSP1_Name", props->GetData(id)->name);
    UITextSetString(row, "WaitTeamMSP1_NB", "X " + std::to_string(count));
    deleteList->appendItem(row);
  }
  deleteList->jumpToTop();
  deleteList->forceLayout();
  if (deletePanel != nullptr) deletePanel->setVisible(true);
}

void UIWaitTeam::UITouchEventDI(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender != nullptr && sender == deleteOkButton && deletePanel != nullptr) deletePanel->setVisible(false);
}
