// The scene layer of one battle (kind 8), over a scene with a physics world: it owns the battle's
// clock-driven decisions. Monster rounds spawn random monsters of the current wave against a
// budget that grows every round and may be carried as a debt; each wave ends with its special
// budget and its row of special monsters (the boss in the middle of the last wave's row); the
// bonus runner, when rolled, appears once at a random moment before spawning ends; once the
// battle is over the field stays on screen 5 s before the result state. It also places the field
// edges and the player line when the battle is prepared and builds the battle screens that exist.
#pragma once

#include <cstdint>
#include <vector>

#include "Base/RecvGameStateChange.h"
#include "Mgr/Stepable.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

class DeadLine;
class MoveEdge;
class Player;
struct MonsterData;
struct StageData;
struct WaveData;
class UIBase;

class BattleScene : public engine::Layer, public RecvGameStateChange, public Stepable {
 public:
  /// endTimer and runnerTimer while off.
  static constexpr float kTimerOff = -1024.0f;
  static constexpr int kBossRowMargin = 40;
  /// The most monsters one round (a monster round, or a wave end's budget) spawns, and the most
  /// monsters on the field a round spawns into; a budget past either is dropped.
  static constexpr int kMaxRoundSpawns = 40;
  static constexpr int kMaxFieldMonsters = 80;

  /// A new scene with a physics world of zero gravity holding a new layer for the stage, stored in
  /// `out`; a layer that fails leaves the scene bare and `out` null.
  static engine::Scene* CreateScene(const StageData* stage, BattleScene*& out);
  ~BattleScene() override;

  /// The layer's initialisation, then the announcement of kind 8.
  bool init() override;
  /// Listens to the game state, switches the world's own stepping off, announces the entry, builds
  /// the screens, states 2 and 3 (unless the first-battle instructions start it), battle music.
  void onEnter() override;
  /// Unregisters the battle screens (2 to 6) and 22.
  void onExit() override;

  /// 2: edges and player line; 3: on the clock, the HUD started; 5: spawning stopped, the end
  /// timer armed, the cheer and the outcome's sound; 6: the result shown.
  void OnEventGameStateChange(engine::EventCustom* event) override;
  /// Spawning while waves are to come; once over, the end timer into state 6 (then false).
  bool Step(float dt) override;

  bool IsMonsterCreating() const { return monsterCreating != 0; }

  uint8_t GetWaveIndex() const { return waveIndex; }
  int32_t GetSpawnBudget() const { return spawnBudget; }
  uint16_t GetRoundCost() const { return roundCost; }
  float GetMonsterTimer() const { return monsterTimer; }
  float GetWaveTimer() const { return waveTimer; }
  float GetEndTimer() const { return endTimer; }
  float GetRunnerTimer() const { return runnerTimer; }
  const std::vector<const MonsterData*>& GetWaveKinds() const { return waveKinds; }
  Player* GetPlayer() const { return player.get(); }

  /// One monster round: the budget grows by the round cost and is spent on random kinds, at most
  /// kMaxRoundSpawns of them and while the field holds fewer than kMaxFieldMonsters; what a cap
  /// leaves of the budget is dropped (warning 1011 once a battle).
  void MonsterRound();
  /// The end of the current wave: its special budget spent, its special row, the next wave or the
  /// end of spawning.
  void BossRound();
  void AddMimicryman();

 protected:
  explicit BattleScene(const StageData* stage);

 private:
  friend struct SceneLayerFactory;

  void InitUI();
  void InitDeadLine();
  void InitMoveEdge();
  void InitPlayer();
  /// The kinds of the wave's list that the monster table knows, in list order.
  void LoadWaveKinds();
  /// A random kind of the wave and a random spawn point, linked as a monster; its cost (0 counted
  /// as 1 after warning 1011). 0 when the wave has no kind.
  int32_t SpawnRandom();
  /// Spends `budget` on SpawnRandom within the round caps; what is left of it (at most 0 once a cap
  /// stopped the spending).
  int32_t SpendBudget(int32_t budget);
  engine::Vec2 RandomSpawnPoint(const MonsterData* kind) const;
  float WaveTime() const;
  /// After the last wave: spawning stops, a rolled runner that has not come comes now, and an
  /// empty field is decided at once.
  void EndSpawning();

  const StageData* stageData;
  uint8_t monsterCreating = 1;
  uint8_t waveIndex = 0;
  const WaveData* currentWave = nullptr;
  std::vector<const MonsterData*> waveKinds;
  int32_t spawnBudget = 0;
  uint16_t roundCost = 0;
  bool capWarned = false;
  float monsterTimer = 0.0f;
  float waveTimer = 0.0f;
  float endTimer = kTimerOff;
  float runnerTimer = kTimerOff;
  UIBase* uiGameBG = nullptr;
  UIBase* uiGameMid = nullptr;
  UIBase* uiGame = nullptr;
  UIBase* uiGamePause = nullptr;
  UIBase* uiGameResult = nullptr;
  /// Held while the scene lives, so that a unit leaving the scene graph in its own step outlives it.
  engine::RefPtr<DeadLine> deadLine;
  engine::RefPtr<MoveEdge> moveEdge;
  engine::RefPtr<Player> player;
};
