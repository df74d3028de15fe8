// tibolo: runs the game headless on the engine layer.
#include <cstdio>

#include "HostOptions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Scene.h"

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

  auto* director = engine::Director::getInstance();
  director->setOpenGLView(engine::GLView::create("Tibolo", engine::Size(options.frameWidth, options.frameHeight)));
  director->runWithScene(engine::Scene::create());
  director->runFrames(options.frames, options.realtime);
  std::printf("frames=%llu\n", static_cast<unsigned long long>(director->getTotalFrames()));
  director->reset();
  return 0;
}
