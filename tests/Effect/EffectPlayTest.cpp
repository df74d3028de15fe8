// Effect chains played on units of the battle field: the sample skills' damage, states, pushes,
// creations, repeats, branches, animations and sounds, and the pass record carried down a chain.
#include <gtest/gtest.h>

#include <utility>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Battle/Projectile.h"
#include "Battle/ReusableAnim.h"
#include "Battle/Summons.h"
#include "Data/CreationData.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MyGiftDataMgr.h"
#include "Data/SkillData.h"
#include "Effect/EffectAnim.h"
#include "Effect/EffectCast.h"
#include "Effect/EffectCondition_Probability.h"
#include "Effect/EffectFieldFixture.h"
#include "Effect/EffectPosYToBottom.h"
#include "Effect/EffectRepeat.h"
#include "Effect/EffectResult_Cluster.h"
#include "Effect/EffectResult_Creation.h"
#include "Effect/EffectResult_NormalAttack.h"
#include "Effect/EffectResult_Repel.h"
#include "Effect/EffectSound.h"
#include "Effect/EffectState_Blind.h"
#include "Effect/EffectState_Gale.h"
#include "Effect/EffectState_Gravity.h"
#include "Effect/EffectState_Paralyze.h"
#include "Effect/EffectState_Slow.h"
#include "Effect/EffectTarget_All.h"
#include "Effect/EffectTarget_Circle.h"
#include "Effect/EffectTarget_Direction.h"
#include "Effect/EffectTarget_Near.h"
#include "Effect/EffectTrigger_Attack.h"
#include "Effect/EffectTrigger_Passive.h"
#include "Effect/EffectTrigger_Slide.h"
#include "Keep/MyTalentKeep.h"
#include "Mgr/MyTimeMgr.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"

namespace {
MyTalentKeep* Talents() { return MySingleton<MyTalentKeep>::GetInstance(); }

// Gathers up to three nodes and skips the null ones. They are passed through pointers because an
// initializer list only gives out copies, which a unique_ptr does not allow.
std::vector<std::unique_ptr<Effect>> Nodes(std::unique_ptr<Effect> a, std::unique_ptr<Effect> b = nullptr,
                                           std::unique_ptr<Effect> c = nullptr) {
  std::vector<std::unique_ptr<Effect>> nodes;
  for (auto* n : {&a, &b, &c})
    if (*n) nodes.push_back(std::move(*n));
  return nodes;
}
}  // namespace

TEST_F(EffectFieldTest, FireDamageFromATouchKeepsToTheCircleAndFollowsTheTalentValues) {
  // The talent values have to be set before Skill is called, since that call resolves the chain
  // against them. Rates count in ten-thousandths, so 15000 is 1.5.
  Talents()->_BaseSet(203, 100);
  Talents()->_BaseSet(201, 15000);
  const engine::Vec2 touch(320.0f, 600.0f);
  // Measured from the touch, the nearest edge of boxIn is 90 away (120 - 30) and the nearest
  // corner of boxOut is at (90, 60), about 108 away. They lie on either side of a reach of 100,
  // and a square test of that size would take both.
  FieldUnit* boxIn = Monster(touch + engine::Vec2(120.0f, 10.0f));
  FieldUnit* boxOut = Monster(touch + engine::Vec2(120.0f, 100.0f));
  FieldUnit* roundIn = Monster(touch + engine::Vec2(-115.0f, 0.0f));
  FieldUnit* roundOut = Monster(touch + engine::Vec2(0.0f, -125.0f));
  for (FieldUnit* box : {boxIn, boxOut}) {
    box->box = true;
    box->halfWidth = 30.0f;
    box->halfHeight = 40.0f;
  }
  EXPECT_TRUE(Fire(Skill(2), touch));
  ASSERT_EQ(boxIn->blows.size(), 1u);
  EXPECT_EQ(boxIn->blows[0].element, "fire");
  EXPECT_EQ(boxIn->blows[0].damage, 49) << "33 x 1.5, truncated";
  EXPECT_EQ(boxIn->blows[0].source, player);
  ASSERT_EQ(roundIn->blows.size(), 1u);
  EXPECT_TRUE(boxOut->blows.empty()) << "beyond the rounded corner";
  EXPECT_TRUE(roundOut->blows.empty());
  EXPECT_TRUE(player->blows.empty()) << "not of the selection's camp";

  // Calling Skill again resolves the same chain anew, so the next blow is 33 x 2 = 66 without
  // reloading a table.
  Talents()->_BaseSet(201, 20000);
  Fire(Skill(2), touch);
  ASSERT_EQ(boxIn->blows.size(), 2u);
  EXPECT_EQ(boxIn->blows[1].damage, 66);
}

