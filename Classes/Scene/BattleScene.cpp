/*
 * Runs one battle: it builds the screens and field objects, spawns monsters by timers and leads
 * the game from preparation to the result. Game state events drive the setup: Prepare creates the
 * field objects, Start puts the scene on the clock, and Over starts the closing delay. While
 * monsterCreating is not 0, Step runs the small rounds, the wave ends and the single mimicryman;
 * after that it only waits for endTimer and switches to Result. Budgets measured in monster cost
 * decide how many monsters a round spawns.
 */
#include "Scene/BattleScene.h"

#include <algorithm>

#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySetUp.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Battle/BattleScreens.h"
#include "Battle/DeadLine.h"
#include "Battle/MoveEdge.h"
#include "Battle/Player.h"
#include "Data/MonsterData.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/StageData.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MySceneMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Scene/SceneLayerFactory.h"
#include "UI/UIBase.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr int kBattleMusic = 2;
constexpr int kWinSound = 6;
constexpr int kLoseSound = 5;
constexpr int kFriendUIIndex = 22;
constexpr float kTwoTo31 = 2147483648.0f;

struct ScreenSlot {
  int uiIndex;
  int zOrder;
};
/// The five battle screens in the hooks' order: background, wall, HUD, pause, result. The wall and
/// the leader lie under every unit of the field (20000 and up), so that nothing there hides a monster.
constexpr ScreenSlot kScreens[5] = {{kUIGameBGIndex, 10000},
                                    {kUIGameMidIndex, 19000},
                                    {kUIGameIndex, 30000},
                                    {kUIGamePauseIndex, 60000},
                                    {kUIGameResultIndex, 61000}};

/// Takes over the one reference a battle object's factory returned.
template <class T>
engine::RefPtr<T> Adopt(T* created) {
  // The RefPtr takes its own reference before the factory's is released; the other way round, the
  // object could be destroyed at its last reference.
  engine::RefPtr<T> held(created);
  if (created) created->release();
  return held;
}

MySetUp* setUp() { return MySingleton<MySetUp>::GetInstance(); }
MyItemMgr* items() { return MySingleton<MyItemMgr>::GetInstance(); }
}  // namespace

engine::Scene* BattleScene::CreateScene(const StageData* stage, BattleScene*& out) {
  engine::Scene* scene = engine::Scene::createWithPhysics();
  scene->setName("BattleScene");
  scene->getPhysicsWorld()->setGravity({0.0f, 0.0f});
  // Without a stage no layer is built, because the constructor reads the stage unchecked. The
  // caller then gets a bare scene and a null out.
  out = stage ? SceneLayerFactory::AddLayer<BattleScene>(scene, stage) : nullptr;
  return scene;
}

BattleScene::BattleScene(const StageData* stage) : stageData(stage) {
  // Has to be set before LoadWaveKinds, which reads the kinds from currentWave.
  currentWave = stageData->waves.empty() ? nullptr : &stageData->waves[0];
  LoadWaveKinds();
  roundCost = stageData->roundCost;
  waveTimer = WaveTime();
  // The mimicryman gets a random moment within the stage's total time. A stage of zero length uses
  // 0 and draws no random number.
  if (MySingleton<MyBattleMgr>::GetInstance()->IsTBoxShow())
    runnerTimer = stageData->totalTime == 0.0f
                      ? 0.0f
                      : static_cast<float>(NextRandom()) / kTwoTo31 * stageData->totalTime;
}

BattleScene::~BattleScene() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

bool BattleScene::init() {
  if (!engine::Layer::init()) return false;
  MySingleton<MySceneMgr>::GetInstance()->InitScene(Scene_Battle, this);
  return true;
}

void BattleScene::onEnter() {
  engine::Layer::onEnter();
  // Listening starts before the state changes below; otherwise Prepare would pass unheard and
  // there would be no dead line, edge or player.
  RegistEventGameStateChange();
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  if (engine::Scene* scene = getScene(); scene && scene->getPhysicsWorld()) {
    scene->getPhysicsWorld()->setAutoStep(false);
    scene->getPhysicsWorld()->setRootNode(root);
  }
  MySingleton<MySceneMgr>::GetInstance()->EnterScene();
  // The screens must be registered before Prepare, because InitPlayer sends the player to the one
  // at kUIGameIndex, and Start uses uiGame.
  InitUI();
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  states->ChangGameState(GameState_Prepare);
  // With the tutorial flag set, the battle stays in Prepare and its timers stand still until Start
  // is set from elsewhere.
  if (!MySingleton<MyGlobal>::GetInstance()->showBattleTutorial) states->ChangGameState(GameState_Start);
  MySingleton<MyAudioMgr>::GetInstance()->PlayBG(kBattleMusic);
}

