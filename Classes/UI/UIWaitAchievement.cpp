/*
 * Shows the entries of two keeps in one shared list, one keep per tab. ShowData is the hub: it
 * stores the tab, has AchievementRows or TaskRows turn the keep's entries into display rows, and
 * gives them to the list base, which fills the widgets through SetListData. The stored tab and the
 * id tagged on a row's button belong together, since UITouchEventReceive picks the keep by the tab
 * and the entry by the tag. After a collection the rows are built again from the keep, so no row
 * is patched in place.
 */
#include "UI/UIWaitAchievement.h"

#include <vector>

#include "Base/MySingleton.h"
#include "Data/AchieveData.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyMsgDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Data/PropData.h"
#include "Data/TaskData.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyTaskKeep.h"
#include "Keep/OneyAchieveKeep.h"
#include "Keep/OneyTaskKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/MoveToolButtonData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"

namespace {
constexpr unsigned short kClickSound = 12;
/// The achievement whose counter shows as 1 of 1 only once it equals its target.
constexpr uint16_t kExactAchievement = 25;
/// The receive button's titles: "Done" on a finished row, "Claim" on a complete one and "Not yet"
/// on a running one.
constexpr uint16_t kDoneMessage = 7;
constexpr uint16_t kClaimMessage = 8;
constexpr uint16_t kNotYetMessage = 9;
const char* const kFinishedIcon = "Resources/ItemIcon/equipbg-18.png";
constexpr auto kFrame = engine::Widget::TextureResType::Plist;
const char* const kListView = "WaitAchievement_ListView";

// The division runs in float, so 3 of 4 gives 75 and not 0. A target of 0 gives 0 instead of a
// division by zero. The result is not capped: 5 of 4 gives 125.
float Percent(int32_t counter, int32_t target) {
  return target == 0 ? 0.0f : static_cast<float>(counter) / static_cast<float>(target) * 100.0f;
}

void SetButtonImages(engine::Button* button, const std::string& normal, const std::string& pressed,
                     const std::string& disabled) {
  if (button != nullptr) button->loadTextures(normal, pressed, disabled, kFrame);
}
}  // namespace

UIWaitAchievement* UIWaitAchievement::create() { return CreateScreen<UIWaitAchievement>(); }

void UIWaitAchievement::InitData() { MySingleton<MyTaskKeep>::GetInstance()->Refresh(); }

void UIWaitAchievement::InitUI() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  // The buttons load their images by sprite frame name, so the sheets go into the cache before
  // ShowData runs at the end of this method.
  frames->addSpriteFramesWithFile("Combine/ItemIcon.plist", "Combine/ItemIcon.png");
  frames->addSpriteFramesWithFile("Combine/WaitSet_UI.plist", "Combine/WaitSet_UI.png");
  engine::Layout* root = UIAddCsb("WaitAchievement", this);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  closeButton = UISeekButton(root, "WaitAchievement_Close");
  achievementTab = UISeekButton(root, "WaitAchievement_Button1");
  taskTab = UISeekButton(root, "WaitAchievement_Button2");
  for (engine::Button* button : {closeButton, achievementTab, taskTab})
    if (button != nullptr) button->setTouchCallback(onTouch);
  // The list is set up with no rows, and has to exist before ShowData fills it for the first tab.
  InitListData({}, root, kListView, "WaitAchievement_Panel1");
  ShowData(AchievementUI_Achievement);
}

void UIWaitAchievement::Show(bool show) {
  setVisible(show);
  // The lobby (UI index 7) learns from the index 12 sent here which tool button to move. The data
  // is a local passed by address, so it is valid only until RunUI returns.
  MoveToolButtonData data{kUIIndex, show};
  MySingleton<MyUIMgr>::GetInstance()->RunUI(7, UIRun_MoveToolButton, &data);
}

