/*
 * Lays the monster table out as rows of icons and shows a chosen monster on a panel. GroupMonsters
 * cuts the table into rows, and SetListData tags each icon with a running number that equals its
 * monster's position in the table. Icon touches and the two step buttons all end in
 * ShowMonsterByIndex, which keeps currentMonster in line with the panel. The tags are right only
 * if InitData has run first and the rows are then filled once, from first to last.
 */
#include "UI/UIWaitMonster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Base/MySingleton.h"
#include "Data/MonsterData.h"
#include "Data/MyMonsterDataMgr.h"
#include "Mgr/MyAudioMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr unsigned short kClickSound = 12;
const char* const kListView = "CollectListView";
const char* const kSampleRow = "CollectListView_P1";
const char* const kFigure = "WaitSetMonster_Monster";

MyMonsterDataMgr* monsters() { return MySingleton<MyMonsterDataMgr>::GetInstance(); }

// Slots are numbered from 1 in the layout, so slot 3 is "CollectListView_D3_P1".
std::string IconName(size_t slot) { return "CollectListView_D" + std::to_string(slot) + "_P1"; }

// A factor of 0.75 gives 25 and a factor of 1 gives 0; one above 1 gives a negative number, as
// nothing is clamped here.
float ResistPercent(float resist) { return (1.0f - resist) * 100.0f; }

/// Lowers `lowest` to the lowest point that the node's subtree draws, in the space `toSpace` maps
/// the node's parent into.
void LowerToDrawn(const engine::Node* node, const engine::AffineTransform& toSpace, float& lowest) {
  // The node's own transform applies first and the outer one after it, so a nested node's corners
  // take in every position, scale and rotation above them.
  const engine::AffineTransform toNode = toSpace.concat(node->getNodeToParentTransform());
  const engine::Size& size = node->getContentSize();
  // A node without area adds no point, but its children are still visited. All four corners are
  // tried because rotation or flipping can make any of them the lowest.
  if (size.width > 0 && size.height > 0)
    for (const engine::Vec2& corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                       engine::Vec2(size.width, size.height)})
      lowest = std::min(lowest, toNode.apply(corner).y);
  for (const engine::Node* child : node->getChildren()) LowerToDrawn(child, toNode, lowest);
}

/// Raises each figure under `holder` so that its lowest point (its feet or shadow) stands on the
/// holder's origin: a figure is drawn around its centre, and the card's place for it is the ground.
void StandOnGround(engine::Node* holder) {
  for (engine::Node* figure : holder->getChildren()) {
    // Infinity survives only if nothing under the figure has a size; the figure then stays where
    // it is.
    float lowest = std::numeric_limits<float>::infinity();
    LowerToDrawn(figure, engine::AffineTransform::Identity(), lowest);
    // The identity transform above makes `lowest` a height in the holder's space, the same space
    // as the figure's position. A figure at y = 10 whose lowest point is at -30 moves to 40, which
    // brings that point to 0.
    if (std::isfinite(lowest)) figure->setPositionY(figure->getPositionY() - lowest);
  }
}
}  // namespace

UIWaitMonster* UIWaitMonster::create() { return CreateScreen<UIWaitMonster>(); }

// The icon count must be 0 before the rows are filled, or the tags would point past their
// monsters.
void UIWaitMonster::InitData() {
  nextIconTag = 0;
  currentMonster = 0;
}

void UIWaitMonster::InitUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Combine/MonsterIcon_1.plist",
                                                                   "Combine/MonsterIcon_1.png");
  engine::Layout* root = UIAddCsb("WaitSetCollect", this);
  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  closeButton = UISeekButton(root, "WaitSetCollect_Close");
  if (closeButton != nullptr) closeButton->setTouchCallback(onTouch);
  // The count comes before the list is set up, because both the grouping and the hiding of spare
  // icons in SetListData depend on it.
  slots = CountSlots(UISeekImageView(UISeekListView(root, kListView), kSampleRow));
  InitListData(GroupMonsters(slots), root, kListView, kSampleRow);
  panel = UISeekImageView(root, "WaitSetMonster");
  if (panel != nullptr) panel->setVisible(false);
  panelClose = UISeekButton(root, "WaitSetMonster_Close");
  previousButton = UISeekButton(root, "WaitSetMonster_L");
  nextButton = UISeekButton(root, "WaitSetMonster_R");
  for (engine::Widget* button : {panelClose, previousButton, nextButton})
    if (button != nullptr) button->setTouchCallback(onTouch);
}

// Counting stops at the first missing name, so slots 1, 2 and 4 count as 2. A null row gives 0.
size_t UIWaitMonster::CountSlots(engine::Node* row) {
  size_t count = 0;
  while (row != nullptr && UISeekImageView(row, IconName(count + 1)) != nullptr) ++count;
  return count;
}

