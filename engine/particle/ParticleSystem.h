// A particle emitter made from a description file: it emits by its document while it runs, steps
// its particles every frame while it is on a running tree, and the renderer draws them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

/// What a description document says of its particles. Sizes are diameters in design units,
/// colours 0..1 per channel (red, green, blue, alpha); each variance spreads its value evenly
/// by up to that much either way.
struct ParticleDocument {
  /// Most particles alive at once; the emitter makes maxParticles / lifespan a second.
  int maxParticles = 0;
  /// Seconds the emitter emits after a start; -1 for ever.
  float duration = -1.0f;
  float lifespan = 0.0f, lifespanVariance = 0.0f;
  /// Design units a second, in the direction of `angle` (degrees, counter-clockwise from +x).
  float speed = 0.0f, speedVariance = 0.0f;
  float angle = 0.0f, angleVariance = 0.0f;
  /// Spread of the birth point around the emitter, per axis.
  Vec2 sourceVariance;
  /// Acceleration of every particle, design units a second squared.
  Vec2 gravity;
  float startSize = 0.0f, startSizeVariance = 0.0f;
  float finishSize = 0.0f, finishSizeVariance = 0.0f;
  float startColor[4] = {1, 1, 1, 1}, startColorVariance[4] = {0, 0, 0, 0};
  float finishColor[4] = {1, 1, 1, 0}, finishColorVariance[4] = {0, 0, 0, 0};
  /// A picture to draw each particle with (a file under the resources); empty draws soft round points.
  std::string texture;

  /// Reads the document's members through checked accessors. A missing member keeps its value
  /// above; a mistyped one is reported (tag "Layout", naming `context`) and keeps it too. A value
  /// out of its range (maxParticles above kMaxParticles, a negative time, size or variance, a
  /// duration below -1) is reported and clamped, so a document cannot make an emitter without limit.
  static ParticleDocument read(const rapidjson::Value& json, const std::string& context);
  static constexpr int kMaxParticles = 2000;
};

/// One particle, its place in world space, so it stays where it was born when the emitter moves.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0.0f, life = 0.0f;
  float startSize = 0.0f, finishSize = 0.0f;
  float startColor[4] = {}, finishColor[4] = {};

  /// 0 at birth to 1 at death.
  float progress() const { return life > 0.0f ? age / life : 1.0f; }
  float size() const;
  /// The channel (0 red .. 3 alpha) now, 0..1.
  float color(int channel) const;
};

class ParticleSystem : public Node {
 public:
  /// A running emitter for the description file, named as the game names it ("Particle/X.plist"),
  /// whose document is the JSON file of the same stem (documentNameFor). A document missing from the
  /// resources, or one that does not parse, is logged and the node is still made (it emits nothing),
  /// so the game goes on without the effect; a download that does not parse is set aside and the
  /// packaged document read instead (FileUtils::readResource).
  static ParticleSystem* create(const std::string& file);
  /// "Particle/X.plist" -> "Particle/X.json"; a ".json" name stays as it is.
  static std::string documentNameFor(const std::string& file);

  const std::string& getFile() const { return file_; }
  const ParticleDocument& getDocument() const { return document_; }
  /// Stops emitting; particles already out live their lives and fade.
  void stopSystem() { active_ = false; }
  /// Starts emitting again from the beginning: the particles out are gone and the duration counts
  /// anew.
  void resetSystem();
  /// Emitting: started and not stopped, and its duration not run out.
  bool isActive() const { return active_; }
  /// Times the emitter was started: at creation and at every reset.
  unsigned getStartCount() const { return starts_; }
  /// The particles alive, in world space, oldest first.
  const std::vector<Particle>& getParticles() const { return particles_; }

  /// One step of `dt` seconds: particles age, move and die, then the emitter emits what its rate
  /// owes (never past maxParticles alive). Runs every frame while the node is on a running tree.
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

 protected:
  ParticleSystem(std::string file, ParticleDocument document);

 private:
  /// A draw of the emitter's own generator, evenly in -1..1. The game's generator is never used,
  /// so effects change nothing of what the game draws.
  float spread();
  void emitOne(const Vec2& origin);

  std::string file_;
  ParticleDocument document_;
  std::vector<Particle> particles_;
  bool active_ = true;
  unsigned starts_ = 1;
  float elapsed_ = 0.0f;
  /// Particles owed by the rate but not yet emitted (a fraction of one between frames).
  float owed_ = 0.0f;
  /// Where the emitter was in world space at its last step while emitting.
  Vec2 lastOrigin_;
  bool hasLastOrigin_ = false;
  uint64_t random_;
};

}  // namespace engine
