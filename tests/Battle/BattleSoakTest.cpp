// A long session in one process: fifty seeded battles of the shipped stages, each entered from the
// lobby through the battle-entry scene, fought with touches on the HUD until it is decided, its result
// screen shown and left back to the lobby. Whatever a battle leaves behind (a leaked node or effect
// copy, a pool or cache that keeps growing from battle to battle) shows as growth between the first
// battles and the last ones, which play the same stages.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Battle/BattleRunFixture.h"
#include "Battle/BattleScreens.h"
#include "Battle/ElementType.h"
#include "Battle/Monster.h"
#include "Data/StageData.h"
#include "Effect/EffectType.h"
#include "Mgr/GameStateType.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyPlatformMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIGame.h"
#include "UI/UIGameResult.h"
#include "UI/UINotify.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

#if defined(__SANITIZE_ADDRESS__)
#define TIBOLO_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIBOLO_SOAK_ASAN 1
#endif
#endif
#ifdef TIBOLO_SOAK_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// g++ ships the runtime's allocator interface without its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace {
constexpr float kHeight = 1136.0f;
constexpr int kBattles = 50;
/// Battles compared at each end of the session.
constexpr int kCompared = 10;
/// Ten stages, both boss stages among them, so that battle n and battle n + 40 fight the same one.
constexpr uint16_t kStages[kCompared] = {1, 2, 3, 4, 5, 6, 7, 8, 12, 16};
/// Frames a battle may take before it counts as undecided.
constexpr int kBattleFrames = 150 * 60;
constexpr uint16_t kFlameBurst = 2;
/// Monsters that have walked below this design y get Flame Burst every second.
constexpr float kLastDitch = 700.0f;

