// tibolo: runs the game headless on the engine layer.
#include <cstdio>
#include <memory>

#include "Base/GameApplication.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Base/ServerSettings.h"
#include "HostOptions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {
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
  auto* files = engine::FileUtils::getInstance();
  files->setResourceRoot(options.resources);
  files->setWritablePath(options.writable);
  if (!options.server.empty()) ServerSettings::SetServerHost(options.server);

  auto* director = engine::Director::getInstance();
  director->setOpenGLView(engine::GLView::create("Tibolo", engine::Size(options.frameWidth, options.frameHeight)));

  // The phone's entry hook creates the delegate; here the host owns it and deletes it on the way
  // out, so its destructor runs DestroyAll and pending writes reach disk.
  engine::DeviceLog::write(engine::LogPriority::Debug, "main", "host entry: creating the application delegate");
  auto app = std::make_unique<GameApplication>();
  app->initGLContextAttrs();
  app->applicationDidFinishLaunching();
  if (options.seed) SeedRandom(static_cast<int32_t>(*options.seed));
  director->runFrames(options.frames, options.realtime);
  const std::string scene = runningSceneName();
  app.reset();

  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  std::printf("frames=%llu scene=%s warnings=%llu errors=%llu\n",
              static_cast<unsigned long long>(director->getTotalFrames()), scene.c_str(),
              static_cast<unsigned long long>(debug->GetWarnCount()),
              static_cast<unsigned long long>(debug->GetErrorCount()));
  director->reset();
  return 0;
}
