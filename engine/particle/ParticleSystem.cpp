#include "engine/particle/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& file) {
  if (!FileUtils::getInstance()->isFileExist(file))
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
