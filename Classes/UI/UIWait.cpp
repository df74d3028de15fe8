/*
 * Runs the lobby screen: money, diamonds, team figures, buff list and the tool buttons that open
 * the child screens. One table, kChildren, drives the button binding, the touches, the lazy
 * building and the closing of these children, while slots holds the live button and screen of each
 * entry at the same index. InitUI fills the screen and ends by queueing the promotions and the
 * first instruction, which ShowNextWaiting opens one at a time. Other screens reach the lobby
 * through RunUI commands.
 */
#include "UI/UIWait.h"

#include <cstdio>
#include <string>

#include "Base/DateStamp.h"
#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Data/PetBaseData.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MySetKeep.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIWaitAchievement.h"
#include "UI/UIWaitAd.h"
#include "UI/UIWaitMap.h"
#include "UI/UIWaitSet.h"
#include "UI/UIWaitShop.h"
#include "UI/UIWaitSkill.h"
#include "UI/UIWaitSummon.h"
#include "UI/UIWaitTeam.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr unsigned short kClickSound = 12;
constexpr int kPetSlots = 4;
constexpr float kInstructionScale = 1.1852f;
constexpr engine::Vec2 kInstructionPosition(320.0f, 568.0f);
/// The call to begin under the first page: its size, colours and height above the page's foot.
constexpr float kBeginSize = 22.0f;
constexpr engine::Color4B kBeginColor(255, 199, 64, 255);
constexpr engine::Color4B kBeginOutline(26, 18, 51, 255);
constexpr float kBeginFromFoot = 22.0f;
const char* const kInstructionSheet = "Combine/WaitSetTeaching_UI.plist";
const char* const kInstructionTexture = "Combine/WaitSetTeaching_UI.png";
const char* const kInstructionFrame = "Resources/UI/WaitSet/Teaching/teach-01-01.jpg";
const char* const kToolSheet = "Combine/Wait_UI.plist";
const char* const kToolTexture = "Combine/Wait_UI.png";
/// The buff rows' icons are item icons, and the lobby may be the first screen a launch builds.
const char* const kItemSheet = "Combine/ItemIcon.plist";
const char* const kItemTexture = "Combine/ItemIcon.png";
const char* const kBuffListView = "Wait_BuffListView";
const char* const kRoleDirectory = "Demon";
/// The timer that opens the visit's waiting screens one after another.
const char* const kWaitingKey = "UIWait.Waiting";

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

std::string PetSlotName(int slot) { return "Wait_Demon_" + std::to_string(slot); }
}  // namespace

// The entries must stand in the order of the Child constants, because BuildChild indexes both this
// table and slots with them. An entry without a button name gets no touch binding and is left
// alone by CloseAllChildrenUI.
const std::array<UIWait::ChildInfo, UIWait::Child_Count> UIWait::kChildren = {{
    {"Wait_Set", "ShowWaitSet", "UIWaitSet", 8, 31000, false, &UIWait::ShowWaitSet, &MakeChild<UIWaitSet>},
    {"Wait_Level", "ShowWaitMap", "UIWaitMap", 9, 31050, false, &UIWait::ShowWaitMap, &MakeChild<UIWaitMap>},
    {"Wait_Team", "ShowWaitTeam", "UIWaitTeam", 11, 31100, true, &UIWait::ShowWaitTeam, &MakeChild<UIWaitTeam>},
    {"Wait_Achievement", "ShowWaitAchievement", "UIWaitAchievement", 12, 31200, true, &UIWait::ShowWaitAchievement,
     &MakeChild<UIWaitAchievement>},
    {"Wait_Skills", "ShowWaitSkill", "UIWaitSkill", 13, 31300, true, &UIWait::ShowWaitSkill, &MakeChild<UIWaitSkill>},
    {"Wait_Summon", "ShowWaitSummon", "UIWaitSummon", 14, 31400, true, &UIWait::ShowWaitSummon,
     &MakeChild<UIWaitSummon>},
    {"Wait_Shop", "ShowWaitShop", "UIWaitShop", 15, 31500, true, &UIWait::ShowWaitShop, &MakeChild<UIWaitShop>},
    {nullptr, "ShowWaitAd", "UIWaitAd", 23, 40000, false, &UIWait::ShowWaitAd, &MakeChild<UIWaitAd>},
}};

