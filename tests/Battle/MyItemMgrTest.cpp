// The pools, layers and effect linking of a battle: nodes reused without growing, stateful copies
// refreshed from the link they play for, the field paused and resumed with the game state, and
// everything a scene pooled released once that scene has gone.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <vector>

#include "Base/NodeTree.h"
#include "Battle/BattleFixture.h"
#include "Battle/ReusableAnim.h"
#include "Battle/ReusableBlood.h"
#include "Battle/ReusableElementDrop.h"
#include "Battle/Wood.h"
#include "Data/AnimData.h"
#include "Data/DataRow.h"
#include "Effect/EffectKind.h"
#include "Effect/ReusableEffect.h"
#include "Mgr/MyScreenMgr.h"
#include "engine/ui/Timeline.h"

namespace {
// The address tells whether a link played itself or through a copy, and the parameter tells whose
// values it played with.
struct Played {
  const Effect* by;
  int param;
};
// The log is one static list that outlives each test, so the fixture empties it in SetUp, and
// tests clear it between phases to count from zero.
std::vector<Played>& PlayLog() {
  static std::vector<Played> log;
  return log;
}

// The calls share one static document: SetObject empties it and the single field is added again.
// The key is a string literal, which rapidjson can refer to without copying.
DataRow Row(int param) {
  static rapidjson::Document doc;
  doc.SetObject();
  doc.AddMember("SkillSet_Data1", param, doc.GetAllocator());
  return DataRow("SkillSet.json", 0, doc);
}

/// A stateless link: it plays itself.
class HitLink final : public EffectKind<HitLink, Effect, EFFECT_RESULT_NORMALATTACK> {
 public:
  // The parameter is read from the row once, at construction, and Play uses the stored value.
  explicit HitLink(DataRow& row) : EffectKind(row), param(row.GetInt("SkillSet_Data1")) {}
  bool Play(const EffectPassInfo&) override {
    PlayLog().push_back({this, param});
    return true;
  }
  int param;
};

/// A stateful link: each use plays a pooled copy, which stays in use until Done.
class SlowLink final : public EffectKind<SlowLink, ReusableEffect, EFFECT_STATE_SLOW> {
 public:
  // A pooled copy gets this value by being copied from a link, not by reading a row, which is how
  // the test can see that a reused copy was refreshed.
  explicit SlowLink(DataRow& row) : EffectKind(row), param(row.GetInt("SkillSet_Data1")) {}
  bool Play(const EffectPassInfo&) override {
    // For a stateful link, this is the pooled copy and not the link that was handed to LinkEffect.
    PlayLog().push_back({this, param});
    return true;
  }
  bool Step(float) override { return false; }
  int param;
};

class MyItemMgrTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    PlayLog().clear();
    spark.id = 1;
    spark.path = "Effect/HitSpark.csb";
  }
  // The animation data is a fixture member, so the address passed to LinkAnim stays valid for the
  // whole test. Its id, 1, is the key under which the pool size is asked.
  AnimData spark;
};
}  // namespace

TEST_F(MyItemMgrTest, LayersAreBuiltUnderTheWorkRootOnEveryEntry) {
  struct Want {
    engine::Node* layer;
    int z;
  };
  // The three layers share a tag and a parent, so the z order is what tells them apart: units lie
  // below projectiles, and projectiles below effects.
  for (const Want& w : {Want{items()->GetUnitLayer(), 20000}, Want{items()->GetProjectileLayer(), 29500},
                        Want{items()->GetEffectLayer(), 40000}}) {
    ASSERT_TRUE(w.layer);
    EXPECT_EQ(w.layer->getTag(), 10003);
    EXPECT_EQ(w.layer->getLocalZOrder(), w.z);
    EXPECT_EQ(w.layer->getParent(), MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot());
  }
  engine::Node* before = items()->GetUnitLayer();
  EnterScene<Scene_Battle>();
  // Entering the scene again must build a new layer. The old pointer is only compared, never
  // followed, as its scene may be gone.
  EXPECT_NE(items()->GetUnitLayer(), before);
}

