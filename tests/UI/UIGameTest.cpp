// The battle screens over a real battle of the first stage: the HUD driven by touches on the field
// and on its widgets, the orb slots and a combined skill, the wall and the leader, pause with
// resume, restart and leave, and the result screen with its figures and treasure box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Battle/BattleRunFixture.h"
#include "Battle/BattleScreens.h"
#include "Battle/ElementStockData.h"
#include "Battle/Monster.h"
#include "Battle/MyPlayerBlood.h"
#include "Battle/Player.h"
#include "Data/MonsterData.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Data/StageData.h"
#include "Effect/Effect.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/OneyAchieveKeep.h"
#include "Keep/PlayerPet.h"
#include "Keep/MyPropKeep.h"
#include "Keep/SupportPet.h"
#include "Mgr/GameStateType.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyPlatformMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Scene/BattleScene.h"
#include "UI/UIGame.h"
#include "UI/UIGameMid.h"
#include "UI/UIGamePause.h"
#include "UI/UIGameResult.h"
#include "UI/UINotify.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr float kHeight = 1136.0f;
/// Fire + fire arms Meteor, a click-headed chain; the support pet's talents 1277 and 1037 unlock
/// it and Prism Storm.
constexpr const char* kSupportPet = "[1, 100, 200, [1277, 1037]]";

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
// Touches count y from the top of the screen and the design space from the bottom: the point (320,
// 700) is injected as (320, 436).
engine::Vec2 View(const engine::Vec2& design) { return {design.x, kHeight - design.y}; }
MyUIMgr* ui() { return MySingleton<MyUIMgr>::GetInstance(); }
MyBattleMgr* battle() { return MySingleton<MyBattleMgr>::GetInstance(); }
GameStateType State() { return MySingleton<MyGameStateMgr>::GetInstance()->GetGameState(); }
uint64_t Warnings(int code) { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(code); }

/// A chain head standing in for a skill's own: it plays on the rest of the skill's chain and
/// starts when its rule accepts the record (a tap: always; a slide: with a swipe).
class ScriptedHead : public Effect {
 public:
  // Built from the head it replaces, so that the base part, and with it the rest of the chain, is
  // carried over.
  ScriptedHead(const Effect& from, bool needsSwipe) : Effect(from), needsSwipe(needsSwipe) {}
  Effect* Clone() const override { return new ScriptedHead(*this); }
  void Copy(Effect*) override {}
  EffectType GetType() const override { return EFFECT_TRIGGER_TOUCH; }
  // Counts attempts, not starts: a play refused for want of a swipe still adds one and is kept in
  // last. A zero direction means that the touch has not moved.
  bool Play(const EffectPassInfo& info) override {
    ++plays;
    last = info;
    return !needsSwipe || info.direction != engine::Vec2();
  }
  bool needsSwipe;
  int plays = 0;
  EffectPassInfo last;
};

class UIGameTest : public BattleRunTest {
 protected:
  void SetUp() override {
    BattleRunTest::SetUp();
    InstallBattleScreens();
  }
  void TearDown() override {
    // The rows belong to a singleton table that outlives the test, so the heads go back before
    // anything else is taken down. They are put back in the order they were taken, which restores
    // the table as long as a test scripts a kind once.
    for (auto& [row, head] : replaced) const_cast<SkillData*>(row)->effect = std::move(head);
    replaced.clear();
    GetBattleScreenHooks() = BattleScreenHooks();
    MySingleton<MyNoticeMgr>::GetInstance()->SetMessageBoxFactory({});
    BattleRunTest::TearDown();
  }
  /// Replaces the head of skill `kind`'s chain for this test; the head, which counts its plays.
  ScriptedHead* Script(uint16_t kind, bool needsSwipe) {
    // GetData gives a const row, and the casts write into the shared table itself, so the new head
    // is met even where the row was looked up earlier. The skill must have a chain, since its head
    // is copied. The pointer returned is good until TearDown, when the table drops the scripted
    // head.
    const SkillData* row = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind);
    std::unique_ptr<Effect>& slot = const_cast<SkillData*>(row)->effect;
    auto head = std::make_unique<ScriptedHead>(*slot, needsSwipe);
    ScriptedHead* kept = head.get();
    replaced.emplace_back(row, std::move(slot));
    slot = std::move(head);
    return kept;
  }
  /// Stage 1 running, with the HUD; `support` attaches the friend's pet first.
  UIGame* Start(bool support = false) {
    // The skills and the friend's pet come before the stage so that the battle begins with them. A
    // test that needs another starting condition sets it before calling this.
    LearnSkills();
    if (support) {
      const SupportPet pet(kSupportPet);
      MySingleton<MyPetKeep>::GetInstance()->AddSupportPet(&pet);
    }
    StartStage(1);
    MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();  // the skills learned
    return Screen<UIGame>(UIGame::kUIIndex);
  }
  std::vector<std::pair<const SkillData*, std::unique_ptr<Effect>>> replaced;
  /// The registered battle screen of that kind, found under the work root.
  template <class T>
  static T* Screen(int index) {
    if (!ui()->ContainsUI(index)) return nullptr;
    for (engine::Node* child : MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot()->getChildren())
      if (auto* screen = dynamic_cast<T*>(child)) return screen;
    return nullptr;
  }
  template <class T = engine::Widget>
  static T* Seek(engine::Node* root, const std::string& name) {
    return engine::Widget::seek<T>(root, name);
  }
  static void Tap(const engine::Widget* widget) {
    // ASSERT leaves only this helper, so after a null widget the calling test goes on with a
    // failure recorded. The touch begins and ends within one frame, and the step after it lets its
    // effects show.
    ASSERT_NE(widget, nullptr);
    const engine::Size& size = widget->getContentSize();
    const engine::Vec2 point = View(widget->convertToWorldSpace({size.width / 2, size.height / 2}));
    touches()->injectBegan(point);
    touches()->injectEnded(point);
    step();
  }
  // The touch stays down until Up is called. One frame is run here, so a test that steps once more
  // gives the held finger a second frame.
  static void Down(const engine::Vec2& design) {
    touches()->injectBegan(View(design));
    step();
  }
  static void Up(const engine::Vec2& design) {
    touches()->injectEnded(View(design));
    step();
  }
  /// An orb of `element` reserved and landed; the slot it took, or -1.
  static int Drop(int element) {
    // Reserving and landing are two commands, and the second fills the slot that the first one
    // named. With a full stock isReserve stays false and nothing is landed.
    ElementStockData record;
    ui()->RunUI(UIGame::kUIIndex, UIRun_ReserveElementStock, &element, &record);
    if (!record.isReserve) return -1;
    ui()->RunUI(UIGame::kUIIndex, UIRun_SetElementUI, &record.stockIndex);
    return record.stockIndex;
  }
  /// Runs the battle until a monster walks on the field in view; its position.
  static engine::Vec2 MonsterPoint() {
    // Waits at most 3600 frames, a minute at 60 a second. If no monster comes into view a fixed
    // point on the field is given, so a caller that needs a monster must check for one.
    for (int i = 0; i < 3600; ++i) {
      for (Monster* monster : LiveMonsters())
        if (monster->getPositionY() < 1000.0f) return monster->getPosition();
      step();
    }
    return {320, 700};
  }
  // Slots count from 0 in the HUD's calls and from 1 in widget names: slot 0 is ElementPackIcon_1.
  static engine::Widget* Slot(UIGame* hud, int slot) { return Seek(hud, "ElementPackIcon_" + std::to_string(slot + 1)); }
  /// The battle won at once, with a treasure box when `box`, and the result's animation run out.
  UIGameResult* Win(bool box) {
    // The box is taken before the outcome is set, so the result screen finds it when it opens. The
    // run of 5.2 seconds outlasts the wait between the outcome and the result state.
    if (box) battle()->GetTBox();
    battle()->SetPlayerWin();
    Run(5.2f);
    auto* result = Screen<UIGameResult>(UIGameResult::kUIIndex);
    if (result != nullptr) step(180);  // the stars' animation to its last frame
    DismissNotices();
    return result;
  }
  /// Puts away the notices that show after the result (achievements reached, the rating request).
  static void DismissNotices() {
    // Putting one notice away may bring the next, so 60 frames are left between taps for the box
    // to close and show again. The bound of 8 ends the loop if a box stays open, and a box with
    // neither of the two known parts visible is left standing.
    for (int i = 0; i < 8; ++i) {
      engine::Node* scene = engine::Director::getInstance()->getRunningScene();
      engine::Node* box = engine::Widget::seekByName(scene, "Message_UI");
      if (box == nullptr || !box->getParent()->isVisible()) return;
      engine::Node* ok = engine::Widget::seekByName(scene, "Message_Y");
      engine::Node* score = engine::Widget::seekByName(scene, "Message_Score");
      if (ok != nullptr && ok->isVisible())
        Tap(Seek(ok, "Message_Y_Y"));
      else if (score != nullptr && score->isVisible())
        Tap(Seek(score, "Message_Score_Close"));
      else
        return;
      step(60);
    }
  }
};

