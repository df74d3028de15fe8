// The physics world as the battle uses it: mask rules, begin and separate, refusals, disabling,
// removal inside a callback, pushing, and bodies following their nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {

using engine::EventListenerPhysicsContact;
using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsContact;
using engine::Size;
using engine::Vec2;

constexpr float kDt = 1.0f / 60.0f;
const engine::PhysicsMaterial kShared{10000.0f, 0.0f, 0.0f};

// The three bit masks of one body. The cases below show that a pair is reported only if each
// category meets the other's contactTest, and collides only if each category meets the other's
// collision.
struct Masks {
  int category, contactTest, collision;
};

// Fixture with a physics scene that is stepped by hand. The listener writes each begin and
// separate into log as a sorted pair of names, and tests count those entries. Setting refuse makes
// the begin callback return false for matching pairs.
class PhysicsWorldTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::Scene::createWithPhysics();
    // The scene is entered directly instead of being run by the director, so TearDown has to call
    // onExit itself.
    scene->onEnter();
    // With automatic stepping off, the world advances only through steps() or a direct step(),
    // which keeps the number of steps in a test exact.
    world()->setAutoStep(false);
    listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](PhysicsContact& c) {
      log.push_back("begin " + pair(c));
      // An empty refuse keeps every contact. Otherwise this is a substring search over both names,
      // so "unit" would also match a node called "unit2".
      return refuse.empty() || (names(c).find(refuse) == std::string::npos);
    };
    listener->onContactSeparate = [this](PhysicsContact& c) { log.push_back("separate " + pair(c)); };
    // Priority 10 leaves room for a test to put another listener in front, as the one with
    // priority 5 does.
    listener->addTo(director()->getEventDispatcher(), 10);
  }
  void TearDown() override {
    // The callbacks capture this fixture, so the listener is taken off the dispatcher before
    // anything they use goes away.
    listener->remove();
    listener.reset();
    scene->onExit();
    scene.reset();
    EngineTest::TearDown();
  }

  engine::PhysicsWorld* world() const { return scene->getPhysicsWorld(); }

  // A contact can outlive its node, in which case the node is null and the log shows <gone>
  // instead.
  static std::string name(Node* n) { return n ? n->getName() : std::string("<gone>"); }
  static std::string names(PhysicsContact& c) { return name(c.getNodeA()) + " " + name(c.getNodeB()); }
  /// The two names in a fixed order, so the log does not depend on Chipmunk's pair order.
  static std::string pair(PhysicsContact& c) {
    std::string a = name(c.getNodeA()), b = name(c.getNodeB());
    return a < b ? a + "+" + b : b + "+" + a;
  }

  // Sets up the body completely before attaching it, then puts the node under parent, or under the
  // scene if parent is null. Gravity and rotation are off, so a change of position comes from a
  // collision or from the test itself. The returned pointer does not own the node and dangles once
  // the node leaves its parent, unless the test holds a RefPtr.
  Node* add(const std::string& nodeName, PhysicsBody* body, Vec2 at, Masks m, bool dynamic, Node* parent = nullptr) {
    Node* node = Node::create();
    node->setName(nodeName);
    node->setPosition(at);
    body->setDynamic(dynamic);
    body->setGravityEnable(false);
    body->setRotationEnable(false);
    body->setCategoryBitmask(m.category);
    body->setContactTestBitmask(m.contactTest);
    body->setCollisionBitmask(m.collision);
    node->setPhysicsBody(body);
    (parent ? parent : scene.get())->addChild(node);
    engine::AutoreleasePool::current().drain();  // the parent holds the only reference
    return node;
  }
  Node* box(const std::string& n, Vec2 at, Size size, Masks m, bool dynamic = true, Node* parent = nullptr) {
    return add(n, PhysicsBody::createBox(size, engine::kPhysicsMaterialDefault), at, m, dynamic, parent);
  }
  // A static hollow rectangle: only its sides can be touched, and each side a body meets gives a
  // contact of its own.
  Node* frame(const std::string& n, Vec2 at, Size size, Masks m) {
    return add(n, PhysicsBody::createEdgeBox(size, kShared, 10.0f), at, m, false);
  }
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world()->step(kDt);
  }
  size_t count(const std::string& entry) const { return static_cast<size_t>(std::count(log.begin(), log.end(), entry)); }

  engine::RefPtr<engine::Scene> scene;
  engine::RefPtr<EventListenerPhysicsContact> listener;
  std::vector<std::string> log;
  std::string refuse;  // a begin naming this node is refused
};