TEST_F(MyItemMgrTest, AFreedNodeIsReusedWithoutThePoolOrTheListGrowing) {
  auto make = [] { return PlainUnit::Create(); };
  PlainUnit* a = items()->GetFreeUnit<PlainUnit>(items()->monsterPool, 3, make);
  a->SetUse(items()->GetUnitLayer());
  // The first unit was put in use just before, so this request finds no free one and calls the
  // factory, which brings the pool to two.
  PlainUnit* b = items()->GetFreeUnit<PlainUnit>(items()->monsterPool, 3, make);
  b->SetUse(items()->GetUnitLayer());
  EXPECT_NE(a, b) << "a unit in use is not handed out";
  EXPECT_EQ(items()->monsterPool.Size(3), 2u);
  EXPECT_EQ(items()->GeAffectableList().size(), 2u);

  b->SetUse(nullptr);
  // Unit b is free again and comes back without a call to the factory, so the pool and the list
  // both stay at two.
  EXPECT_EQ(items()->GetFreeUnit<PlainUnit>(items()->monsterPool, 3, make), b);
  EXPECT_EQ(items()->monsterPool.Size(3), 2u);
  EXPECT_EQ(items()->GeAffectableList().size(), 2u);
  // Unit b was not put in use after the last request, so it is still free in entry 3. Asking for
  // kind 4 must nevertheless make a new unit, as entries do not share nodes.
  EXPECT_NE(items()->GetFreeUnit<PlainUnit>(items()->monsterPool, 4, make), b) << "another kind, another entry";

  // A factory that yields nothing adds nothing.
  EXPECT_EQ(items()->GetFreeUnit<PlainUnit>(items()->monsterPool, 9, [] { return static_cast<PlainUnit*>(nullptr); }),
            nullptr);
  // The failed request must not even leave an empty entry behind. The list stays at three: two
  // units of kind 3 and one of kind 4.
  EXPECT_FALSE(items()->monsterPool.Has(9));
  EXPECT_EQ(items()->GeAffectableList().size(), 3u);

  ReusableAnim* anim = items()->LinkAnim(&spark, nullptr, {100, 200}, 1.5f);
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->getParent(), items()->GetEffectLayer()) << "no parent: the effect layer";
  EXPECT_FLOAT_EQ(anim->getScale(), 1.5f);
  anim->SetUse(nullptr);
  // The freed animation is taken again and moved to the parent given this time, so the pool for
  // this id still holds one.
  EXPECT_EQ(items()->LinkAnim(&spark, items()->GetUnitLayer(), {0, 0}, 1.0f), anim);
  EXPECT_EQ(items()->GetAnimPoolSize(1), 1u);
  EXPECT_EQ(anim->getParent(), items()->GetUnitLayer());
}

TEST_F(MyItemMgrTest, StatelessLinksPlayThemselvesAndStatefulLinksPlayPooledCopiesRefreshedByCopy) {
  DataRow one = Row(1), two = Row(2), three = Row(3);
  // The stateful links have the same effect type but different parameters, 2 and 3, so they draw
  // on one pool and their copies can still be told apart.
  HitLink hit(one);
  SlowLink slowA(two), slowB(three);
  EffectPassInfo info;

  EXPECT_TRUE(items()->LinkEffect(&hit, info));
  EXPECT_TRUE(items()->LinkEffect(&hit, info));
  ASSERT_EQ(PlayLog().size(), 2u);
  EXPECT_EQ(PlayLog()[0].by, &hit);
  EXPECT_EQ(PlayLog()[1].by, &hit) << "two uses share the link";
  EXPECT_EQ(items()->GetEffectPoolSize(EFFECT_RESULT_NORMALATTACK), 0u);

  // Clearing the log here makes both entries below come from SlowLink, which the unchecked
  // static_casts rely on.
  PlayLog().clear();
  EXPECT_TRUE(items()->LinkEffect(&slowA, info));
  EXPECT_TRUE(items()->LinkEffect(&slowA, info));
  ASSERT_EQ(PlayLog().size(), 2u);
  const auto* first = static_cast<const SlowLink*>(PlayLog()[0].by);
  const auto* second = static_cast<const SlowLink*>(PlayLog()[1].by);
  EXPECT_NE(first, &slowA);
  EXPECT_NE(first, second) << "the first copy is still in use";
  EXPECT_TRUE(first->IsUsing());
  EXPECT_EQ(items()->GetEffectPoolSize(EFFECT_STATE_SLOW), 2u);

  // Done hands the first copy back to the pool while the second stays in use. The cast is needed
  // because the log keeps const pointers.
  const_cast<SlowLink*>(first)->Done();
  PlayLog().clear();
  EXPECT_TRUE(items()->LinkEffect(&slowB, info));
  ASSERT_EQ(PlayLog().size(), 1u);
  EXPECT_EQ(PlayLog()[0].by, first) << "the free copy of the type is taken";
  // This copy was made for slowA with parameter 2. Played for slowB it shows 3, so its state is
  // overwritten on reuse, not only when it is first made.
  EXPECT_EQ(PlayLog()[0].param, 3) << "with the other skill's parameters";
  EXPECT_EQ(items()->GetEffectPoolSize(EFFECT_STATE_SLOW), 2u);
  EXPECT_FALSE(items()->LinkEffect(nullptr, info));
}

