/*
 * Runs the battle HUD: it shows health, time, money and kills, and turns touches into base or
 * combined skills. InitData resets the state and registers the event listeners, InitUI builds the
 * widgets on top of it, and GameStart registers the screen for time updates. Control events only
 * record the finger while a base skill is armed, and Step fires that skill once its cool-down has
 * run out; an armed combination is fired straight from the event. Both ways end in UseSkill. The
 * fields baseMode, baseSkill, currentSkill and selectedBase together say what is armed and have to
 * change together.
 */
#include "UI/UIGame.h"

#include <cstdio>
#include <string>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Battle/BattleScreens.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Keep/MySkillKeep.h"
#include "Mgr/GameStateType.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIGameBG.h"
#include "UI/UIGameMid.h"
#include "UI/UIGamePause.h"
#include "UI/UIGameResult.h"
#include "UI/UILoadingBarPercentProxy.h"
#include "UI/UITimeLinePercentProxy.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr unsigned short kBossSound = 37;
constexpr float kTeachingScale = 1.1852f;
constexpr const char* kTeachingPrompt = "Touch to start the battle";
constexpr auto kFrame = engine::Widget::TextureResType::Plist;

/// The base skill buttons' pictures: normal, pressed and selected, disabled.
const char* const kSkillImages[UIGame::kBaseSkillCount][3] = {
    {"Resources/UI/Game/UnderUI-01.png", "Resources/UI/Game/UnderUI-01b.png", ""},
    {"Resources/UI/Game/UnderUI-02.png", "Resources/UI/Game/UnderUI-02b.png", ""},
    {"Resources/UI/Game/UnderUI-03.png", "Resources/UI/Game/UnderUI-03b.png", "Resources/UI/Game/UnderUI-03c.png"},
    {"Resources/UI/Game/UnderUI-04.png", "Resources/UI/Game/UnderUI-04b.png", "Resources/UI/Game/UnderUI-04c.png"},
};

// Layout names count from 1 while the arrays count from 0, so callers pass the index plus one:
// index 0 gives "GameOperating_Skill_1". A name longer than 63 characters would be cut off.
std::string Named(const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

const SkillData* SkillRow(uint16_t kind) { return MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind); }

// A row of kind 0 counts as missing just like a null one, so callers need this single test before
// using a row.
bool Exists(const SkillData* row) { return row != nullptr && row->Skill_Kind != 0; }

// Wraps each screen's create() in a function returning UIBase*, so that factories of different
// screen types share one signature and fit in the same list.
template <class Screen>
UIBase* Make() {
  return Screen::create();
}
}  // namespace

UIGame* UIGame::create() { return CreateScreen<UIGame>(); }

void UIGame::InstallBattleScreens() {
  // The cast in the hooks below yields null for a null screen or one of another class, and the
  // call is then dropped.
  BattleScreenHooks& hooks = GetBattleScreenHooks();
  hooks.create = {Make<UIGameBG>, Make<UIGameMid>, Make<UIGame>, Make<UIGamePause>, Make<UIGameResult>};
  hooks.setGameTime = [](UIBase* hud, float seconds) {
    if (auto* game = dynamic_cast<UIGame*>(hud)) game->SetGameTime(seconds);
  };
  hooks.gameStart = [](UIBase* hud) {
    if (auto* game = dynamic_cast<UIGame*>(hud)) game->GameStart();
  };
}

UIGame::~UIGame() {
  // The time manager was given this object and the listener's lambda captures it, so both ties are
  // cut before the screen's memory goes away.
  MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this);
  UnregistEventData();
}

// --- building ---------------------------------------------------------------------------------------

void UIGame::InitData() {
  currentSkill = 0;
  // The value -1 matches no button, so the SelectBaseSkill(0) call at the end of InitUI is not
  // dismissed as a repeat of the current selection.
  selectedBase = -1;
  baseSkill = 0;
  coolDowns = {};
  baseMode = true;
  holding = false;
  combinePending = false;
  lastControl = ControlData();
  timeLimit = 0.0f;
  passTime = 0.0f;
  player = nullptr;
  bossIntroPlayed = false;
  // Index k holds the row of skill kind k + 1, the mapping that Row reverses. The pointers are
  // kept for the screen's life, so the frame update needs no lookup.
  for (int k = 0; k < kBaseSkillCount; ++k) baseRows[k] = SkillRow(static_cast<uint16_t>(k + 1));
  elementSlots = {};
  pickCount = 0;
  combineCode = 0;
  ClearCombineElementArrayData();
  InitSkillMap();
  RegistEventControlUpdate();
  RegistEventData();
}