TEST_F(EffectFieldTest, SlowsStackAndUndoAndAnEndedSlowIsReused) {
  Talents()->_BaseSet(303, 200);
  Talents()->_BaseSet(304, 20000);
  FieldUnit* monster = Monster({320.0f, 600.0f});
  Fire(Skill(3), {320.0f, 600.0f});
  Fire(Skill(3), {320.0f, 600.0f});
  // Two slows that each halve the speed multiply: 0.5 x 0.5 = 0.25. Both are running at once, so
  // each needs a pooled copy of its own.
  EXPECT_FLOAT_EQ(monster->speedFactor, 0.25f);
  EXPECT_EQ(PoolSize(EFFECT_STATE_SLOW), 2u);
  EXPECT_EQ(monster->paralyzeCount, 0) << "tag 2 is not set: no freeze";
  Wait(2.0f);
  // Ending the slows has to undo both factors exactly, whichever goes first, and unbind them from
  // the monster.
  EXPECT_FLOAT_EQ(monster->speedFactor, 1.0f);
  EXPECT_TRUE(monster->bound.empty());
  Fire(Skill(3), {320.0f, 600.0f});
  EXPECT_FLOAT_EQ(monster->speedFactor, 0.5f);
  EXPECT_EQ(PoolSize(EFFECT_STATE_SLOW), 2u) << "a free copy is taken again";
}

TEST_F(EffectFieldTest, UnlimitedParalysisAndBlindnessLastUntilDeathAndThePlayerRefusesThem) {
  // The mask 17 is the 16 that selects monsters in the other tests plus bit 1, which brings in the
  // player, so that the refusal is really put to the test. A first value of 0 in the state rows
  // means no time limit.
  auto chain = Link(Nodes(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 17})"),
                          Node<EffectState_Paralyze>(R"({"SkillSet_Data1": 0})"),
                          Node<EffectState_Blind>(R"({"SkillSet_Data1": 0})")));
  FieldUnit* monster = Monster({320.0f, 600.0f});
  Fire(chain.get(), {320.0f, 600.0f});
  EXPECT_EQ(player->paralyzeCount, 0);
  EXPECT_EQ(player->blindCount, 0);
  EXPECT_TRUE(player->bound.empty());
  // One copy is enough only because the player is visited before the monster: the refusal hands
  // the copy back in time for the monster to take it. In the reverse order the pool would hold
  // two.
  EXPECT_EQ(PoolSize(EFFECT_STATE_PARALYZE), 1u) << "the player's refused copy was freed at once and reused";
  EXPECT_EQ(PoolSize(EFFECT_STATE_BLIND), 1u) << "the node after a refused state still played";
  Wait(10.0f);
  EXPECT_EQ(monster->paralyzeCount, 1);
  EXPECT_EQ(monster->blindCount, 1);
  monster->SetDead();
  EXPECT_TRUE(monster->bound.empty()) << "its death ended both states";
  // A fresh unit shows that the copies released by the death can be bound again without the pool
  // growing.
  FieldUnit* next = Monster({320.0f, 600.0f});
  Fire(chain.get(), {320.0f, 600.0f});
  EXPECT_EQ(next->paralyzeCount, 1);
  EXPECT_EQ(PoolSize(EFFECT_STATE_PARALYZE), 1u) << "the death freed its states";
}

TEST_F(EffectFieldTest, RepelPushesUpTheFieldAndClusterPullsTowardTheCentre) {
  // Negative row values are the amounts themselves: -50 is a radius of 50 and -200 a push of 200.
  // The two casts are far enough apart for each circle to hold only its own monster.
  auto repel = Link(Nodes(Node<EffectTarget_Circle>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16, "SkillSet_Data3": -50})"),
                          Node<EffectResult_Repel>(R"({"SkillSet_Data1": -200})")));
  auto cluster = Link(Nodes(Node<EffectTarget_Circle>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16, "SkillSet_Data3": -50})"),
                            Node<EffectResult_Cluster>(R"({"SkillSet_Data1": -100})")));
  FieldUnit* pushed = Monster({100.0f, 300.0f});
  FieldUnit* pulled = Monster({350.0f, 840.0f});
  Fire(repel.get(), {100.0f, 300.0f});
  Fire(cluster.get(), {320.0f, 800.0f});
  EXPECT_EQ(pushed->pushed, engine::Vec2(0.0f, 200.0f));
  // The monster stands (30, 40) from the centre, a distance of 50, so the unit vector back is
  // (-0.6, -0.8) and a pull of 100 gives (-60, -80). The pull is not shortened to the distance
  // left.
  EXPECT_FLOAT_EQ(pulled->pushed.x, -60.0f);
  EXPECT_FLOAT_EQ(pulled->pushed.y, -80.0f);
}

TEST_F(EffectFieldTest, GaleDrivesItsParalysedTargetUpTheFieldForItsDuration) {
  // The duration is in ten-thousandths of a second, so -10000 is one second, and -300 is a speed
  // of 300 units a second, or 5 units a frame.
  auto gale = Link(Nodes(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"),
                         Node<EffectState_Gale>(R"({"SkillSet_Data1": -10000, "SkillSet_Data2": -300})")));
  FieldUnit* monster = Monster({320.0f, 400.0f});
  Fire(gale.get(), {320.0f, 400.0f});
  EXPECT_EQ(monster->paralyzeCount, 1);
  Wait(0.5f);
  // Wait adds three frames, worth 15 units here, so about 165 is expected in place of 150 and the
  // tolerance of 16 covers it.
  EXPECT_NEAR(monster->pushed.y, 150.0f, 16.0f);
  EXPECT_EQ(monster->paralyzeCount, 1);
  Wait(0.5f);
  EXPECT_EQ(monster->paralyzeCount, 0);
  // The two waits step about 66 frames, past the 60 of the gale, so the push has stopped growing.
  // The tolerance allows for one frame of 5 units.
  EXPECT_NEAR(monster->pushed.y, 300.0f, 5.1f);
  EXPECT_EQ(monster->pushed.x, 0.0f);
}

