#include "engine/particle/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {

std::string ParticleSystem::documentNameFor(const std::string& file) {
  const auto slash = file.find_last_of('/');
  const auto dot = file.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + ".json";
  return file.substr(0, dot) + ".json";
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
  if (!FileUtils::getInstance()->isFileExist(documentNameFor(file)))
    DeviceLog::write(LogPriority::Warn, "ParticleSystem", "description file not found: " + file);
  auto* system = new ParticleSystem(file);
  system->init();
  system->autorelease();
  return system;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  ++starts_;
}

}  // namespace engine