UIWait* UIWait::create() { return CreateScreen<UIWait>(); }

// Undoes the registrations made by BuildChild, so the UI manager does not keep the children's
// indexes after the lobby has gone. It runs over the whole table, including children that were
// never built.
UIWait::~UIWait() {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  for (const ChildInfo& child : kChildren) ui->UnregisterUI(child.uiIndex);
}

bool UIWait::RunUI(UIRunType command, void* a, void*) {
  switch (command) {
    case UIRun_ShowWaitShop:
      ShowWaitShop(CommandFlag(a, command));
      return true;
    case UIRun_MoveToolButton:
      MoveToolButton(CommandArg<MoveToolButtonData>(a, command));
      return true;
    case UIRun_RefreshTeamMember:
      RefreshTeamMember();
      return true;
    case UIRun_ShowRole:
      ShowRole(CommandFlag(a, command));
      return true;
    case UIRun_ShowWaitAd:
      ShowWaitAd(CommandFlag(a, command));
      return true;
    case UIRun_SetAchievementRemind:
      // This command can only light the reminder; opening the achievement screen puts it out.
      SetAchievementRemind(true);
      return true;
    case UIRun_RefreshBuffList:
      RefreshBuffList();
      return true;
    default:
      return RefuseCommand(command);
  }
}

void UIWait::InitData() {
  // Clears buttons and screens together, so it must come before InitUI stores the buttons;
  // afterwards it would lose them.
  slots = {};
  RegistEventMoneyUpdate();
  RegistEventDiamondUpdate();
}

void UIWait::InitUI() {
  UIAddAniCsbAndPlay("WaitAnim", this);
  engine::Layout* root = UIAddCsb("Wait", this);
  UIAddRoleAniCsbWithRoot("Leader", "Leader_1", UISeekImageView(root, "Wait_Leader"), leaderRoot, leaderTimeline);
  if (leaderTimeline != nullptr) leaderTimeline->play("Stand", true);

  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  for (size_t i = 0; i < kChildren.size(); ++i) {
    if (kChildren[i].button == nullptr) continue;
    slots[i].button = UISeekButton(root, kChildren[i].button);
    if (slots[i].button != nullptr) slots[i].button->setTouchCallback(onTouch);
  }
  // Both sheets must be in the frame cache before the reminder sets its button pictures and the
  // buff list its icons.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kToolSheet, kToolTexture);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kItemSheet, kItemTexture);
  SetAchievementRemind(MySingleton<MySetKeep>::GetInstance()->GetAchievementRemind() != 0);

  RefreshMoney();
  RefreshDiamond();
  RefreshTeamMember();
  // Builds one row per active buff through SetListData, and keeps the sample row as the template
  // that RefreshBuffList needs later.
  InitListData(BuffItems(), root, kBuffListView, "Wait_Buff1");
  InitWaitAdUI();
  InitFirstInsUI();
  // The two calls before this only set flags, so this one has to come last to act on them.
  ShowNextWaiting();
}

void UIWait::OnEventMoneyUpdate(engine::EventCustom*) { RefreshMoney(); }

void UIWait::OnEventDiamondUpdate(engine::EventCustom*) { RefreshDiamond(); }

void UIWait::RefreshMoney() {
  UITextSetStringWithNumber(GetRootWidget(), "Wait_MoneyNB", MySingleton<MyPlayerKeep>::GetInstance()->GetMoney());
}

void UIWait::RefreshDiamond() {
  UITextSetStringWithNumber(GetRootWidget(), "Wait_DiamondNB", MySingleton<MyPlayerKeep>::GetInstance()->GetDiamond());
}

// The order here is the order of the rows, money first. A buff with no uses left gets no row, so
// with both at 0 the list is empty.
std::vector<BufType> UIWait::BuffItems() const {
  MyBuffKeep* buffs = MySingleton<MyBuffKeep>::GetInstance();
  std::vector<BufType> items;
  if (buffs->GetRewoardMoneyDoubleTimes() != 0) items.push_back(Buf_MoneyDouble);
  if (buffs->GetTBoxDropDoubleTimes() != 0) items.push_back(Buf_TBoxDropDouble);
  return items;
}

