// Contacts between battle objects: offered to both sides, kept only when both accept, and heard
// only while the battle runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/BattleFixture.h"
#include "Mgr/MyContactMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
/// A unit that answers contacts as told and records them.
class HitUnit : public PlainUnit {
 public:
  // The caller gets a reference of its own to give up: the tests wrap the unit in a RefPtr and
  // then call release() once.
  static HitUnit* Create(bool accept) {
    HitUnit* unit = CreateReusable<HitUnit>("HitUnit::Create fail");
    unit->accept = accept;
    return unit;
  }
  // The call is recorded before the answer is returned, so a unit that refuses still shows that it
  // was asked.
  bool OnHit(Affectable* other) override {
    hits.push_back(other);
    return accept;
  }
  void OnHitFinish(Affectable* other) override { finishes.push_back(other); }
  bool accept = true;
  // The pointers are only compared by address. The checks compare whole lists, so a second call
  // for the same contact would fail them as surely as a missing one.
  std::vector<Affectable*> hits, finishes;

 protected:
  // CreateReusable has to reach the constructor, which is protected rather than private so that
  // BodyUnit can derive from this class.
  friend class ReusableNode;
  HitUnit() = default;
};

/// The two sides of the field's contacts: an entered melee monster and the player line.
struct Masks {
  int category, contactTest, collision;
};
// The two sides match in both directions. For contacts, 336 & 96 leaves 64 and 132 & 14 leaves 4;
// for collisions, 336 & 256 leaves 256 and 132 & 128 leaves 128. A change that makes one of these
// zero can stop the pair from meeting or from pushing apart.
constexpr Masks kEnemy{336, 14, 128};
constexpr Masks kLine{132, 96, 256};

/// A unit with a dynamic 40 by 40 body of the masks.
class BodyUnit : public HitUnit {
 public:
  static BodyUnit* Create(bool accept, Masks masks) {
    BodyUnit* unit = CreateReusable<BodyUnit>("BodyUnit::Create fail");
    unit->accept = accept;
    engine::PhysicsBody* body = engine::PhysicsBody::createBox({40, 40});
    // Without gravity a unit moves only when something pushes it, which lets the refused pairs be
    // checked for an unchanged height of 500.
    body->setGravityEnable(false);
    body->setCategoryBitmask(masks.category);
    body->setContactTestBitmask(masks.contactTest);
    body->setCollisionBitmask(masks.collision);
    unit->setPhysicsBody(body);
    return unit;
  }

 private:
  friend class ReusableNode;
  BodyUnit() = default;
};

class MyContactMgrTest : public BattleTest {
 protected:
  static MyContactMgr* contacts() { return MySingleton<MyContactMgr>::GetInstance(); }
  /// A battle scene with a hand-stepped world, running, in state 1.
  void EnterPhysicsScene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    // With the automatic step off, the world advances only when it is stepped explicitly, so a
    // test decides how many steps a pair has lived through.
    scene->getPhysicsWorld()->setAutoStep(false);
    SceneLayerFactory::AddLayer<KindLayer<Scene_Battle>>(scene);
    MySingleton<MyTimeMgr>::GetInstance()->SetScenePhysics(scene, scene->getPhysicsWorld());
    engine::Director::getInstance()->replaceScene(scene);
    step();
  }
  /// A pair of units standing on each other in the unit layer, owned by the test.
  struct Pair {
    engine::RefPtr<BodyUnit> a, b;
  };
  // The boxes are 40 wide and their centres 10 apart, so they overlap by 30 from the start and
  // need no movement to touch. For x = 300 the pair covers 280 to 330.
  Pair Place(bool acceptA, bool acceptB, float x) {
    Pair pair{BodyUnit::Create(acceptA, kEnemy), BodyUnit::Create(acceptB, kLine)};
    // The RefPtrs already hold the units here, so dropping the references from Create leaves the
    // pair as owner. Releasing before the RefPtrs exist could destroy the units.
    pair.a->release();
    pair.b->release();
    pair.a->setPosition(x, 500);
    pair.b->setPosition(x + 10, 500);
    pair.a->SetUse(items()->GetUnitLayer());
    pair.b->SetUse(items()->GetUnitLayer());
    return pair;
  }
};
}  // namespace