// --- the HUD ----------------------------------------------------------------------------------------

TEST_F(UIGameTest, AHeldFingerFiresSkillOneOnEveryCoolDownAtTheLatestPointAndStopsWhenLifted) {
  UIGame* hud = Start();
  ASSERT_NE(hud, nullptr);
  ScriptedHead* strike = Script(1, false);
  auto* mid = Screen<UIGameMid>(UIGameMid::kUIIndex);
  const float coolDown = MySingleton<MySkillDataMgr>::GetInstance()->GetData(1)->coolDown;
  ASSERT_GT(coolDown, 0.0f);
  Down({320, 700});
  step();
  EXPECT_EQ(strike->plays, 1);
  EXPECT_TRUE(hud->IsHolding());
  // The tolerance is a little over one frame (1/60 is about 0.017 s), since the timer may have run
  // for a frame after the shot.
  EXPECT_NEAR(hud->GetCoolDown(0), coolDown, 0.02f);
  EXPECT_EQ(mid->GetLeaderPhase(), UIGameMid::kCasting);  // the chain started: the leader casts
  EXPECT_GT(Seek<engine::LoadingBar>(hud, "GameOperating_Bar_1")->getPercent(), 90.0f);
  Run(0.25f);
  touches()->injectMoved(View({200, 800}));
  // The 0.25 s above already belong to the running cool-down, so a further full cool-down and 0.05
  // s reach its end with the finger at the new point.
  Run(coolDown + 0.05f);
  EXPECT_GE(strike->plays, 2);  // fired again as the timer ran out, at the finger's new point
  EXPECT_EQ(strike->last.position, engine::Vec2(200, 800));
  Up({200, 800});
  EXPECT_FALSE(hud->IsHolding());
  const int plays = strike->plays;
  Run(coolDown * 2);
  EXPECT_EQ(strike->plays, plays);
  EXPECT_EQ(hud->GetCoolDown(0), 0.0f);
}

TEST_F(UIGameTest, ASelectedStrongSkillFiresOnceAndHandsTheSelectionBack) {
  UIGame* hud = Start();
  auto* button = Seek<engine::Button>(hud, "GameOperating_Skill_3");
  Tap(button);
  // Base skills are indexed from 0 here but numbered from 1 in the table: button 3 is index 2 and
  // skill 3. Index 0, skill 1, is what the selection falls back to after the shot.
  EXPECT_EQ(hud->GetSelectedBaseIndex(), 2);
  EXPECT_EQ(button->getNormalImage(), "Resources/UI/Game/UnderUI-03b.png");
  Down({320, 700});
  step();
  EXPECT_GT(hud->GetCoolDown(2), 0.0f);
  EXPECT_EQ(countLines("UpdateUsingBaseSkill Skill ID = 3\n"), 1u) << "the skill that fired";
  EXPECT_EQ(countLines("UpdateUsingBaseSkill Skill ID = 1\n"), 0u);
  EXPECT_EQ(hud->GetSelectedBaseIndex(), 0);
  EXPECT_EQ(hud->GetArmedBaseSkill(), 1);
  EXPECT_FALSE(hud->IsHolding());
  step(5);
  EXPECT_EQ(hud->GetCoolDown(0), 0.0f);  // the held finger fires nothing more
  Up({320, 700});
}

TEST_F(UIGameTest, TouchesThatBeginInTheButtonStripAreIgnoredToTheirEnd) {
  UIGame* hud = Start();
  // The pair tests both sides of the strip's edge. The first touch lifts at 600, on the field, and
  // still starts no hold: where a touch began decides, not where it ends.
  for (const auto& [y, holds] : {std::pair{229.0f, false}, std::pair{230.0f, true}}) {
    Down({320, y});
    EXPECT_EQ(hud->IsHolding(), holds) << y;
    Up({320, 600});
    EXPECT_FALSE(hud->IsHolding());
  }
}

TEST_F(UIGameTest, CommandsOutsideTheHudsSetAreRefusedAndTheCoolDownResetFiresAgain) {
  UIGame* hud = Start();
  const uint64_t before = Warnings(101);
  bool hide = false;
  // Show is a command the base class answers, but the HUD keeps it out of its own set, so the
  // battle cannot lose its HUD through it.
  EXPECT_FALSE(ui()->RunUI(UIGame::kUIIndex, UIRun_Show, &hide));
  EXPECT_EQ(Warnings(101), before + 1);
  EXPECT_TRUE(hud->isVisible());

  Down({320, 700});
  step();
  ASSERT_GT(hud->GetCoolDown(0), 0.0f);
  // The finger is still down, so clearing the timer is enough for the shot on the following frame;
  // no new touch is needed.
  EXPECT_TRUE(ui()->RunUI(UIGame::kUIIndex, UIRun_ResetSkillCD, nullptr));
  EXPECT_EQ(hud->GetCoolDown(0), 0.0f);
  step();
  EXPECT_GT(hud->GetCoolDown(0), 0.0f);  // fired on the next frame
  Up({320, 700});
}

TEST_F(UIGameTest, TheBossIntroPlaysOnceWhileTheBarFollowsEveryPercent) {
  UIGame* hud = Start();
  engine::Node* boss = Seek(hud, "GameBossHP");
  EXPECT_FALSE(boss->isVisible());
  // The three values arrive with no frame between them, so the bar must end at the last of them
  // although the first one has already started the intro.
  for (float percent : {100.0f, 60.0f, 30.0f}) ui()->RunUI(UIGame::kUIIndex, UIRun_SetBossHP, &percent);
  EXPECT_TRUE(boss->isVisible());
  EXPECT_TRUE(hud->getChildByName("GameBoss_UI")->isVisible());
  step(80);
  EXPECT_FLOAT_EQ(Seek<engine::LoadingBar>(hud, "GameBossHP_HP")->getPercent(), 30.0f);
}

