// The battle object base: placement by parent, the refusals of pool misuse, the defaults of the
// battle interface, camps, and the handles that tell a unit's placements apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Battle/BattleFixture.h"
#include "Battle/ReusableBlood.h"

namespace {
using BattleObjectTest = BattleTest;
}  // namespace

TEST_F(BattleObjectTest, SetUseRefusesTheStateTheNodeIsInWithError1003) {
  engine::RefPtr<engine::Node> other = engine::Node::create();
  ReusableBlood* bar = ReusableBlood::Create();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->IsFree());
  EXPECT_FALSE(bar->SetUse(nullptr)) << "freeing a free node";
  EXPECT_EQ(errors(RESULT_POOL_FAIL), 1u);

  ASSERT_TRUE(bar->SetUse(items()->GetUnitLayer()));
  EXPECT_TRUE(bar->IsUsing());
  EXPECT_EQ(bar->getLocalZOrder(), ReusableBlood::kZOrder);
  EXPECT_EQ(bar->getTag(), ReusableBlood::kTag);
  // A different parent is used so that the check below can tell a refused placement from one that
  // moved the node.
  EXPECT_FALSE(bar->SetUse(other.get())) << "placing a placed node";
  EXPECT_EQ(errors(RESULT_POOL_FAIL), 2u);
  EXPECT_EQ(bar->getParent(), items()->GetUnitLayer()) << "it keeps its first parent";
  // The counter rises with each refusal, but the log line is written only for the first, so the
  // two are checked separately.
  EXPECT_EQ(countLines("ReusableNode::SetUse fail\n"), 1u) << "an error of the same text is written once";
  bar->Delete();
}

TEST_F(BattleObjectTest, TakenOffTheFieldANodeKeepsItsActionsPausedAndResumesThemWhenPlacedAgain) {
  ReusableBlood* bar = ReusableBlood::Create();
  int calls = 0;
  // The timer is added before the node is placed, with interval 0 so that it fires on every
  // update.
  bar->schedule([&calls](float) { ++calls; }, "tick", 0.0f);
  bar->SetUse(items()->GetUnitLayer());
  step();
  // Only growth or standstill against this count matters, so the test does not depend on how many
  // ticks a step makes.
  const int placed = calls;
  EXPECT_GT(placed, 0);
  bar->SetUse(nullptr);
  step(3);
  EXPECT_EQ(calls, placed) << "off the field it does not run";
  EXPECT_TRUE(bar->isScheduled("tick")) << "and its timers survive";
  bar->SetUse(items()->GetUnitLayer());
  step();
  EXPECT_GT(calls, placed);
  bar->Delete();
}

TEST_F(BattleObjectTest, UnsupportedOperationsReport1004NamingThemselvesAndAnswerNeutrally) {
  engine::RefPtr<PlainUnit> unit(PlainUnit::Create());
  unit->release();  // the RefPtr holds the factory's reference now
  Affectable* u = unit.get();
  EffectPassInfo info;
  struct Case {
    const char* text;
    // Runs one operation and tells whether its answer was neutral. Operations without a result
    // return true and are judged by the error count alone.
    std::function<bool()> neutral;
  };
  const Case cases[] = {
      {"Affectable::IsHitting unsupport", [&] { return !u->IsHitting(u); }},
      {"Affectable::BindReusableEffect unsupport", [&] { u->BindReusableEffect(nullptr); return true; }},
      {"Affectable::SetAffectable unsupport", [&] { u->SetAffectable(); return true; }},
      {"EffectableItem::IsBoxShape unsupport", [&] { return !u->IsBoxShape(); }},
      {"EffectableItem::GetHalfWidth unsupport", [&] { return u->GetHalfWidth() == 0.0f; }},
      {"EffectableItem::GetHalfHeight unsupport", [&] { return u->GetHalfHeight() == 0.0f; }},
      {"EffectableItem::GetRadius unsupport", [&] { return u->GetRadius() == 0.0f; }},
      {"Affectable::MakeNormalDamage unsupport", [&] { return u->MakeNormalDamage(u) == 0; }},
      {"Affectable::MakeFireDamage unsupport", [&] { return u->MakeFireDamage(u) == 0; }},
      {"Affectable::MakeWaterDamage unsupport", [&] { return u->MakeWaterDamage(u) == 0; }},
      {"Affectable::MakeWindDamage unsupport", [&] { return u->MakeWindDamage(u) == 0; }},
      {"Affectable::MakeDarkDamage unsupport", [&] { return u->MakeDarkDamage(u) == 0; }},
      {"Affectable::GetNormalDamage unsupport", [&] { u->GetNormalDamage(info, 5); return true; }},
      {"Affectable::GetFireDamage unsupport", [&] { u->GetFireDamage(info, 5); return true; }},
      {"Affectable::GetWaterDamage unsupport", [&] { u->GetWaterDamage(info, 5); return true; }},
      {"Affectable::GetWindDamage unsupport", [&] { u->GetWindDamage(info, 5); return true; }},
      {"Affectable::GetDarkDamage unsupport", [&] { u->GetDarkDamage(info, 5); return true; }},
      {"Affectable::Push unsupport", [&] {
         u->Push({30.0f, 40.0f});
         // The unit was never moved, so a Push that did anything would leave it away from the
         // origin.
         return u->getPosition().isZero();
       }},
      {"Affectable::MulSpeedBuff unsupport", [&] { return !u->MulSpeedBuff(0.5f); }},
      {"Affectable::AddParalyzeCount unsupport", [&] { return !u->AddParalyzeCount(1); }},
      {"Affectable::AddBlindCount unsupport", [&] { return !u->AddBlindCount(1); }},
  };
  uint64_t expected = 0;
  for (const Case& c : cases) {
    EXPECT_TRUE(c.neutral()) << c.text;
    // Raising the expected count by one per case demands exactly one report from each call, so an
    // operation that reports twice or through another one fails.
    EXPECT_EQ(errors(RESULT_NOT_OVERRIDDEN), ++expected) << c.text;
    EXPECT_EQ(countLines(std::string(c.text) + "\n"), 1u);
  }
  EXPECT_TRUE(u->OnHit(u)) << "contacts are accepted by default, silently";
  u->OnHitFinish(u);
  u->SetAttackTarget(u);
  // An unchanged count shows that OnHit, OnHitFinish and SetAttackTarget report nothing.
  EXPECT_EQ(errors(RESULT_NOT_OVERRIDDEN), expected);
}