// The item says only which buff the row is for; the count is read afresh from the buff store.
// Every type other than Buf_MoneyDouble is shown as the drop buff, so a third buff needs its own
// case here as well as in BuffItems.
void UIWait::SetListData(engine::ImageView* row, const BufType& item, unsigned short) {
  MyBuffKeep* buffs = MySingleton<MyBuffKeep>::GetInstance();
  const bool money = item == Buf_MoneyDouble;
  UIImageViewLoadTexture(row, "Wait_Buff1Icon",
                         money ? "Resources/ItemIcon/c-add-00a.png" : "Resources/ItemIcon/c-add-00b.png");
  // The longest 32-bit value, "x -2147483648", takes 14 bytes with its terminator, and snprintf
  // cuts off anything longer.
  char text[32];
  std::snprintf(text, sizeof text, "x %d",
                money ? buffs->GetRewoardMoneyDoubleTimes() : buffs->GetTBoxDropDoubleTimes());
  UITextSetString(row, "Wait_Buff1Text", text);
}

void UIWait::RefreshBuffList() { RefreshListData(BuffItems()); }

void UIWait::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  // The instruction page shares this handler with the tool buttons. The null test keeps a null
  // sender from matching a page that has not been created. The page is hidden, not removed.
  if (sender == instructionPicture && instructionPicture != nullptr) {
    instructionPicture->setVisible(false);
    return;
  }
  // The button is found by its address, and the opener at the same index is called through its
  // member pointer. Slots without a button hold null, so a null sender must not be compared with
  // them.
  for (size_t i = 0; i < kChildren.size(); ++i)
    if (sender != nullptr && sender == slots[i].button) return (this->*kChildren[i].open)(true);
}

// Builds a child on its first use and returns the stored one afterwards. On failure the slot stays
// empty, so the next call tries again.
UIBase* UIWait::BuildChild(Child child) {
  if (UIBase* screen = slots[child].screen.get()) return screen;
  const ChildInfo& info = kChildren[child];
  if (info.factory == nullptr) {
    debug()->Log(LOG_LOADING, "UIWait::%s %s is not in this version", info.opener, info.screen);
    return nullptr;
  }
  UIBase* screen = info.factory();
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  if (screen == nullptr || root == nullptr) return nullptr;
  // The child hangs under the work root and not under the lobby, so its depth is set against the
  // other screens there, and hiding a lobby node does not hide it.
  root->addChild(screen, info.zOrder);
  screen->SetUIIndex(static_cast<unsigned short>(info.uiIndex));
  MySingleton<MyUIMgr>::GetInstance()->RegisterUI(info.uiIndex, screen);
  slots[child].screen = screen;
  return screen;
}

// Hiding a child that was never opened must not build it, hence the test.
void UIWait::OpenChild(Child child, bool show) {
  if (show) BuildChild(child);
  UISafeShow(slots[child].screen.get(), show);
}

// Tool screens exclude one another: the open ones are hidden first, also when the call itself only
// hides. Reopening the current screen hides it and shows it again.
void UIWait::OpenToolChild(Child child, bool show) {
  CloseAllChildrenUI();
  OpenChild(child, show);
}

void UIWait::ShowWaitSet(bool show) { OpenToolChild(Child_Set, show); }

void UIWait::ShowWaitMap(bool show) { OpenToolChild(Child_Map, show); }

void UIWait::ShowWaitTeam(bool show) { OpenToolChild(Child_Team, show); }

// Follows OpenToolChild, with the reminder put out between building and showing. Both the button
// picture and the saved flag are reset; without the second, InitUI would light the reminder again
// on the next visit.
void UIWait::ShowWaitAchievement(bool show) {
  CloseAllChildrenUI();
  if (show) BuildChild(Child_Achievement);
  SetAchievementRemind(false);
  MySingleton<MySetKeep>::GetInstance()->SetAchievementRemind(0);
  UISafeShow(slots[Child_Achievement].screen.get(), show);
}