/// A battle whose skill table (a hot update's) refuses the row of skill 1: its kind is out of range.
class UIGameWithoutStrikeTest : public UIGameTest {
 protected:
  void SetUp() override {
    std::ifstream shipped(std::string(TIBOLO_SOURCE_DIR) + "/Resources/Data/Skill.json");
    std::string table((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // The search text includes the spacing of the shipped file. The ASSERT below catches a change
    // in it, which would otherwise leave the row untouched and the test without its subject.
    const std::string strike = "{\"Skill_Kind\": 1,";
    const size_t at = table.find(strike);
    ASSERT_NE(at, std::string::npos);
    table.replace(at, strike.size(), "{\"Skill_Kind\": 999,");
    // Written before the base SetUp, so that the table is in place when the data is loaded; this
    // copy is then read instead of the shipped one.
    writable_.write("Res/Data/Skill.json", table);
    UIGameTest::SetUp();
  }
};

TEST_F(UIGameWithoutStrikeTest, TheHudReadsItsSkillRowsOnceAndAHeldFingerFiresNothing) {
  UIGame* hud = Start();
  ASSERT_NE(hud, nullptr);
  ASSERT_FALSE(MySingleton<MySkillDataMgr>::GetInstance()->HasData(1));
  EXPECT_EQ(hud->GetArmedBaseSkill(), 0);
  // Lines written while the battle started are dropped, so the counts cover the held finger alone.
  // A HUD that looked its rows up in each frame would write some 180 lines in these three seconds.
  clearLines();
  Down({320, 700});
  Run(3.0f);
  Up({320, 700});
  EXPECT_EQ(countLines("MySkillDataMgr::GetData can't find 0\n"), 0u);
  EXPECT_EQ(countLines("MySkillDataMgr::GetData can't find 1\n"), 0u) << "read when the battle began";
  EXPECT_EQ(Screen<UIGameMid>(UIGameMid::kUIIndex)->GetLeaderPhase(), UIGameMid::kStanding);
}

TEST_F(UIGameTest, AUseOfASkillWithoutARowStartsNothingAndCountsNothing) {
  UIGame* hud = Start();
  ControlData control;
  control.posY = 600;
  EXPECT_FALSE(hud->UseSkill(999, control));
  EXPECT_FALSE(hud->UseSkill(0, control));
  EXPECT_EQ(Screen<UIGameMid>(UIGameMid::kUIIndex)->GetLeaderPhase(), UIGameMid::kStanding);
}

TEST_F(UIGameTest, TheFirstBattleWaitsForItsInstructionsToBeTouched) {
  // Set before Start, because the overlay is built with the HUD. The touch that closes the overlay
  // clears the flag, so a later battle does not wait again.
  MySingleton<MyGlobal>::GetInstance()->showBattleTutorial = true;
  UIGame* hud = Start();
  ASSERT_NE(hud->GetTeachingOverlay(), nullptr);
  const auto* prompt = dynamic_cast<engine::Text*>(hud->GetTeachingOverlay()->getChildByName("GameTeachingPrompt"));
  ASSERT_NE(prompt, nullptr) << "the battle says how to go on where the book numbers its page";
  EXPECT_EQ(prompt->getString(), "Touch to start the battle");
  EXPECT_EQ(State(), GameState_Prepare);
  Run(1.0f);
  EXPECT_EQ(hud->GetPassTime(), 0.0f);
  Tap(hud->GetTeachingOverlay());
  EXPECT_EQ(State(), GameState_Running);
  EXPECT_FALSE(hud->GetTeachingOverlay()->isVisible());
  EXPECT_FALSE(MySingleton<MyGlobal>::GetInstance()->showBattleTutorial);
  step(10);
  EXPECT_GT(hud->GetPassTime(), 0.0f);
}

namespace {
/// A node's box in world space (the work root's, here the design space).
engine::Rect WorldBox(const engine::Node* node) {
  // Two opposite corners are converted, so the position and scale of the parents are counted in.
  // The box fits nodes that are not rotated.
  const engine::Vec2 low = node->convertToWorldSpace({0, 0});
  const engine::Vec2 high = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
  return {low, engine::Size(high.x - low.x, high.y - low.y)};
}

/// How many pixels of the picture of the running scene `change` changes.
size_t ChangedPixels(const std::function<void()>& change) {
  // No frame is stepped between the two pictures, so what differs comes from the change alone and
  // not from moving monsters or animations. The comparison stops at the shorter picture.
  engine::FramePicture before, after;
  EXPECT_TRUE(engine::Renderer::draw(&before));
  change();
  EXPECT_TRUE(engine::Renderer::draw(&after));
  size_t changed = 0;
  for (size_t i = 0; i < before.pixels.size() && i < after.pixels.size(); ++i) changed += before.pixels[i] != after.pixels[i];
  return changed;
}
}  // namespace

TEST_F(UIGameTest, TheFieldIsSeenWholeAndTheCombinedSkillSquareOverlapsNoSlot) {
  UIGame* hud = Start();
  const engine::Rect square = WorldBox(Seek(hud, "ElementSkillIcon"));
  for (int slot = 0; slot < 12; ++slot) EXPECT_FALSE(square.intersectsRect(WorldBox(Slot(hud, slot)))) << slot + 1;
  // The bars over the top of the field let the monsters coming down under them be seen.
  for (const char* bar : {"GameInfo", "GameBossHP"}) {
    const auto* widget = Seek(hud, bar);
    ASSERT_NE(widget, nullptr) << bar;
    const auto* panel = dynamic_cast<const engine::Layout*>(widget);
    // What shows is the panel's own alpha scaled by the widget's opacity: 180 stays 180 at an
    // opacity of 255 and becomes 90 at 128. A widget that is no Layout is judged by its opacity
    // alone.
    const int alpha = panel != nullptr ? panel->getBackGroundColor().a * widget->getOpacity() / 255 : widget->getOpacity();
    EXPECT_LT(alpha, 200) << bar;
  }
  UIGameResult* result = Win(true);
  const auto* treasure = dynamic_cast<const engine::Layout*>(Seek(result, "GameTreasure_Panel"));
  ASSERT_NE(treasure, nullptr);
  EXPECT_EQ(treasure->getBackGroundColor().a, 255) << "the result under the treasure box does not show through it";
}

TEST_F(UIGameTest, NoMonsterIsHiddenWhereverItStandsDownToTheWall) {
  Start();
  MonsterPoint();
  std::vector<Monster*> monsters = LiveMonsters();
  ASSERT_FALSE(monsters.empty());
  Monster* monster = monsters.front();
  for (Monster* other : monsters) other->setVisible(other == monster);
  const MonsterData* kind = monster->GetMonsterData();
  // Where it strikes the wall, its body's foot on the player line's top; the leader stands at the
  // wall's left end.
  const float foot = Player::kLineY + Player::kHeight / 2 + kind->halfHeight;
  // Counts the pixels that change when the monster is hidden at a point, which is how much of it
  // can be seen there. It is shown again afterwards so that the next call has something to hide.
  auto seen = [monster](const engine::Vec2& at) {
    monster->setPosition(at);
    const size_t pixels = ChangedPixels([monster] { monster->setVisible(false); });
    monster->setVisible(true);
    return pixels;
  };
  // The count on the open field is the measure for the other places: of 2000 pixels here, 1900
  // must be seen at the wall. Requiring more than 100 keeps the comparison from passing emptily,
  // since 95 percent of nothing is nothing.
  const size_t open = seen({320, 700});
  ASSERT_GT(open, 100u);
  for (const float x : {kind->halfWidth, 60.0f, 100.0f, 320.0f, 640.0f - kind->halfWidth})
    EXPECT_GE(seen({x, foot}), open * 95 / 100) << "at the wall, x " << x;
  // Coming down under the top bar and the boss bar, it is seen through them.
  float boss = 100.0f;
  ui()->RunUI(UIGame::kUIIndex, UIRun_SetBossHP, &boss);
  for (const float y : {1095.0f, 1068.0f}) EXPECT_GE(seen({320, y}), open * 95 / 100) << "under the bars, y " << y;
}

TEST_F(UIGameTest, TheWallsGaugeTurnsFromGreenToYellowToRed) {
  UIGame* hud = Start();
  auto* fill = Seek<engine::Layout>(hud, "GameFGHP");
  ASSERT_NE(fill, nullptr);
  const struct {
    float percent;
    bool red, green;
  } cases[] = {{100, false, true}, {45, true, true}, {10, true, false}};
  for (const auto& c : cases) {
    // The command takes a pointer to a plain float and the case is const, so the value is copied.
    // The two seconds let the gauge settle before its colour is read.
    float percent = c.percent;
    ui()->RunUI(UIGame::kUIIndex, UIRun_SetPlayerHP, &percent);
    Run(2.0f);
    // What is drawn: the fill's colour tinted by the timeline's colour track.
    const engine::Color4B& paint = fill->getBackGroundColor();
    const engine::Color3B& tint = fill->getDisplayedColor();
    // A paint of 255 under a tint of 200 gives 255 * 200 / 255 = 200, which does not yet count as
    // red. At 45 percent both channels must be strong, which makes yellow.
    const int r = paint.r * tint.r / 255, g = paint.g * tint.g / 255;
    EXPECT_EQ(r > 200, c.red) << c.percent << "%: " << r << ", " << g;
    EXPECT_EQ(g > 160, c.green) << c.percent << "%: " << r << ", " << g;
  }
}

TEST_F(UIGameTest, EachOfTheWallsStatesIsSeenWholeAboveTheStrip) {
  UIGame* hud = Start();
  auto* mid = Screen<UIGameMid>(UIGameMid::kUIIndex);
  const engine::Rect wall = WorldBox(Seek(mid, "GameLifeWall"));
  for (const char* strip : {"GameStrip", "GameStripEdge", "GameFGGauge"})
    EXPECT_GE(wall.getMinY(), WorldBox(Seek(hud, strip)).getMaxY()) << strip;
  // Whole, damaged and broken differ plainly in a picture of the field.
  auto wallAt = [](float percent) {
    // Gives the command back as a function, since ChangedPixels runs it between its two pictures.
    // The inner copy is needed because a value captured by the lambda is const there and the
    // command wants a plain float.
    return [percent] {
      float value = percent;
      ui()->RunUI(UIGameMid::kUIIndex, UIRun_SetWallState, &value);
    };
  };
  const size_t area = static_cast<size_t>(wall.size.width * wall.size.height);
  // The order matters: the wall starts whole, and each line begins from the state that the one
  // before left behind. At least a tenth of the wall's box has to change each time.
  EXPECT_GT(ChangedPixels(wallAt(40)), area / 10) << "whole to damaged";
  EXPECT_GT(ChangedPixels(wallAt(0)), area / 10) << "damaged to broken";
  EXPECT_GT(ChangedPixels(wallAt(60)), area / 10) << "broken to whole";
}

// --- orbs and combined skills ----------------------------------------------------------------------

TEST_F(UIGameTest, PickedOrbsSpellTheirCodeInPickOrderAndASecondTapDiscardsTheOrb) {
  UIGame* hud = Start();
  // The orbs take slots 0, 1 and 2. The code grows by a digit at each pick, 3, then 31, then 314,
  // and picking the same orbs in reverse below gives 413.
  const int three = Drop(3), one = Drop(1), four = Drop(4);
  ASSERT_EQ(three, 0);
  Tap(Slot(hud, three));
  Tap(Slot(hud, one));
  Tap(Slot(hud, four));
  EXPECT_EQ(hud->GetCombineCode(), 314);
  EXPECT_EQ(Seek<engine::Layout>(hud, "ElementUse_2")->getBackGroundImage(), "Resources/UI/Game/UnderUI-Skill01a.png");
  Tap(Seek(hud, "ElementSkillIcon"));  // cancelled: the orbs stay
  EXPECT_EQ(hud->GetPickCount(), 0);
  EXPECT_EQ(Seek<engine::Layout>(Slot(hud, one), "ElementPackIcon_2")->getBackGroundImage(),
            "Resources/UI/Game/UnderUI-Skill01.png");
  Tap(Slot(hud, four));
  Tap(Slot(hud, one));
  Tap(Slot(hud, three));
  EXPECT_EQ(hud->GetCombineCode(), 413);
  Tap(Slot(hud, one));  // tapped again: discarded, the other picks undone
  // The discard leaves slot 1 empty between two full ones, which lets the last line tell a refill
  // of the gap from an addition at slot 3.
  EXPECT_EQ(hud->GetElementSlot(one), 0);
  EXPECT_EQ(hud->GetPickCount(), 0);
  EXPECT_EQ(hud->GetElementSlot(three), 3);
  EXPECT_EQ(Drop(2), one);  // the freed slot is refilled first
}

TEST_F(UIGameTest, TwelveSlotsHoldTheOrbsAndTheThirteenthIsRefused) {
  UIGame* hud = Start();
  for (int i = 0; i < UIGame::kSlotCount; ++i) EXPECT_EQ(Drop(i % 4 + 1), i);
  ElementStockData record;
  int element = 2;
  ui()->RunUI(UIGame::kUIIndex, UIRun_ReserveElementStock, &element, &record);
  EXPECT_FALSE(record.isReserve);
  // Twelve is one past the last index, 11. Landing an orb there must not reach another slot: slot
  // 0, read after it, still holds its orb of element 1.
  uint16_t beyond = 12;
  ui()->RunUI(UIGame::kUIIndex, UIRun_SetElementUI, &beyond);
  EXPECT_EQ(hud->GetElementSlot(0), 1);
}

TEST_F(UIGameTest, AnUnlockedCombinationIsArmedFiredByATapAndSpendsItsOrbs) {
  UIGame* hud = Start(true);
  ASSERT_EQ(hud->GetUnlockedSkills().count(5), 1u);
  ScriptedHead* meteor = Script(5, false);
  // The third orb is not picked, so it shows that a use spends the picked slots and not the whole
  // stock.
  const int first = Drop(1), second = Drop(1), kept = Drop(2);
  Tap(Slot(hud, first));
  Tap(Slot(hud, second));
  EXPECT_FALSE(hud->IsBaseMode());
  EXPECT_EQ(hud->GetCurrentSkill(), 5);
  EXPECT_TRUE(Seek(hud, "GameSkillIcon")->isVisible());
  EXPECT_EQ(Seek<engine::ImageView>(hud, "GameSkillIcon")->getRenderFile(), "Resources/UI/Game/Skill05.png");
  Down({320, 700});
  EXPECT_EQ(meteor->plays, 1);
  EXPECT_TRUE(hud->IsBaseMode());
  EXPECT_EQ(hud->GetElementSlot(first), 0);
  EXPECT_EQ(hud->GetElementSlot(second), 0);
  EXPECT_EQ(hud->GetElementSlot(kept), 2);
  EXPECT_EQ(hud->GetCurrentSkill(), 1);
  Up({320, 700});
}

TEST_F(UIGameTest, AfterAUseOrACancelTheHudShowsNoArmedCombination) {
  UIGame* hud = Start(true);
  Script(5, false);
  // The cancelled round comes first and leaves its two orbs in the slots, so the drops of the
  // second round take other slots; first and second are fetched anew for that reason.
  for (bool use : {false, true}) {
    const int first = Drop(1), second = Drop(1);
    Tap(Slot(hud, first));
    Tap(Slot(hud, second));
    ASSERT_FALSE(hud->IsBaseMode());
    EXPECT_TRUE(hud->GetCombineIcon()->isVisible()) << use;
    EXPECT_TRUE(hud->GetSkillIconLight()->isVisible()) << use;
    if (use) {
      Down({320, 700});
      Up({320, 700});
    } else {
      Tap(Seek(hud, "ElementSkillIcon"));
    }
    EXPECT_FALSE(hud->GetSkillIconLight()->isVisible()) << use;
    step(60);  // past the "Use" animation
    EXPECT_TRUE(hud->IsBaseMode());
    EXPECT_FALSE(hud->GetCombineIcon()->isVisible()) << use;
    EXPECT_FALSE(hud->GetSkillIconLight()->isVisible()) << use;
  }
}

TEST_F(UIGameTest, ChoosingABaseSkillLeavesAnArmedCombinationAsItsCancelDoes) {
  UIGame* hud = Start(true);
  ScriptedHead* meteor = Script(5, false);
  ScriptedHead* flame = Script(2, false);
  const int first = Drop(1), second = Drop(1);
  Tap(Slot(hud, first));
  Tap(Slot(hud, second));
  ASSERT_FALSE(hud->IsBaseMode());
  Tap(Seek(hud, "GameOperating_Skill_2"));
  EXPECT_TRUE(hud->IsBaseMode());
  EXPECT_EQ(hud->GetPickCount(), 0);
  EXPECT_FALSE(hud->GetCombineIcon()->isVisible());
  EXPECT_FALSE(hud->GetSkillIconLight()->isVisible());
  EXPECT_EQ(Seek<engine::Layout>(Slot(hud, first), "ElementPackIcon_1")->getBackGroundImage(),
            "Resources/UI/Game/UnderUI-Skill01.png")
      << "the orbs show as stocked again";
  Down({320, 700});
  step();
  Up({320, 700});
  EXPECT_EQ(flame->plays, 1);
  EXPECT_EQ(meteor->plays, 0);
  EXPECT_EQ(hud->GetElementSlot(first), 1);
  EXPECT_EQ(hud->GetElementSlot(second), 1);
}

TEST_F(UIGameTest, ACombinationThatNeedsASwipeFiresAtTheTouchsEndAimedByIt) {
  UIGame* hud = Start(true);
  ScriptedHead* meteor = Script(5, true);
  const int first = Drop(1), second = Drop(1);
  Tap(Slot(hud, first));
  Tap(Slot(hud, second));
  Down({300, 600});
  // The touch-down is the first play. It has no direction, so the head refuses it and the use
  // waits for the touch to end.
  EXPECT_TRUE(hud->IsCombinePending());
  EXPECT_EQ(hud->GetElementSlot(first), 1);  // refused on touch-down: nothing spent
  touches()->injectMoved(View({360, 900}));
  step();
  Up({360, 900});
  EXPECT_EQ(meteor->plays, 2);
  // The second play, at the lift, is the one recorded. Its position is where the touch began and
  // its direction is the way to the end: (360, 900) less (300, 600) is (60, 300).
  EXPECT_EQ(meteor->last.position, engine::Vec2(300, 600));
  EXPECT_EQ(meteor->last.direction, engine::Vec2(60, 300));
  EXPECT_FALSE(hud->IsCombinePending());
  EXPECT_EQ(hud->GetElementSlot(first), 0);
  EXPECT_TRUE(hud->IsBaseMode());
}

TEST_F(UIGameTest, ACombinedSkillWhoseChainDoesNotStartKeepsItsOrbs) {
  UIGame* hud = Start(true);
  const int first = Drop(1), second = Drop(1);
  Tap(Slot(hud, first));
  Tap(Slot(hud, second));
  Script(5, true);  // refuses a touch without a swipe
  // Down and up at one point give no direction at either end, so the use is refused and the
  // combination stays armed with its orbs.
  Down({320, 700});
  Up({320, 700});
  EXPECT_FALSE(hud->IsBaseMode());
  EXPECT_EQ(hud->GetElementSlot(first), 1);
  EXPECT_EQ(hud->GetElementSlot(second), 1);
}

TEST_F(UIGameTest, ACombinationNoTalentUnlocksStaysInBaseMode) {
  UIGame* hud = Start();
  std::vector<SkillCodeData> codes;
  MySingleton<MySkillDataMgr>::GetInstance()->GetSkillCodeVec(codes);
  uint32_t code = 0;  // the first combination the team has not unlocked
  for (const SkillCodeData& skill : codes)
    if (code == 0 && hud->GetUnlockedSkills().count(skill.Skill_Kind) == 0) code = skill.Skill_Element;
  ASSERT_NE(code, 0u);
  std::string digits = std::to_string(code);
  // Each digit of the code is an element: a code of 314 would drop and pick an orb of element 3,
  // then 1, then 4.
  for (char digit : digits) Tap(Slot(hud, Drop(digit - '0')));
  EXPECT_EQ(hud->GetCombineCode(), static_cast<int32_t>(code));
  EXPECT_TRUE(hud->IsBaseMode());
  EXPECT_FALSE(Seek(hud, "GameSkillIcon")->isVisible());
}

// --- the wall and the leader ------------------------------------------------------------------------

TEST_F(UIGameTest, TheWallsPictureChangesOnlyWhenTheHpCrossesHalfOrReachesNothing) {
  Start();
  auto* mid = Screen<UIGameMid>(UIGameMid::kUIIndex);
  auto* wall = Seek<engine::ImageView>(mid, "GameLifeWall");
  const std::string intact = "Resources/UI/Game/0000-1.png", damaged = "Resources/UI/Game/0000-1a.png",
                    broken = "Resources/UI/Game/0000-1b.png";
  // The sequence crosses the half in both directions and has steps that stay on one side, such as
  // 100 to 80 and 49 to 30, where the picture must remain. Zero follows 51, so the broken picture
  // does not depend on the damaged one coming first.
  const std::pair<float, std::string> steps[] = {{100, intact}, {80, intact}, {49, damaged},
                                                 {30, damaged}, {51, intact}, {0, broken}};
  for (const auto& [percent, picture] : steps) {
    float value = percent;
    ui()->RunUI(UIGameMid::kUIIndex, UIRun_SetWallState, &value);
    EXPECT_EQ(wall->getRenderFile(), picture) << percent;
  }
}

TEST_F(UIGameTest, TheLeaderFollowsUpWhenTheCastTimeHasRunOutAndStandsAgain) {
  Start();
  auto* mid = Screen<UIGameMid>(UIGameMid::kUIIndex);
  uint16_t kind = 1;  // an animation time of 0.3 s
  ui()->RunUI(UIGameMid::kUIIndex, UIRun_UseSkill, &kind);
  EXPECT_EQ(mid->GetLeaderPhase(), UIGameMid::kCasting);
  // At 60 frames a second 0.3 s is 18 frames: after 17 the cast still runs, after 19 it has run
  // out. The frame on the edge itself is left untested.
  step(17);
  EXPECT_EQ(mid->GetLeaderPhase(), UIGameMid::kCasting);
  step(2);
  EXPECT_EQ(mid->GetLeaderPhase(), UIGameMid::kFollowUp);
  step(120);
  EXPECT_EQ(mid->GetLeaderPhase(), UIGameMid::kStanding);
  ui()->RunUI(UIGameMid::kUIIndex, UIRun_LeaderCheer, nullptr);
  ui()->RunUI(UIGameMid::kUIIndex, UIRun_UseSkill, &kind);
  step(60);
  EXPECT_EQ(mid->GetLeaderPhase(), UIGameMid::kCasting);  // cheering: no follow-up any more
}

// --- pause ----------------------------------------------------------------------------------------

TEST_F(UIGameTest, PauseHoldsTheClockAndResumeRunsItOn) {
  UIGame* hud = Start(true);
  auto* pause = Screen<UIGamePause>(UIGamePause::kUIIndex);
  EXPECT_FALSE(pause->isVisible());
  Tap(Seek(hud, "GameInfo_Pause"));
  EXPECT_EQ(State(), GameState_Pause);
  EXPECT_TRUE(pause->isVisible());
  const float time = hud->GetPassTime();
  // The positions are copied now, to be compared after 30 frames: a pause must freeze the monsters
  // as well as the clock.
  const std::vector<Monster*> field = LiveMonsters();
  std::vector<engine::Vec2> places;
  for (Monster* monster : field) places.push_back(monster->getPosition());
  step(30);
  EXPECT_EQ(hud->GetPassTime(), time);
  for (size_t i = 0; i < field.size(); ++i) EXPECT_EQ(field[i]->getPosition(), places[i]) << "the field stands still";
  // The team's and the support pet's totals, and its two unlocked skills with their talent levels.
  const MyPetKeep* pets = MySingleton<MyPetKeep>::GetInstance();
  int32_t attack = pets->GetSupportPet()->GetAttack(), hp = pets->GetSupportPet()->GetHp();
  // A team has four places, and a place without a pet gives null and is passed over. The friend's
  // pet is no member of the team, so it is counted apart, above.
  for (uint8_t position = 0; position < 4; ++position)
    if (const PlayerPet* pet = pets->GetTeamMember(pets->GetNowTeam(), position)) {
      attack += pet->GetAttack();
      hp += pet->GetHp();
    }
  EXPECT_EQ(Seek<engine::Text>(pause, "GamePause_AtkNB")->getString(), std::to_string(attack));
  EXPECT_EQ(Seek<engine::Text>(pause, "GamePause_HPNB")->getString(), std::to_string(hp));
  EXPECT_EQ(Seek<engine::Text>(pause, "GamePause_SkillLvName")->getString().rfind("Lv", 0), 0u);
  Tap(Seek(pause, "GamePause_Play"));
  EXPECT_EQ(State(), GameState_Running);
  EXPECT_FALSE(pause->isVisible());
  step(30);
  // The tap that resumes runs one frame of its own and 30 follow: 31 in all, about 0.517 s.
  EXPECT_NEAR(hud->GetPassTime(), time + 31.0f / 60.0f, 1e-3f) << "the clock runs on from where it stood";
}

TEST_F(UIGameTest, ThePauseButtonOfADecidedBattleDoesNothingAndTheOutcomeStays) {
  UIGame* hud = Start();
  auto* pause = Screen<UIGamePause>(UIGamePause::kUIIndex);
  battle()->SetMonsterWin();
  ASSERT_EQ(State(), GameState_Over);
  const int money = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney();
  // Pressed three times with the state checked after each, so a button that switched between
  // pausing and resuming could not pass by ending in the right state.
  for (int i = 0; i < 3; ++i) {
    Tap(Seek(hud, "GameInfo_Pause"));
    EXPECT_EQ(State(), GameState_Over);
    EXPECT_FALSE(pause->isVisible());
  }
  Down({320, 700});
  EXPECT_FALSE(hud->IsHolding()) << "touches stay off";
  Up({320, 700});
  // A second outcome must neither overrule the first nor pay for a win. The money was read after
  // the loss was decided, so a payment would show.
  battle()->SetPlayerWin();
  EXPECT_TRUE(battle()->IsMonsterWin());
  EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(), money);
  Run(5.2f);
  EXPECT_EQ(State(), GameState_Result);
}

TEST_F(UIGameTest, RestartFightsTheSameStageAgainAndLeaveGoesToTheLobby) {
  UIGame* hud = Start();
  Tap(Seek(hud, "GameInfo_Pause"));
  Tap(Seek(Screen<UIGamePause>(UIGamePause::kUIIndex), "GamePause_Again"));
  step(2);
  ASSERT_NE(battle()->GetBattleScene(), nullptr);
  EXPECT_EQ(State(), GameState_Running);
  // The restart builds a new battle with new screens, so the HUD is looked up again; the earlier
  // pointer must not be used from here on.
  UIGame* again = Screen<UIGame>(UIGame::kUIIndex);
  ASSERT_NE(again, nullptr);
  Tap(Seek(again, "GameInfo_Pause"));
  Tap(Seek(Screen<UIGamePause>(UIGamePause::kUIIndex), "GamePause_Map"));
  step();
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getName(), "WaitScene");
  EXPECT_FALSE(ui()->ContainsUI(UIGame::kUIIndex));
}