void UIGame::BindTouch(engine::Widget* widget,
                       void (UIGame::*handler)(engine::Ref*, engine::Widget::TouchEventType)) {
  // Widgets come straight from name lookups, so a null one is accepted and simply gets no handler.
  if (widget == nullptr) return;
  widget->setTouchCallback(
      [this, handler](engine::Ref* sender, engine::Widget::TouchEventType type) { (this->*handler)(sender, type); });
}

void UIGame::InitUI() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("Combine/Game_UI.plist", "Combine/Game_UI.png");
  frames->addSpriteFramesWithFile("Combine/GameSkill_UI.plist", "Combine/GameSkill_UI.png");
  engine::Layout* root = UIAddCsb("Game", this);
  MySkillKeep* skills = MySingleton<MySkillKeep>::GetInstance();
  for (int i = 0; i < kBaseSkillCount; ++i) {
    skillButtons[i] = UISeekButton(root, Named("GameOperating_Skill_%d", i + 1));
    BindTouch(skillButtons[i], &UIGame::UITouchEventBaseSkill);
    // The tag carries the array index to the touch handler, which reads it back to know which
    // button was touched.
    if (skillButtons[i] != nullptr) skillButtons[i]->setTag(i);
    coolDownBars[i] = UISeekLoadingBar(root, Named("GameOperating_Bar_%d", i + 1));
    if (coolDownBars[i] != nullptr) coolDownBars[i]->setPercent(0.0f);
  }
  // Starts at index 2, so only kinds 3 and up can be disabled for a work level of 0; the first two
  // buttons stay enabled whatever their level.
  for (int i = 2; i < kBaseSkillCount; ++i)
    if (skillButtons[i] != nullptr && skills->GetSkillWorkLv(static_cast<uint16_t>(i + 1)) == 0)
      skillButtons[i]->setEnabled(false);
  for (int i = 0; i < kSlotCount; ++i) {
    slotPanels[i] = UISeekLayout(root, Named("ElementPackIcon_%d", i + 1));
    BindTouch(slotPanels[i], &UIGame::UITouchEventElement);
    if (slotPanels[i] != nullptr) slotPanels[i]->setTag(i);
  }
  for (int i = 0; i < kPickCount; ++i) pickPanels[i] = UISeekLayout(root, Named("ElementUse_%d", i + 1));
  cancelButton = UISeekButton(root, "ElementSkillIcon");
  // The same name may belong to a button or to a plain panel, and the typed lookup returns null
  // for the wrong kind, so the second is tried when the first fails.
  if (cancelButton == nullptr) cancelButton = UISeekLayout(root, "ElementSkillIcon");
  pauseButton = UISeekButton(root, "GameInfo_Pause");
  BindTouch(cancelButton, &UIGame::UITouchEvent);
  BindTouch(pauseButton, &UIGame::UITouchEvent);

  bossBar = UISeekImageView(root, "GameBossHP");
  // Step and RunUI use both proxies without a null test, so they are created even if the bar or
  // timeline was not found.
  bossProxy = std::make_unique<UILoadingBarPercentProxy>(UISeekLoadingBar(root, "GameBossHP_HP"));
  bossProxy->SetPercent(100.0f, false);
  if (bossBar != nullptr) bossBar->setVisible(false);

  char level[32];
  // Each number is padded to two digits: stage level 3 with step 7 reads "03-07".
  std::snprintf(level, sizeof level, "%02d-%02d", MySingleton<MyBattleMgr>::GetInstance()->GetStageLevel(),
                MySingleton<MyBattleMgr>::GetInstance()->GetStageStep());
  UITextSetString(root, "GameInfo_LevelNB", level);

  UIAddAniCsbWithRoot("GameFG", this, fgRoot, fgTimeline);
  playerProxy = std::make_unique<UITimeLinePercentProxy>(fgTimeline);
  playerProxy->SetPercent(100.0f, false);
  skillIconLight = UISeekImageView(fgRoot, "GameFGSkillIconLight");
  if (skillIconLight != nullptr) skillIconLight->setVisible(false);

  timeBar = UISeekLoadingBar(root, "GameInfo_StarBar");

  engine::Layout* skillHost = UISeekLayout(root, "ElementSkillIcon");
  engine::Layout* skillRoot = nullptr;
  // The combination animation hangs under the cancel widget, whichever kind was found. If neither
  // exists the parent is null, nothing is loaded, and the icon and timeline stay null, which the
  // tests below allow for.
  UIAddAniCsbWithRoot("GameSkill", skillHost != nullptr ? static_cast<engine::Node*>(skillHost) : cancelButton,
                      skillRoot, combineTimeline);
  combineIcon = UISeekImageView(skillRoot, "GameSkillIcon");
  if (combineIcon != nullptr) combineIcon->setVisible(false);
  if (combineTimeline != nullptr) combineTimeline->setLastFrameCallback([this] { OnCombineAnimLastFrame(); });

  UIAddAniCsbWithRoot("GameBoss", this, bossRoot, bossTimeline);
  if (bossRoot != nullptr) bossRoot->setVisible(false);

  // Runs last among the skill steps because it needs the buttons found above and the rows fetched
  // in InitData. As baseMode is still true, it arms the first skill without cancelling a
  // combination.
  SelectBaseSkill(0);
  InitFirstInsUI();
}

