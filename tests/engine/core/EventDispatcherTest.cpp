/*
 * Checks the order in which listeners are called and what happens when a listener changes the list
 * or dispatches again. Lower priorities go first, and equal ones in the order they were added. A
 * running dispatch skips listeners removed meanwhile and does not call those added, while a
 * dispatch begun later sees them. Each test records its calls and compares the whole sequence.
 */
#include "EngineFixture.h"

using EventDispatcherTest = EngineTest;

TEST_F(EventDispatcherTest, PriorityThenRegistrationOrder) {
  auto* d = director()->getEventDispatcher();
  std::vector<std::string> order;
  d->addCustomEventListener("e", 10, [&](engine::EventCustom*) { order.push_back("10a"); });
  d->addCustomEventListener("e", 1, [&](engine::EventCustom*) { order.push_back("1"); });
  d->addCustomEventListener("e", 10, [&](engine::EventCustom*) { order.push_back("10b"); });
  d->addCustomEventListener("other", 0, [&](engine::EventCustom*) { order.push_back("other"); });
  int payload = 7;
  // Adds nothing to the order; it checks that the name and the caller's pointer arrive unchanged.
  d->addCustomEventListener("e", 20, [&](engine::EventCustom* ev) {
    EXPECT_EQ(ev->getEventName(), "e");
    EXPECT_EQ(ev->getUserData(), &payload);
  });
  d->dispatchCustomEvent("e", &payload);
  EXPECT_EQ(order, (std::vector<std::string>{"1", "10a", "10b"}));
}

TEST_F(EventDispatcherTest, ListenerRemovesItselfAndAnotherDuringDispatch) {
  auto* d = director()->getEventDispatcher();
  std::vector<std::string> order;
  // Declared ahead of the listeners, because the first one captures both by reference and reads
  // them only when the event arrives, after they have been assigned.
  engine::ListenerId self = 0, victim = 0;
  self = d->addCustomEventListener("e", 1, [&](engine::EventCustom*) {
    order.push_back("self");
    d->removeEventListener(self);
    d->removeEventListener(victim);
  });
  victim = d->addCustomEventListener("e", 2, [&](engine::EventCustom*) { order.push_back("victim"); });
  d->addCustomEventListener("e", 3, [&](engine::EventCustom*) { order.push_back("last"); });
  d->dispatchCustomEvent("e");
  d->dispatchCustomEvent("e");
  // The first dispatch gives self and last, the second only last, since the other two are gone.
  EXPECT_EQ(order, (std::vector<std::string>{"self", "last", "last"}));
  EXPECT_EQ(d->listenerCount("e"), 1u);
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNextOne) {
  auto* d = director()->getEventDispatcher();
  int late = 0;
  bool added = false;
  d->addCustomEventListener("e", 1, [&](engine::EventCustom*) {
    // Priority 0 would place the new listener ahead of the running one, so it has had its turn in
    // this dispatch and waits. The added flag keeps the second dispatch from adding another.
    if (!added) d->addCustomEventListener("e", 0, [&](engine::EventCustom*) { ++late; });
    added = true;
  });
  d->dispatchCustomEvent("e");
  EXPECT_EQ(late, 0);
  d->dispatchCustomEvent("e");
  EXPECT_EQ(late, 1);
}

TEST_F(EventDispatcherTest, NestedDispatchOfTheSameName) {
  auto* d = director()->getEventDispatcher();
  std::vector<std::string> order;
  int depth = 0;
  d->addCustomEventListener("e", 1, [&](engine::EventCustom*) {
    order.push_back("a" + std::to_string(depth));
    if (depth++ == 0) d->dispatchCustomEvent("e");
  });
  d->addCustomEventListener("e", 2, [&](engine::EventCustom*) { order.push_back("b"); });
  d->dispatchCustomEvent("e");
  // The outer call logs a0 and dispatches again, which runs a1 and b in full; then the outer
  // dispatch goes on with its own b.
  EXPECT_EQ(order, (std::vector<std::string>{"a0", "a1", "b", "b"}));
}

TEST_F(EventDispatcherTest, ListenerAddedDuringADispatchIsCalledByANestedOneInItsPlace) {
  auto* d = director()->getEventDispatcher();
  std::vector<std::string> order;
  int depth = 0;
  d->addCustomEventListener("e", 1, [&](engine::EventCustom*) {
    order.push_back("a" + std::to_string(depth));
    // Only the first call adds listeners and dispatches; the nested call comes back with depth 1
    // and returns here, which ends the recursion.
    if (depth++ != 0) return;
    d->addCustomEventListener("e", 0, [&](engine::EventCustom*) { order.push_back("early"); });
    d->addCustomEventListener("other", 0, [&](engine::EventCustom*) { order.push_back("other"); });
    d->dispatchCustomEvent("e");
    d->dispatchCustomEvent("other");
  });
  d->addCustomEventListener("e", 2, [&](engine::EventCustom*) { order.push_back("b"); });
  d->dispatchCustomEvent("e");
  // The nested dispatch calls early first, by its priority, then a1 and b. The outer one resumes
  // after "other" with b and never calls early, which joined after it began.
  EXPECT_EQ(order, (std::vector<std::string>{"a0", "early", "a1", "b", "other", "b"}));
  EXPECT_EQ(d->listenerCount("e"), 3u);
  order.clear();
  d->dispatchCustomEvent("e");
  // The depth counter runs on from the first dispatch, hence a2.
  EXPECT_EQ(order, (std::vector<std::string>{"early", "a2", "b"}));
}