TEST_F(UIGameTest, LeavingFromThePauseKeepsTheTeamsOwnTotalsAsAFinishedBattleDoes) {
  const MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  // Read before the battle starts, since the support pet raises both totals while it lasts;
  // leaving has to take that share off again.
  const int ownHp = player->GetHP(), ownAttack = player->GetAttack();
  UIGame* hud = Start(true);
  ASSERT_GT(player->GetHP(), ownHp) << "the friend's pet joins the battle";
  ASSERT_GT(player->GetAttack(), ownAttack);
  Tap(Seek(hud, "GameInfo_Pause"));
  Tap(Seek(Screen<UIGamePause>(UIGamePause::kUIIndex), "GamePause_Map"));
  step();
  ASSERT_EQ(engine::Director::getInstance()->getRunningScene()->getName(), "WaitScene");
  EXPECT_EQ(player->GetHP(), ownHp);
  EXPECT_EQ(player->GetAttack(), ownAttack);
}

TEST_F(UIGameTest, ElementCodesShowOneOrbPerDigitAndAtMostFour) {
  Start();
  auto* pause = Screen<UIGamePause>(UIGamePause::kUIIndex);
  // ShowElementCode is static and works on a row whose children are named by the pattern, so E1 to
  // E4 are built by hand here.
  engine::ImageView* row = engine::ImageView::create();
  for (int i = 1; i <= 4; ++i) {
    engine::ImageView* orb = engine::ImageView::create();
    orb->setName("E" + std::to_string(i));
    row->addChild(orb);
  }
  // The first digit from the left comes first: 312 shows three orbs beginning with element 3, 0
  // shows none, and 123412 stops at four, beginning with element 1.
  for (const auto& [code, shown, first] : {std::tuple{312u, 3, "Resources/UI/Game/UnderUI-Skill03.png"},
                                           std::tuple{0u, 0, ""}, std::tuple{123412u, 4, "Resources/UI/Game/UnderUI-Skill01.png"}}) {
    UIGamePause::ShowElementCode(row, "E%d", code);
    int visible = 0;
    for (int i = 1; i <= 4; ++i) visible += Seek(row, "E" + std::to_string(i))->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, shown) << code;
    if (shown > 0) {
      EXPECT_EQ(Seek<engine::ImageView>(row, "E1")->getRenderFile(), first) << code;
    }
  }
  (void)pause;
}