TEST_F(EffectFieldTest, GravityDragsItsTargetToTheSourceAndLetsGoThere) {
  auto gravity = Link(Nodes(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"),
                            Node<EffectState_Gravity>(R"({"SkillSet_Data1": -50000, "SkillSet_Data2": -200})")));
  FieldUnit* monster = Monster({320.0f, 700.0f});
  // The cast position is deliberately not the player's, so that a pull toward the touch would show
  // up as a wrong velocity.
  Fire(gravity.get(), {0.0f, 0.0f});
  ASSERT_EQ(monster->bound.size(), 1u);
  auto* state = dynamic_cast<EffectState_Gravity*>(monster->bound.front());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->GetVelocity(), engine::Vec2(0.0f, -200.0f)) << "centred on the source at (320, 100)";
  EXPECT_FLOAT_EQ(state->GetTimer(), 3.0f) << "600 units at 200 a second, shorter than 5 s";
  // About 177 frames, or 2.95 s, have passed after this wait, just short of the 3 s the pull
  // takes. The following wait adds about 15 more and crosses the end.
  Wait(2.9f);
  EXPECT_EQ(monster->paralyzeCount, 1);
  Wait(0.2f);
  EXPECT_EQ(monster->paralyzeCount, 0);
  // One frame moves the monster about 3.3 units, so it may stop that far from the source.
  EXPECT_NEAR(monster->getPositionY(), 100.0f, 4.0f);
}

TEST_F(EffectFieldTest, SummonAndShotAreSpawnedThroughTheItemManager) {
  EXPECT_TRUE(Fire(Skill(10), {200.0f, 500.0f}));
  // Creations lists the field in order, so the sentinel stays at index 0 and the shot fired later
  // is found at index 1.
  ASSERT_EQ(Creations().size(), 1u);
  auto* sentinel = dynamic_cast<Summons*>(Creations()[0]);
  ASSERT_NE(sentinel, nullptr);
  EXPECT_EQ(sentinel->GetCreationData()->SkillResID, 101);
  EXPECT_EQ(sentinel->GetCreater(), player);
  EXPECT_EQ(sentinel->getPosition(), engine::Vec2(200.0f, 500.0f));

  // The slide refuses the cast before anything is created, which is why the count is still 1
  // below.
  EXPECT_FALSE(Fire(Skill(6), {300.0f, 200.0f})) << "a slide without a swipe";
  EXPECT_EQ(Creations().size(), 1u);
  EXPECT_TRUE(Fire(Skill(6), {300.0f, 200.0f}, {0.0f, 300.0f}));
  ASSERT_EQ(Creations().size(), 2u);
  auto* wave = dynamic_cast<Projectile*>(Creations()[1]);
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->GetCreationData()->SkillResID, 61);
  EXPECT_EQ(wave->GetCreater(), player);
  EXPECT_EQ(wave->GetVelocity().x, 0.0f);
  EXPECT_GT(wave->GetVelocity().y, 0.0f) << "along the swipe";

  // The unknown id is reported while Link resolves the chain, before anything is played. Playing
  // it still returns true, so the return value does not tell whether something was created.
  auto unknown = Link(Nodes(Node<EffectResult_Creation>(R"({"SkillSet_Data1": 999})"),
                            Node<EffectResult_Repel>(R"({"SkillSet_Data1": -10})")));
  EXPECT_GT(Lines("EffectResult_Creation::UpdateParam can't find summon 999"), 0u);
  EXPECT_TRUE(Fire(unknown.get(), {200.0f, 500.0f}));
  EXPECT_EQ(Creations().size(), 2u);
  // The repel has no target here, so reaching it would have written this line; its absence proves
  // that the chain ended one node earlier.
  EXPECT_EQ(Lines("played without a target"), 0u) << "the chain stopped at the unknown creation";
}