// The camps and masks of the battle objects, and who meets whom.
struct CampCase {
  const char* what;
  Masks unit;   // a dynamic body
  Masks other;  // a static body overlapping it
  bool reported;
  bool collides;
};

// Example for an entered monster and the player line: 336 & 96 = 64 and 132 & 14 = 4, so the pair
// is reported; 336 & 256 = 256 and 132 & 128 = 128, so it collides. For the ranged monster 272 &
// 96 = 0, so nothing is reported, but the collision bits still match.
const Masks kMonsterOutside{512, 1, 0}, kMonsterIn{336, 14, 128}, kRangeIn{272, 10, 128}, kMimicIn{848, 15, 128};
const Masks kWood{336, 14, 128}, kAttackRange{64, 4, 0};
const Masks kPlayer{132, 96, 256}, kMoveEdge{129, 512, 256}, kDeadLine{2, 60, 0};

class CampTable : public PhysicsWorldTest, public ::testing::WithParamInterface<CampCase> {};

TEST_P(CampTable, ReportsAndCollidesAsTheCampsSay) {
  const CampCase& c = GetParam();
  // The unit covers y 80 to 120 and the other body 110 to 150, so they overlap by 10 from the
  // start and the shortest way out is down.
  Node* unit = box("unit", Vec2(100, 100), Size(40, 40), c.unit);
  box("other", Vec2(100, 130), Size(200, 40), c.other, false);
  steps(5);
  // The count must be exactly one after five steps, since a lasting contact begins only once.
  EXPECT_EQ(count("begin other+unit"), c.reported ? 1u : 0u) << c.what;
  // A collision pushes the dynamic unit out of the static body (downwards); a pass-through leaves it.
  EXPECT_EQ(unit->getPositionY() < 95.0f, c.collides) << c.what << " y " << unit->getPositionY();
}