// --- the result --------------------------------------------------------------------------------------

TEST_F(UIGameTest, TheResultShowsTheFiguresAndLightsItsButtonsAfterTheStars) {
  Start();
  // A percent below zero has to be shown as 0%, not as -3%.
  MySingleton<MyPlayerBlood>::GetInstance()->SetPercent(-3.0f);
  UIGameResult* result = Win(false);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->isVisible());
  auto figure = [result](int data) { return Seek<engine::Text>(result, "GameResult_Data" + std::to_string(data))->getString(); };
  EXPECT_EQ(figure(2), "0%") << "no padding: the percent is centred";
  EXPECT_EQ(figure(1), std::to_string(battle()->GetKillMonster()));
  EXPECT_EQ(figure(4), std::to_string(battle()->GetBaseMoney()));
  EXPECT_EQ(figure(7), std::to_string(battle()->GetDropMoney() + battle()->GetBaseMoney() + battle()->GetStarMoney() +
                                      battle()->GetBuffMoney()));
  auto* next = Seek<engine::Button>(result, "GameResult_Next");
  EXPECT_TRUE(next->isEnabled());
  EXPECT_EQ(next->getColor().r, 255);
  EXPECT_EQ(result->GetTreasureRoot(), nullptr);
  Tap(Seek(result, "GameResult_Map"));
  step();
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getName(), "WaitScene");
}