TEST_F(EffectFieldTest, RepeatFiresOnItsTimesAndAnUnlimitedOneUntilItsTargetDies) {
  Talents()->_BaseSet(101, 10000);
  // The repeat row reads as a first delay of 0.5 s, an interval of 1 s, three times, the body
  // [114] and no condition. The repel behind it is the next node of the chain, not part of the
  // body.
  auto repeat = Link(Nodes(
      Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"),
      Node<EffectRepeat>(R"({"SkillSet_Data1": -5000, "SkillSet_Data2": -10000, "SkillSet_Data3": -3, "SkillSet_Data4": [114], "SkillSet_Data5": []})"),
      Node<EffectResult_Repel>(R"({"SkillSet_Data1": -1})")));
  FieldUnit* monster = Monster({320.0f, 600.0f});
  Fire(repeat.get(), {320.0f, 600.0f});
  EXPECT_EQ(monster->pushed, engine::Vec2(0.0f, 1.0f)) << "the next node plays at once";
  EXPECT_TRUE(monster->blows.empty());
  // Blows fall 0.5, 1.5 and 2.5 s after the cast. The checks come shortly after each, and the
  // fourth, a second later still, proves that no further blow follows.
  for (size_t blows : {1u, 2u, 3u, 3u}) {
    Wait(blows == 1 ? 0.5f : 1.0f);
    EXPECT_EQ(monster->blows.size(), blows);
  }
  EXPECT_TRUE(monster->bound.empty());

  // Here 0 as the delay fires at once and 0 as the count sets no limit.
  auto endless = Link(Nodes(
      Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"),
      Node<EffectRepeat>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": -10000, "SkillSet_Data3": 0, "SkillSet_Data4": [114], "SkillSet_Data5": []})")));
  // The earlier monster is removed so that the endless repeat is bound to the new target alone.
  monster->SetDead();
  FieldUnit* target = Monster({320.0f, 600.0f});
  Fire(endless.get(), {320.0f, 600.0f});
  EXPECT_EQ(target->blows.size(), 1u) << "no first delay: the body fires inside the play";
  Wait(5.0f);
  // One blow inside the cast and five more, one a second, make six.
  EXPECT_EQ(target->blows.size(), 6u);
  target->SetDead();
  // The finished three-time repeat gave its copy back, and the endless one took it, so the pool
  // never grew past one.
  EXPECT_EQ(PoolSize(EFFECT_REPEAT), 1u);
  Wait(2.0f);
  EXPECT_EQ(target->blows.size(), 6u);
  Monster({320.0f, 600.0f});
  Fire(endless.get(), {320.0f, 600.0f});
  EXPECT_EQ(PoolSize(EFFECT_REPEAT), 1u) << "the death ended the repeat: its copy was free again";
}

TEST_F(EffectFieldTest, ProbabilityBranchFollowsTheSeededGenerator) {
  auto branch = Link(Nodes(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"),
                           Node<EffectCondition_Probability>(R"({"SkillSet_Data1": -2500, "SkillSet_Data2": [114], "SkillSet_Data3": []})")));
  Talents()->_BaseSet(101, 10000);
  // Link has already resolved the chain, but before talent 101 was set, so it must be resolved
  // again to pick up the new value.
  branch->UpdateParam();
  // The large health keeps the monster alive through the hundreds of blows that both runs deal.
  FieldUnit* monster = Monster({320.0f, 600.0f}, 1 << 30);
  auto run = [&] {
    monster->blows.clear();
    // Seeding inside the run is what makes the two runs comparable; without it the second would go
    // on from where the first left the generator.
    SeedRandom(2024);
    for (int i = 0; i < 400; ++i) Fire(branch.get(), {320.0f, 600.0f});
    return monster->blows.size();
  };
  const size_t taken = run();
  // A chance of 2500 in 10000 over 400 casts gives 100 on average with a deviation of about 8.7,
  // so the limits of 70 and 130 leave some three and a half deviations on either side.
  EXPECT_GT(taken, 70u);
  EXPECT_LT(taken, 130u);
  EXPECT_EQ(run(), taken) << "the same seed takes the same branches";
}

TEST_F(EffectFieldTest, TagBranchFollowsAGift) {
  Talents()->_BaseSet(201, 10000);
  Talents()->_BaseSet(203, 100);
  Talents()->_BaseSet(204, 10000);
  FieldUnit* monster = Monster({320.0f, 600.0f});
  Fire(Skill(2), {320.0f, 600.0f});
  // Four seconds is longer than the whole afterglow lasts, so a blow from it could not be missed
  // here.
  Wait(4.0f);
  EXPECT_EQ(monster->blows.size(), 1u) << "without the tag, no afterglow";

  MySingleton<MyGiftDataMgr>::GetInstance()->GetData(191)->Play(1);
  Fire(Skill(2), {320.0f, 600.0f});
  // The blows add up over both casts: one from the first cast and one direct hit from this one,
  // with no afterglow yet.
  EXPECT_EQ(monster->blows.size(), 2u);
  Wait(1.0f);
  EXPECT_EQ(monster->blows.size(), 3u);
  Wait(2.0f);
  EXPECT_EQ(monster->blows.size(), 5u) << "three afterglow blows, a second apart";
}