// The tab is stored before the rows are rebuilt because SetListData reads it to choose a row's
// picture. The selected tab button wears its "a" image both normal and pressed; the other one
// shows it only while pressed.
void UIWaitAchievement::ShowData(AchievementUIState shown) {
  tab = shown;
  const bool achievements = tab == AchievementUI_Achievement;
  SetButtonImages(
      achievementTab,
      achievements ? "Resources/UI/WaitAchievement/achieve-02a.png" : "Resources/UI/WaitAchievement/achieve-02.png",
      "Resources/UI/WaitAchievement/achieve-02a.png", "");
  SetButtonImages(
      taskTab,
      achievements ? "Resources/UI/WaitAchievement/achieve-01.png" : "Resources/UI/WaitAchievement/achieve-01a.png",
      "Resources/UI/WaitAchievement/achieve-01a.png", "");
  RefreshListData(achievements ? AchievementRows() : TaskRows());
}

// A stored id holds the type in its hundreds and the level below them: 1203 is type 12, level 3.
// The row carries just the type, which is also what the collect button later hands to the keep.
std::vector<AchievementDisplayData> UIWaitAchievement::AchievementRows() const {
  MyAchieveKeep* keep = MySingleton<MyAchieveKeep>::GetInstance();
  std::vector<AchievementDisplayData> rows;
  for (size_t i = 0; i < keep->GetSize(); ++i) {
    const OneyAchieveKeep* entry = (*keep)[i];
    if (entry == nullptr) continue;
    const uint32_t storedId = entry->id->GetUint();
    const int32_t counter = entry->counter->GetInt();
    AchievementDisplayData data;
    data.id = static_cast<uint16_t>(storedId / 100);
    // A maxed entry's id stands one past its last level, so with 1204 stored the text and target
    // come from row 1203. If that row is missing or has key 0, the text is empty and the count
    // reads 0/0.
    if (entry->IsMax()) {
      // Every level collected: the row shows the last level, reached.
      const AchieveData* last = MySingleton<MyAchieveDataMgr>::GetInstance()->TryGetData(storedId - 1);
      const bool known = last != nullptr && last->GetKey() != 0;
      data.text = known ? last->directions : "";
      data.max = !known ? 0 : data.id == kExactAchievement ? 1 : last->target;
      data.now = data.max;
      data.percent = 100.0f;
      data.state = entry->done ? 1 : 2;
      rows.push_back(data);
      continue;
    }
    const AchieveData& level = *entry->row;
    data.text = level.directions;
    data.rewardItem = level.awardItem;
    data.rewardCount = level.awardCount;
    if (data.id == kExactAchievement) {
      data.now = counter == level.target ? 1 : 0;
      data.max = 1;
    } else {
      data.now = counter;
      data.max = level.target;
    }
    // The bar uses the raw counter even for the exact achievement: with a target of 10 and a
    // counter of 7 the count reads 0/1 while the bar stands at 70.
    data.percent = Percent(counter, level.target);
    data.state = entry->done ? 1 : 0;
    rows.push_back(data);
  }
  return rows;
}

// Unlike an achievement, a task keeps its whole stored id as the row id. Entries without a table
// row are left out, as text, reward and target come from it.
std::vector<AchievementDisplayData> UIWaitAchievement::TaskRows() const {
  MyTaskKeep* keep = MySingleton<MyTaskKeep>::GetInstance();
  std::vector<AchievementDisplayData> rows;
  for (uint16_t j = 0; j < keep->GetSize(); ++j) {
    const OneyTaskKeep* entry = (*keep)[j];
    if (entry == nullptr || entry->row == nullptr) continue;
    const TaskData& task = *entry->row;
    AchievementDisplayData data;
    data.id = static_cast<uint16_t>(entry->id->GetUint());
    data.text = task.directions;
    data.rewardItem = task.awardItem;
    data.rewardCount = task.awardCount;
    data.now = entry->GetProgress();
    data.max = task.target;
    data.percent = Percent(data.now, task.target);
    data.state = entry->GetState();
    // A rewarded task shows its full count, whatever progress the entry reports.
    if (data.state == TASK_REWARDED) data.now = data.max;
    rows.push_back(data);
  }
  return rows;
}