TEST_F(UIGameTest, TheResultShowsThePercentTheKillsAndTheMoneyTheOutcomePaid) {
  UIGame* hud = Start();
  MySingleton<MyPlayerBlood>::GetInstance()->SetPercent(20.0f);
  // One kill worth 3: the HUD's counters below show 1 and 3.
  battle()->AddMonsterKilled(nullptr, 3);
  const int money = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney();
  battle()->SetPlayerWin();
  const int paid = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney() - money;
  // From here the values change after the outcome has been decided and paid. The card has to keep
  // the figures of that moment: 20% and not 27%, 1 kill and not 2.
  MySingleton<MyPlayerBlood>::GetInstance()->SetPercent(27.0f);  // the line regenerates in state 5
  battle()->AddMonsterKilled(nullptr, 40);                         // a kill by an effect still running
  Run(5.2f);
  auto* result = Screen<UIGameResult>(UIGameResult::kUIIndex);
  ASSERT_TRUE(result->isVisible());
  auto figure = [result](int data) { return Seek<engine::Text>(result, "GameResult_Data" + std::to_string(data))->getString(); };
  EXPECT_EQ(figure(1), "1") << "the kills the outcome counted";
  EXPECT_EQ(Seek<engine::Text>(hud, "GameInfo_KillNB")->getString(), "1");
  EXPECT_EQ(Seek<engine::Text>(hud, "GameInfo_MoneyNB")->getString(), "3");
  EXPECT_EQ(figure(2), "20%") << "the percent the stars came from";
  EXPECT_EQ(battle()->GetStar(), 0);
  EXPECT_EQ(figure(3), std::to_string(battle()->GetPaidDropMoney()));
  EXPECT_EQ(figure(7), std::to_string(paid)) << "the total is what was paid";
  EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(), money + paid);
}