void UIWait::ShowWaitSkill(bool show) { OpenToolChild(Child_Skill, show); }

void UIWait::ShowWaitSummon(bool show) { OpenToolChild(Child_Summon, show); }

// Does not close the other children, so the shop can be opened while another tool screen stays up.
// The shop has a button of its own, though, so opening any other tool screen closes it.
void UIWait::ShowWaitShop(bool show) { OpenChild(Child_Shop, show); }

// Leaves the tool screens as they are, and builds the promotions whichever way the flag is set.
void UIWait::ShowWaitAd(bool show) {
  BuildChild(Child_Ad);
  UISafeShow(slots[Child_Ad].screen.get(), show);
}

// Entries without a button are skipped, which keeps the promotions on screen when a tool screen is
// opened or closed.
void UIWait::CloseAllChildrenUI() {
  for (size_t i = 0; i < kChildren.size(); ++i)
    if (kChildren[i].button != nullptr) UISafeShow(slots[i].screen.get(), false);
}

// Null means either that no entry has this index or that its screen has not been built yet.
UIBase* UIWait::GetChildScreen(int uiIndex) const {
  for (size_t i = 0; i < kChildren.size(); ++i)
    if (kChildren[i].uiIndex == uiIndex) return slots[i].screen.get();
  return nullptr;
}

// The type is the UI index of the child whose button moves; entries not marked as rising, such as
// the settings and the map, ignore the command. Both heights are absolute, so repeating a command
// does not move the button further.
void UIWait::MoveToolButton(const MoveToolButtonData* data) {
  if (data == nullptr) return;
  for (size_t i = 0; i < kChildren.size(); ++i) {
    if (!kChildren[i].rises || kChildren[i].uiIndex != data->type) continue;
    if (slots[i].button != nullptr) slots[i].button->setPositionY(data->up ? kToolButtonUpY : kToolButtonDownY);
  }
}

// Layout slots count from 1 and team positions from 0, so "Wait_Demon_1" shows member 0. Each slot
// is emptied before its pet is looked up: a member who left the team disappears, and a repeated
// refresh does not stack figures.
void UIWait::RefreshTeamMember() {
  MyPetKeep* pets = MySingleton<MyPetKeep>::GetInstance();
  for (int slot = 1; slot <= kPetSlots; ++slot) {
    engine::ImageView* view = UISeekImageView(GetRootWidget(), PetSlotName(slot));
    if (view == nullptr) continue;
    view->removeAllChildren();
    const PlayerPet* pet = pets->GetTeamMember(pets->GetNowTeam(), static_cast<uint8_t>(slot - 1));
    if (pet == nullptr || pet->GetBase() == nullptr) continue;
    const std::string& path = pet->GetBase()->path;
    // The path comes from the pet table and names a resource, so an unsuitable one costs only this
    // slot its figure; the loop goes on with the others.
    if (!engine::FileUtils::isSafeResourceName(path) || path.find('/') != std::string::npos) {
      debug()->Warn(RESULT_DATA_TABLE, "UIWait::RefreshTeamMember refused role path %s", path.c_str());
      continue;
    }
    engine::Node* role = nullptr;
    engine::Timeline* timeline = nullptr;
    UIAddRoleAniCsbWithRoot(kRoleDirectory, path, view, role, timeline);
    if (timeline == nullptr) continue;
    const int duration = timeline->getDuration();
    // Each figure loops over its full length but starts at a random frame, so equal pets need not
    // move in step. With a duration of 40 the remainder is at most 39; a duration of 0 must skip
    // the modulo, which would divide by zero.
    timeline->playRange(0, duration, duration > 0 ? NextRandom() % duration : 0, true);
  }
}

// Covers the leader, the pet slots, the map button and the buff list; the other tool buttons and
// the money stay visible.
void UIWait::ShowRole(bool show) {
  if (leaderRoot != nullptr) leaderRoot->setVisible(show);
  for (int slot = 1; slot <= kPetSlots; ++slot) UISetVisible(GetRootWidget(), PetSlotName(slot), show);
  UISetVisible(GetRootWidget(), "Wait_Level", show);
  UISetVisible(GetRootWidget(), kBuffListView, show);
}