INSTANTIATE_TEST_SUITE_P(
    Battle, CampTable,
    ::testing::Values(CampCase{"spawned unit meets the move edge only", kMonsterOutside, kMoveEdge, true, false},
                      CampCase{"spawned unit passes the player line", kMonsterOutside, kPlayer, false, false},
                      CampCase{"spawned unit passes the dead line", kMonsterOutside, kDeadLine, false, false},
                      CampCase{"entered melee monster touches and hits the line", kMonsterIn, kPlayer, true, true},
                      CampCase{"entered obstacle touches and hits the line", kWood, kPlayer, true, true},
                      CampCase{"entered ranged monster only collides with the line", kRangeIn, kPlayer, false, true},
                      CampCase{"attack range reaches the line without colliding", kAttackRange, kPlayer, true, false},
                      CampCase{"entered monster is held by the move edge", kMonsterIn, kMoveEdge, false, true},
                      CampCase{"entered runner meets and bounces on the move edge", kMimicIn, kMoveEdge, true, true},
                      CampCase{"entered runner touches the line", kMimicIn, kPlayer, true, true},
                      CampCase{"entered monster reaches the dead line", kMonsterIn, kDeadLine, true, false},
                      CampCase{"entered monsters ignore each other", kMonsterIn, kMonsterIn, false, false}),
    [](const ::testing::TestParamInfo<CampCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PhysicsWorldTest, BodyEnteringAtACornerTouchesTwoSidesAndSeparatesFromBoth) {
  frame("frame", Vec2(0, 0), Size(200, 200), kMoveEdge);
  // The frame's sides lie at x and y of plus and minus 100. The unit covers 90 to 110 on both
  // axes, so it meets the right and the top side and begins twice with the same pair of names.
  Node* unit = box("unit", Vec2(100, 100), Size(20, 20), kMonsterOutside);
  steps();
  EXPECT_EQ(count("begin frame+unit"), 2u);
  // In the middle the unit is far from all four sides, so both contacts must end in the same step.
  unit->setPosition(0, 0);
  steps();
  EXPECT_EQ(count("separate frame+unit"), 2u);
}

TEST_F(PhysicsWorldTest, RefusedBeginStopsTheCollisionAndStillSeparates) {
  Node* wall = box("wall", Vec2(0, 0), Size(100, 100), {1, 1, 1}, false);
  // The unit covers x 40 to 80 and the wall ends at 50, so the overlap of 10 would push it right
  // if the contact were kept.
  Node* unit = box("unit", Vec2(60, 0), Size(40, 40), {1, 1, 1});
  refuse = "unit";
  steps(5);
  // One entry after five steps shows that the refusal holds for the whole contact and is not asked
  // for again each step.
  EXPECT_EQ(count("begin unit+wall"), 1u);
  EXPECT_FLOAT_EQ(unit->getPositionX(), 60.0f) << "a refused contact does not push";
  unit->setPosition(200, 0);
  steps();
  EXPECT_EQ(count("separate unit+wall"), 1u);
  // Meeting again is a new contact, asked again.
  refuse.clear();
  // The separation above ended the refused contact, so this overlap begins afresh. With refuse now
  // empty it is kept, and the unit is pushed beyond 60.
  unit->setPosition(60, 0);
  steps(5);
  EXPECT_EQ(count("begin unit+wall"), 2u);
  EXPECT_GT(unit->getPositionX(), 60.0f);
  (void)wall;
}

TEST_F(PhysicsWorldTest, DisabledBodySeparatesFromEverythingAndMeetsAgainWhenEnabled) {
  frame("frame", Vec2(0, 0), Size(200, 200), kMoveEdge);
  Node* line = box("line", Vec2(100, 100), Size(10, 10), {1, 512, 0}, false);
  Node* unit = box("unit", Vec2(100, 100), Size(20, 20), kMonsterOutside);
  steps();
  // Two sides of the frame and the line make three begins. Disabling must add three separates,
  // giving the six entries checked below.
  ASSERT_EQ(log.size(), 3u);
  unit->getPhysicsBody()->setEnabled(false);
  steps();
  EXPECT_EQ(count("separate frame+unit"), 2u);
  EXPECT_EQ(count("separate line+unit"), 1u);
  steps(3);
  EXPECT_EQ(log.size(), 6u) << "a disabled body meets nothing";
  unit->getPhysicsBody()->setEnabled(true);
  steps();
  // The counts run over the whole test: two begins from the first meeting and two from this one.
  EXPECT_EQ(count("begin frame+unit"), 4u);
  EXPECT_EQ(count("begin line+unit"), 2u);
  (void)line;
}

TEST_F(PhysicsWorldTest, BodyDisabledAndEnabledWithinAFrameStartsWithNoOldContacts) {
  box("wall", Vec2(0, 0), Size(100, 100), {1, 1, 0}, false);
  Node* unit = box("unit", Vec2(60, 0), Size(40, 40), {1, 1, 0});
  steps();
  // The body is enabled again before the world steps, so the step sees the same overlap as before.
  // It must still end the old contact and begin a new one, in that order.
  unit->getPhysicsBody()->setEnabled(false);
  unit->getPhysicsBody()->setEnabled(true);
  steps();
  EXPECT_EQ(log, (std::vector<std::string>{"begin unit+wall", "separate unit+wall", "begin unit+wall"}));
}

TEST_F(PhysicsWorldTest, NodeLeavingTheSceneSeparatesAtTheNextStep) {
  box("wall", Vec2(0, 0), Size(100, 100), {1, 1, 0}, false);
  // Holding a reference keeps the node alive after it leaves the scene, so the separate entry can
  // still carry its name rather than <gone>.
  engine::RefPtr<Node> unit = box("unit", Vec2(60, 0), Size(40, 40), {1, 1, 0});
  steps();
  unit->removeFromParent();
  EXPECT_EQ(count("separate unit+wall"), 0u) << "callbacks run only inside a step";
  steps();
  EXPECT_EQ(count("separate unit+wall"), 1u);
  // Only the wall is left in the world, although the test still holds the unit and its body.
  EXPECT_EQ(world()->getBodies().size(), 1u);
}

TEST_F(PhysicsWorldTest, DynamicBoxPushedAgainstAStaticOneIsStoppedAndItsNodeFollows) {
  box("wall", Vec2(100, 0), Size(20, 200), {1, 0, 1}, false);
  Node* unit = box("unit", Vec2(0, 0), Size(20, 20), {1, 0, 1});
  // Unhindered, 120 moves of 2 would carry the unit to x 240, well past the wall that spans 90 to
  // 110.
  for (int i = 0; i < 120; ++i) {
    unit->Move(2.0f, 0.0f);  // walks into the wall every frame
    steps();
  }
  // The wall's left face is at 90, so the unit's centre is held near 80.
  EXPECT_LT(unit->getPositionX(), 84.0f);
  EXPECT_GT(unit->getPositionX(), 76.0f);
  EXPECT_FLOAT_EQ(unit->getPositionY(), 0.0f);
}

TEST_F(PhysicsWorldTest, MasksChangedInsideACallbackTakeEffectAtTheNextStep) {
  box("wall", Vec2(0, 0), Size(100, 100), {1, 1, 1}, false);
  box("post", Vec2(70, 0), Size(10, 10), {1, 1, 0}, false);
  Node* unit = box("unit", Vec2(60, 0), Size(40, 40), {1, 1, 1});
  // This replaces the fixture's begin callback, so refuse has no effect here. The first of the two
  // begins already clears the masks, and the second must still arrive.
  listener->onContactBegin = [&](PhysicsContact& c) {
    log.push_back("begin " + pair(c));
    unit->getPhysicsBody()->setContactTestBitmask(0);
    unit->getPhysicsBody()->setCollisionBitmask(0);
    // The getter shows the new value at once, even though the running step goes on with the old
    // one.
    EXPECT_EQ(unit->getPhysicsBody()->getCollisionBitmask(), 0);
    return true;
  };
  steps();
  EXPECT_EQ(count("begin unit+wall") + count("begin post+unit"), 2u) << "the running step keeps its masks";
  const float x = unit->getPositionX();
  steps(5);
  EXPECT_FLOAT_EQ(unit->getPositionX(), x) << "no collision from the next step on";
  // The new box tests for the unit's category, but the unit's own contactTest is now 0. One
  // matching direction is not enough for a report.
  box("late", Vec2(60, 0), Size(10, 10), {1, 1, 1}, false);
  steps();
  EXPECT_EQ(count("begin late+unit"), 0u);
}

TEST_F(PhysicsWorldTest, BodyRemovedInsideItsOwnCallbackSeparatesWithoutCrashing) {
  box("wall", Vec2(0, 0), Size(100, 100), {1, 1, 1}, false);
  box("unit", Vec2(60, 0), Size(40, 40), {1, 1, 1});
  box("other", Vec2(-60, 0), Size(40, 40), {1, 1, 1});
  listener->onContactBegin = [&](PhysicsContact& c) {
    log.push_back("begin " + pair(c));
    // Either node can be null if it was removed by an earlier callback, so each is checked before
    // its name is read.
    for (Node* n : {c.getNodeA(), c.getNodeB()})
      if (n && n->getName() == "unit") {
        n->getPhysicsBody()->setCategoryBitmask(2);
        // Nothing may use n after this line. The mask is changed just before, so the step has to
        // cope with a pending change on a body that is then removed.
        n->removeFromParent();  // the scene held the only reference: the node is gone now
      }
    return true;
  };
  steps(3);
  EXPECT_EQ(count("begin unit+wall"), 1u);
  // The contact outlives the node, so its end is still reported, with a null node on one side. The
  // name <gone> sorts before wall.
  EXPECT_EQ(count("separate <gone>+wall"), 1u);
  EXPECT_EQ(count("begin other+wall"), 1u);
  EXPECT_EQ(world()->getBodies().size(), 2u);
}

TEST_F(PhysicsWorldTest, ListenersRunByPriorityAndAContactIsKeptOnlyWhenAllKeepIt) {
  std::vector<std::string> order;
  // This reference keeps the listener alive while its own callback takes it off the dispatcher.
  auto early = engine::RefPtr<EventListenerPhysicsContact>(EventListenerPhysicsContact::create());
  early->onContactBegin = [&](PhysicsContact&) {
    order.push_back("early");
    early->remove();  // removing itself inside its callback is safe
    // The refusal decides only the first pair. The listener is gone by the second, which is then
    // left to the fixture's listener alone.
    return false;
  };
  early->addTo(director()->getEventDispatcher(), 5);
  // Adding a listener that is already registered is refused, so it cannot run twice for one
  // contact.
  EXPECT_FALSE(early->addTo(director()->getEventDispatcher(), 5));
  box("wall", Vec2(0, 0), Size(100, 100), {1, 1, 1}, false);
  Node* unit = box("unit", Vec2(60, 0), Size(40, 40), {1, 1, 1});
  Node* other = box("other", Vec2(-60, 0), Size(40, 40), {1, 1, 1});
  steps(3);
  EXPECT_EQ(order, std::vector<std::string>{"early"});
  // Both pairs reached the fixture's listener at priority 10, so an earlier refusal does not keep
  // later listeners from being called.
  EXPECT_EQ(log.size(), 2u);
  // The first pair was refused by the early listener, the second kept: exactly one was pushed.
  const bool unitPushed = unit->getPositionX() > 60.0f, otherPushed = other->getPositionX() < -60.0f;
  // Which pair the solver meets first is not fixed, so the test asks only that the two outcomes
  // differ.
  EXPECT_NE(unitPushed, otherPushed);
}

TEST_F(PhysicsWorldTest, BodyFollowsItsNodeInTheRootSpaceWithParentsAndScale) {
  Node* root = Node::create();
  root->setPosition(50, 0);  // a shake of the root moves nothing relative to it
  scene->addChild(root);
  // Bodies are now placed relative to this node, so its own offset of 50 does not enter their
  // positions.
  world()->setRootNode(root);
  Node* holder = Node::create();
  holder->setPosition(100, 0);
  holder->setScale(2.0f);
  root->addChild(holder);
  // In the root's space the centre is 100 + 10 * 2 = 120, and the doubled box covers 110 to 130.
  Node* unit = box("unit", Vec2(10, 0), Size(10, 10), {1, 1, 0}, true, holder);
  // The post covers 129 to 133 and so overlaps the scaled unit by 1. An unscaled unit would end at
  // 125 and miss it.
  box("post", Vec2(131, 0), Size(4, 4), {1, 1, 0}, false, root);
  steps();
  EXPECT_FLOAT_EQ(unit->getPhysicsBody()->getPosition().x, 120.0f);
  EXPECT_EQ(count("begin post+unit"), 1u) << "the box is scaled with its node";
  std::vector<std::vector<Vec2>> outlines;
  world()->forEachOutline([&](const PhysicsBody&, const std::vector<Vec2>& p) { outlines.push_back(p); });
  ASSERT_EQ(outlines.size(), 2u);
  float minX = 1e9f;
  for (const auto& outline : outlines)
    for (const Vec2& p : outline) minX = std::min(minX, p.x);
  // The unit's left edge at 110 in the root's space plus the root's offset of 50 gives 160.
  EXPECT_FLOAT_EQ(minX, 160.0f) << "outlines are in the scene's space";
}

TEST_F(PhysicsWorldTest, SceneStepsItsWorldOnlyWhileAutomaticSteppingIsOn) {
  box("wall", Vec2(0, 0), Size(100, 100), {1, 1, 0}, false);
  box("unit", Vec2(60, 0), Size(40, 40), {1, 1, 0});
  scene->update(kDt);
  EXPECT_TRUE(log.empty());
  world()->setAutoStep(true);
  scene->update(kDt);
  EXPECT_EQ(log.size(), 1u);
  // A step of zero length adds no entry, and the pair that is already touching does not begin
  // again.
  world()->step(0.0f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PhysicsWorldTest, BodyOfAnotherNodeIsRefusedAndADroppedBodyLeavesTheWorld) {
  Node* unit = box("unit", Vec2(60, 0), Size(40, 40), {1, 1, 0});
  engine::RefPtr<Node> other = Node::create();
  // A body belongs to one node at a time. The refused call leaves it with the unit, so the world
  // still counts one body.
  EXPECT_FALSE(other->setPhysicsBody(unit->getPhysicsBody()));
  EXPECT_EQ(world()->getBodies().size(), 1u);
  // Passing null detaches the body, and the world drops it at once without waiting for a step.
  unit->setPhysicsBody(nullptr);
  EXPECT_TRUE(world()->getBodies().empty());
}

// A crowd of the battle's camps, many other filters (past the number that get a grid each), boxes
// spanning many cells and one far away: the contacts in force after each step are exactly the
// overlapping pairs the masks let report, also after a third of the crowd changes its masks.
TEST_F(PhysicsWorldTest, CrowdReportsExactlyTheOverlappingPairsItsMasksAllow) {
  uint32_t seed = 12345;
  // A small generator with a fixed seed, so a failure can be repeated. The unsigned arithmetic
  // wraps by design, and the shift drops the low bits, which repeat after short periods.
  const auto next = [&seed](uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  // Every collision mask is 0, so no box is ever pushed. That is why expected() can go on using
  // the positions stored when the boxes were placed.
  std::vector<Masks> kinds = {{336, 14, 0}, {272, 10, 0}, {848, 15, 0}, {64, 4, 0}, {132, 96, 0}, {2, 60, 0}, {512, 1, 0}};
  // Forty more filters: categories of a single bit from 0 to 29, then from 0 again, with test
  // masks of 30 down to 24 low bits.
  for (int k = 0; k < 40; ++k) kinds.push_back({1 << (k % 30), static_cast<int>(0x3FFFFFFFu >> (k % 7)), 0});
  struct Placed {
    Node* node;
    Vec2 at;
    Size size;
  };
  std::vector<Placed> crowd;
  for (int n = 0; n < 220; ++n) {
    // Whole-number centres and quarter-odd half sizes: no two edges ever touch exactly.
    const bool huge = n % 37 == 0;
    // Sizes end in .5, so half the sum of two sizes does too, for example (8.5 + 10.5) / 2 = 9.5,
    // which a whole-number distance between centres can never equal.
    const Size size(huge ? 900.5f : 8.5f + static_cast<float>(2 * next(60)), 8.5f + static_cast<float>(2 * next(40)));
    const Vec2 at(static_cast<float>(next(700)), static_cast<float>(next(500)));
    const std::string name = "n" + std::to_string(n);
    crowd.push_back({box(name, at, size, kinds[next(static_cast<uint32_t>(kinds.size()))]), at, size});
  }
  // All mask bits are set and the position is beyond the range of a 32-bit integer. This box must
  // meet nobody, so a position that wrapped or was clamped into the crowd could show up as an
  // extra pair.
  crowd.push_back({box("far", Vec2(4.0e9f, -4.0e9f), Size(10.5f, 10.5f), {-1, -1, 0}), Vec2(4.0e9f, -4.0e9f), Size(10.5f, 10.5f)});
  std::set<std::string> active;
  listener->onContactBegin = [&](PhysicsContact& c) {
    // Each body has one shape, so a pair can be active only once. A failed insert means a begin
    // without the separate that should have come before it.
    EXPECT_TRUE(active.insert(pair(c)).second) << "begun twice: " << pair(c);
    return true;
  };
  listener->onContactSeparate = [&](PhysicsContact& c) { EXPECT_EQ(active.erase(pair(c)), 1u) << pair(c); };
  // The reference answer, found by comparing every pair directly. It takes the mask rule from
  // PhysicsShape::reports, so the test checks which pairs are found and not the rule itself.
  const auto expected = [&crowd] {
    std::set<std::string> pairs;
    for (size_t a = 0; a < crowd.size(); ++a) {
      for (size_t b = a + 1; b < crowd.size(); ++b) {
        const Placed &p = crowd[a], &q = crowd[b];
        const bool overlap = std::fabs(p.at.x - q.at.x) * 2 < p.size.width + q.size.width &&
                             std::fabs(p.at.y - q.at.y) * 2 < p.size.height + q.size.height;
        if (!overlap || !engine::PhysicsShape::reports(*p.node->getPhysicsBody()->getShapes()[0],
                                                        *q.node->getPhysicsBody()->getShapes()[0]))
          continue;
        const std::string x = p.node->getName(), y = q.node->getName();
        pairs.insert(x < y ? x + "+" + y : y + "+" + x);
      }
    }
    return pairs;
  };
  steps();
  const std::set<std::string> first = expected();
  // Guards against a comparison of two nearly empty sets, which would prove little.
  EXPECT_GT(first.size(), 100u) << "the crowd is crowded";
  EXPECT_EQ(active, first);
  // Only masks change here and no box moves, so the next step must end contacts that are no longer
  // allowed and begin those that now are.
  for (size_t n = 0; n < crowd.size(); n += 3) {
    const Masks m = kinds[next(static_cast<uint32_t>(kinds.size()))];
    crowd[n].node->getPhysicsBody()->setCategoryBitmask(m.category);
    crowd[n].node->getPhysicsBody()->setContactTestBitmask(m.contactTest);
  }
  steps();
  EXPECT_EQ(active, expected());
  EXPECT_NE(active, first) << "the new masks change who meets whom";
}

TEST_F(PhysicsWorldTest, GravityMovesOnlyTheBodiesThatAskForIt) {
  world()->setGravity(Vec2(0, -600));
  Node* falling = box("falling", Vec2(0, 0), Size(10, 10), {1, 0, 0});
  Node* floating = box("floating", Vec2(100, 0), Size(10, 10), {1, 0, 0});
  falling->getPhysicsBody()->setGravityEnable(true);
  steps(10);
  // Ten steps of 1/60 second at 600 give a downward speed of about 100 per second, so the limit of
  // -1 leaves plenty of room.
  EXPECT_LT(falling->getPositionY(), -1.0f);
  EXPECT_FLOAT_EQ(floating->getPositionY(), 0.0f);
  floating->getPhysicsBody()->setGravityEnable(true);
  falling->getPhysicsBody()->setGravityEnable(false);
  const float y = falling->getPositionY();
  steps(10);
  EXPECT_LT(floating->getPositionY(), -1.0f);
  EXPECT_LT(falling->getPositionY(), y) << "it keeps the speed it had, gaining none";
}

TEST_F(PhysicsWorldTest, DegenerateBodiesAndNumbersNeverReachTheSolver) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // An ordinary wall is present so that the odd bodies overlapping it are offered to collision
  // handling and are not merely stored.
  box("wall", Vec2(0, 0), Size(100, 100), {1, 1, 1}, false);
  box("flat", Vec2(10, 0), Size(0, 0), {1, 1, 1});
  box("inverted", Vec2(-10, 0), Size(-20, nan), {1, 1, 1});
  add("heavy", PhysicsBody::createBox(Size(10, 10), {nan, 0.0f, 0.0f}), Vec2(20, 0), {1, 1, 1}, true);
  add("rim", PhysicsBody::createEdgeBox(Size(inf, 10), kShared, nan, Vec2(nan, 0)), Vec2(0, 0), {1, 1, 1}, false);
  // This body starts out valid and takes one good step, which gives it a last finite position to
  // keep once its node's numbers turn bad.
  Node* lost = box("lost", Vec2(30, 30), Size(10, 10), {1, 1, 1});
  steps();
  lost->setPosition(nan, inf);
  lost->setScale(inf);
  steps(3);
  // Steps of NaN, infinite and negative length have to be survived as well.
  world()->step(nan);
  world()->step(inf);
  world()->step(-1.0f);
  // Chipmunk would have aborted on any of these; the lost body stays where it was.
  EXPECT_FLOAT_EQ(lost->getPhysicsBody()->getPosition().x, 30.0f);
}

}  // namespace