TEST_F(UIGameTest, OnTheLastStageNextIsDisabledAndLooksIt) {
  const MyStageDataMgr* stages = MySingleton<MyStageDataMgr>::GetInstance();
  uint16_t last = 0;
  // Stage ids are counted up from 1 until one is absent or its row carries another id. The test
  // for 0 ends the loop should the 16-bit id wrap round.
  for (uint16_t id = 1; id != 0 && stages->TryGetData(id) != nullptr && stages->TryGetData(id)->id == id; ++id) last = id;
  ASSERT_GT(last, 1);
  Start();
  ASSERT_TRUE(battle()->SetStage(last));
  ASSERT_FALSE(battle()->HasNextStage());
  UIGameResult* result = Win(false);
  ASSERT_NE(result, nullptr);
  auto* next = result->GetNextButton();
  EXPECT_FALSE(next->isEnabled());
  EXPECT_EQ(next->getShownImage(), "Resources/UI/Game/button-grey.png");
  engine::FramePicture picture;
  ASSERT_TRUE(engine::Renderer::draw(&picture));
  const engine::Vec2 centre = next->convertToWorldSpace({40, 36});  // on the face, off the title
  // The picture's rows run from the top, so a point at height 136 lies in row 1136 - 136 = 1000.
  // Each pixel is one 32-bit value with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
  const uint32_t pixel = picture.pixels[static_cast<size_t>(kHeight - centre.y) * picture.width + static_cast<size_t>(centre.x)];
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  // On grey the channels are nearly equal, while gold has far more red than blue.
  EXPECT_LT(std::abs(r - b), 24) << "grey, not gold: " << r << "," << g << "," << b;
  Tap(Seek(result, "GameResult_Again"));  // the button a player has on the last stage
  step(2);
  EXPECT_EQ(battle()->GetStage()->id, last);

  Win(false);
  battle()->SetStage(1);
  EXPECT_TRUE(battle()->HasNextStage());
}

TEST_F(UIGameTest, ABoxPutAwayForLaterWaitsOnTheResultCardUntilItIsOpened) {
  Start();
  // In test mode the box opens without a key or an advertisement, which leaves the test free to
  // look at putting it away. The global outlives the test, so it is set back at the end.
  MySingleton<MyGlobal>::GetInstance()->testMode = true;
  UIGameResult* result = Win(true);
  ASSERT_NE(result->GetTreasureRoot(), nullptr);
  EXPECT_FALSE(result->GetWaitingBox()->isVisible());
  Tap(Seek(result->GetTreasureRoot(), "GameTreasure_Button3"));  // "Later"
  EXPECT_FALSE(result->GetTreasureRoot()->isVisible());
  EXPECT_TRUE(battle()->IsTBoxGet()) << "the box is kept";
  EXPECT_TRUE(result->GetWaitingBox()->isVisible());
  Tap(Seek(result, "GameResult_TBox"));
  EXPECT_TRUE(result->GetTreasureRoot()->isVisible());
  EXPECT_FALSE(result->GetWaitingBox()->isVisible());
  Tap(result->GetOpenButton());
  step();
  EXPECT_FALSE(battle()->IsTBoxGet());
  Tap(Seek(result->GetTreasureRoot(), "GameTreasure_Button2"));
  EXPECT_FALSE(result->GetWaitingBox()->isVisible()) << "an opened box leaves nothing waiting";
  MySingleton<MyGlobal>::GetInstance()->testMode = false;
}

TEST_F(UIGameTest, OrbsAMonsterDropsAreCountedAndTheAchievementsHoldThemAfterTheBattle) {
  UIGame* hud = Start();
  MyAchieveKeep* achievements = MySingleton<MyAchieveKeep>::GetInstance();
  auto counter = [achievements](uint16_t type) {
    OneyAchieveKeep* entry = achievements->GetData(type);
    return entry != nullptr && entry->counter != nullptr ? entry->counter->GetInt() : 0;
  };
  // Types 15 to 19 are read as one block: 15 counts the orbs of any element and 16 to 19 those of
  // elements 1 to 4, in step with the indexes of stocked below.
  int before[5];
  for (int i = 0; i < 5; ++i) before[i] = counter(static_cast<uint16_t>(15 + i));
  // A copy of row 101 under an id of its own, so the shared table is not altered.
  MonsterData generous = *MySingleton<MyMonsterDataMgr>::GetInstance()->GetData(101);
  generous.id = 953;
  generous.elementDrop = 10000;  // every blow drops an orb
  generous.dropCount = 3;
  Monster* monster = MySingleton<MyItemMgr>::GetInstance()->LinkMonster(&generous, {320, 700}, 1);
  ASSERT_NE(monster, nullptr);
  monster->SetAffectable();
  const EffectPassInfo blow;
  for (int i = 0; i < 4; ++i) monster->GetNormalDamage(blow, 1);  // the fourth finds no orb left
  // Gives the dropped orbs time to land. They are then counted from the slots, not from the blows,
  // and must come to the drop count of 3.
  Run(3.0f);
  int stocked[5] = {0, 0, 0, 0, 0};
  for (int slot = 0; slot < UIGame::kSlotCount; ++slot)
    if (const int element = hud->GetElementSlot(slot); element >= 1 && element <= 4) {
      ++stocked[0];
      ++stocked[element];
    }
  ASSERT_EQ(stocked[0], 3);
  Win(false);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(counter(static_cast<uint16_t>(15 + i)), before[i] + stocked[i]) << 15 + i;
}