void UIGame::InitFirstInsUI() {
  // Without the flag no page is created, and UITouchEvent has no teaching widget to match.
  if (!MySingleton<MyGlobal>::GetInstance()->showBattleTutorial) return;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Combine/WaitSetTeaching_UI.plist",
                                                                  "Combine/WaitSetTeaching_UI.png");
  teaching = engine::ImageView::create();
  teaching->setName("GameTeaching");
  teaching->loadTexture("Resources/UI/WaitSet/Teaching/teach-01-02.jpg", kFrame);
  teaching->setAnchorPoint({0.5f, 0.5f});
  BindTouch(teaching, &UIGame::UITouchEvent);
  teaching->setPosition({320.0f, 568.0f});
  teaching->setScale(kTeachingScale);
  teaching->setTouchEnabled(true);
  // Where the instructions screen numbers the page, the battle says how to go on.
  engine::Text* prompt = engine::Text::create(kTeachingPrompt, "", 24.0f);
  prompt->setName("GameTeachingPrompt");
  prompt->setTextColor(engine::Color4B(255, 200, 64, 255));
  prompt->enableOutline(engine::Color4B(26, 18, 51, 255), 2);
  prompt->setAnchorPoint({0.5f, 0.5f});
  const engine::Size page = teaching->getContentSize();
  prompt->setPosition({page.width / 2.0f, 33.0f});
  teaching->addChild(prompt);
  addChild(teaching);
}

// Cool-downs and passed time advance only through Step, so they do not move merely because the
// screen has been built.
void UIGame::GameStart() { MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this); }

// --- commands and events ----------------------------------------------------------------------------

bool UIGame::RunUI(UIRunType command, void* a, void* b) {
  // For the commands listed here true means the command is known, not that it took effect: a
  // missing argument is logged, its update is skipped, and the answer is still true.
  switch (command) {
    case UIRun_SetPlayer:
      player = static_cast<Affectable*>(a);
      return true;
    case UIRun_SetBossHP:
      // The bar appears and the intro is triggered before the argument is checked, so a command
      // without a percentage still reveals the boss.
      ShowBossHP(true);
      if (const float* percent = CommandArg<float>(a, command)) bossProxy->SetPercent(*percent, true);
      return true;
    case UIRun_SetPlayerHP:
      if (const float* percent = CommandArg<float>(a, command)) playerProxy->SetPercent(*percent, true);
      return true;
    case UIRun_ReserveElementStock: {
      const int* element = CommandArg<int>(a, command);
      // Both arguments are needed. A missing element number is logged by CommandArg, whereas
      // missing stock data is passed over without a warning.
      if (element != nullptr && b != nullptr) ReserveElementStockData(*element, *static_cast<ElementStockData*>(b));
      return true;
    }
    case UIRun_SetElementUI:
      if (const uint16_t* slot = CommandArg<uint16_t>(a, command)) SetElementUI(*slot);
      return true;
    case UIRun_ResetSkillCD:
      coolDowns = {};
      return true;
    default:
      return RefuseCommand(command);
  }
}

void UIGame::RegistEventData() {
  // A second registration is ignored, so one event never updates the labels twice.
  if (battleInfoListener.IsSet()) return;
  battleInfoListener.Add(kEventBattleInfoChange, kListenerPriority, [this](engine::EventCustom* event) {
    SetBattleInfo(static_cast<const BattleInfo*>(event->getUserData()));
  });
}

void UIGame::UnregistEventData() { battleInfoListener.Remove(); }

