/*
 * Plays battles frame by frame for the tests, with seeded random draws and a view of fixed size.
 * Set-up puts the view in place, lets the base fixture prepare the game, then loads and seeds;
 * tear-down runs in reverse. A test has to enter a battle first, because the fire and strike
 * helpers find the player line through the current battle scene and their targets in the item
 * manager's unit list. The digest is folded from the same list, so two runs can be compared by one
 * number.
 */
#include "Battle/BattleRunFixture.h"

#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Battle/Monster.h"
#include "Battle/Player.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Keep/MySkillKeep.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "UI/UIGame.h"
#include "UI/UINotify.h"
#include "Scene/BattleScene.h"
#include "Scene/EmptyScene.h"
#include "engine/core/Director.h"

namespace {
constexpr float kWidth = 640.0f;
constexpr float kHeight = 1136.0f;
constexpr float kFrame = 1.0f / 60.0f;

// The running hash is shifted into each step, so the result depends on the order of the values as
// well as on the values themselves.
uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash;
}
}  // namespace

void BattleRunTest::SetUp() {
  engine::Director* director = engine::Director::getInstance();
  // Held by a RefPtr so that the former view outlives its replacement and can be put back in
  // TearDown.
  savedView_ = director->getOpenGLView();
  engine::GLView* view = engine::GLView::create("battle", engine::Size(kWidth, kHeight));
  view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
  director->setOpenGLView(view);
  LobbyTest::SetUp();
  // The launch seeds the generator from the clock; the daily tasks drawn on loading come from the
  // test's seed instead, so that a run's notices are the same every time.
  SeedRandom(7);
  LoadGame();
  // Loading draws from the generator too, so it is seeded again: a test starts from the same state
  // however many draws loading took.
  SeedRandom(7);
}

void BattleRunTest::TearDown() {
  LobbyTest::TearDown();
  engine::Director::getInstance()->setOpenGLView(savedView_.get());
}

BattleScene* BattleRunTest::StartStage(uint16_t stage) {
  MySingleton<MyBattleMgr>::GetInstance()->SetStage(stage);
  return EnterBattle();
}

BattleScene* BattleRunTest::EnterBattle() {
  engine::Director::getInstance()->replaceScene(EmptyScene::CreateScene());
  step();  // the battle-entry scene enters and asks for the battle
  step();  // the battle scene enters: states 2, 3 and 4
  return MySingleton<MyBattleMgr>::GetInstance()->GetBattleScene();
}

void BattleRunTest::Run(float seconds) {
  // The half rounds to the nearest frame instead of cutting off: 0.25 s gives 15 frames, 0.98 s
  // (58.8) gives 59.
  const int frames = static_cast<int>(seconds / kFrame + 0.5f);
  step(frames);
}

bool BattleRunTest::Fire(uint16_t kind, const engine::Vec2& point) {
  const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind);
  if (skill == nullptr || !skill->effect) return false;
  EffectPassInfo info;
  info.skill = skill;
  info.source = GetPlayer();
  info.position = point;
  // The use is recorded before the chain is linked, so it counts even when LinkEffect returns
  // false.
  MySingleton<MyBattleMgr>::GetInstance()->AddSkillUseRecord(skill);
  return MySingleton<MyItemMgr>::GetInstance()->LinkEffect(skill->effect.get(), info);
}

// Hands over one hit directly, with no effect chain and no use record. It does nothing without a
// battle scene or a target; to kill, callers repeat it until IsLife turns false.
void BattleRunTest::Strike(uint16_t kind, Affectable* target) {
  Player* player = GetPlayer();
  if (player == nullptr || target == nullptr) return;
  EffectPassInfo info;
  info.skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind);
  info.source = player;
  info.target = target;
  target->GetFireDamage(info, player->MakeFireDamage(target));
}

void BattleRunTest::StrikeField(uint16_t kind) {
  // LiveMonsters returns its own vector, so a hit that changes the unit list cannot upset this
  // loop.
  for (Monster* monster : LiveMonsters())
    if (monster->IsInCamp(Camp_FieldEnemy)) Strike(kind, monster);
}

int BattleRunTest::FireField(uint16_t kind) {
  int played = 0;
  for (Monster* monster : LiveMonsters())
    if (monster->IsInCamp(Camp_FieldEnemy) && Fire(kind, monster->getPosition())) ++played;
  return played;
}

Player* BattleRunTest::GetPlayer() {
  BattleScene* scene = MySingleton<MyBattleMgr>::GetInstance()->GetBattleScene();
  return scene ? scene->GetPlayer() : nullptr;
}

std::vector<Monster*> BattleRunTest::LiveMonsters() {
  std::vector<Monster*> live;
  for (Affectable* unit : MySingleton<MyItemMgr>::GetInstance()->GeAffectableList()) {
    auto* monster = dynamic_cast<Monster*>(unit);
    // The list also keeps units that are not in use, and a dying monster stays in use until its
    // death has played, so both checks are needed.
    if (monster && monster->IsUsing() && monster->IsLife()) live.push_back(monster);
  }
  return live;
}

uint64_t BattleRunTest::FieldDigest(uint64_t hash) {
  for (Affectable* unit : MySingleton<MyItemMgr>::GetInstance()->GeAffectableList()) {
    if (!unit->IsUsing()) continue;
    hash = Mix(hash, static_cast<uint32_t>(unit->GetType()));
    hash = Mix(hash, static_cast<uint32_t>(unit->GetCamp()));
    // Positions count to a thousandth of a unit: 150.5 becomes 150500. Going through a signed
    // integer keeps negative coordinates well defined, which a direct cast from float to unsigned
    // would not.
    hash = Mix(hash, static_cast<uint64_t>(static_cast<int64_t>(unit->getPositionX() * 1000.0f)));
    hash = Mix(hash, static_cast<uint64_t>(static_cast<int64_t>(unit->getPositionY() * 1000.0f)));
    if (auto* monster = dynamic_cast<Monster*>(unit)) hash = Mix(hash, static_cast<uint32_t>(monster->GetBlood()));
  }
  if (Player* player = GetPlayer()) hash = Mix(hash, static_cast<uint32_t>(player->GetBlood()));
  return hash;
}

void BattleRunTest::LearnSkills() {
  MySkillKeep* skills = MySingleton<MySkillKeep>::GetInstance();
  for (const auto& [kind, row] : MySingleton<MySkillDataMgr>::GetInstance()->GetMap())
    if ((*skills)[kind] == 0) skills->LearnSkill(kind);
}

void BattleRunTest::InstallBattleScreens() {
  UINotify::Install();
  UIGame::InstallBattleScreens();
  MySingleton<MyNoticeMgr>::GetInstance()->ShowNotice(false);
  MySingleton<MyGlobal>::GetInstance()->showBattleTutorial = false;
}