// Changes only the normal picture of the button; the saved flag is the caller's concern.
void UIWait::SetAchievementRemind(bool on) {
  engine::Button* button = slots[Child_Achievement].button;
  if (button == nullptr) return;
  button->loadTextures(on ? "Resources/UI/Wait/wait-10b.png" : "Resources/UI/Wait/wait-10.png",
                       "Resources/UI/Wait/wait-10a.png", "", engine::Widget::TextureResType::Plist);
}

// Queues the promotions at most once per calendar day. The day is recorded when they are queued,
// not when they appear, so a second lobby visit on the same day finds a difference of 0 and queues
// nothing.
void UIWait::InitWaitAdUI() {
  MyGlobal* global = MySingleton<MyGlobal>::GetInstance();
  const DateStamp now = GetNowDateStamp();
  if (GetDayStampDiff(global->lastAdDateStamp) == 0) return;
  promotionsWaiting = true;
  global->lastAdDateStamp = now;
}

// Copies the flag without clearing it. ShowFirstInstruction clears it, so if the player leaves
// before the page has appeared, it is still due on the next visit.
void UIWait::InitFirstInsUI() { instructionWaiting = MySingleton<MyGlobal>::GetInstance()->showLobbyTutorial; }

// Opens at most one waiting screen per call, and none while a notice is up. With both due, the
// first call opens the promotions and starts the timer; later calls do nothing while those are
// visible; once they are closed, the instruction appears and the timer stops.
void UIWait::ShowNextWaiting() {
  const bool covered = MySingleton<MyNoticeMgr>::GetInstance()->IsNoticeOnScreen();
  if (!covered && promotionsWaiting) {
    promotionsWaiting = false;
    ShowWaitAd(true);
  } else if (!covered && instructionWaiting && !PromotionsShown()) {
    instructionWaiting = false;
    ShowFirstInstruction();
  }
  const bool waiting = promotionsWaiting || instructionWaiting;
  // Asking isScheduled first keeps a call made by the timer from scheduling it a second time.
  if (waiting && !isScheduled(kWaitingKey))
    schedule([this](float) { ShowNextWaiting(); }, kWaitingKey, 0.0f);
  else if (!waiting && isScheduled(kWaitingKey))
    unschedule(kWaitingKey);
}

// A promotions screen that could not be built counts as not shown, so the instruction does not
// wait for it forever.
bool UIWait::PromotionsShown() const {
  const UIBase* promotions = slots[Child_Ad].screen.get();
  return promotions != nullptr && promotions->isVisible();
}

void UIWait::ShowFirstInstruction() {
  MyGlobal* global = MySingleton<MyGlobal>::GetInstance();
  // The page's picture is a frame of this sheet, so the sheet has to be loaded before the image
  // view is created.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kInstructionSheet, kInstructionTexture);
  instructionPicture = engine::ImageView::create(kInstructionFrame, engine::Widget::TextureResType::Plist);
  instructionPicture->setName(kInstructionName);
  instructionPicture->setTouchCallback([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
    UITouchEvent(sender, type);
  });
  instructionPicture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  instructionPicture->setPosition(kInstructionPosition);
  instructionPicture->setScale(kInstructionScale);
  instructionPicture->setTouchEnabled(true);
  // The call to begin, on the page's foot, where the how-to-play book's copy of the page has none.
  engine::Text* begin = engine::Text::create("Tap anywhere to begin", "", kBeginSize);
  begin->setTextColor(kBeginColor);
  begin->enableOutline(kBeginOutline, 2);
  begin->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The position is in the page's own unscaled coordinates. As its child, the text grows with the
  // page: 22 units from the foot become about 26 at the scale of 1.1852.
  begin->setPosition(engine::Vec2(instructionPicture->getContentSize().width / 2, kBeginFromFoot));
  instructionPicture->addChild(begin);
  addChild(instructionPicture, 1);
  // The flag lives in the global state and outlasts this screen, so clearing it keeps the page
  // from returning on later visits.
  global->showLobbyTutorial = false;
}