TEST_F(EffectFieldTest, DelayedAnimationHoldsBackTheChainAndDropsItWhenItsTargetDies) {
  // The delay belongs to the animation node, so the attack behind it has to wait separately for
  // each target.
  auto chain = Link(Nodes(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"),
                          Node<EffectAnim>(R"({"SkillSet_Data1": 1, "SkillSet_Data2": 0.8, "SkillSet_Data3": 1.0, "SkillSet_Data4": 1})"),
                          Node<EffectResult_NormalAttack>(R"({"SkillSet_Data1": -10000})")));
  FieldUnit* doomed = Monster({200.0f, 600.0f});
  FieldUnit* survivor = Monster({400.0f, 600.0f});
  Fire(chain.get(), {0.0f, 0.0f});
  bool shownOnTarget = false;
  // The animation is attached to the unit as a child node, so it can be found there as soon as the
  // cast returns.
  for (engine::Node* child : doomed->getChildren()) shownOnTarget |= dynamic_cast<ReusableAnim*>(child) != nullptr;
  EXPECT_TRUE(shownOnTarget);
  // Each wait steps about 21 frames, which puts the checks at roughly 0.35, 0.7 and 1.05 s. The
  // first target dies in between, while its animation is still holding back the attack.
  Wait(0.3f);
  doomed->SetDead();
  Wait(0.3f);
  EXPECT_TRUE(survivor->blows.empty());
  Wait(0.3f);
  EXPECT_EQ(survivor->blows.size(), 1u);
  EXPECT_TRUE(doomed->blows.empty()) << "the rest of its chain never played";
  // Both targets had their animations running at the same time, so neither could reuse the other's
  // copy.
  EXPECT_EQ(PoolSize(EFFECT_ANIM), 2u);
}

TEST_F(EffectFieldTest, DelayedSoundLetsTheChainGoOnAtOnce) {
  // Clears what earlier tests may have left playing, since the checks below look at the engine's
  // whole list.
  engine::AudioEngine::getInstance()->reset();
  auto chain = Link(Nodes(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"),
                          Node<EffectSound>(R"({"SkillSet_Data1": 16, "SkillSet_Data2": 0.5})"),
                          Node<EffectResult_Repel>(R"({"SkillSet_Data1": -5})")));
  FieldUnit* monster = Monster({200.0f, 600.0f});
  Fire(chain.get(), {0.0f, 0.0f});
  EXPECT_EQ(monster->pushed, engine::Vec2(0.0f, 5.0f));
  EXPECT_TRUE(engine::AudioEngine::getInstance()->getPlaying().empty());
  // Killing the target during the delay separates the sound from the bound effects, which a death
  // would end.
  monster->SetDead();
  Wait(0.5f);
  const auto playing = engine::AudioEngine::getInstance()->getPlaying();
  ASSERT_EQ(playing.size(), 1u) << "a sound is not bound to the target";
  EXPECT_EQ(playing[0].file, "Sound/SE_Strike.ogg");
}

TEST_F(EffectFieldTest, SelectionsChooseByCountNearnessAndListOrder) {
  auto shot = [] { return Node<EffectResult_Creation>(R"({"SkillSet_Data1": 61})"); };
  // From (320, 600) the three stand 180, about 22 and 400 away. The spawn order differs from the
  // order by distance, so choosing by list and choosing by nearness give different units.
  FieldUnit* first = Monster({500.0f, 600.0f});
  FieldUnit* nearest = Monster({330.0f, 620.0f});
  FieldUnit* far = Monster({320.0f, 1000.0f});

  // The radius of 400 covers all three, so only the count of one limits the choice.
  auto one = Link(Nodes(Node<EffectTarget_Circle>(R"({"SkillSet_Data1": -1, "SkillSet_Data2": 16, "SkillSet_Data3": -400})"),
                        Node<EffectResult_Repel>(R"({"SkillSet_Data1": -1})")));
  Fire(one.get(), {320.0f, 600.0f});
  EXPECT_EQ(first->pushed.y, 1.0f) << "the first in list order, not the nearest";
  EXPECT_EQ(nearest->pushed.y, 0.0f);
  EXPECT_EQ(player->attackTarget, first);

  auto near = Link(Nodes(Node<EffectTarget_Near>(R"({"SkillSet_Data1": -2, "SkillSet_Data2": 16})"),
                         Node<EffectResult_Repel>(R"({"SkillSet_Data1": -1})")));
  Fire(near.get(), {320.0f, 600.0f});
  // The first chain left this monster at 0, so the push of 1 can only come from this cast.
  EXPECT_EQ(nearest->pushed.y, 1.0f) << "a count below the list size plays the one nearest";
  EXPECT_EQ(far->pushed.y, 0.0f);

  auto column = Link(Nodes(Node<EffectTarget_Direction>(R"({"SkillSet_Data1": -3, "SkillSet_Data2": -200})"), shot()));
  // The swipe is 5 long, yet the steps stay 200 apart: only its direction counts. Three shots
  // stand at heights 100, 300 and 500.
  Fire(column.get(), {320.0f, 100.0f}, {0.0f, 5.0f});
  auto lane = Link(Nodes(Node<EffectTarget_Direction>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": -400})"), shot()));
  // Without a count the row goes on in steps of 400 to 100, 500 and 900; the next, at 1300, is not
  // played.
  Fire(lane.get(), {320.0f, 100.0f}, {0.0f, 1.0f});
  auto still = Link(Nodes(Node<EffectTarget_Direction>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": -400})"), shot()));
  // No swipe is given, so there is no direction to step in and a single shot appears at the cast
  // position.
  Fire(still.get(), {320.0f, 100.0f});
  std::vector<float> heights;
  for (Affectable* shotAt : Creations()) heights.push_back(shotAt->getPositionY());
  EXPECT_EQ(heights, (std::vector<float>{100, 300, 500, 100, 500, 900, 100})) << "an unlimited row without a step plays once";

  // Releases the seven shots, so that Creations counts only what the next chain places.
  for (Affectable* shotAt : Creations()) shotAt->SetUse(nullptr);
  auto bottom = Link(Nodes(Node<EffectTarget_Near>(R"({"SkillSet_Data1": -1, "SkillSet_Data2": 16})"),
                           Node<EffectPosYToBottom>("{}"), shot()));
  Fire(bottom.get(), {330.0f, 620.0f});
  ASSERT_EQ(Creations().size(), 1u);
  auto* up = static_cast<Projectile*>(Creations()[0]);
  // The node keeps the x of 330 and sets only the height to 0. The shot flies upward although no
  // swipe was passed.
  EXPECT_EQ(up->getPosition(), engine::Vec2(330.0f, 0.0f)) << "under the target, on the bottom line";
  EXPECT_EQ(up->GetVelocity().x, 0.0f);
  EXPECT_GT(up->GetVelocity().y, 0.0f) << "pointing up";
}