void UIWaitAchievement::SetListData(engine::ImageView* row, const AchievementDisplayData& data, unsigned short) {
  UITextSetString(row, "WaitAchievement_P_Text1", data.text);
  UILoadingBarSetPercent(row, "WaitAchievement_P_Bar", data.percent);
  UITextSetStringWithNumber(row, "WaitAchievement_P_NowNB", data.now);
  UITextSetString(row, "WaitAchievement_P_MaxNB", "/" + std::to_string(data.max));

  const bool finished = data.state == 2;
  if (engine::Button* button = UISeekButton(row, "WaitAchievement_P_Button")) {
    // The tag is the link back to the keep: UITouchEventReceive reads the id from it.
    button->setTag(data.id);
    button->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventReceive(sender, type); });
    // The two cases differ in the disabled image alone. Finished and running rows are both
    // disabled below, so this image and the title tell them apart.
    if (finished)
      SetButtonImages(button, "Resources/UI/WaitAchievement/achieve-07a.png",
                      "Resources/UI/WaitAchievement/achieve-07a.png", "Resources/UI/WaitAchievement/achieve-07a.png");
    else
      SetButtonImages(button, "Resources/UI/WaitAchievement/achieve-07a.png",
                      "Resources/UI/WaitAchievement/achieve-07a.png", "Resources/UI/WaitAchievement/achieve-07.png");
    const uint16_t title = finished ? kDoneMessage : data.state == 1 ? kClaimMessage : kNotYetMessage;
    button->setTitleText(MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(title));
    button->setEnabled(data.state == 1);
  }

  if (finished) {
    UIImageViewLoadTexture(row, "WaitAchievement_P_ItemIcon", kFinishedIcon);
    UISetVisible(row, "WaitAchievement_P_ItemNB", false);
  } else {
    const PropData* item = MySingleton<MyPropDataMgr>::GetInstance()->GetData(static_cast<uint16_t>(data.rewardItem));
    UIImageViewLoadTexture(row, "WaitAchievement_P_ItemIcon", item != nullptr ? item->boxPath : "");
    if (engine::Text* count = UITextSetStringWithNumber(row, "WaitAchievement_P_ItemNB", data.rewardCount)) {
      // Made visible explicitly, as the finished case hides this same text.
      count->setVisible(true);
      count->enableOutline(engine::Color4B{77, 77, 77, 255}, 1);
    }
  }
  UIImageViewLoadTexture(row, "WaitAchievement_P_D1",
                         tab == AchievementUI_Task ? "Resources/UI/WaitAchievement/achieve-05.png"
                                                   : "Resources/UI/WaitAchievement/achieve-06.png");
}

void UIWaitAchievement::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == closeButton)
    Show(false);
  else if (sender == achievementTab)
    ShowData(AchievementUI_Achievement);
  else if (sender == taskTab)
    ShowData(AchievementUI_Task);
}

void UIWaitAchievement::UITouchEventReceive(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  // The id is copied out before the rebuild, and the sender is not used after it.
  const auto id = static_cast<uint16_t>(static_cast<engine::Node*>(sender)->getTag());
  if (tab == AchievementUI_Achievement)
    MySingleton<MyAchieveKeep>::GetInstance()->GetReward(id);
  else
    MySingleton<MyTaskKeep>::GetInstance()->GetReward(id);
  // The rebuilt list stays where the player scrolled to, on the row just collected.
  engine::ListView* list = UISeekListView(GetRootWidget(), kListView);
  // Read before ShowData rebuilds the rows and put back afterwards; without a list view there is
  // nothing to restore.
  const float offset = list != nullptr ? list->getScrollOffset() : 0.0f;
  ShowData(tab);
  if (list != nullptr) list->setScrollOffset(offset);
}