void UIGame::SetBattleInfo(const BattleInfo* info) {
  if (info == nullptr) return;
  UITextSetStringWithNumber(GetRootWidget(), "GameInfo_MoneyNB", info->dropMoney);
  UITextSetStringWithNumber(GetRootWidget(), "GameInfo_KillNB", info->killMonster);
}

void UIGame::OnEventControlUpdate(engine::EventCustom* event) {
  const auto* control = static_cast<const ControlData*>(event->getUserData());
  // Updates below the strip's top edge are dropped before any state changes, in both modes.
  if (control == nullptr || control->posY < kStripTop) return;
  if (baseMode) {
    // The latest point is kept because firing happens in Step, between events: a resting finger
    // goes on firing at the last place it reported.
    lastControl = *control;
    if (control->touchState == 1) {
      holding = true;
      CancelCombineElement();
    } else if (control->touchState == 3) {
      holding = false;
    }
    return;
  }
  // A press tries the combination at once. If it does not start, combinePending lets each
  // following state 2 update try again with its own position until one succeeds, after which
  // further moves do nothing.
  if (control->touchState == 1) {
    if (UseSkill(currentSkill, *control))
      UseCombineSkillFinish();
    else
      combinePending = true;
  } else if (control->touchState == 2 && combinePending) {
    if (UseSkill(currentSkill, *control)) {
      combinePending = false;
      UseCombineSkillFinish();
    }
  }
}

// --- the frame --------------------------------------------------------------------------------------

bool UIGame::Step(float dt) {
  bossProxy->Update(dt);
  playerProxy->Update(dt);
  UpdatePassTime(dt);
  // The skill update comes last, so a skill fired in this frame starts with its full cool-down and
  // loses the first slice in the next one.
  UpdateUsingBaseSkill(dt);
  return true;
}

void UIGame::UpdatePassTime(float dt) {
  passTime += dt;
  // The time stops at the limit, which keeps the bar at 100 or below: with a limit of 60, 59.9
  // plus 0.2 is stored as 60. With a limit of 0 the time stays at 0.
  if (passTime > timeLimit) passTime = timeLimit;
  // A limit of 0 leaves the bar empty rather than dividing by it.
  if (timeBar != nullptr) timeBar->setPercent(timeLimit > 0.0f ? passTime / timeLimit * 100.0f : 0.0f);
}

void UIGame::UpdateUsingBaseSkill(float dt) {
  for (float& timer : coolDowns) {
    timer -= dt;
    // The floor at 0 also absorbs a switched-off cool-down: the -1024 stored on firing becomes 0
    // in the next frame, so the skill is ready again and a held finger fires every frame.
    if (timer < 0.0f) timer = 0.0f;
  }
  for (int k = 0; k < kBaseSkillCount; ++k) {
    const SkillData* row = baseRows[k];
    if (!Exists(row) || coolDownBars[k] == nullptr) continue;
    // A switched-off cool-down (-1024 s) or one of 0 keeps the bar empty.
    coolDownBars[k]->setPercent(row->coolDown > 0.0f ? coolDowns[k] / row->coolDown * 100.0f : 0.0f);
  }
  // Without a base skill's row nothing is armed, and a held finger has nothing to fire.
  if (!holding || selectedBase < 0 || baseSkill == 0 || coolDowns[selectedBase] > 0.0f) return;
  const uint16_t fired = baseSkill;  // selecting skill 1 again below changes the armed skill
  UseSkill(fired, lastControl);
  // Written before the selection changes below, since selectedBase has to still name the skill
  // that fired. With a cool-down of 8 seconds the bar stands at 75 percent after 2 seconds. The
  // row exists because baseSkill is only ever set from an existing one.
  coolDowns[selectedBase] = Row(fired)->coolDown;
  // Skills other than the first fire once per selection: the choice falls back to the first skill,
  // and the cleared hold means a new press is needed before that one fires.
  if (selectedBase != 0) {
    SelectBaseSkill(0);
    holding = false;
  }
  MySingleton<MyDebug>::GetInstance()->Log(LOG_SKILL, "UpdateUsingBaseSkill Skill ID = %d", fired);
}

// --- skills -----------------------------------------------------------------------------------------

