// The particle emitter: what a description document makes it emit, how its particles live, and
// what the renderer draws of them.
#include <cairo.h>

#include <algorithm>
#include <string>

#include "engine/particle/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutFixture.h"

using namespace engine;

class ParticleTest : public LayoutTest {
 protected:
  /// An emitter of the document, placed on the running scene at `at`.
  ParticleSystem* emitter(const std::string& document, const Vec2& at = Vec2(320, 568)) {
    // Each call overwrites the same file, so an emitter has to be created right after its document
    // is written. The document is stored as .json but asked for under a .plist name, so these
    // tests also rely on create() finding the one through the other.
    write("Particle/Test.json", document);
    ParticleSystem* system = ParticleSystem::create("Particle/Test.plist");
    system->setPosition(at);
    scene()->addChild(system);
    return system;
  }
  static size_t alive(const ParticleSystem* system) { return system->getParticles().size(); }
};

TEST_F(ParticleTest, EmitsAtMaxOverLifespanAndNeverKeepsMoreThanMax) {
  // 40 over 1 s: 40 a second, so 20 after half a second, and 40 alive from then on.
  ParticleSystem* system = emitter(R"({"maxParticles": 40, "lifespan": 1, "startSize": 10})");
  step(30);
  EXPECT_NEAR(static_cast<double>(alive(system)), 20.0, 1.0);
  size_t most = 0;
  // Looks after each of 180 frames, three lifespans, so that going over the maximum for a single
  // frame would be noticed too.
  for (int i = 0; i < 180; ++i) {
    step();
    most = std::max(most, alive(system));
  }
  EXPECT_EQ(most, 40u);
  // The margin of two allows for particles that have died and whose replacements are not yet born.
  EXPECT_GE(alive(system), 38u) << "those that die are replaced";
  for (const Particle& p : system->getParticles()) EXPECT_LT(p.age, p.life);
}

TEST_F(ParticleTest, StopLetsTheParticlesOutFadeAndResetStartsAfresh) {
  ParticleSystem* system = emitter(R"({"maxParticles": 30, "lifespan": 0.5,
    "startColor": [1, 0, 0, 1], "finishColor": [1, 0, 0, 0]})");
  step(60);
  ASSERT_GT(alive(system), 20u);
  system->stopSystem();
  // One step after the stop, so that the count is taken once the emitting has ended.
  step();
  const size_t out = alive(system);
  step(10);
  EXPECT_LT(alive(system), out) << "none born after the stop";
  // The document fades alpha, channel 3, from 1 to 0, so a particle with any age is below 1.
  for (const Particle& p : system->getParticles()) EXPECT_LT(p.color(3), 1.0f) << "fading as it ages";
  // With the steps above this makes 41 frames since the stop, more than the 30 frames a particle
  // lives.
  step(30);
  EXPECT_EQ(alive(system), 0u);

  step(60);
  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  // Creating the emitter counts as its first start, so one reset makes two.
  EXPECT_EQ(system->getStartCount(), 2u);
  step(6);
  EXPECT_GT(alive(system), 0u);
}

TEST_F(ParticleTest, ADurationEndsTheEmittingAndAResetClearsWhatIsOut) {
  ParticleSystem* system = emitter(R"({"maxParticles": 60, "lifespan": 2, "duration": 0.5})");
  // The rate is 60 / 2 = 30 a second, and emitting for 0.5 s gives about 15 particles. Forty
  // frames go past the 30 of the duration but stay well within the 2 s life.
  step(40);
  EXPECT_FALSE(system->isActive());
  const size_t out = alive(system);
  EXPECT_NEAR(static_cast<double>(out), 15.0, 1.0);
  // Sixty frames in all, or 1 s of a 2 s life: none can have died yet, so the count must be
  // unchanged.
  step(20);
  EXPECT_EQ(alive(system), out) << "they live on after the emitting ends";
  system->resetSystem();
  // Checked without a step in between: the reset itself empties the list, whereas stopSystem()
  // lets particles live out their time.
  EXPECT_EQ(alive(system), 0u);
  EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleTest, ParticlesMoveBySpeedAngleAndGravityAndStayWhereTheyWereBornWhenTheEmitterMoves) {
  // One born a frame.
  ParticleSystem* system = emitter(R"({"maxParticles": 60, "lifespan": 1, "speed": 60, "angle": 90,
    "gravity": [40, 0]})", Vec2(100, 100));
  step();
  ASSERT_EQ(alive(system), 1u);
  const Vec2 born = system->getParticles()[0].position;
  EXPECT_NEAR(born.x, 100.0, 0.01);
  EXPECT_NEAR(born.y, 100.0, 0.01);
  // Moved after the first birth, so the oldest particle must carry on from (100, 100) while later
  // ones start at the new place.
  system->setPosition(400, 900);
  step(30);
  // Still the first particle: after 31 frames of a 60-frame life none has died, so index 0 has not
  // changed hands.
  const Vec2 now = system->getParticles()[0].position;
  EXPECT_NEAR(now.y - born.y, 30.0, 1.0) << "up at 60 a second";
  EXPECT_NEAR(now.x - born.x, 5.0, 0.5) << "drawn sideways by gravity: 40 * 0.5^2 / 2";
  EXPECT_NEAR(system->getParticles().back().position.y, 900.0, 1.5) << "the youngest are born where it is now";
}