// The rows hold plain pointers into the manager's table, so its entries must stay alive as long as
// the list uses them.
std::vector<std::list<const MonsterData*>> UIWaitMonster::GroupMonsters(size_t slots) {
  std::vector<std::list<const MonsterData*>> groups;
  std::list<const MonsterData*> group;
  int key = -1;
  for (const auto& [id, monster] : monsters()->GetMap()) {
    const int groupKey = id / 100;
    // With 4 slots, the ids 101 to 106 and 201 give the rows 101 to 104, 105 to 106, and 201. The
    // test for an empty group keeps the first monster from pushing a row with nothing in it.
    if (!group.empty() && (groupKey != key || group.size() >= slots)) groups.push_back(std::move(group)), group = {};
    key = groupKey;
    group.push_back(monster.get());
  }
  // The loop closes a row only when a further monster needs a new one, so the last row is still
  // open here.
  if (!group.empty()) groups.push_back(std::move(group));
  return groups;
}

void UIWaitMonster::Show(bool show) {
  setVisible(show);
  if (engine::ListView* list = UISeekListView(GetRootWidget(), kListView)) list->jumpToTop();
}

void UIWaitMonster::SetListData(engine::ImageView* row, const std::list<const MonsterData*>& group, unsigned short) {
  size_t slot = 1;
  for (const MonsterData* monster : group) {
    engine::ImageView* icon = UISeekImageView(row, IconName(slot++));
    // The number is taken before the null check, so a missing icon uses up its number and the
    // later tags still match their monsters. If the first row holds 4 monsters it takes 0 to 3,
    // and the second starts at 4.
    const unsigned short tag = nextIconTag++;
    if (icon == nullptr) continue;
    icon->setTag(tag);
    icon->setTouchEnabled(true);
    icon->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventReceiveMonster(sender, type); });
    icon->loadTexture(monster->iconPath, engine::Widget::TextureResType::Plist);
    icon->setVisible(true);
  }
  // `slot` now stands one past the last icon used: with 6 slots and 4 monsters, 5 and 6 are
  // hidden.
  for (; slot <= slots; ++slot) UISetVisible(row, IconName(slot), false);
  if (!group.empty()) UITextSetString(row, "CollectListView_TitleName_P1", group.front()->mapText);
}

void UIWaitMonster::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  // A button the layout lacks is a null member, so a null sender would match it in the comparisons
  // below.
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == closeButton) {
    Show(false);
  } else if (sender == panelClose && panel != nullptr) {
    panel->setVisible(false);
  } else if (sender == previousButton) {
    ShowNextMonsterData(false);
  } else if (sender == nextButton) {
    ShowNextMonsterData(true);
  }
}

void UIWaitMonster::UITouchEventReceiveMonster(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  const auto* icon = dynamic_cast<engine::Node*>(sender);
  // A negative tag is no index, and the cast would turn -1 into 65535.
  if (icon != nullptr && icon->getTag() >= 0) ShowMonsterByIndex(static_cast<unsigned short>(icon->getTag()));
}

void UIWaitMonster::ShowMonster(const MonsterData* monster) {
  if (monster == nullptr) return;
  engine::Node* root = GetRootWidget();
  if (engine::ImageView* figure = UISeekImageView(root, kFigure)) {
    // Without this the new figure would be added on top of the previous monster's.
    figure->removeAllChildren();
    UIAddRoleAniCsbWithRootAndPlay(monster->rolePath, figure);
    // This has to follow the loading, since it measures the figure just added. It runs once per
    // monster shown, so the offset does not follow the animation.
    StandOnGround(figure);
  }
  UILoadingBarSetPercent(panel, "WaitSetMonster_Bar1", ResistPercent(monster->normalFactor));
  UILoadingBarSetPercent(panel, "WaitSetMonster_Bar2", ResistPercent(monster->fireFactor));
  UILoadingBarSetPercent(panel, "WaitSetMonster_Bar3", ResistPercent(monster->waterFactor));
  UILoadingBarSetPercent(panel, "WaitSetMonster_Bar4", ResistPercent(monster->windFactor));
  UILoadingBarSetPercent(panel, "WaitSetMonster_Bar5", ResistPercent(monster->darkFactor));
  // The card names the monster; its region names the list's group it stands in.
  UITextSetString(panel, "WaitSetMonster_Data1", monster->name);
  UITextSetString(panel, "WaitSetMonster_Data2", monster->speedText);
  UITextSetString(panel, "WaitSetMonster_Data3", monster->attackSpeedText);
  if (panel != nullptr) panel->setVisible(true);
}

void UIWaitMonster::ShowMonsterByIndex(unsigned short index) {
  const MonsterData* monster = monsters()->GetDataByIndex(index);
  if (monster == nullptr) return;
  // The index is stored only once the monster is found, so stepping goes on from the one on the
  // panel.
  currentMonster = index;
  ShowMonster(monster);
}

void UIWaitMonster::ShowNextMonsterData(bool next) {
  if (next) {
    // The sum is an int, so it cannot wrap to 0 at 65535. With 40 monsters, index 39 is the last
    // and a further step does nothing.
    if (currentMonster + 1 < monsters()->GetDataSize()) ShowMonsterByIndex(static_cast<unsigned short>(currentMonster + 1));
  } else if (currentMonster != 0) {
    ShowMonsterByIndex(static_cast<unsigned short>(currentMonster - 1));
  }
}
