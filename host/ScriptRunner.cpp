/*
 * Runs script commands one at a time against the live game. Execute picks the handler for a
 * command; handlers queue input or change game state and then call Step, the one place where
 * frames run, are counted against the limit and are traced. Failures go through Fail, which counts
 * them and returns false. A handler that passes that false on ends the script, while Check and
 * Snapshot drop it so that the script continues.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "HostSnapshot.h"
#include "HostStandIns.h"
#include "HostTrace.h"
#include "SceneQuery.h"
#include "Base/MySingleton.h"
#include "Data/StageData.h"
#include "Keep/MyPropKeep.h"
#include "Mgr/MyBattleMgr.h"
#include "Scene/EmptyScene.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kFramesPerSecond = 60.0f;

// Rounds up to whole frames: 0.5 s gives 30 and 0.51 s gives 31. The small subtraction keeps float
// noise from adding a frame, so a product of 6.0001 stays 6. Zero seconds gives 0 frames; the
// argument must not be negative, because the result is unsigned.
uint64_t FramesOf(float seconds) { return static_cast<uint64_t>(std::ceil(seconds * kFramesPerSecond - 1e-3f)); }

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

// A missing node counts as not shown, so a wait for hidden also ends when the node or its screen
// is gone.
bool IsShown(const HostCommand& command) {
  const engine::Node* node = SceneQuery::FindNode(command.target, command.name);
  return node != nullptr && node->isVisibleInTree();
}
}  // namespace

ScriptRunner::ScriptRunner(GameApplication* app, HostTrace* trace, std::string snapshotDir, uint64_t frameLimit,
                           bool realtime)
    : trace(trace), snapshotDir(std::move(snapshotDir)), frameLimit(frameLimit), realtime(realtime), background(app) {}

bool ScriptRunner::Run(const std::vector<HostCommand>& commands) {
  for (const HostCommand& command : commands)
    if (!Execute(command)) break;
  return failures == 0;
}

bool ScriptRunner::Step() {
  // The limit is tested before the frame, so exactly `frameLimit` frames can run and a limit of 0
  // runs none.
  if (frames >= frameLimit) return false;
  if (!realtime) AwaitNetwork();
  engine::Director::getInstance()->runFrames(1, realtime);
  ++frames;
  trace->Poll();
  return true;
}

void ScriptRunner::AwaitNetwork() {
  // Every request has a time-out of its own; the cap only keeps a stuck transfer from hanging a run.
  // A post to the server log is not waited for: its reply changes nothing.
  constexpr auto kCap = std::chrono::seconds(60);
  const engine::HttpClient* http = engine::HttpClient::getInstance();
  const auto until = std::chrono::steady_clock::now() + kCap;
  // When the cap passes, the wait simply ends and the frame runs with the request still in flight.
  while (http->awaitedInFlight() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool ScriptRunner::StepFrames(uint64_t count) {
  for (uint64_t i = 0; i < count; ++i)
    if (!Step()) return false;
  return true;
}

bool ScriptRunner::WaitUntil(const std::function<bool()>& done, float seconds) {
  const uint64_t limit = FramesOf(seconds);
  // The condition is tested before the first frame, so one that already holds costs no frame. A
  // limit of 3 frames allows four tests, the last of them after the third frame.
  for (uint64_t i = 0; !done(); ++i)
    if (i >= limit || !Step()) return false;
  return true;
}

bool ScriptRunner::Execute(const HostCommand& command) {
  // Nothing touches the screen of an app in the background.
  const bool touching = command.kind == HostCommand::Kind::Tap || command.kind == HostCommand::Kind::Touch ||
                        command.kind == HostCommand::Kind::Swipe;
  if (background.IsInBackground()) {
    if (touching) return Fail(command, "the app is in the background");
    // An optional tap counts as a widget that is not shown: it succeeds without running a frame.
    if (command.kind == HostCommand::Kind::TapIfShown) return true;
  }
  switch (command.kind) {
    case HostCommand::Kind::Wait:
      // Fail is reached only when the frames ran out; its false becomes the command's result. The
      // other waits and steps below use the same pattern.
      return StepFrames(FramesOf(command.seconds)) || Fail(command, "the frame limit was reached");
    case HostCommand::Kind::WaitScene:
      return WaitUntil(
                 [&command] {
                   const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
                   // The name alone is not enough: the scene must also be running before the
                   // script goes on.
                   return scene != nullptr && scene->getName() == command.target && scene->isRunning();
                 },
                 command.seconds) ||
             Fail(command, "the scene " + command.target + " did not come");
    case HostCommand::Kind::WaitShown:
    case HostCommand::Kind::WaitHidden: {
      const bool shown = command.kind == HostCommand::Kind::WaitShown;
      return WaitUntil([&command, shown] { return IsShown(command) == shown; }, command.seconds) ||
             Fail(command, command.target + " " + command.name + (shown ? " was not shown" : " was not hidden"));
    }
    case HostCommand::Kind::Tap:
      return Tap(command, true);
    case HostCommand::Kind::TapIfShown:
      return Tap(command, false);
    case HostCommand::Kind::Touch:
      touches()->injectBegan(SceneQuery::DesignToView(command.from));
      touches()->injectEnded(SceneQuery::DesignToView(command.from));
      return Step() || Fail(command, "the frame limit was reached");
    case HostCommand::Kind::Swipe:
      return Swipe(command);
    case HostCommand::Kind::Check:
      // The result is true even after a mismatch, since Check has already counted the failure and
      // the script is to go on.
      Check(command);
      return true;
    case HostCommand::Kind::Snapshot:
      Snapshot(command);
      return true;
    case HostCommand::Kind::Facebook:
    case HostCommand::Kind::Ad:
      return Answer(command);
    case HostCommand::Kind::Battle:
      return Battle(command);
    case HostCommand::Kind::Background:
    case HostCommand::Kind::Foreground:
      return SwitchBackground(command);
    case HostCommand::Kind::Grant:
      // No frame runs here, so the game first runs with the granted items at the next command that
      // steps.
      return MySingleton<MyPropKeep>::GetInstance()->AddNumber(static_cast<PropType>(command.item), command.count) ||
             Fail(command, "the bag refused the grant");
  }
  return true;
}

bool ScriptRunner::Battle(const HostCommand& command) {
  MyBattleMgr* battle = MySingleton<MyBattleMgr>::GetInstance();
  battle->SetStage(static_cast<uint16_t>(command.item));
  const StageData* stage = battle->GetStage();
  // Comparing with the full `item` catches a number that the 16-bit cast cut short: 65537 would
  // select stage 1, whose id differs from it. It also catches a stage that was not changed by the
  // call.
  if (stage == nullptr || stage->id != command.item) return Fail(command, "no stage " + std::to_string(command.item));
  engine::Director::getInstance()->replaceScene(EmptyScene::CreateScene());
  return Step() || Fail(command, "the frame limit was reached");
}

bool ScriptRunner::SwitchBackground(const HostCommand& command) {
  // A false from Enter or Leave means that the app was already in the wanted state, and the
  // message is chosen from that state.
  if (command.kind == HostCommand::Kind::Background ? !background.Enter() : !background.Leave())
    return Fail(command, background.IsInBackground() ? "the app is in the background already" : "the app is in front already");
  return Step() || Fail(command, "the frame limit was reached");
}

bool ScriptRunner::Tap(const HostCommand& command, bool required) {
  const engine::Widget* widget = SceneQuery::FindTappable(command.target, command.name);
  // FindTappable falls back to a hidden or disabled widget when no better one exists, so both
  // cases are tested here and get messages of their own.
  if (widget == nullptr || !widget->isVisibleInTree()) {
    if (required) return Fail(command, command.target + " " + command.name + " is not shown");
    return true;
  }
  // A disabled widget takes no touch: the tap would do nothing, so it fails as a hidden one does.
  if (!widget->isEnabled()) {
    if (required) return Fail(command, command.target + " " + command.name + " is disabled");
    return true;
  }
  const engine::Vec2 point = SceneQuery::CentreOf(widget);
  // Began and end are queued together, and the one frame below follows them.
  touches()->injectBegan(point);
  touches()->injectEnded(point);
  return Step() || Fail(command, "the frame limit was reached");
}

bool ScriptRunner::Swipe(const HostCommand& command) {
  // At least one step keeps the division below from being by zero and makes sure that a move
  // reaches the end point.
  const uint64_t steps = std::max<uint64_t>(1, FramesOf(command.seconds));
  touches()->injectBegan(SceneQuery::DesignToView(command.from));
  // The touch rests at its start for the hold time before the first move is queued.
  for (uint64_t held = FramesOf(command.hold); held > 0; --held)
    if (!Step()) return Fail(command, "the frame limit was reached");
  for (uint64_t i = 1; i <= steps; ++i) {
    // The frame runs before the move is queued, so the began is not bunched with the first move. A
    // swipe of 0.05 s has 3 steps: from x 100 to 400 it moves to 200, 300 and 400. The last move
    // and the end share the final frame, which makes four frames without a hold.
    if (!Step()) return Fail(command, "the frame limit was reached");
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const engine::Vec2 at = command.from + (command.to - command.from) * t;
    touches()->injectMoved(SceneQuery::DesignToView(at));
  }
  touches()->injectEnded(SceneQuery::DesignToView(command.to));
  return Step() || Fail(command, "the frame limit was reached");
}

bool ScriptRunner::Answer(const HostCommand& command) {
  // Any name other than "fail" or "cancel" counts as success, which lets a sign-in carry other
  // words there.
  const HostStandIns::Outcome outcome = command.name == "fail"     ? HostStandIns::Outcome::Fail
                                        : command.name == "cancel" ? HostStandIns::Outcome::Cancel
                                                                   : HostStandIns::Outcome::Succeed;
  std::string why;
  bool answered = false;
  if (command.kind == HostCommand::Kind::Ad) {
    // An ad ignores `outcome`: only "complete" completes it, and any other name closes it without
    // completion.
    answered = standIns.AnswerAd(command.name == "complete", &why);
  } else if (command.target == "login") {
    answered = standIns.AnswerLogin(outcome, command.text, command.extra, &why);
  } else if (command.target == "graph") {
    answered = standIns.AnswerGraph(outcome, command.text, &why);
  } else if (command.target == "permission") {
    answered = standIns.AnswerPermission(outcome, &why);
  } else {
    // Every remaining target is taken as an invite.
    answered = standIns.AnswerInvite(outcome, &why);
  }
  if (!answered) return Fail(command, why);
  return Step() || Fail(command, "the frame limit was reached");
}

void ScriptRunner::Check(const HostCommand& command) {
  // Visibility is not required: a hidden widget's text is compared too. A node of that name that
  // is not a widget is reported as not existing.
  const engine::Widget* widget = SceneQuery::FindWidget(command.target, command.name);
  if (widget == nullptr) {
    Fail(command, command.target + " " + command.name + " does not exist");
    return;
  }
  const std::string shown = SceneQuery::TextOf(widget);
  if (shown != command.text) {
    Fail(command, command.target + " " + command.name + " shows \"" + shown + "\", not \"" + command.text + "\"");
    return;
  }
  std::printf("check %s %s \"%s\"\n", command.target.c_str(), command.name.c_str(), shown.c_str());
  std::fflush(stdout);
}

void ScriptRunner::Snapshot(const HostCommand& command) {
  // The name must not be empty, because its first character is read. The directory is joined
  // without a separator, so `snapshotDir` has to end with its own slash.
  const std::string file = command.name.front() == '/' ? command.name : snapshotDir + command.name;
  if (HostSnapshot::Take(file)) {
    std::printf("snapshot %s\n", file.c_str());
    std::fflush(stdout);
  } else {
    Fail(command, "no snapshot " + file);
  }
}

bool ScriptRunner::Fail(const HostCommand& command, const std::string& why) {
  ++failures;
  std::fprintf(engine::DeviceLog::terminal(), "tibolo: script line %d: %s\n", command.line, why.c_str());
  return false;
}