void BattleScene::onExit() {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  for (const ScreenSlot& slot : kScreens) ui->UnregisterUI(slot.uiIndex);
  ui->UnregisterUI(kFriendUIIndex);
  UnregistEventGameStateChange();
  MyTimeMgr* clock = MySingleton<MyTimeMgr>::GetInstance();
  clock->UnregistTimeUpdate(this);
  // The game's next scene has forgotten the field already; one that announces nothing would leave
  // the pools' units stepping on a battle that has gone.
  if (player) clock->UnregistTimeUpdate(player.get());
  // The list holds Affectable pointers, so the cast picks out the units that are also Stepable;
  // the rest are skipped.
  for (Affectable* unit : MySingleton<MyItemMgr>::GetInstance()->GeAffectableList())
    if (auto* stepped = dynamic_cast<Stepable*>(unit)) clock->UnregistTimeUpdate(stepped);
  engine::Layer::onExit();
}

// Splits the stage evenly: 90 seconds and 3 waves give 30 each. Without waves the whole time is
// one stretch, at whose end BossRound closes the spawning.
float BattleScene::WaveTime() const {
  const uint8_t count = stageData->GetWaveCount();
  return count == 0 ? stageData->totalTime : stageData->totalTime / static_cast<float>(count);
}

void BattleScene::LoadWaveKinds() {
  waveKinds.clear();
  if (currentWave == nullptr) return;
  // Ids without usable data are left out, so waveKinds can be empty even when there is a wave. An
  // id listed twice goes in twice and is picked twice as often.
  for (uint16_t id : currentWave->monsterIds) {
    const MonsterData* kind = MySingleton<MyMonsterDataMgr>::GetInstance()->GetData(id);
    if (kind && kind->id != 0) waveKinds.push_back(kind);
  }
}

// --- the clock ----------------------------------------------------------------------------------------

bool BattleScene::Step(float dt) {
  if (monsterCreating == 0) {
    // Spawning has ended but the battle is still being fought: the scene stays on the clock until
    // GameState_Over sets endTimer.
    if (endTimer == kTimerOff) return true;
    endTimer -= dt;
    if (endTimer > 0.0f) return true;
    MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(GameState_Result);
    // Answering false takes the scene off the clock, so Result is set only once.
    return false;
  }
  if (runnerTimer != kTimerOff) {
    runnerTimer -= dt;
    if (runnerTimer <= 0.0f) {
      AddMimicryman();
      runnerTimer = kTimerOff;
    }
  }
  // The timers are topped up by addition and not reset, so an overshoot carries over: at -0.02
  // with a round time of 5, the next round comes after 4.98 seconds. A Step runs at most one round
  // of each sort, the monster round first.
  monsterTimer -= dt;
  if (monsterTimer <= 0.0f) MonsterRound();
  waveTimer -= dt;
  if (waveTimer <= 0.0f) BossRound();
  return true;
}

// Picks x from 20 to 620 and a height above the top edge that grows with the kind's speed, so that
// spawnSpread acts as a travel time. With speed 100 and spread 2, the far point is top + 200, and
// a draw of r = 0.25 gives top + 50.
engine::Vec2 BattleScene::RandomSpawnPoint(const MonsterData* kind) const {
  const float x = static_cast<float>(NextRandom() % 601 + 20);
  const float top = MySingleton<MyScreenMgr>::GetInstance()->GetWorkHeight();
  const float speed = static_cast<float>(kind->speed);
  // spawnSpreadRate is a percentage: 0 never takes the far point, 100 always does.
  if (NextRandom() % 100 < setUp()->spawnSpreadRate) return {x, top + speed * setUp()->spawnSpread};
  const float r = setUp()->spawnSpread == 0.0f ? 0.0f : static_cast<float>(NextRandom()) / kTwoTo31;
  return {x, top + r * setUp()->spawnSpread * speed};
}

