/*
 * Checks the node tree: life cycle, child order, transforms, inherited opacity and colour, and
 * object lifetime, with the lookup of resource files beside them. Probe nodes and scenes write
 * each life cycle call into a log owned by the test, and the tests compare the log as a whole, so
 * both missing and misplaced calls show. Reference counting runs through it all: new nodes belong
 * to the autorelease pool until a frame ends, and after that only a parent, the director or
 * another holder keeps them.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

#include "EngineFixture.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {
// A node that records its lifecycle calls into a shared log.
class Probe : public engine::Node {
 public:
  // The pool owns the new probe, so a caller that adds it to no parent loses it at the end of the
  // frame.
  static Probe* create(std::vector<std::string>* log, std::string name) {
    auto* p = new Probe(log, std::move(name));
    p->autorelease();
    return p;
  }
  // Logs after the base call, which enters the children, so a child's line comes before its
  // parent's.
  void onEnter() override {
    Node::onEnter();
    log_->push_back(id_ + ".enter");
  }
  // Logs before the base call, so on the way out, and likewise in cleanup, the parent's line comes
  // first.
  void onExit() override {
    log_->push_back(id_ + ".exit");
    Node::onExit();
  }
  void cleanup() override {
    log_->push_back(id_ + ".cleanup");
    Node::cleanup();
  }
  ~Probe() override { log_->push_back(id_ + ".free"); }

 private:
  Probe(std::vector<std::string>* log, std::string id) : log_(log), id_(std::move(id)) {}
  std::vector<std::string>* log_;
  std::string id_;
};

// The same recorder for a scene, with the log calls on the same sides of the base calls, so that
// scene and node lines can be compared in one sequence.
class ProbeScene : public engine::Scene {
 public:
  static ProbeScene* create(std::vector<std::string>* log, std::string id) {
    auto* s = new ProbeScene(log, std::move(id));
    s->init();
    s->autorelease();
    return s;
  }
  void onEnter() override {
    Scene::onEnter();
    log_->push_back(id_ + ".enter");
  }
  void onExit() override {
    log_->push_back(id_ + ".exit");
    Scene::onExit();
  }
  void cleanup() override {
    log_->push_back(id_ + ".cleanup");
    Scene::cleanup();
  }
  ~ProbeScene() override { log_->push_back(id_ + ".free"); }

 private:
  ProbeScene(std::vector<std::string>* log, std::string id) : log_(log), id_(std::move(id)) {}
  std::vector<std::string>* log_;
  std::string id_;
};
}  // namespace

class NodeSceneTest : public EngineTest {
 protected:
  std::vector<std::string> log;  // outlives the scenes, which the fixture tears down
};

TEST_F(NodeSceneTest, SceneSwitchHappensAtTheFrameBoundaryInOrder) {
  auto* first = ProbeScene::create(&log, "A");
  first->addChild(Probe::create(&log, "a1"));
  director()->runWithScene(first);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"a1.enter", "A.enter"}));
  log.clear();

  // Requested from inside a timer: the old tree keeps running until the boundary; the last request wins.
  auto* second = ProbeScene::create(&log, "B");
  second->addChild(Probe::create(&log, "b1"));
  // The address of the log merely serves as the timer's owner key. A delay of 0 makes the timer
  // fire in the next step, inside the running frame.
  scheduler()->scheduleOnce(
      [&](float) {
        director()->replaceScene(ProbeScene::create(&log, "lost"));
        director()->replaceScene(second);
        // Both requests have been made, yet the first scene is still the running one.
        EXPECT_EQ(director()->getRunningScene(), first);
      },
      &log, "switch", 0.0f);
  step();
  EXPECT_EQ(director()->getRunningScene(), second);
  // The dropped request is only released with the autorelease pool, after the switch.
  EXPECT_EQ(log, (std::vector<std::string>{"A.exit", "a1.exit", "A.cleanup", "a1.cleanup", "A.free", "a1.free",
                                           "b1.enter", "B.enter", "lost.free"}));
}

TEST_F(NodeSceneTest, RemovedSubtreeExitsOnceWithItsTimersStopped) {
  auto* scene = ProbeScene::create(&log, "S");
  auto* parent = Probe::create(&log, "p");
  auto* child = Probe::create(&log, "c");
  parent->addChild(child);
  scene->addChild(parent);
  director()->runWithScene(scene);
  // Besides entering the scene, this step drains the autorelease pool, so from now on each node is
  // held by its parent alone. The removal below can then free both nodes at once.
  step();
  int ticks = 0;
  child->schedule([&](float) { ++ticks; }, "tick", 0.0f);
  // Gives the child a second kind of timer, so the removal has both to stop.
  child->scheduleUpdate();
  step(2);
  EXPECT_EQ(ticks, 2);
  log.clear();

  parent->removeFromParent();
  // The log is complete as soon as removeFromParent returns, with no step between. Exit and
  // cleanup each run through the whole subtree, parent first, before anything is freed.
  EXPECT_EQ(log, (std::vector<std::string>{"p.exit", "c.exit", "p.cleanup", "c.cleanup", "p.free", "c.free"}));
  step(5);
  EXPECT_EQ(ticks, 2);
}

TEST_F(NodeSceneTest, ChildrenOrderByZThenInsertionAndSearch) {
  auto* root = engine::Node::create();
  auto make = [&](const char* name, int z) {
    auto* n = engine::Node::create();
    root->addChild(n, z, name);
    return n;
  };
  make("b", 2);
  auto* a = make("a", 1);
  make("c", 2);
  auto* deep = engine::Node::create();
  a->addChild(deep, 0, "c");
  std::vector<std::string> names;
  for (auto* n : root->getChildren()) names.push_back(n->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  // Depth-first: the first match is a's child, found before the later sibling "c".
  EXPECT_EQ(root->findChildByNameRecursive("c"), deep);
  // This search looks at direct children only. The sibling "c" has z 2, while the nested one was
  // added with z 0.
  EXPECT_EQ(root->getChildByName("c")->getLocalZOrder(), 2);
  EXPECT_EQ(root->getChildByName("missing"), nullptr);
}

// Makes random changes to a root node and to a plain list, and compares the two each round. A
// child keeps its first arrival number when its z changes: moved from z 1 to 3 and back, it again
// stands before a later arrival with z 1.
TEST_F(NodeSceneTest, ChildrenOrderStaysByZThenArrivalThroughManyMovesAddsAndRemovals) {
  // A model of the order: every child's z and arrival, sorted afresh before each read.
  struct Entry {
    engine::Node* node;
    int z;
    int arrival;
  };
  auto* root = engine::Node::create();
  std::vector<Entry> model;
  // The fixed seed gives the same sequence on every run, so a failing round can be reproduced.
  std::mt19937 rng(5);
  int arrivals = 0;
  auto add = [&] {
    auto* n = engine::Node::create();
    const int z = static_cast<int>(rng() % 7);
    root->addChild(n, z);
    model.push_back({n, z, arrivals++});
  };
  for (int i = 0; i < 40; ++i) add();
  for (int round = 0; round < 200; ++round) {
    const int moves = static_cast<int>(rng() % 12);
    for (int m = 0; m < moves; ++m) {
      // The reference is used up before the model grows or shrinks further down, which could leave
      // it dangling.
      Entry& e = model[rng() % model.size()];
      e.z = static_cast<int>(rng() % 7);  // few values: many ties, and many no-op changes
      e.node->setLocalZOrder(e.z);
    }
    if (rng() % 3 == 0) add();  // an arrival into a stale order
    if (rng() % 3 == 0 && model.size() > 1) {
      const size_t gone = rng() % model.size();
      // The node leaves the tree before its entry is erased, as the entry is where its pointer is
      // kept. No frame is stepped in this test, so the autoreleased nodes stay valid throughout.
      root->removeChild(model[gone].node);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(gone));
    }
    std::stable_sort(model.begin(), model.end(), [](const Entry& a, const Entry& b) {
      return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
    });
    std::vector<engine::Node*> expected;
    for (const Entry& e : model) expected.push_back(e.node);
    ASSERT_EQ(root->getChildren(), expected) << "round " << round;
  }
}

TEST_F(NodeSceneTest, TransformsRoundTripAndMoveSkipsZero) {
  auto* parent = engine::Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2.0f);
  auto* child = engine::Node::create();
  child->setContentSize(engine::Size(10, 10));
  child->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  child->setPosition(5, 5);
  parent->addChild(child);
  // The anchor of the 10 by 10 child is its centre (5, 5), which sits at position (5, 5) in the
  // parent. Scaled by 2 and moved by (100, 50), that gives (110, 60).
  engine::Vec2 world = child->convertToWorldSpace(engine::Vec2(5, 5));
  EXPECT_FLOAT_EQ(world.x, 110);
  EXPECT_FLOAT_EQ(world.y, 60);
  engine::Vec2 back = child->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 5, 1e-4);
  EXPECT_NEAR(back.y, 5, 1e-4);

  // Rotation is clockwise: +90 degrees turns local +x into world -y.
  child->setRotation(90);
  // Subtracting two converted points cancels the positions and leaves the direction alone. Its
  // length is 5 units times the parent's scale of 2, hence -10.
  engine::Vec2 turned = child->convertToWorldSpace(engine::Vec2(10, 5)) - child->convertToWorldSpace(engine::Vec2(5, 5));
  EXPECT_NEAR(turned.x, 0, 1e-4);
  EXPECT_NEAR(turned.y, -10, 1e-4);

  child->Move(engine::Vec2(3, -2));
  // Move adds to the position: (5, 5) + (3, -2) = (8, 3). The zero move that follows leaves it
  // there.
  EXPECT_EQ(child->getPosition(), engine::Vec2(8, 3));
  child->Move(0.0f, 0.0f);
  EXPECT_EQ(child->getPosition(), engine::Vec2(8, 3));
}

TEST_F(NodeSceneTest, CascadedOpacityAndColour) {
  auto* parent = engine::Node::create();
  auto* child = engine::Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  // Cascading is off until asked for, so the parent's 128 does not reach the child yet.
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  parent->setCascadeColorEnabled(true);
  parent->setColor(engine::Color3B(255, 0, 0));
  // The child's own colour is white, so multiplying by the parent's red gives red.
  EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 0));
}

TEST_F(NodeSceneTest, AutoreleasedNodesLiveUntilTheFrameEnds) {
  // Nothing but the pool holds this probe: it outlives the call that made it and is freed when the
  // step ends.
  Probe::create(&log, "orphan");
  EXPECT_TRUE(log.empty());
  step();
  EXPECT_EQ(log, std::vector<std::string>{"orphan.free"});
}

TEST(FileUtilsTest, HotUpdateFolderFirstThenPackagedRootAndEmptyForMissing) {
  namespace fs = std::filesystem;
  // The process id keeps parallel runs apart, and removing the folder first clears what an earlier
  // run with the same id may have left.
  fs::path base = fs::temp_directory_path() / ("tibolo-files-" + std::to_string(::getpid()));
  fs::remove_all(base);
  auto write = [](const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  };
  write(base / "res/Data/a.json", "packaged-a");
  write(base / "res/Data/b.json", "packaged-b");
  write(base / "rw/Res/Data/a.json", "updated-a");
  auto* files = engine::FileUtils::getInstance();
  files->setResourceRoot((base / "res").string());
  files->setWritablePath((base / "rw-new").string());
  // Setting a writable path creates the folder if needed, and the stored path ends in a slash even
  // though none was given.
  EXPECT_TRUE(fs::is_directory(base / "rw-new"));
  EXPECT_EQ(files->getWritablePath().back(), '/');
  files->setWritablePath((base / "rw").string());

  // a.json exists in both places and the updated copy wins; b.json has only the packaged one to
  // fall back on.
  EXPECT_EQ(files->getStringFromFile("Data/a.json"), "updated-a");
  EXPECT_EQ(files->getStringFromFile("Data/b.json"), "packaged-b");
  EXPECT_EQ(files->getStringFromFile("Data/none.json"), "");
  EXPECT_FALSE(files->isFileExist("Data/none.json"));
  // The explicit length of 13 keeps the zero byte and the x after it: 11 characters of name, the
  // zero and the x. Without it the string would end at the zero and name a real file.
  const std::vector<std::string> unsafe = {"../res/Data/b.json", "/etc/passwd", std::string("Data/b.json\0x", 13), ""};
  for (const std::string& bad : unsafe)
    EXPECT_EQ(files->getStringFromFile(bad), "") << bad;
  fs::remove_all(base);
}

// Only a whole component of two dots is refused, wherever it stands, as is an absolute name. Names
// that merely begin with dots, such as "..a" or "...", pass, and so do empty and single-dot
// components.
TEST_F(NodeSceneTest, ResourceNamesRefuseAParentComponentAnywhere) {
  const std::pair<const char*, bool> cases[] = {
      {"Data/a.json", true}, {"a/../b", false}, {"a/..", false}, {"..", false},     {"../x", false},
      {"/x", false},         {"..a/b", true},   {"a/..b", true}, {"a//b/./c", true}, {"...", true},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(engine::FileUtils::isSafeResourceName(name), safe) << name;
}

TEST_F(NodeSceneTest, WeakHandlesSeeAnObjectGoneWhileItsDestructorsRun) {
  // A subclass destructor may call out to code that holds a weak handle to the dying object.
  struct Dying : engine::Node {
    // A weak handle adds no reference, so the node can point at itself without keeping itself
    // alive.
    engine::WeakRef<engine::Node> self;
    bool* seenAlive;
    explicit Dying(bool* seen) : seenAlive(seen) {}
    // The derived destructor runs before that of the base class, so the handle must already read
    // null here. It has to be cut off before destruction begins, not in the base destructor.
    ~Dying() override { *seenAlive = self.get() != nullptr; }
  };
  bool seenAlive = true;
  auto* node = new Dying(&seenAlive);
  node->self = engine::WeakRef<engine::Node>(node);
  // Gives up the one reference the node was created with, which destroys it at once. The result is
  // read from a local variable, as the node is gone by then.
  node->release();
  EXPECT_FALSE(seenAlive);
}
