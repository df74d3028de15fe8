/*
 * Turns a JSON description into a stream of moving, ageing particles. The document is read at
 * creation, with bad values clamped or left at their defaults, and the random generator is seeded
 * from the file name. Each step ages and removes old particles before it makes new ones, so places
 * left by the dead can be filled in the same frame. Stopping only ends the births, while a reset
 * also empties the list.
 */
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/JsonNesting.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/LayoutJson.h"

namespace engine {
namespace {
constexpr const char* kLogTag = "ParticleSystem";
/// Longest life, duration and step a document or a frame may ask for, in seconds.
constexpr float kMaxSeconds = 3600.0f;
constexpr float kMaxMagnitude = 1.0e6f;

/// The number, kept within [low, high]: a value outside is reported and clamped.
float number(LayoutJson& json, const char* key, float fallback, float low, float high) {
  const float value = json.getFloat(key, fallback);
  if (value >= low && value <= high) return value;
  json.warn(std::string("\"") + key + "\" out of range: " + std::to_string(value));
  return std::clamp(value, low, high);
}

Vec2 pair(LayoutJson& json, const char* key, float low, float high) {
  const Vec2 value = json.getVec2(key, Vec2());
  if (value.x >= low && value.x <= high && value.y >= low && value.y <= high) return value;
  json.warn(std::string("\"") + key + "\" out of range");
  return Vec2(std::clamp(value.x, low, high), std::clamp(value.y, low, high));
}

// Reads into a local array first, so one bad channel leaves all four of `out` at their defaults; a
// missing member does so without a warning.
void readChannels(LayoutJson& json, const char* key, float* out) {
  const rapidjson::Value* v = json.member(key);
  if (!v) return;
  float n[4];
  const bool ok = LayoutJson::readNumbers(*v, 4, n) &&
                  std::all_of(n, n + 4, [](float c) { return c >= 0.0f && c <= 1.0f; });
  if (ok)
    std::copy(n, n + 4, out);
  else
    json.warn(std::string("\"") + key + "\" must be [r, g, b, a] of numbers 0..1");
}

/// FNV-1a of the text: the emitter's generator starts from its file, so a picture is the same
/// every run.
uint64_t seedOf(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

float lerp(float from, float to, float t) { return from + (to - from) * t; }
}  // namespace

ParticleDocument ParticleDocument::read(const rapidjson::Value& value, const std::string& context) {
  LayoutJson json(value, context);
  ParticleDocument d;
  json.getString("about");
  d.maxParticles = json.getInt("maxParticles", 0, 0, kMaxParticles);
  // Any negative value counts as endless in `update`, so -0.5 passes the range check and behaves
  // like -1.
  d.duration = number(json, "duration", -1.0f, -1.0f, kMaxSeconds);
  d.lifespan = number(json, "lifespan", 0.0f, 0.0f, kMaxSeconds);
  d.lifespanVariance = number(json, "lifespanVariance", 0.0f, 0.0f, kMaxSeconds);
  d.speed = number(json, "speed", 0.0f, -kMaxMagnitude, kMaxMagnitude);
  d.speedVariance = number(json, "speedVariance", 0.0f, 0.0f, kMaxMagnitude);
  d.angle = number(json, "angle", 0.0f, -kMaxMagnitude, kMaxMagnitude);
  d.angleVariance = number(json, "angleVariance", 0.0f, 0.0f, kMaxMagnitude);
  d.sourceVariance = pair(json, "sourceVariance", 0.0f, kMaxMagnitude);
  d.gravity = pair(json, "gravity", -kMaxMagnitude, kMaxMagnitude);
  d.startSize = number(json, "startSize", 0.0f, 0.0f, kMaxMagnitude);
  d.startSizeVariance = number(json, "startSizeVariance", 0.0f, 0.0f, kMaxMagnitude);
  d.finishSize = number(json, "finishSize", 0.0f, 0.0f, kMaxMagnitude);
  d.finishSizeVariance = number(json, "finishSizeVariance", 0.0f, 0.0f, kMaxMagnitude);
  readChannels(json, "startColor", d.startColor);
  readChannels(json, "startColorVariance", d.startColorVariance);
  readChannels(json, "finishColor", d.finishColor);
  readChannels(json, "finishColorVariance", d.finishColorVariance);
  d.texture = json.getString("texture");
  if (!d.texture.empty() && !FileUtils::isSafeResourceName(d.texture)) {
    json.warn("\"texture\" is not a resource name: " + d.texture);
    d.texture.clear();
  }
  // Must stay after the last read above, or members not yet asked for would count as unread.
  json.reportUnread();
  return d;
}

// With startSize 20 and finishSize 4, a particle aged 1 s of a 4 s life has size 20 + (4 - 20) *
// 0.25 = 16.
float Particle::size() const { return std::max(0.0f, lerp(startSize, finishSize, progress())); }

float Particle::color(int channel) const {
  return std::clamp(lerp(startColor[channel], finishColor[channel], progress()), 0.0f, 1.0f);
}

std::string ParticleSystem::documentNameFor(const std::string& file) {
  const auto slash = file.find_last_of('/');
  const auto dot = file.find_last_of('.');
  // A dot before the last slash belongs to a folder, so "a.b/fire" becomes "a.b/fire.json" and is
  // not cut at "a".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + ".json";
  return file.substr(0, dot) + ".json";
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
  const std::string name = documentNameFor(file);
  ParticleDocument document;
  // The reader returns false to refuse a text. `document` is assigned only on success, so after a
  // refusal it keeps its defaults, whose zero maxParticles and lifespan make `update` emit
  // nothing.
  FileUtils::getInstance()->readResource(name, [&](const std::string& text, std::string* why) {
    rapidjson::Document json;
    if (text.empty()) {
      *why = "description file not found: " + file;
    } else if (!JsonNesting::Parse(json, text.c_str(), text.size()) || json.HasParseError() || !json.IsObject()) {
      *why = "description file is not a JSON object: " + name;
    } else {
      document = ParticleDocument::read(json, name);
      return true;
    }
    DeviceLog::write(LogPriority::Warn, kLogTag, *why);
    return false;
  });
  auto* system = new ParticleSystem(file, std::move(document));
  system->init();
  system->autorelease();
  return system;
}

// The seed is taken from the member `file_`, as the parameter has already been moved from; this
// relies on `file_` being declared before `random_`.
ParticleSystem::ParticleSystem(std::string file, ParticleDocument document)
    : file_(std::move(file)), document_(std::move(document)), random_(seedOf(file_)) {
  particles_.reserve(static_cast<size_t>(document_.maxParticles));
}

// The generator is not reseeded, so a second run continues the random sequence instead of
// repeating the first.
void ParticleSystem::resetSystem() {
  active_ = true;
  ++starts_;
  particles_.clear();
  elapsed_ = 0.0f;
  owed_ = 0.0f;
  hasLastOrigin_ = false;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  // The node may have been moved while off the tree; forgetting the old origin keeps the first
  // births from being strewn across that gap.
  hasLastOrigin_ = false;
  scheduleUpdate();
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

float ParticleSystem::spread() {
  // splitmix64: small, and good enough to scatter sparks.
  uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits scaled by 2^-53 give 0 up to just under 1, then stretched to -1..1: a shifted
  // value of 2^52 gives 0.5 and so 0.
  return static_cast<float>(static_cast<double>(z >> 11) * 0x1.0p-53 * 2.0 - 1.0);
}

// Takes fifteen draws whether or not the particle is kept, so adding, dropping or moving a draw
// changes every later particle of the emitter.
void ParticleSystem::emitOne(const Vec2& origin) {
  const ParticleDocument& d = document_;
  Particle p;
  p.life = d.lifespan + d.lifespanVariance * spread();
  p.position = Vec2(origin.x + d.sourceVariance.x * spread(), origin.y + d.sourceVariance.y * spread());
  const float degrees = d.angle + d.angleVariance * spread();
  const float speed = d.speed + d.speedVariance * spread();
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  p.velocity = Vec2(std::cos(radians) * speed, std::sin(radians) * speed);
  p.startSize = std::max(0.0f, d.startSize + d.startSizeVariance * spread());
  p.finishSize = std::max(0.0f, d.finishSize + d.finishSizeVariance * spread());
  for (int c = 0; c < 4; ++c) {
    p.startColor[c] = std::clamp(d.startColor[c] + d.startColorVariance[c] * spread(), 0.0f, 1.0f);
    p.finishColor[c] = std::clamp(d.finishColor[c] + d.finishColorVariance[c] * spread(), 0.0f, 1.0f);
  }
  // A variance above the lifespan can give no life at all: 1 + 2 * -0.75 = -0.5. Such a particle
  // is dropped, yet `update` still counts it as born.
  if (p.life > 0.0f) particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  dt = std::min(dt, kMaxSeconds);
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // gravity -100 over 0.5 s gives velocity -50 and a move of -25.
    p.velocity = p.velocity + document_.gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!active_) {
    hasLastOrigin_ = false;
    return;
  }
  const ParticleDocument& d = document_;
  elapsed_ += dt;
  // The step that passes the duration emits nothing, not even for the part of it that was still
  // inside.
  if (d.duration >= 0.0f && elapsed_ > d.duration) {
    active_ = false;
    return;
  }
  if (d.maxParticles == 0 || !(d.lifespan > 0.0f)) return;
  const float rate = static_cast<float>(d.maxParticles) / d.lifespan;
  // For 100 particles of 2 s the rate is 50 a second, about 0.83 a frame at 60 frames a second, so
  // the fraction must carry over. The cap keeps a long step from piling up more than one full
  // load.
  owed_ = std::min(owed_ + rate * dt, static_cast<float>(d.maxParticles));
  const Vec2 origin = convertToWorldSpace(Vec2(getAnchorPoint().x * getContentSize().width,
                                               getAnchorPoint().y * getContentSize().height));
  // Those born this frame are spread along the way the emitter came since the last one, so a
  // moving emitter leaves an even trail rather than clumps a frame apart.
  const Vec2 from = hasLastOrigin_ ? lastOrigin_ : origin;
  // The unsigned subtraction relies on the list never exceeding maxParticles, which this limit
  // itself ensures.
  const int births = static_cast<int>(std::min(owed_, static_cast<float>(static_cast<size_t>(d.maxParticles) - particles_.size())));
  for (int i = 0; i < births; ++i) {
    // Four births land at 0.25, 0.5, 0.75 and 1 of the way; the start is left out because the
    // previous step's last birth was centred there.
    const float t = static_cast<float>(i + 1) / static_cast<float>(births);
    emitOne(from + (origin - from) * t);
  }
  owed_ -= static_cast<float>(births);
  lastOrigin_ = origin;
  hasLastOrigin_ = true;
  // While full, at most one birth stays owed, so places freed later are refilled at the normal
  // rate and not in a burst.
  if (particles_.size() >= static_cast<size_t>(d.maxParticles)) owed_ = std::min(owed_, 1.0f);
}

}  // namespace engine