int32_t BattleScene::SpawnRandom() {
  // Returning 0 leaves the budget as it was, so SpendBudget would spin until its spawn cap. Both
  // callers see to it that this does not happen.
  if (waveKinds.empty()) return 0;
  const MonsterData* kind = waveKinds[static_cast<size_t>(NextRandom()) % waveKinds.size()];
  const engine::Vec2 point = RandomSpawnPoint(kind);
  items()->LinkMonster(kind, point, stageData->monsterLevel);
  if (kind->cost != 0) return kind->cost;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "BattleScene monster %d costs 0, counted as 1", kind->id);
  // A cost of at least 1 makes the budget shrink with this spawn; at 0 only the caps would end the
  // round.
  return 1;
}

// Adds the round's cost to what the last round left, which is 0 or a debt. A budget of 10 spent on
// monsters costing 4 buys three and leaves -2, so a next round worth 12 starts with 10.
void BattleScene::MonsterRound() {
  spawnBudget += roundCost;
  // Nothing to pick: the round spawns nothing, and no budget piles up for a later burst.
  if (waveKinds.empty()) spawnBudget = std::min(spawnBudget, 0);
  spawnBudget = SpendBudget(spawnBudget);
  roundCost = static_cast<uint16_t>(roundCost + stageData->roundCostGrowth);
  monsterTimer += stageData->roundTime;
}

// Spawns while the budget is above 0, so the last monster may overdraw it, and the result is 0 or
// negative. Reaching either cap, spawns in this call or monsters on the field, discards the rest.
int32_t BattleScene::SpendBudget(int32_t budget) {
  MyBattleMgr* battle = MySingleton<MyBattleMgr>::GetInstance();
  for (int spawned = 0; budget > 0; ++spawned) {
    if (spawned >= kMaxRoundSpawns || battle->GetMonstersLeft() >= kMaxFieldMonsters) {
      if (!capWarned)
        MySingleton<MyDebug>::GetInstance()->Warn(
            RESULT_DATA_TABLE, "BattleScene stage %d round stopped at %d monsters (%d on the field), budget %d dropped",
            stageData->id, spawned, static_cast<int>(battle->GetMonstersLeft()), static_cast<int>(budget));
      // One warning per scene is enough, as a full field can stop round after round.
      capWarned = true;
      return 0;
    }
    budget -= SpawnRandom();
  }
  return budget;
}

void BattleScene::BossRound() {
  if (currentWave == nullptr) {  // a stage without waves: nothing to come
    EndSpawning();
    return;
  }
  // The debt returned here is ignored, so the extra crowd at a wave's end does not reduce the
  // budget of the next monster round.
  if (!waveKinds.empty()) SpendBudget(currentWave->specialCost);

  const size_t n = currentWave->specialIds.size();
  const float width = MySingleton<MyScreenMgr>::GetInstance()->GetWorkWidth();
  // Dividing by n + 1 leaves a gap at both ends: three specials stand at 1, 2 and 3 quarters of
  // the width less the margin.
  const float step = (width - static_cast<float>(kBossRowMargin)) / static_cast<float>(n + 1);
  const bool lastWave = waveIndex + 1 >= stageData->GetWaveCount();
  const float top = MySingleton<MyScreenMgr>::GetInstance()->GetWorkHeight();
  for (size_t i = 0; i < n; ++i) {
    const MonsterData* kind = MySingleton<MyMonsterDataMgr>::GetInstance()->GetData(currentWave->specialIds[i]);
    if (kind == nullptr || kind->id == 0) continue;  // reported by the table (105); its slot stays empty
    const engine::Vec2 point{static_cast<float>(i + 1) * step,
                             top + static_cast<float>(kind->speed) * setUp()->spawnSpread};
    // The middle special of the last wave becomes the boss: index 1 of 3, index 2 of 4. If that
    // entry has no data, it is skipped and no other takes its role.
    if (lastWave && i == n / 2)
      items()->LinkBoss(kind, point, stageData->monsterLevel);
    else
      items()->LinkMonster(kind, point, stageData->monsterLevel);
  }

  // The index moves on only after lastWave and the specials have used the old one. After the final
  // wave, currentWave is left alone and spawning closes.
  ++waveIndex;
  if (waveIndex >= stageData->GetWaveCount()) {
    EndSpawning();
    return;
  }
  currentWave = &stageData->waves[waveIndex];
  // Later monster rounds pick from waveKinds, so it has to follow currentWave at once.
  LoadWaveKinds();
  waveTimer += WaveTime();
}

