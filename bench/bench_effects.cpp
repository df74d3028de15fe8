// The sample data's heaviest skill chain (Prism Storm: sound, cool-down reset, every foe, a ray on
// each, normal damage, a chance to paralyse) played on a field of 60 monsters, beside a plain loop
// over the same 60 units doing the same arithmetic (the camp test, the damage times the rate, the
// HP loss, the roll and the paralysis count). Each played round ends what it left on the units (the
// paralyses undone, the rays back in their pool), as their expiry would.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RatioReporter.h"

#include "App/Lifecycle.h"
#include "Base/Random.h"
#include "Battle/Affectable.h"
#include "Battle/AffectableType.h"
#include "Battle/ReusableAnim.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Effect/ReusableEffect.h"
#include "Keep/MyTalentKeep.h"
#include "Mgr/MyItemMgr.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace {

constexpr int kMonsters = 60;
constexpr int32_t kMonsterCamp = 16;
constexpr uint16_t kHeaviestSkill = 9;

/// A monster that takes damage and paralysis and keeps its bound effects, or the player as source.
class BenchUnit : public Affectable {
 public:
  static BenchUnit* Create(int32_t camp, const engine::Vec2& position) {
    BenchUnit* unit = CreateReusable<BenchUnit>("BenchUnit::Create fail");
    unit->camp = camp;
    unit->setPosition(position);
    return unit;
  }
  void SetData() override {}
  int GetType() const override { return camp == kMonsterCamp ? AffectableType_Monster : AffectableType_Player; }
  void BindReusableEffect(ReusableEffect* effect) override { bound.push_back(effect); }
  int MakeNormalDamage(Affectable*) override { return attack; }
  void GetNormalDamage(const EffectPassInfo&, int damage) override { hp -= damage; }
  bool AddParalyzeCount(int8_t n) override {
    paralyzed += n;
    return true;
  }
  /// What the round left: bound effects ended, animations taken off.
  void EndRound() {
    for (ReusableEffect* effect : bound) effect->Done();
    bound.clear();
    std::vector<engine::Node*> children(getChildren().begin(), getChildren().end());
    for (engine::Node* child : children)
      if (auto* anim = dynamic_cast<ReusableAnim*>(child)) anim->SetUse(nullptr);
  }

  int attack = 33;
  int hp = 1 << 30;
  int paralyzed = 0;
  std::vector<ReusableEffect*> bound;

 private:
  friend class ReusableNode;
  BenchUnit() = default;
};

struct Field {
  Field() {
    engine::DeviceLog::setEcho(false);
    engine::FileUtils::getInstance()->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources/");
    LoadDataMgr();
    MyTalentKeep* talents = MySingleton<MyTalentKeep>::GetInstance();
    talents->_BaseSet(901, 12000);
    talents->_BaseSet(902, 5000);
    talents->_BaseSet(903, 20000);
    MySkillDataMgr* skills = MySingleton<MySkillDataMgr>::GetInstance();
    skills->UpdateParam();
    chain = skills->GetData(kHeaviestSkill)->effect.get();
    player = BenchUnit::Create(1, {320.0f, 100.0f});
    MySingleton<MyItemMgr>::GetInstance()->AddAffectable(player);
    for (int i = 0; i < kMonsters; ++i) {
      monsters.push_back(BenchUnit::Create(kMonsterCamp, {40.0f + 9.0f * i, 300.0f + 11.0f * i}));
      MySingleton<MyItemMgr>::GetInstance()->AddAffectable(monsters.back());
    }
    SeedRandom(1);
  }
  static Field& Get() {
    static Field field;
    return field;
  }

  Effect* chain = nullptr;
  BenchUnit* player = nullptr;
  std::vector<BenchUnit*> monsters;
};

void BM_HeaviestChainOn60Monsters(benchmark::State& state) {
  Field& field = Field::Get();
  EffectPassInfo touch;
  touch.source = field.player;
  touch.position = {320.0f, 600.0f};
  for (auto _ : state) {
    benchmark::DoNotOptimize(MySingleton<MyItemMgr>::GetInstance()->LinkEffect(field.chain, touch));
    for (BenchUnit* monster : field.monsters) monster->EndRound();
  }
}

void BM_PlainLoopOver60Monsters(benchmark::State& state) {
  Field& field = Field::Get();
  const std::vector<Affectable*>& units = MySingleton<MyItemMgr>::GetInstance()->GeAffectableList();
  const float rate = 1.2f;
  const int32_t chance = 5000;
  for (auto _ : state) {
    for (Affectable* unit : units) {
      if (unit->IsNotInCamp(kMonsterCamp)) continue;
      auto* monster = static_cast<BenchUnit*>(unit);
      monster->hp -= static_cast<int>(static_cast<float>(field.player->attack) * rate);
      if (NextRandom() % 10000 < chance) ++monster->paralyzed;
      benchmark::DoNotOptimize(monster->getPosition() - field.player->getPosition());
    }
    for (BenchUnit* monster : field.monsters) monster->paralyzed = 0;
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_HeaviestChainOn60Monsters);
BENCHMARK(BM_PlainLoopOver60Monsters);

}  // namespace

int main(int argc, char** argv) {
  InitializeRepeated(&argc, argv);
  RatioReporter reporter({std::make_pair(std::string("BM_HeaviestChainOn60Monsters"),
                                         std::string("BM_PlainLoopOver60Monsters"))});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