TEST_F(EffectFieldTest, SelectionVisitsOnlyTheUnitsListedWhenItStarted) {
  // The mask 20 is 16 for the monsters plus 4, which covers the summons. They join the list while
  // it is being walked, so a walk that followed the growing list would summon from its own
  // summons.
  auto summon = Link(Nodes(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 20})"),
                           Node<EffectResult_Creation>(R"({"SkillSet_Data1": 101})")));
  Monster({320.0f, 600.0f});
  Monster({320.0f, 700.0f});
  Fire(summon.get(), {320.0f, 600.0f});
  EXPECT_EQ(Creations().size(), 2u) << "the summons placed during the walk are of the selection's camp too";
}

TEST_F(EffectFieldTest, SelectionsNestedInSelectionsStopAtTheCastsBudgetWithOneWarningACast) {
  std::vector<FieldUnit*> foes;
  for (int i = 0; i < 20; ++i) foes.push_back(Monster({100.0f + 20.0f * static_cast<float>(i), 600.0f}, 1 << 30));
  // Each added selection multiplies the work by the 20 monsters, and the attack at the end turns
  // the innermost selections into blows that can be counted.
  auto nested = [](int selections) {
    std::vector<std::unique_ptr<Effect>> nodes;
    for (int i = 0; i < selections; ++i)
      nodes.push_back(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"));
    nodes.push_back(Node<EffectResult_NormalAttack>(R"({"SkillSet_Data1": -10000})"));
    return Link(std::move(nodes));
  };
  // Fire leaves the skill unset, so the record is filled in by hand here: the warning names the
  // kind and title. The record only points to the skill, which must outlive the casts.
  SkillData skill;
  skill.Skill_Kind = 77;
  skill.Skill_Title = "Nest";
  EffectPassInfo info;
  info.skill = &skill;
  info.source = player;
  auto blows = [&] {
    size_t n = 0;
    // Takes the blows out while counting them, so the next count starts at zero.
    for (FieldUnit* foe : foes) n += std::exchange(foe->blows, {}).size();
    return n;
  };

  auto warnings = [] { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(RESULT_DATA_TABLE); };
  const uint64_t before = warnings();

  auto twice = nested(2);  // 1 + 20 selections and 400 blows: well within the budget
  items()->LinkEffect(twice.get(), info);
  EXPECT_EQ(blows(), 400u);
  EXPECT_EQ(warnings(), before);

  // In full this is 1 + 20 + 400 selections and 8,000 blows, 8,421 plays against a budget of
  // 4,096, so the cast is cut off about halfway.
  auto thrice = nested(3);  // 8,000 blows in full
  for (uint64_t cast = 1; cast <= 2; ++cast) {
    items()->LinkEffect(thrice.get(), info);
    const size_t struck = blows();
    EXPECT_LT(struck, EffectCast::kMaxPlays) << "the budget counts every play, selections too";
    // An innermost selection and its 20 blows are 21 plays, so about 3,900 of the 4,096 are blows,
    // above the limit of 3,686 checked here.
    EXPECT_GT(struck, EffectCast::kMaxPlays * 9 / 10) << "every play within it was made: 20 of 21 are blows";
    EXPECT_EQ(warnings(), before + cast) << "one warning a cast; the next cast has a budget of its own";
  }
  // The text holds the budget as a written number, so changing kMaxPlays means changing this line
  // as well.
  EXPECT_GT(Lines("EffectCast skill 77 Nest played 4096 effects, the rest of the cast skipped"), 0u);
  items()->LinkEffect(twice.get(), info);
  EXPECT_EQ(blows(), 400u) << "a cast after a spent one plays in full";
}

TEST_F(EffectFieldTest, NodesLackingTheirUnitsOrARateSkipTheirWorkAndPassTheChainOn) {
  auto untargeted = Link(Nodes(Node<EffectResult_NormalAttack>(R"({"SkillSet_Data1": -10000})"),
                               Node<EffectState_Slow>(R"({"SkillSet_Data1": -10000, "SkillSet_Data2": -5000})"),
                               Node<EffectResult_Creation>(R"({"SkillSet_Data1": 61})")));
  // Neither the attack nor the slow has a target, but the creation needs only a position, so it
  // shows whether the chain got past both.
  EXPECT_TRUE(Fire(untargeted.get(), {320.0f, 600.0f}));
  const size_t damage = Lines("Effect type 1 played without a target, skipped");
  const size_t slow = Lines("Effect type 101 played without a target, skipped");
  EXPECT_GT(damage, 0u);
  EXPECT_GT(slow, 0u);
  EXPECT_EQ(Creations().size(), 1u) << "the chain went on";
  // The same nodes lacking the same unit again, also through a pooled copy: reported once a battle.
  for (int i = 0; i < 5; ++i) Fire(untargeted.get(), {320.0f, 600.0f});
  EXPECT_EQ(Lines("Effect type 1 played without a target, skipped"), damage);
  EXPECT_EQ(Lines("Effect type 101 played without a target, skipped"), slow);
  EXPECT_EQ(Creations().size(), 6u) << "every play went on all the same";
  // Clearing the items also forgets which nodes have reported. The warning count therefore rises
  // again, while the written line is still held back, and the two are checked apart.
  items()->ClearAllItem();  // the next battle's scene
  const uint64_t reports = MySingleton<MyDebug>::GetInstance()->GetWarnCount();
  Fire(untargeted.get(), {320.0f, 600.0f});
  EXPECT_GT(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), reports) << "reported again in the next battle";
  EXPECT_EQ(Lines("Effect type 1 played without a target, skipped"), damage) << "but not written again";

  auto stopped = Link(Nodes(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"),
                            Node<EffectState_Slow>(R"({"SkillSet_Data1": -10000, "SkillSet_Data2": 0})"),
                            Node<EffectResult_Repel>(R"({"SkillSet_Data1": -7})")));
  FieldUnit* monster = Monster({320.0f, 600.0f});
  Fire(stopped.get(), {320.0f, 600.0f});
  EXPECT_EQ(monster->speedFactor, 1.0f) << "a rate of 0 does not slow";
  EXPECT_EQ(monster->pushed.y, 7.0f);
  EXPECT_TRUE(monster->bound.empty());
}