void BattleScene::EndSpawning() {
  // From the next Step on, only endTimer is counted. A mimicryman still waiting would never come
  // due, which is why it is added below.
  monsterCreating = 0;
  if (runnerTimer != kTimerOff) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_PLAIN, "shoudld add mimicryman, but not");
    AddMimicryman();
    runnerTimer = kTimerOff;
  }
  // Nothing else re-checks an empty field once spawning has ended: decide it now.
  MyBattleMgr* battle = MySingleton<MyBattleMgr>::GetInstance();
  if (battle->GetMonstersLeft() == 0) battle->SetPlayerWin();
}

void BattleScene::AddMimicryman() {
  const float x = static_cast<float>(NextRandom() % 601 + 20);
  const float y = MySingleton<MyScreenMgr>::GetInstance()->GetWorkHeight();
  items()->LinkMimicryman({x, y}, stageData->monsterLevel);
}

// --- preparation --------------------------------------------------------------------------------------

void BattleScene::InitUI() {
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  BattleScreenHooks& hooks = GetBattleScreenHooks();
  // The order must match kScreens and hooks.create, since one index i serves all three. A hook
  // that is not set leaves its pointer null, and later uses of uiGame and uiGameResult test for
  // that.
  UIBase** screens[5] = {&uiGameBG, &uiGameMid, &uiGame, &uiGamePause, &uiGameResult};
  for (size_t i = 0; i < 5; ++i) {
    UIBase* screen = hooks.create[i] ? hooks.create[i]() : nullptr;
    *screens[i] = screen;
    if (screen == nullptr || root == nullptr) continue;
    root->addChild(screen, kScreens[i].zOrder);
    MySingleton<MyUIMgr>::GetInstance()->RegisterUI(kScreens[i].uiIndex, screen);
  }
  // The displayed time includes spawnSpread, the same allowance that RandomSpawnPoint and
  // BossRound turn into distance above the field.
  if (uiGame && hooks.setGameTime) hooks.setGameTime(uiGame, stageData->totalTime + setUp()->spawnSpread);
}

void BattleScene::InitDeadLine() {
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  deadLine = Adopt(DeadLine::Create());
  if (deadLine) deadLine->SetUse(root);
}

void BattleScene::InitMoveEdge() {
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  moveEdge = Adopt(MoveEdge::Create());
  if (moveEdge) moveEdge->SetUse(root);
}

void BattleScene::InitPlayer() {
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  player = Adopt(Player::Create());
  // Without a player there is nothing to place, and the HUD is not sent a null pointer.
  if (!player.get()) return;
  player->SetUse(root);
  MySingleton<MyUIMgr>::GetInstance()->RunUI(kUIGameIndex, UIRun_SetPlayer, player.get());
}

void BattleScene::OnEventGameStateChange(engine::EventCustom* event) {
  const auto state = *static_cast<const GameStateType*>(event->getUserData());
  switch (state) {
    case GameState_Prepare:
      InitDeadLine();
      InitMoveEdge();
      InitPlayer();
      break;
    case GameState_Start:
      // Joining the clock only now keeps the wave and monster timers from running down during
      // preparation.
      MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
      if (uiGame && GetBattleScreenHooks().gameStart) GetBattleScreenHooks().gameStart(uiGame);
      break;
    case GameState_Over: {
      // Over can arrive in the middle of a wave; clearing this stops further spawns and sends Step
      // to the endTimer branch, which leads to Result after gameOverDelay.
      monsterCreating = 0;
      endTimer = setUp()->gameOverDelay;
      int sound = kLoseSound;
      if (MySingleton<MyBattleMgr>::GetInstance()->IsPlayerWin()) {
        MySingleton<MyUIMgr>::GetInstance()->RunUI(kUIGameMidIndex, UIRun_LeaderCheer);
        sound = kWinSound;
      }
      MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(static_cast<unsigned short>(sound), false);
      break;
    }
    case GameState_Result:
      // Reached when Step has counted endTimer down; the result screen was built in InitUI and is
      // only shown here.
      if (uiGameResult) uiGameResult->Show(true);
      break;
    default:
      break;
  }
}