/// The heap in use by the allocator's own count: under AddressSanitizer its allocator's figure (the
/// process's pages also hold the quarantine of freed blocks, so they say nothing), else glibc's
/// bytes in use in every arena plus its mapped blocks.
size_t HeapInUse() {
#ifdef TIBOLO_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

MyBattleMgr* battle() { return MySingleton<MyBattleMgr>::GetInstance(); }
MyItemMgr* items() { return MySingleton<MyItemMgr>::GetInstance(); }
GameStateType State() { return MySingleton<MyGameStateMgr>::GetInstance()->GetGameState(); }
engine::Director* director() { return engine::Director::getInstance(); }
engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
engine::Vec2 View(const engine::Vec2& design) { return {design.x, kHeight - design.y}; }

size_t CountNodes(const engine::Node* node) {
  if (node == nullptr) return 0;
  size_t n = 1;
  for (const engine::Node* child : node->getChildren()) n += CountNodes(child);
  return n;
}

/// What a battle holds at its result: its pools only grow while the scene lives, so this is their
/// peak. Per kind of the pool's key where the pool has one.
struct BattleHold {
  size_t monstersPerKind = 0, summons = 0, projectiles = 0, animsPerRow = 0, anims = 0, bloods = 0,
         orbsPerType = 0, effectCopiesPerType = 0, effectCopies = 0, affectables = 0, nodes = 0, texts = 0;
};

/// What the lobby holds once a battle has been left: in a steady game the same after the tenth
/// battle as after the fiftieth.
struct LobbyHold {
  size_t pooled = 0, affectables = 0, retired = 0, woods = 0, nodes = 0, stepped = 0, actions = 0, notices = 0,
         sounds = 0, soundsHeard = 0, frames = 0;
  bool operator==(const LobbyHold&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LobbyHold& h) {
  return out << "pooled " << h.pooled << ", listed " << h.affectables << ", retired " << h.retired << ", woods "
             << h.woods << ", nodes " << h.nodes << ", stepped " << h.stepped << ", actions " << h.actions
             << ", notices " << h.notices << ", sounds " << h.sounds << "/" << h.soundsHeard << ", frames "
             << h.frames;
}

struct BattleRecord {
  uint16_t stage = 0;
  bool won = false;
  uint16_t kills = 0;
  int32_t dropMoney = 0;
  /// Base skills the held finger fired through the HUD.
  int heldShots = 0;
  size_t peakHeap = 0;
  /// The most objects waiting in the autorelease pool at the end of a frame's updates.
  size_t peakAutoreleased = 0;
  BattleHold battle;
  LobbyHold lobby;
};

class BattleSoakTest : public BattleRunTest {
 protected:
  void SetUp() override {
    BattleRunTest::SetUp();
    InstallBattleScreens();
    LearnSkills();
    MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();  // the skills learned
    // Runs after every update of the frame, before the pool is drained at its end.
    director()->getScheduler()->scheduleUpdate(this, INT_MAX, [this](float) {
      peakAutoreleased_ = std::max(peakAutoreleased_, engine::AutoreleasePool::current().size());
    });
  }
  void TearDown() override {
    director()->getScheduler()->unscheduleUpdate(this);
    GetBattleScreenHooks() = BattleScreenHooks();
    MySingleton<MyNoticeMgr>::GetInstance()->SetMessageBoxFactory({});
    BattleRunTest::TearDown();
  }

  /// One frame, with the heap sampled after it.
  void Frame() {
    step();
    peakHeap_ = std::max(peakHeap_, HeapInUse());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  template <class T>
  static T* ScreenOf(int index) {
    if (!MySingleton<MyUIMgr>::GetInstance()->ContainsUI(index)) return nullptr;
    for (engine::Node* child : MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot()->getChildren())
      if (auto* screen = dynamic_cast<T*>(child)) return screen;
    return nullptr;
  }
  static engine::Widget* Seek(engine::Node* root, const std::string& name) {
    return root ? engine::Widget::seek<engine::Widget>(root, name) : nullptr;
  }
  void Tap(const engine::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const engine::Size& size = widget->getContentSize();
    const engine::Vec2 point = View(widget->convertToWorldSpace({size.width / 2, size.height / 2}));
    touches()->injectBegan(point);
    touches()->injectEnded(point);
    Frame();
  }

  /// Fights the running battle with touches drawn from `touch`, one choice every quarter second: a
  /// finger put on a monster and held (the HUD fires the selected base skill on every cool-down)
  /// while it follows the monster, lifted again; a strong skill's button and then a monster
  /// touched; two of the stocked orbs picked (an unlocked combination fires at the next touch).
  /// Every second Flame Burst goes at the monsters that have come close to the line, as its button
  /// would, so that every stage is decided in its time. The scene is drawn now and then, as a screen shows it. True when decided.
  bool Fight(std::mt19937& touch) {
    bool holding = false;
    Monster* followed = nullptr;
    UIGame* hud = ScreenOf<UIGame>(UIGame::kUIIndex);
    EXPECT_NE(hud, nullptr);
    float coolDown = 0.0f;
    for (int frame = 0; frame < kBattleFrames && State() == GameState_Running; ++frame) {
      // A base skill fired by the held finger restarts its cool-down.
      if (hud != nullptr && hud->GetCoolDown(0) > coolDown) ++heldShots_;
      coolDown = hud != nullptr ? hud->GetCoolDown(0) : 0.0f;
      if (frame % 15 == 0) {
        std::vector<Monster*> inView;
        for (Monster* monster : LiveMonsters())
          if (monster->getPositionY() < 1050.0f && monster->getPositionY() > UIGame::kStripTop + 20.0f)
            inView.push_back(monster);
        const unsigned roll = touch() % 100;
        if (holding && (roll < 20 || !followed->IsLife() || !followed->IsUsing())) {
          touches()->injectEnded(View(followed->getPosition()));
          holding = false;
        } else if (holding) {
          touches()->injectMoved(View(followed->getPosition()));
        } else if (!inView.empty() && roll < 70) {
          followed = inView[touch() % inView.size()];
          touches()->injectBegan(View(followed->getPosition()));
          holding = true;
        } else if (!inView.empty() && roll < 85) {
          Tap(Seek(hud, "GameOperating_Skill_" + std::to_string(2 + touch() % 3)));
          const engine::Vec2 at = View(inView[touch() % inView.size()]->getPosition());
          touches()->injectBegan(at);
          touches()->injectEnded(at);
        } else if (hud != nullptr) {
          std::vector<int> stocked;
          for (int slot = 0; slot < UIGame::kSlotCount; ++slot)
            if (hud->GetElementSlot(slot) != 0) stocked.push_back(slot);
          for (size_t i = 0; i < 2 && stocked.size() >= 2; ++i)
            Tap(Seek(hud, "ElementPackIcon_" + std::to_string(stocked[i] + 1)));
        }
      }
      if (frame % 60 == 30)
        for (Monster* monster : LiveMonsters())
          if (monster->IsInCamp(Camp_FieldEnemy) && monster->getPositionY() < kLastDitch)
            Fire(kFlameBurst, monster->getPosition());
      if (frame % 600 == 300) Draw();
      Frame();
    }
    if (holding) touches()->injectEnded(View({320, 600}));
    return State() != GameState_Running;
  }

  /// Draws the running scene, as the screen would show it, so that the renderer's picture and text
  /// caches see the battle's pictures and texts.
  void Draw() { EXPECT_TRUE(engine::Renderer::draw(&picture_)); }

  /// Answers the message boxes that show after a result (achievements reached, the rating request,
  /// a question) with their "ok", "no" or "close", as a player in a hurry does.
  void DismissNotices() {
    static const std::pair<const char*, const char*> kAnswers[] = {
        {"Message_Y", "Message_Y_Y"}, {"Message_YN", "Message_YN_N"}, {"Message_Score", "Message_Score_Close"},
        {"Message_4", "Message_YN_N"}};
    for (int i = 0; i < 20; ++i) {
      engine::Node* scene = director()->getRunningScene();
      engine::Node* box = engine::Widget::seekByName(scene, "Message_UI");
      if (box == nullptr || !box->getParent()->isVisible()) return;
      engine::Widget* answer = nullptr;
      for (const auto& [panel, button] : kAnswers) {
        engine::Node* shown = engine::Widget::seekByName(scene, panel);
        if (answer == nullptr && shown != nullptr && shown->isVisible()) answer = Seek(shown, button);
      }
      if (answer == nullptr) return;
      Tap(answer);
      Frames(60);
    }
  }

  /// A treasure box won is opened through the ad (which completes), its prize looked at, and shut.
  void OpenTreasure(UIGameResult* result) {
    engine::Node* box = result->GetTreasureRoot();
    if (box == nullptr || !box->isVisible()) return;
    Tap(result->GetOpenButton());
    DismissNotices();
    MySingleton<MyPlatformMgr>::GetInstance()->OnVideoAdCompleted();
    Frames(60);
    DismissNotices();  // an achievement for the box
    Tap(Seek(box, "GameTreasure_Button3"));
    EXPECT_FALSE(box->isVisible());
  }

  static BattleHold Battle() {
    BattleHold h;
    const StageData* stage = battle()->GetStage();
    for (const WaveData& wave : stage ? stage->waves : std::vector<WaveData>())
      for (const auto* kinds : {&wave.monsterIds, &wave.specialIds})
        for (uint16_t kind : *kinds) h.monstersPerKind = std::max(h.monstersPerKind, items()->monsterPool.Size(kind));
    h.summons = items()->summonsPool.Total();
    h.projectiles = items()->projectilePool.Total();
    for (uint16_t row = 0; row < 2000; ++row) {  // every id of the animation table
      h.anims += items()->GetAnimPoolSize(row);
      h.animsPerRow = std::max(h.animsPerRow, items()->GetAnimPoolSize(row));
    }
    h.bloods = items()->GetBloodPoolSize();
    for (ElementType type = kStockElementFirst; type <= kStockElementLast; ++type)
      h.orbsPerType = std::max(h.orbsPerType, items()->GetElementPoolSize(type));
    for (int type = 1; type < 1000; ++type) {  // every effect type
      const size_t copies = items()->GetEffectPoolSize(static_cast<EffectType>(type));
      h.effectCopies += copies;
      h.effectCopiesPerType = std::max(h.effectCopiesPerType, copies);
    }
    h.affectables = items()->GeAffectableList().size();
    h.nodes = CountNodes(director()->getRunningScene());
    h.texts = engine::TextCache::getInstance()->size();
    return h;
  }

  static LobbyHold Lobby() {
    LobbyHold h;
    const BattleHold pools = Battle();
    h.pooled = items()->monsterPool.Total() + pools.summons + pools.projectiles + pools.anims + pools.bloods +
               pools.effectCopies;
    for (ElementType type = kStockElementFirst; type <= kStockElementLast; ++type)
      h.pooled += items()->GetElementPoolSize(type);
    h.affectables = items()->GeAffectableList().size();
    h.retired = items()->GetRetiredCount();
    h.woods = items()->GetWoodCount();
    h.nodes = CountNodes(director()->getRunningScene());
    h.stepped = MySingleton<MyTimeMgr>::GetInstance()->GetRegisteredCount();
    h.actions = director()->getActionManager()->getNumberOfRunningActions();
    h.notices = MySingleton<MyNoticeMgr>::GetInstance()->GetQueue().size();
    h.sounds = engine::AudioEngine::getInstance()->getPlaying().size();
    h.soundsHeard = engine::AudioEngine::getInstance()->getStarted().size();
    h.frames = engine::SpriteFrameCache::getInstance()->size();
    return h;
  }

  /// One battle of the session: entered from the lobby, fought, its result shown and left for the
  /// lobby again. The renderer's caches start empty: they are bounded by their own caps (checked at
  /// the result), and their fill, which depends on what earlier battles drew, would otherwise add
  /// to every peak.
  BattleRecord PlayBattle(int index) {
    BattleRecord record;
    record.stage = kStages[index % kCompared];
    const uint32_t seed = 1000u + static_cast<uint32_t>(index);
    SeedRandom(seed);
    std::mt19937 touch(seed);
    engine::TextCache::getInstance()->clear();
    engine::PictureCache::getInstance()->clear();
    peakHeap_ = peakAutoreleased_ = 0;
    heldShots_ = 0;
    const std::string which = "battle " + std::to_string(index) + " (stage " + std::to_string(record.stage) + ")";

    EXPECT_NE(StartStage(record.stage), nullptr) << which;
    EXPECT_TRUE(Fight(touch)) << which << " was not decided";
    record.won = battle()->IsPlayerWin();
    record.kills = battle()->GetKillMonster();
    record.dropMoney = battle()->GetDropMoney();
    record.heldShots = heldShots_;
    Frames(5 * 60 + 15);
    EXPECT_EQ(State(), GameState_Result) << which;
    Draw();
    record.battle = Battle();
    record.peakHeap = peakHeap_;
    record.peakAutoreleased = peakAutoreleased_;

    UIGameResult* result = ScreenOf<UIGameResult>(UIGameResult::kUIIndex);
    EXPECT_NE(result, nullptr) << which;
    if (result == nullptr) return record;
    Frames(180);  // the stars
    DismissNotices();
    OpenTreasure(result);
    Tap(Seek(result, "GameResult_Map"));
    Frames(30);
    EXPECT_EQ(RunningScene(), "WaitScene") << which;
    DismissNotices();
    Frames(30);
    record.lobby = Lobby();
    clearLines();
    return record;
  }

  size_t peakHeap_ = 0;
  size_t peakAutoreleased_ = 0;
  int heldShots_ = 0;
  engine::FramePicture picture_;
};

/// The largest of `figure` over the battles [from, from + kCompared).
template <class Figure>
size_t MostOf(const std::vector<BattleRecord>& records, int from, Figure figure) {
  size_t most = 0;
  for (int i = from; i < from + kCompared; ++i) most = std::max(most, static_cast<size_t>(figure(records[i])));
  return most;
}

/// The median of `figure` over the battles [from, from + kCompared).
template <class Figure>
size_t MedianOf(const std::vector<BattleRecord>& records, int from, Figure figure) {
  std::vector<size_t> figures;
  for (int i = from; i < from + kCompared; ++i) figures.push_back(static_cast<size_t>(figure(records[i])));
  std::nth_element(figures.begin(), figures.begin() + kCompared / 2, figures.end());
  return figures[kCompared / 2];
}

TEST_F(BattleSoakTest, FiftyBattlesInOneProcessKeepTheHeapAndEveryPoolBounded) {
  std::vector<BattleRecord> records;
  for (int i = 0; i < kBattles && !HasFatalFailure(); ++i) records.push_back(PlayBattle(i));
  ASSERT_EQ(records.size(), static_cast<size_t>(kBattles));

  int won = 0;
  for (int i = 0; i < kBattles; ++i) {
    const BattleRecord& r = records[i];
    const BattleHold& b = r.battle;
    SCOPED_TRACE("battle " + std::to_string(i) + " (stage " + std::to_string(r.stage) + ")");
    won += r.won ? 1 : 0;
    // Each battle really fought: monsters spawned, died and dropped their money, the held finger
    // fired through the HUD, and skills played their effects.
    EXPECT_GT(r.kills, 5);
    EXPECT_GT(r.dropMoney, 0);
    EXPECT_GT(r.heldShots, 3);
    EXPECT_GT(b.effectCopies, 0u);
    EXPECT_GT(b.anims, 0u);
    // What one stage's battle pools at most: a monster of a kind is pooled again once it has left
    // the field, HP bars and orbs likewise, and effect copies once their chain is done.
    EXPECT_LE(b.monstersPerKind, 16u);
    EXPECT_LE(b.summons + b.projectiles, 16u);
    EXPECT_LE(b.animsPerRow, 24u);
    EXPECT_LE(b.anims, 64u);
    EXPECT_LE(b.bloods, 24u);
    EXPECT_LE(b.orbsPerType, 12u);
    EXPECT_LE(b.effectCopiesPerType, 16u);
    EXPECT_LE(b.effectCopies, 32u);
    EXPECT_LE(b.affectables, 48u);
    EXPECT_LE(b.nodes, 600u);
    EXPECT_LE(b.texts, engine::TextCache::kMaxTexts);
    EXPECT_LE(r.peakAutoreleased, 200u) << "objects made in a frame are released at its end";
    // Leaving the battle let go of all of it.
    EXPECT_EQ(r.lobby.pooled, 0u);
    EXPECT_EQ(r.lobby.affectables, 0u);
    EXPECT_EQ(r.lobby.retired, 0u);
    EXPECT_EQ(r.lobby.woods, 0u);
    EXPECT_EQ(r.lobby.stepped, 0u) << "nothing of the battle is still on the game clock";
    EXPECT_LE(r.lobby.soundsHeard, engine::AudioEngine::kStartedKept);
    // From the tenth battle on, the lobby holds the very same every time.
    if (i >= kCompared) {
      EXPECT_EQ(r.lobby, records[kCompared - 1].lobby);
    }
  }
  EXPECT_GT(won, kBattles / 2);
  EXPECT_LT(won, kBattles) << "the session holds lost battles too";

  // A leak, or a pool or cache that grows from battle to battle, shows as a larger heap at the
  // peaks of the last ten battles than at those of the first ten, which fought the same stages
  // (seeds and touches differ, so a margin of 5 % of the heap allows for that). The median peaks are
  // compared: a single battle whose draws happen to hold one more large picture (some 3 MB) lifts
  // its own peak, not the median, while a growing heap lifts them all.
  const size_t first = MedianOf(records, 0, [](const BattleRecord& r) { return r.peakHeap; });
  const size_t last = MedianOf(records, kBattles - kCompared, [](const BattleRecord& r) { return r.peakHeap; });
  EXPECT_LE(last, first + first / 20) << "median peak heap of the first ten battles " << first
                                      << " bytes, of the last ten " << last;
  const size_t firstPool = MostOf(records, 0, [](const BattleRecord& r) { return r.peakAutoreleased; });
  const size_t lastPool = MostOf(records, kBattles - kCompared, [](const BattleRecord& r) { return r.peakAutoreleased; });
  EXPECT_LE(lastPool, firstPool + firstPool / 2 + 8) << "autoreleased objects at a frame's end";
  if (std::getenv("TIBOLO_SOAK_REPORT") != nullptr)
    printf("soak: %d of %d won; median peak heap of the first ten %zu, of the last ten %zu (%+.2f %%)\n", won, kBattles,
           first, last, 100.0 * (static_cast<double>(last) - static_cast<double>(first)) / static_cast<double>(first));
}
}  // namespace