// The manager is called directly, without a scene, bodies or a running battle, so only its way of
// combining the two answers is tested.
TEST_F(MyContactMgrTest, BothSidesAreAskedAndTheContactIsKeptOnlyWhenBothAccept) {
  struct Case {
    bool a, b, kept;
  };
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    engine::RefPtr<HitUnit> a(HitUnit::Create(c.a)), b(HitUnit::Create(c.b));
    a->release();
    b->release();
    EXPECT_EQ(contacts()->OnContactBegin(a.get(), b.get()), c.kept) << c.a << c.b;
    EXPECT_EQ(a->hits, std::vector<Affectable*>{b.get()});
    EXPECT_EQ(b->hits, std::vector<Affectable*>{a.get()}) << "asked whatever the first answered";
    // The separation is sent in the refused cases too, and both sides are expected to hear it
    // whatever they answered.
    contacts()->OnContactSeperate(a.get(), b.get());
    EXPECT_EQ(a->finishes, std::vector<Affectable*>{b.get()});
    EXPECT_EQ(b->finishes, std::vector<Affectable*>{a.get()});
  }
}

TEST_F(MyContactMgrTest, TheListenerIsOnOnlyInTheRunningState) {
  EXPECT_FALSE(contacts()->IsListening());
  state(GameState_Prepare);
  EXPECT_FALSE(contacts()->IsListening());
  state(GameState_Start);
  EXPECT_TRUE(contacts()->IsListening());
  // The order matters, as each state is entered from the one before: listening goes off at the
  // pause, on at the resume and off again at the end.
  for (GameStateType s : {GameState_Pause, GameState_Resume, GameState_Over}) {
    state(s);
    EXPECT_EQ(contacts()->IsListening(), s == GameState_Resume) << s;
  }
}

TEST_F(MyContactMgrTest, ContactsReachTheUnitsOnlyInTheRunningStateAndARefusalLeavesBothUntouched) {
  EnterPhysicsScene();
  Pair early = Place(true, true, 100);  // state 1: the world steps, nobody listens
  step(3);
  EXPECT_TRUE(early.a->hits.empty());
  EXPECT_TRUE(early.b->hits.empty());

  StartBattle();
  // The pairs stand far enough apart not to touch each other: they cover 280 to 330, 430 to 480
  // and 530 to 580. Each unit can therefore expect exactly one partner.
  Pair kept = Place(true, true, 300);
  Pair refusedByA = Place(false, true, 450);
  Pair refusedByB = Place(true, false, 550);
  // Two steps with an overlap that lasts still have to give one hit per unit, since a contact is
  // offered when it begins and not on each step.
  step(2);
  for (Pair* pair : {&kept, &refusedByA, &refusedByB}) {
    EXPECT_EQ(pair->a->hits, std::vector<Affectable*>{pair->b.get()});
    EXPECT_EQ(pair->b->hits, std::vector<Affectable*>{pair->a.get()});
  }
  // The centres start 10 apart, and the solver pushes overlapping bodies away from each other, so
  // a larger gap proves that the collision was resolved.
  EXPECT_GT(kept.b->getPositionX() - kept.a->getPositionX(), 10.0f) << "accepted: they collide";
  for (Pair* pair : {&refusedByA, &refusedByB}) {
    EXPECT_FLOAT_EQ(pair->b->getPositionX() - pair->a->getPositionX(), 10.0f) << "refused: untouched";
    EXPECT_FLOAT_EQ(pair->a->getPositionY(), 500.0f);
  }

  // A body switched off ends its contacts: both sides hear it.
  refusedByA.a->getPhysicsBody()->setEnabled(false);
  step();
  // This contact had been refused, yet its end is still reported to both units.
  EXPECT_EQ(refusedByA.a->finishes, std::vector<Affectable*>{refusedByA.b.get()});
  EXPECT_EQ(refusedByA.b->finishes, std::vector<Affectable*>{refusedByA.a.get()});

  state(GameState_Pause);
  Pair paused = Place(true, true, 200);
  step(3);
  EXPECT_TRUE(paused.a->hits.empty()) << "no contact during a pause";
  state(GameState_Over);
  step(3);
  EXPECT_TRUE(paused.a->hits.empty()) << "nor after the outcome";
}

TEST_F(MyContactMgrTest, ANodeTakenOffTheFieldKeepsItsBodyInTheWorld) {
  EnterPhysicsScene();
  Pair pair = Place(true, true, 300);
  // The raw pointer stays valid while pair.a keeps the unit alive, so it must not be used after
  // the reset below.
  engine::PhysicsBody* body = pair.a->getPhysicsBody();
  ASSERT_TRUE(body->getWorld());
  pair.a->SetUse(nullptr);
  EXPECT_EQ(body->getWorld(), items()->GetUnitLayer()->getScene()->getPhysicsWorld())
      << "the kinds switch their bodies off themselves";
  pair.a.reset();
  step();
}