TEST_F(UIGameTest, TheTreasureBoxOpensWithAKeyConfirmedInTheMessageBox) {
  Start();
  MySingleton<MyPropKeep>::GetInstance()->AddNumber(PROP_TBOX_KEY, 1);
  MySingleton<MyGlobal>::GetInstance()->testMode = false;
  UIGameResult* result = Win(true);
  ASSERT_NE(result->GetTreasureRoot(), nullptr);
  // With a key in stock the tap only asks; the key is spent and the box opened once the question
  // is answered with yes.
  Tap(result->GetOpenButton());
  step(30);
  engine::Node* box = engine::Widget::seekByName(engine::Director::getInstance()->getRunningScene(), "Message_4");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(Seek<engine::Text>(engine::Director::getInstance()->getRunningScene(), "Message_Text1")->getString(),
            "Open the box? (keys: 1)");
  Tap(Seek(box, "Message_YN_Y"));
  step(60);
  EXPECT_EQ(MySingleton<MyPropKeep>::GetInstance()->GetNumber(PROP_TBOX_KEY), 0);
  EXPECT_FALSE(result->GetOpenButton()->isEnabled());
  EXPECT_FALSE(battle()->IsTBoxGet());
  EXPECT_NE(Seek<engine::Text>(result->GetTreasureRoot(), "GameTreasure_ItemName")->getString(), "");
}

TEST_F(UIGameTest, WithoutAKeyTheBoxOpensOnlyWhenTheAdCompletesWhileTheScreenLives) {
  Start();
  UIGameResult* result = Win(true);
  ASSERT_NE(result->GetOpenButton(), nullptr);
  MyPlatformMgr* platform = MySingleton<MyPlatformMgr>::GetInstance();
  // A failed ad: no completion, no reward, the open button stays disabled.
  Tap(result->GetOpenButton());
  EXPECT_FALSE(result->GetOpenButton()->isEnabled());
  step(10);
  EXPECT_TRUE(battle()->IsTBoxGet());
  // A completed one opens the box once.
  platform->OnVideoAdCompleted();
  step();
  EXPECT_FALSE(battle()->IsTBoxGet());
  EXPECT_NE(Seek<engine::Text>(result->GetTreasureRoot(), "GameTreasure_ItemName")->getString(), "");
  // Opening a box that is already gone adds to this warning count, as the second press in test
  // mode shows. An unchanged count therefore means that the second completion did not get as far
  // as opening.
  const uint64_t refused = Warnings(111);
  platform->OnVideoAdCompleted();  // a second completion finds no stored callback
  step();
  EXPECT_EQ(Warnings(111), refused);
}

TEST_F(UIGameTest, AnAdCompletingAfterTheResultHasGoneReachesNothing) {
  Start();
  UIGameResult* result = Win(true);
  // This tap asks for the advertisement and the next one leaves for the lobby, so the completion
  // arrives when the screen that waited for it is gone.
  Tap(result->GetOpenButton());
  Tap(Seek(result, "GameResult_Map"));
  step(2);
  const int keys = MySingleton<MyPropKeep>::GetInstance()->GetNumber(PROP_TBOX_KEY);
  const uint64_t refused = Warnings(111);
  MySingleton<MyPlatformMgr>::GetInstance()->OnVideoAdCompleted();
  step();
  EXPECT_EQ(Warnings(111), refused);
  EXPECT_EQ(MySingleton<MyPropKeep>::GetInstance()->GetNumber(PROP_TBOX_KEY), keys);
}

TEST_F(UIGameTest, InTestModeTheBoxOpensAtOnceAndASecondPressIsRefused) {
  Start();
  MySingleton<MyGlobal>::GetInstance()->testMode = true;
  const int keys = MySingleton<MyPropKeep>::GetInstance()->GetNumber(PROP_TBOX_KEY);
  UIGameResult* result = Win(true);
  Tap(result->GetOpenButton());
  step();
  EXPECT_FALSE(battle()->IsTBoxGet());
  // The button stays enabled after the box is opened in test mode, which is what lets a second
  // press reach the refusal.
  EXPECT_TRUE(result->GetOpenButton()->isEnabled());
  EXPECT_EQ(MySingleton<MyPropKeep>::GetInstance()->GetNumber(PROP_TBOX_KEY), keys);
  step(30);
  DismissNotices();  // an achievement for the box opened
  const uint64_t refused = Warnings(111);
  Tap(result->GetOpenButton());
  EXPECT_EQ(Warnings(111), refused + 1);
  MySingleton<MyGlobal>::GetInstance()->testMode = false;
}

TEST_F(UIGameTest, NextFightsTheFollowingStageWhenNoFriendChoiceIsBuilt) {
  Start();
  UIGameResult* result = Win(false);
  Tap(Seek(result, "GameResult_Next"));
  step(2);
  EXPECT_EQ(State(), GameState_Running);
  EXPECT_EQ(battle()->GetStage()->id, 2);
}

TEST_F(UIGameTest, ALostBattlePlaysNoStarsAndItsNextButtonCannotBeTouched) {
  Start();
  battle()->SetMonsterWin();
  Run(5.2f);
  auto* result = Screen<UIGameResult>(UIGameResult::kUIIndex);
  ASSERT_TRUE(result->isVisible());
  EXPECT_FALSE(Seek<engine::Button>(result, "GameResult_Next")->isEnabled());
  // The stars of a win have played out after 180 frames, so a star that was going to appear would
  // be there by now.
  step(180);
  EXPECT_FALSE(Seek(result, "GameResult_Star1")->isVisible());
  Tap(Seek(result, "GameResult_Again"));
  step(2);
  EXPECT_EQ(State(), GameState_Running);
}

// Pictures of the battle screens for a person to look at: set TIBOLO_SNAPSHOTS to a directory.
TEST_F(UIGameTest, SnapshotsOfTheHudThePauseAndTheResult) {
  // Without the variable the test is skipped, not failed, so an ordinary run writes no pictures.
  const char* dir = std::getenv("TIBOLO_SNAPSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "TIBOLO_SNAPSHOTS not set";
  UIGame* hud = Start(true);
  Script(1, false);
  MonsterPoint();
  // A monster striking the wall's left end stands in front of the leader.
  Monster* striker = LiveMonsters().front();
  const engine::Vec2 walking = striker->getPosition();
  // The foot is on the line's top, as in the visibility test, at x 60 in front of the leader. The
  // monster is put back afterwards so that the battle goes on from where it stood.
  striker->setPosition({60, Player::kLineY + Player::kHeight / 2 + striker->GetMonsterData()->halfHeight});
  EXPECT_TRUE(engine::Renderer::snapshot(std::string(dir) + "/battle-leader.png"));
  striker->setPosition(walking);
  Run(3.0f);
  // The orbs fill slots 0 to 4. The two of element 1 lie in slots 0 and 1, and picking them arms
  // the combination that the touch at (300, 650) then uses.
  for (int element : {1, 1, 2, 3, 4}) Drop(element);
  Tap(Slot(hud, 0));
  Tap(Slot(hud, 1));
  float boss = 70.0f;
  ui()->RunUI(UIGame::kUIIndex, UIRun_SetBossHP, &boss);
  Down({300, 650});
  Run(0.4f);
  Up({300, 650});
  step(50);
  EXPECT_TRUE(engine::Renderer::snapshot(std::string(dir) + "/battle-hud.png"));
  Tap(Seek(hud, "GameInfo_Pause"));
  EXPECT_TRUE(engine::Renderer::snapshot(std::string(dir) + "/battle-pause.png"));
  Tap(Seek(Screen<UIGamePause>(UIGamePause::kUIIndex), "GamePause_Play"));
  UIGameResult* result = Win(true);
  EXPECT_TRUE(engine::Renderer::snapshot(std::string(dir) + "/battle-result.png"));
  Tap(Seek(result->GetTreasureRoot(), "GameTreasure_Button3"));
  EXPECT_TRUE(engine::Renderer::snapshot(std::string(dir) + "/battle-result-box-waiting.png"));
  Tap(Seek(result, "GameResult_TBox"));
  step(30);
  Tap(result->GetOpenButton());
  MySingleton<MyPlatformMgr>::GetInstance()->OnVideoAdCompleted();
  step(60);
  EXPECT_TRUE(engine::Renderer::snapshot(std::string(dir) + "/battle-treasure.png"));
}
}  // namespace