bool UIGame::UseSkill(uint16_t kind, const ControlData& control) {
  // The passInfo member is refilled on each call. The player may still be null if no
  // UIRun_SetPlayer command has arrived.
  passInfo.source = player;
  passInfo.target = nullptr;
  const SkillData* row = Row(kind);
  // A kind without a row or without an effect counts as not started, which for a combination means
  // it stays armed and is tried again.
  if (!Exists(row) || !row->effect) return false;
  passInfo.position = {control.posX, control.posY};
  passInfo.direction = {control.deltaX, control.deltaY};
  passInfo.skill = row;
  MySingleton<MyDebug>::GetInstance()->Log(LOG_SKILL, "UseSkill Skill Kind = %d", row->Skill_Kind);
  const bool started = MySingleton<MyItemMgr>::GetInstance()->LinkEffect(row->effect.get(), passInfo);
  if (started) {
    uint16_t used = row->Skill_Kind;
    // The middle screen hears only of skills that really started; it receives a pointer to a
    // local, valid just for this call.
    MySingleton<MyUIMgr>::GetInstance()->RunUI(kUIGameMidIndex, UIRun_UseSkill, &used);
  }
  MySingleton<MyBattleMgr>::GetInstance()->AddSkillUseRecord(row);
  return started;
}

void UIGame::SelectBaseSkill(int index) {
  // Besides repeats this rejects tags outside the button range, which would otherwise index past
  // the arrays.
  if (index == selectedBase || index < 0 || index >= kBaseSkillCount) return;
  selectedBase = index;
  // All buttons go back to their normal pictures first, then the chosen one gets its pressed
  // picture for the normal state too. That way the old selection needs no separate handling.
  for (int i = 0; i < kBaseSkillCount; ++i)
    if (skillButtons[i] != nullptr)
      skillButtons[i]->loadTextures(kSkillImages[i][0], kSkillImages[i][1], kSkillImages[i][2], kFrame);
  if (engine::Button* selected = skillButtons[index])
    selected->loadTextures(kSkillImages[index][1], kSkillImages[index][1], kSkillImages[index][2], kFrame);
  const SkillData* row = baseRows[index];
  // Without a row the button is drawn as selected, but the skill armed before stays armed.
  if (!Exists(row)) return;
  // An armed combination is left as its cancel leaves it: the picks undone, its icon and light out.
  if (!baseMode) CancelCombineElement();
  // Both fields get the kind because they have different readers: the held finger in Step fires
  // baseSkill, while the combination path fires currentSkill.
  baseSkill = row->Skill_Kind;
  currentSkill = baseSkill;
  baseMode = true;
}

const SkillData* UIGame::Row(uint16_t kind) const {
  // Tested first because kind 0 means nothing is armed and would give index -1 below. Kind 3, for
  // example, reads baseRows[2], and kinds outside the base range are looked up in the data
  // manager.
  if (kind == 0) return nullptr;
  return IsBaseSkill(kind) ? baseRows[kind - 1] : SkillRow(kind);
}

void UIGame::ShowBossHP(bool show) {
  if (bossBar != nullptr) bossBar->setVisible(show);
  // Each boss health command comes through here, so the flag keeps the sound and the animation to
  // the first one; later calls only set the bar's visibility.
  if (bossIntroPlayed) return;
  bossIntroPlayed = true;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kBossSound, false);
  if (bossRoot != nullptr) bossRoot->setVisible(true);
  if (bossTimeline != nullptr) bossTimeline->playFrom(0, false);
}

// --- touches ----------------------------------------------------------------------------------------

void UIGame::UITouchEventBaseSkill(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  SelectBaseSkill(static_cast<engine::Node*>(sender)->getTag());
}

void UIGame::UITouchEventElement(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  SelectElement(static_cast<engine::Node*>(sender)->getTag());
}

void UIGame::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  // One handler serves three widgets and tells them apart by address. A widget that was not found
  // is null and cannot equal the sender.
  if (sender == cancelButton) {
    CancelCombineElement();
  } else if (sender == pauseButton) {
    MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
    if (!states->IsGameStart()) return;  // decided or not started: nothing to pause
    // The state changes before the pause screen is shown, so that screen already appears in a
    // paused game.
    states->ChangGameState(GameState_Pause);
    bool show = true;
    MySingleton<MyUIMgr>::GetInstance()->RunUI(kUIGamePauseIndex, UIRun_Show, &show);
  } else if (sender == teaching) {
    StartTeachingBattle();
  }
}

void UIGame::StartTeachingBattle() {
  // The page is hidden and stays a child of the screen, so it is still alive when the touch
  // callback that led here returns.
  teaching->setVisible(false);
  MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(GameState_Start);
  // Clearing the global flag makes the next battle screen skip the page in InitFirstInsUI.
  MySingleton<MyGlobal>::GetInstance()->showBattleTutorial = false;
}
