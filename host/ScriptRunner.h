// Plays a host script on the running game, frame by frame, and counts what failed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AppBackground.h"
#include "HostCommand.h"
#include "HostStandIns.h"

class GameApplication;
class HostTrace;

class ScriptRunner {
 public:
  /// `snapshotDir` is where relative snapshot names go (the writable directory); no more than
  /// `frameLimit` frames run. `app` is the launched delegate, which `background` and `foreground`
  /// call.
  ScriptRunner(GameApplication* app, HostTrace* trace, std::string snapshotDir, uint64_t frameLimit, bool realtime);

  /// Plays the commands in order. A wait that runs out of time, a tap whose widget is not shown
  /// or is disabled, an answer to a request that is not waiting, and the frame limit stop the script; a failed check or snapshot is counted and the script goes
  /// on. Returns whether nothing failed.
  bool Run(const std::vector<HostCommand>& commands);
  /// Runs up to `frames` frames, within the limit; false when the limit stopped it. In the background
  /// a frame passes without running: no game time, no trace.
  bool StepFrames(uint64_t frames);
  uint64_t GetFailures() const { return failures; }

 private:
  /// Runs one command; false when the script must stop.
  bool Execute(const HostCommand& command);
  /// Runs one frame. Without real-time pacing it first waits until every HTTP request in flight
  /// has its reply queued, so the replies reach the game at the same frames on every run however
  /// slow the peer or the machine is.
  bool Step();
  void AwaitNetwork();
  /// Steps frames until `done` holds; false after `seconds` of frames or at the frame limit.
  bool WaitUntil(const std::function<bool()>& done, float seconds);
  /// Chooses the stage and enters the battle-entry scene, as the pre-battle screen does.
  bool Battle(const HostCommand& command);
  bool Tap(const HostCommand& command, bool required);
  /// Sends the app to the background or brings it back, then one frame; the same move twice fails.
  bool SwitchBackground(const HostCommand& command);
  bool Swipe(const HostCommand& command);
  /// Answers a request of the Facebook or video-ad stand-in, then runs the frame that delivers it;
  /// a request that is not waiting fails the command and stops the script.
  bool Answer(const HostCommand& command);
  void Check(const HostCommand& command);
  void Snapshot(const HostCommand& command);
  /// Reports a failed command on standard error and counts it; returns false.
  bool Fail(const HostCommand& command, const std::string& why);

  HostTrace* trace;
  std::string snapshotDir;
  uint64_t frameLimit;
  bool realtime;
  uint64_t frames = 0;
  uint64_t failures = 0;
  HostStandIns standIns;
  AppBackground background;
};
