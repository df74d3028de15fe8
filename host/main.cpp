// tibolo: runs the game on the engine layer, headless or in a desktop window.
#include <cstdio>
#include <memory>
#include <vector>

#include "Base/DateStamp.h"
#include "App/GameApplication.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Base/ServerSettings.h"
#include "Base/UpdateSettings.h"
#include "HostJavaSide.h"
#include "HostOptions.h"
#include "HostScript.h"
#include "HostSnapshot.h"
#include "HostTrace.h"
#include "MixerPlayer.h"
#include "ScriptRunner.h"
#include "WindowFront.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace {
/// The most a script may run when --frames does not say: ten minutes of simulated time.
constexpr uint64_t kScriptFrameLimit = 60 * 600;
/// The exit status of a window run ended from outside (the window destroyed, the display lost).
constexpr int kWindowLostStatus = 3;

std::string runningSceneName() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene && !scene->getName().empty() ? scene->getName() : "none";
}
}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!options.Parse(argc, argv, &error)) {
    std::fprintf(stderr, "tibolo: %s\n%s", error.c_str(), HostOptions::Usage().c_str());
    return 2;
  }
  std::vector<HostCommand> script;
  if (!options.script.empty() && !HostScript::Load(options.script, &script, &error)) {
    std::fprintf(stderr, "tibolo: %s\n", error.c_str());
    return 2;
  }
  auto* files = engine::FileUtils::getInstance();
  files->setResourceRoot(options.resources);
  files->setWritablePath(options.writable);
  // A player at the window wants the game, not its log: the log goes to a file beside the saves and
  // the terminal shows only what went wrong.
  const std::string logPath = options.log.empty() && options.window ? files->getWritablePath() + "log.txt" : options.log;
  if (!logPath.empty() && !engine::DeviceLog::setFile(logPath, engine::LogPriority::Warn)) {
    std::fprintf(stderr, "tibolo: cannot write the log to %s\n", logPath.c_str());
    return 2;
  }
  if (!options.server.empty()) ServerSettings::SetServerHost(options.server);
  if (!options.update.empty()) UpdateSettings::SetUpdateUrl(options.update);
  HostJavaSide::Install(options.networkUp, options.trustStoreStandIn);
  engine::Renderer::setPhysicsOutlines(options.physicsOutlines);
  engine::Renderer::setParticleMarkers(options.particleMarkers);

  auto* director = engine::Director::getInstance();
  director->setOpenGLView(engine::GLView::create("Tibolo", engine::Size(options.frameWidth, options.frameHeight)));
  // Only a windowed run needs a display; it is opened before the launch, so a run that cannot have
  // one leaves the saves untouched.
  std::unique_ptr<WindowFront> front;
  std::unique_ptr<MixerPlayer> sound;
  if (options.window) {
    front = std::make_unique<WindowFront>();
    if (!front->Open("Tibolo", options.frameWidth, options.frameHeight, &error)) {
      std::fprintf(engine::DeviceLog::terminal(), "tibolo: %s\n", error.c_str());
      return 2;
    }
    // The window is heard too; without an audio device the game plays on, silent.
    sound = MixerPlayer::Open(&error);
    if (sound)
      engine::AudioEngine::getInstance()->setPlayer(sound.get());
    else
      engine::DeviceLog::write(engine::LogPriority::Warn, "main", error + ": the game plays silent");
  }

  bool succeeded = true;
  std::string lost;
  std::string scene;
  {
    HostTrace trace;
    // The phone's entry hook creates the delegate; here the host owns it and deletes it on the way
    // out, so its destructor runs DestroyAll and pending writes reach disk.
    engine::DeviceLog::write(engine::LogPriority::Debug, "main", "host entry: creating the application delegate");
    if (options.clock) SetClockTime(static_cast<std::time_t>(*options.clock));
    auto app = std::make_unique<GameApplication>();
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
    if (options.seed) SeedRandom(static_cast<int32_t>(*options.seed));
    ScriptRunner runner(app.get(), &trace, files->getWritablePath(),
                        options.script.empty() || options.framesGiven ? options.frames : kScriptFrameLimit,
                        options.realtime);
    if (front)
      lost = front->Run(app.get(), &trace);
    else if (options.script.empty())
      runner.StepFrames(options.frames);
    else
      succeeded = runner.Run(script);
    if (!options.snapshot.empty()) succeeded = HostSnapshot::Take(options.snapshot) && succeeded;
    scene = runningSceneName();
    app.reset();
  }
  engine::AudioEngine::getInstance()->setPlayer(nullptr);
  sound.reset();

  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  std::printf("frames=%llu scene=%s warnings=%llu errors=%llu\n",
              static_cast<unsigned long long>(director->getTotalFrames()), scene.c_str(),
              static_cast<unsigned long long>(debug->GetWarnCount()),
              static_cast<unsigned long long>(debug->GetErrorCount()));
  director->reset();
  front.reset();
  if (!lost.empty()) {
    std::fprintf(engine::DeviceLog::terminal(), "tibolo: %s: the game was saved and ended\n", lost.c_str());
    return kWindowLostStatus;
  }
  return succeeded ? 0 : 1;
}