TEST_F(BattleObjectTest, CampsTestBitsAsSignedAndDeathLeavesEveryMaskOutside) {
  PlainUnit* unit = PlainUnit::Create();
  // Life is read from the camp: PlainUnit gets its 16 only in SetData, which runs on placement, so
  // a fresh unit counts as dead.
  EXPECT_TRUE(unit->IsDead()) << "camp 0 until placed";
  unit->SetUse(items()->GetUnitLayer());
  EXPECT_EQ(unit->placements, 1) << "every placement starts a new life";
  EXPECT_TRUE(unit->IsLife());
  // The tests are bitwise: 16 & 0 is 0, so mask 0 contains nobody. With 16 | 4 the bit is shared,
  // and with 4 alone it is not.
  EXPECT_FALSE(unit->IsInCamp(0));
  EXPECT_TRUE(unit->IsNotInCamp(0));
  EXPECT_TRUE(unit->IsInCamp(16 | 4));
  EXPECT_FALSE(unit->IsInCamp(4));
  unit->SetDead();
  // -1 has every bit set, yet camp 0 shares none with it, so a dead unit is outside even the
  // widest mask.
  EXPECT_TRUE(unit->IsNotInCamp(-1));
  EXPECT_FALSE(unit->IsInCamp(-1));
  unit->Delete();
}

TEST_F(BattleObjectTest, BottomYUsesTheHalfWidth) {
  // The two halves differ so that the result shows which one was used: 500 - 20 = 480, where the
  // half height would give 490.
  struct Box : PlainUnit {
    float GetHalfWidth() override { return 20.0f; }
    float GetHalfHeight() override { return 10.0f; }
  };
  // A derived struct can reach PlainUnit's protected constructor, so this one lives on the stack
  // and needs neither factory nor pool.
  Box box;
  box.setPosition(0.0f, 500.0f);
  EXPECT_FLOAT_EQ(box.GetBottomY(), 480.0f);
}

TEST_F(BattleObjectTest, AHandleResolvesOnlyTheSamePlacementOfALiveUnit) {
  PlainUnit* unit = items()->GetFreeUnit<PlainUnit>(items()->monsterPool, 7, [] { return PlainUnit::Create(); });
  ASSERT_TRUE(unit);
  unit->SetUse(items()->GetUnitLayer());
  const UnitHandle first = items()->GetHandle(unit);
  EXPECT_EQ(items()->Resolve(first), unit);

  unit->SetDead();
  EXPECT_EQ(items()->Resolve(first), nullptr) << "dead";
  unit->SetUse(nullptr);
  // The pointer is the same and the unit lives again, so neither can tell the placements apart.
  // The handle has to carry something that changes with each placement.
  unit->SetUse(items()->GetUnitLayer());
  EXPECT_TRUE(unit->IsLife());
  EXPECT_EQ(items()->Resolve(first), nullptr) << "the same object placed again is another unit";
  // A handle taken after the second placement resolves, so it is the old handle that expired and
  // not the unit.
  EXPECT_EQ(items()->Resolve(items()->GetHandle(unit)), unit);
  EXPECT_EQ(items()->Resolve(UnitHandle{}), nullptr);
}