TEST_F(MyItemMgrTest, PreparingPreloadsBarsAndOrbsAndTheFieldPausesAndResumesWithTheState) {
  state(GameState_Prepare);
  EXPECT_EQ(items()->GetBloodPoolSize(), 5u);
  for (ElementType type = 1; type <= 4; ++type) EXPECT_EQ(items()->GetElementPoolSize(type), 1u) << type;

  // The bar and the animation are linked before the battle starts, so they are already on the
  // field when the pauses come and must follow them like the layers do.
  ReusableBlood* bar = items()->LinkBlood({100, 100}, 3);
  ReusableAnim* anim = items()->LinkAnim(&spark, nullptr, {0, 0}, 1.0f);
  state(GameState_Start);
  struct Case {
    GameStateType request;
    bool paused;
  };
  // The requests run in sequence: the resume has to undo the pause before the result can be seen
  // to pause the field anew.
  for (const Case& c : {Case{GameState_Pause, true}, Case{GameState_Resume, false}, Case{GameState_Result, true}}) {
    state(c.request);
    for (engine::Node* node : {items()->GetUnitLayer(), items()->GetEffectLayer(), items()->GetProjectileLayer(),
                               static_cast<engine::Node*>(bar), static_cast<engine::Node*>(anim)})
      EXPECT_EQ(node->isPaused(), c.paused) << c.request;
  }
  // The frame is read after the result state has been entered, so any advance in the next five
  // steps would show up as a difference.
  const int frame = anim->GetTimeline()->getCurrentFrame();
  step(5);
  EXPECT_EQ(anim->GetTimeline()->getCurrentFrame(), frame) << "the result state freezes the field";
}

TEST_F(MyItemMgrTest, ASceneChangeReleasesEverythingTheOldSceneHadPooled) {
  state(GameState_Prepare);
  // Weak references do not keep the nodes alive; get() gives null once a node is destroyed, which
  // is how its release is observed.
  std::vector<engine::WeakRef<engine::Node>> watched;
  PlainUnit* unit = items()->GetFreeUnit<PlainUnit>(items()->monsterPool, 1, [] { return PlainUnit::Create(); });
  unit->SetUse(items()->GetUnitLayer());
  watched.emplace_back(unit);
  // The first unit is in use, so this is a second one. It was never put on a layer, so no parent
  // holds it and the release has to come through the pool.
  PlainUnit* spare = items()->GetFreeUnit<PlainUnit>(items()->monsterPool, 1, [] { return PlainUnit::Create(); });
  watched.emplace_back(spare);  // free in its pool
  watched.emplace_back(items()->LinkWood({200, 600}));
  watched.emplace_back(items()->LinkBlood({100, 100}, 2));
  watched.emplace_back(items()->LinkAnim(&spark, nullptr, {0, 0}, 1.0f));
  watched.emplace_back(items()->LinkElement(2, {300, 500}, {40, 60}, true, 0));
  DataRow row = Row(5);
  SlowLink slow(row);
  // The effect copy is not among the watched nodes; its release is checked through the pool size
  // at the end.
  items()->LinkEffect(&slow, EffectPassInfo{});
  for (auto& node : watched) ASSERT_TRUE(node.get());

  engine::Scene* next = KindLayer<Scene_Wait>::CreateScene();
  engine::Director::getInstance()->replaceScene(next);
  // The release has two phases. Once the next scene is set up, the pools have given up their
  // nodes, but these wait in the retired list until the step below completes the change and the
  // old scene has gone.
  EXPECT_GT(items()->GetRetiredCount(), 0u) << "forgotten at the initialisation, not yet released";
  EXPECT_TRUE(items()->GeAffectableList().empty());
  step();
  EXPECT_EQ(items()->GetRetiredCount(), 0u);
  for (auto& node : watched) EXPECT_FALSE(node.get()) << "released with the old scene";
  EXPECT_EQ(items()->GetEffectPoolSize(EFFECT_STATE_SLOW), 0u);
}

TEST_F(MyItemMgrTest, DeleteAllItemTakesEveryPooledNodeOffTheFieldAndFreesIt) {
  engine::WeakRef<engine::Node> bar(items()->LinkBlood({10, 10}, 1));
  engine::WeakRef<engine::Node> wood(items()->LinkWood({20, 20}));
  DataRow row = Row(1);
  SlowLink slow(row);
  items()->LinkEffect(&slow, EffectPassInfo{});
  // Unlike the scene change, this needs no step: the nodes are gone when the call returns, and
  // nothing is left in the retired list.
  items()->DeleteAllItem();
  EXPECT_FALSE(bar.get());
  EXPECT_FALSE(wood.get());
  // The layer itself survives and is only emptied, so the scene still has its unit layer after the
  // call.
  EXPECT_TRUE(items()->GetUnitLayer()->getChildren().empty());
  EXPECT_EQ(items()->GetEffectPoolSize(EFFECT_STATE_SLOW), 0u);
  EXPECT_EQ(items()->GetRetiredCount(), 0u);
}
