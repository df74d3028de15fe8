// A particle emitter made from a description file. Headless it emits nothing: it records its file,
// and whether it runs, for the game and the tests to read.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  /// A running emitter for the description file, named as the game names it ("Particle/X.plist"),
  /// whose document is the JSON file of the same stem (documentNameFor). A document missing from the
  /// resources is logged and the node is still made (it shows nothing), so the game goes on without
  /// the effect.
  static ParticleSystem* create(const std::string& file);
  /// "Particle/X.plist" -> "Particle/X.json"; a ".json" name stays as it is.
  static std::string documentNameFor(const std::string& file);

  const std::string& getFile() const { return file_; }
  /// Stops emitting; particles already out fade by themselves.
  void stopSystem() { active_ = false; }
  /// Starts emitting again from the beginning.
  void resetSystem();
  bool isActive() const { return active_; }
  /// Times the emitter was started: at creation and at every reset.
  unsigned getStartCount() const { return starts_; }

 protected:
  explicit ParticleSystem(std::string file) : file_(std::move(file)) {}

 private:
  std::string file_;
  bool active_ = true;
  unsigned starts_ = 1;
};

}  // namespace engine