TEST_F(EffectFieldTest, AttackTriggerChainDoesNotStartItselfAgain) {
  auto own = Link(Nodes(Node<EffectResult_NormalAttack>(R"({"SkillSet_Data1": -10000})")));
  // The player only borrows this pointer and outlives the chain, so the list must be cleared
  // before the test returns.
  player->attackChains.push_back(own.get());
  auto blow = Link(Nodes(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"),
                         Node<EffectResult_NormalAttack>(R"({"SkillSet_Data1": -20000})")));
  FieldUnit* monster = Monster({320.0f, 600.0f});
  Fire(blow.get(), {320.0f, 600.0f});
  // An attack starts the player's attack chains, and this chain holds an attack itself. Without
  // the guard it would start itself without end; with it there is one blow of 33 ahead of the
  // skill's 66.
  ASSERT_EQ(monster->blows.size(), 2u) << "the attack chain's own blow, then the skill's";
  EXPECT_EQ(monster->blows[0].damage, 33);
  EXPECT_EQ(monster->blows[1].damage, 66);
  player->attackChains.clear();

  auto headed = Link(Nodes(Node<EffectTrigger_Attack>("{}"), Node<EffectResult_NormalAttack>(R"({"SkillSet_Data1": -10000})")));
  EffectPassInfo ownRecord;
  ownRecord.source = player;
  ownRecord.target = monster;
  // The list holds the node after the trigger, while the cast starts at the trigger. The guard has
  // to see both as the same chain, which leaves exactly one more blow.
  player->attackChains.push_back(headed->GetNext());
  EXPECT_TRUE(items()->LinkEffect(headed.get(), ownRecord)) << "started at its head, the trigger guards it too";
  EXPECT_EQ(monster->blows.size(), 3u);
  player->attackChains.clear();
}

TEST_F(EffectFieldTest, RepeatOnTheClockLastsWhileItsConditionHolds) {
  Talents()->_BaseSet(902, 9000);
  MyTimeMgr* clock = MySingleton<MyTimeMgr>::GetInstance();
  // Other objects may be registered on the clock too, so the checks compare with this count and
  // not with zero.
  const size_t stepped = clock->GetRegisteredCount();
  auto held = Link(Nodes(Node<EffectRepeat>(
      R"({"SkillSet_Data1": -10000, "SkillSet_Data2": -10000, "SkillSet_Data3": 0, "SkillSet_Data4": [7], "SkillSet_Data5": [916]})")));
  Fire(held.get(), {320.0f, 600.0f});
  EXPECT_EQ(clock->GetRegisteredCount(), stepped + 1) << "no target: on the frame clock";
  // The seed from SetUp makes the rolls repeat, so the repeat ends on the same frame in every run.
  step(200);
  EXPECT_EQ(clock->GetRegisteredCount(), stepped) << "a roll of 9000 or more ended it";

  auto wrong = Link(Nodes(Node<EffectRepeat>(
      R"({"SkillSet_Data1": -10000, "SkillSet_Data2": -10000, "SkillSet_Data3": 0, "SkillSet_Data4": [7], "SkillSet_Data5": [114]})")));
  Fire(wrong.get(), {320.0f, 600.0f});
  // The clock has not been stepped since the cast, so the repeat has already ended inside Fire.
  EXPECT_EQ(clock->GetRegisteredCount(), stepped) << "a condition that is no condition ends it in its first step";
  EXPECT_GT(Lines("Effect::Check unsupport"), 0u);
}

