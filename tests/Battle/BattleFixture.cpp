/*
 * Puts a running battle scene on a 640 x 1136 view before a test and restores the surroundings
 * after it. SetUp saves the view and the resource root, swaps in its own and enters the scene
 * last, once both are in place. TearDown ends the shell first and only then puts both back.
 */
#include "Battle/BattleFixture.h"

#include "Mgr/MyGameStateMgr.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace {
constexpr float kWidth = 640.0f;
constexpr float kHeight = 1136.0f;
}  // namespace

void BattleTest::SetUp() {
  engine::Director* director = engine::Director::getInstance();
  // The RefPtr keeps the old view alive while the director holds another.
  savedView_ = director->getOpenGLView();
  engine::GLView* view = engine::GLView::create("battle", engine::Size(kWidth, kHeight));
  view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
  director->setOpenGLView(view);
  ShellTest::SetUp();
  savedRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
  engine::FileUtils::getInstance()->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources");
  EnterScene<Scene_Battle>();
}

void BattleTest::TearDown() {
  ShellTest::TearDown();
  engine::FileUtils::getInstance()->setResourceRoot(savedRoot_);
  engine::Director::getInstance()->setOpenGLView(savedView_.get());
}

void BattleTest::state(GameStateType s) { MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(s); }

void BattleTest::StartBattle() {
  state(GameState_Prepare);
  state(GameState_Start);
}

// Flips y between the two origins: design (100, 136) is view (100, 1000).
engine::Vec2 BattleTest::View(const engine::Vec2& design) { return {design.x, kHeight - design.y}; }