TEST_F(ParticleTest, VariancesSpreadWithinTheirBoundsAndTheSameEmitterDrawsTheSameEveryRun) {
  const char* document = R"({"maxParticles": 200, "lifespan": 1, "lifespanVariance": 0.5,
    "sourceVariance": [50, 10], "startSize": 20, "startSizeVariance": 5})";
  ParticleSystem* first = emitter(document);
  step(30);
  // A copy, since the emitter that owns the list is removed on the next line.
  const std::vector<Particle> firstRun = first->getParticles();
  first->removeFromParent();
  ASSERT_GT(firstRun.size(), 50u);
  float left = 1e9f, right = -1e9f;
  // A variance reaches to both sides of its base value: life 1 ± 0.5 gives 0.5 to 1.5, size 20 ± 5
  // gives 15 to 25, and the birthplace lies within 50 across and 10 up or down of (320, 568).
  for (const Particle& p : firstRun) {
    EXPECT_LE(std::abs(p.position.x - 320.0f), 50.0f);
    EXPECT_LE(std::abs(p.position.y - 568.0f), 10.0f);
    EXPECT_GE(p.life, 0.5f);
    EXPECT_LE(p.life, 1.5f);
    EXPECT_GE(p.startSize, 15.0f);
    EXPECT_LE(p.startSize, 25.0f);
    left = std::min(left, p.position.x), right = std::max(right, p.position.x);
  }
  EXPECT_GT(right - left, 60.0f) << "spread, not all at one place";

  // The values must match exactly, so a new emitter has to begin its random sequence afresh and
  // not continue where the first one left off.
  ParticleSystem* second = emitter(document);
  step(30);
  ASSERT_EQ(firstRun.size(), alive(second));
  for (size_t i = 0; i < firstRun.size(); ++i) {
    EXPECT_EQ(firstRun[i].startSize, second->getParticles()[i].startSize) << i;
    EXPECT_EQ(firstRun[i].life, second->getParticles()[i].life) << i;
  }
}

TEST_F(ParticleTest, ABadDocumentIsReportedAndBoundedAndNeverRunsWild) {
  struct Case {
    const char* name;
    const char* document;
    size_t most;
  };
  // The last field is the most particles that may be alive. The huge count is cut to the limit and
  // must still emit, while the others must emit nothing.
  const Case cases[] = {
      {"huge count", R"({"maxParticles": 1000000000, "lifespan": 1})", ParticleDocument::kMaxParticles},
      {"negative life", R"({"maxParticles": 40, "lifespan": -3})", 0},
      {"mistyped", R"({"maxParticles": "many", "lifespan": 1, "startColor": [2, 0, 0]})", 0},
      {"not an object", R"([1, 2, 3])", 0},
      {"not JSON", R"({"maxParticles": )", 0},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that a problem logged for an earlier document cannot pass for a
    // report on this one.
    log_.clear();
    ParticleSystem* system = emitter(c.document);
    step(120);
    EXPECT_LE(alive(system), c.most) << c.name;
    if (c.most > 0) {
      EXPECT_GT(alive(system), 0u) << c.name;
    }
    // The report may come from either of the two sources, so their counts are added.
    EXPECT_GT(problems("Layout") + problems("ParticleSystem"), 0u) << c.name;
    system->removeFromParent();
  }
}

namespace {
/// Red and blue of the pixel under a design point of the 640 x 1136 frame.
struct Pixel {
  int r, g, b;
};
Pixel pixelAt(const std::string& png, int x, int y) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  const int h = cairo_image_surface_get_height(s);
  // Design y counts up from the bottom and image rows down from the top, so the row is flipped: in
  // a frame 1136 high, y = 300 is row 835. The stride is used because a row may be padded beyond
  // its pixels.
  const unsigned char* row = cairo_image_surface_get_data(s) + (h - 1 - y) * cairo_image_surface_get_stride(s);
  // Copied out before the surface is destroyed, as the pixel memory belongs to it. Cairo keeps
  // such a pixel as one 32-bit number with red in bits 16 to 23, green in 8 to 15 and blue in the
  // lowest 8.
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  cairo_surface_destroy(s);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}
}  // namespace

TEST_F(ParticleTest, TheRendererDrawsSoftPointsInTheirColourAndTheMarkerOnlyWhenAsked) {
  // Size and colour are the same at start and finish, so the picture does not depend on a
  // particle's age. A size of 40 is a radius of 20: the point 17 away is just inside the rim, the
  // one 30 away well outside.
  ParticleSystem* system = emitter(R"({"maxParticles": 10, "lifespan": 5, "startSize": 40, "finishSize": 40,
    "startColor": [0, 1, 0, 1], "finishColor": [0, 1, 0, 1]})", Vec2(200, 300));
  step(30);
  const std::string png = FileUtils::getInstance()->getResourceRoot() + "shot.png";
  ASSERT_TRUE(Renderer::snapshot(png));
  const Pixel centre = pixelAt(png, 200, 300);
  EXPECT_GT(centre.g, 200);
  EXPECT_LT(centre.r, 60) << "no orange marker";
  const Pixel rim = pixelAt(png, 200 + 17, 300);
  EXPECT_LT(rim.g, centre.g) << "soft towards the rim";
  EXPECT_GT(rim.g, 0);
  EXPECT_EQ(pixelAt(png, 200 + 30, 300).g, 0) << "nothing past the point";

  Renderer::setParticleMarkers(true);
  ASSERT_TRUE(Renderer::snapshot(png));
  // The switch belongs to the renderer and not to the emitter, so it is turned off before any
  // check, or later snapshots would show markers too.
  Renderer::setParticleMarkers(false);
  EXPECT_GT(pixelAt(png, 200 + 3, 300).r, 200) << "the marker's arm";

  system->stopSystem();
  // 5.5 s, longer than the 5 s life, so even a particle born just before the stop is gone.
  step(330);
  ASSERT_TRUE(Renderer::snapshot(png));
  EXPECT_EQ(pixelAt(png, 200, 300).g, 0) << "a stopped emitter whose particles died draws nothing";
}