TEST_F(EffectFieldTest, AChainOfAnyLengthIsResolvedPreloadedClonedAndPlayedNodeByNodeUpToTheCastsBudget) {
  auto passingOn = [](size_t triggers) {
    std::vector<std::unique_ptr<Effect>> nodes;
    for (size_t i = 0; i < triggers; ++i) nodes.push_back(Node<EffectTrigger_Passive>("{}"));
    nodes.push_back(Node<EffectTarget_All>(R"({"SkillSet_Data1": 0, "SkillSet_Data2": 16})"));
    nodes.push_back(Node<EffectResult_Repel>(R"({"SkillSet_Data1": -7})"));
    return Link(std::move(nodes));
  };
  FieldUnit* monster = Monster({320.0f, 600.0f});
  // The selection and the repel add two plays to the triggers, which makes 4,094 + 2 = 4,096,
  // exactly the budget.
  auto longest = passingOn(EffectCast::kMaxPlays - 2);
  EXPECT_TRUE(Fire(longest.get(), {320.0f, 600.0f}));
  EXPECT_EQ(monster->pushed, engine::Vec2(0.0f, 7.0f)) << "a chain of the budget's length played to its end";

  // With this many nodes, resolving, preloading, cloning and freeing have to loop over the chain;
  // one nested call per node could use up the stack.
  auto chain = passingOn(300000);
  chain->PreloadItem();
  std::unique_ptr<Effect> copy(chain->DeepClone());
  EXPECT_TRUE(Fire(copy.get(), {320.0f, 600.0f}));
  // The push is still the 7 of the first cast, since the budget runs out among the triggers, long
  // before the repel.
  EXPECT_EQ(monster->pushed, engine::Vec2(0.0f, 7.0f)) << "a longer one ends at the budget";
  EXPECT_GT(Lines("EffectCast a chain of no skill played 4096 effects, the rest of the cast skipped"), 0u);
}

TEST_F(EffectFieldTest, ASummonsWhoseChainSummonsItAgainStopsAtTheCreationDepth) {
  // Inserts a row before the closing bracket of the shipped table, so the test keeps all sample
  // data. The leading comma relies on the table already holding a row.
  auto withRow = [](const std::string& table, const std::string& row) {
    std::string shipped = engine::FileUtils::readWholeFile(std::string(TIBOLO_SOURCE_DIR) + "/Resources/Data/" + table);
    return shipped.insert(shipped.rfind(']'), ", " + row);
  };
  // The two rows form a circle: set row 9001 creates creation 900, and creation 900 plays set row
  // 9001.
  writable_.write("Res/Data/SkillSet.json",
                  withRow("SkillSet.json", R"({"SkillSetID": 9001, "SkillSet_Type": 6, "SkillSet_Data1": 900})"));
  writable_.write("Res/Data/SkillRes.json", withRow("SkillRes.json", R"({"SkillResID": 900, "SkillRes_Type": 1,
      "SkillRes_Path": "Skill/StormSentinel.csb", "SkillRes_Set": [[2, 9001]], "SkillRes_I": 4, "SkillRes_Atk": 16,
      "SkillRes_X": 80.0, "SkillRes_Y": 110.0, "SkillRes_Collide": 0, "SkillRes_Speed": 0, "SkillRes_Time": 0})"));
  // SetUp has already loaded the shipped tables, so they are emptied and read again to pick up the
  // added rows.
  MySingleton<MyCreationDataMgr>::GetInstance()->ClearData();
  MySingleton<MySkillDataMgr>::GetInstance()->ClearData();
  MySingleton<MyEffectDataMgr>::GetInstance()->ClearData();
  MySingleton<MyEffectDataMgr>::GetInstance()->Load();
  MySingleton<MyCreationDataMgr>::GetInstance()->UpdateParam();

  auto summon = Link(Nodes(Node<EffectResult_Creation>(R"({"SkillSet_Data1": 900})")));
  EXPECT_TRUE(Fire(summon.get(), {320.0f, 500.0f}));
  // One tap creates four summons, each made by the one before; the fifth is skipped and reported
  // once. The text below has this depth as a written 4.
  EXPECT_EQ(Creations().size(), static_cast<size_t>(MyItemMgr::kMaxCreationDepth));
  EXPECT_EQ(countLines("MyItemMgr::LinkCreation creation 900 within 4 creations, skipped (Data/SkillRes.json)\n"), 1u);
  EXPECT_TRUE(Fire(summon.get(), {320.0f, 500.0f})) << "the next tap is bounded the same way";
  // The depth is counted per cast, not over the battle, so the second tap adds four more.
  EXPECT_EQ(Creations().size(), 2u * MyItemMgr::kMaxCreationDepth);
}
