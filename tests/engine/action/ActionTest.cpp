/*
 * Checks engine actions by running them on nodes and stepping the director frame by frame, then
 * reading the node's opacity, position or scale. The frame counts rest on 60 frames a second, so
 * 0.5 seconds is 30 steps. Actions advance only for nodes in the running scene, which is why most
 * tests take their node from addNode. The later tests cover lifetime: call-backs that remove their
 * own node, actions used again, and an action that keeps its node alive.
 */
#include <gtest/gtest.h>

#include "engine/action/BezierTo.h"
#include "engine/action/CallBack.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseIn.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

class ActionTest : public UiTest {
 protected:
  // The scene keeps the new node alive after the autorelease pool drains, and being in the running
  // scene is what lets its actions step.
  Node* addNode() {
    Node* node = Node::create();
    scene()->addChild(node);
    return node;
  }
};

TEST_F(ActionTest, FadeDelayAndReverseTakeTheirSummedFrames) {
  Node* logo = addNode();
  logo->setOpacity(0);
  int calls = 0;
  FadeIn* in = FadeIn::create(0.5f);
  // The parts last 30, 15 and 30 frames and the call-back takes no time, so it fires on frame 75.
  // The reverse is made from the same fade-in and leads from 255 back to 0.
  logo->runAction(Sequence::create({in, Delay::create(0.25f), in->reverse(), CallBack::create([&] { ++calls; })}));
  step(30);
  EXPECT_EQ(logo->getOpacity(), 255);
  step(15);
  EXPECT_EQ(logo->getOpacity(), 255);
  // Stops at frame 74, one short of the end, so the logo is still faintly visible and the
  // call-back has not run.
  step(29);
  EXPECT_EQ(calls, 0);
  EXPECT_GT(logo->getOpacity(), 0);
  step(1);  // frame 75 = 30 + 15 + 30
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(logo->getOpacity(), 0);
  EXPECT_EQ(logo->getNumberOfRunningActions(), 0u);
  step(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, EasedBezierEndsExactlyOnItsEndPoint) {
  Node* orb = addNode();
  orb->setPosition(Vec2(13.7f, 401.3f));
  const BezierConfig path{Vec2(100.1f, 700.7f), Vec2(300.3f, 900.9f), Vec2(517.31f, 1021.77f)};
  // 1.1 seconds is 66 frames, stepped as two halves of 33. The uneven coordinates make the exact
  // comparison at the end strict: a small rounding error would fail it.
  orb->runAction(EaseIn::create(BezierTo::create(1.1f, path), 0.5f));
  step(33);
  EXPECT_NE(orb->getPosition(), path.endPosition);
  step(33);
  EXPECT_EQ(orb->getPosition(), path.endPosition);

  // A path of length 0 arrives on the first step.
  orb->runAction(Sequence::create({BezierTo::create(0.0f, BezierConfig{{}, {}, Vec2(1, 2)}), CallBack::create([] {})}));
  step();
  EXPECT_EQ(orb->getPosition(), Vec2(1, 2));
}

TEST_F(ActionTest, MoveAndScaleReachTheirTargets) {
  Node* node = addNode();
  node->runAction(MoveTo::create(0.5f, Vec2(100, 50)));
  node->runAction(ScaleTo::create(0.5f, 2.0f, 3.0f));
  // Half of the 30 frames, with both actions running side by side, so the move from (0, 0) has
  // reached (50, 25).
  step(15);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 25, 1e-3);
  step(15);
  EXPECT_EQ(node->getPosition(), Vec2(100, 50));
  EXPECT_EQ(node->getScaleY(), 3.0f);
  MoveBy* by = MoveBy::create(0.25f, Vec2(10, -10));
  // 15 frames out and 15 back: the offset (10, -10) is undone by its reverse, and the node is at
  // (100, 50) again.
  node->runAction(Sequence::create({by, by->reverse()}));
  step(30);
  EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

TEST_F(ActionTest, CallBackMayFreeItsNodeOrStartNewActions) {
  Node* node = addNode();
  int after = 0;
  node->runAction(Sequence::create({CallBack::create([&] {
                                      // Starts a further action and then removes the node, all
                                      // while the sequence is being stepped. Neither the second
                                      // call-back nor the new delay may survive.
                                      node->runAction(Delay::create(1.0f));
                                      node->removeFromParent();
                                    }),
                                    CallBack::create([&] { ++after; })}));
  step(3);
  EXPECT_EQ(after, 0);  // the rest of the sequence stopped with the node's clean-up
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);

  Node* other = addNode();
  std::vector<int> order;
  other->runAction(CallBack::create([&] {
    order.push_back(1);
    other->runAction(CallBack::create([&] { order.push_back(2); }));
  }));
  step();
  EXPECT_EQ(order, std::vector<int>{1});  // a new action starts stepping next frame
  step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ActionTest, PausedOrStoppedNodesDoNotStepAndActionsRunAgain) {
  Node* node = addNode();
  // Without this reference the action would be freed once it is stopped, and it could not be run a
  // second time below.
  RefPtr<MoveBy> held(MoveBy::create(1.0f, Vec2(60, 0)));  // kept to run again
  MoveBy* move = held.get();
  node->runAction(move);
  node->pause();
  step(10);
  EXPECT_EQ(node->getPositionX(), 0);
  node->resume();
  node->setVisible(false);  // hidden nodes still step
  // 60 units in 60 frames is one unit a frame, so ten steps give 10. The ten paused frames before
  // added nothing.
  step(10);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);

  Node* twin = addNode();
  Action* running = twin->runAction(move);  // running already: a copy runs
  EXPECT_NE(running, move);
  // Stopping by the original also stops the copy made from it.
  twin->stopAction(move);
  EXPECT_EQ(twin->getNumberOfRunningActions(), 0u);

  node->stopAllActions();
  step(5);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  node->runAction(move);  // stopped: the same action runs again from the node's position
  // The move is relative, so it starts from 10 and ends at 10 + 60 = 70.
  step(60);
  EXPECT_FLOAT_EQ(node->getPositionX(), 70);

  node->runAction(Delay::create(5.0f));
  node->cleanup();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  RefPtr<Node> loose(Node::create());  // not in the running scene: does not step
  loose->runAction(MoveBy::create(0.1f, Vec2(5, 5)));
  step(10);
  EXPECT_EQ(loose->getPosition(), Vec2());
}

TEST_F(ActionTest, ActionHoldingTheLastReferenceToItsNodeIsDroppedSafely) {
  Node* node = Node::create();
  WeakRef<Node> weak(node);
  // The call-back's captured pointer owns the node while the action manager holds the call-back,
  // so dropping the action also frees the node the action runs on.
  node->runAction(CallBack::create([keep = RefPtr<Node>(node)] {}));
  step();  // the pool lets go: only the call-back holds the node now
  ASSERT_TRUE(weak);
  director()->getActionManager()->clear();
  EXPECT_FALSE(weak);
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}
