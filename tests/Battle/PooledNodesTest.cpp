// The pooled pieces of the field: the one-shot animation, the monster HP bar, the element orb and
// the wood obstacle, driven through the frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/GameConstants.h"
#include "Battle/BattleFixture.h"
#include "Battle/MyBossBlood.h"
#include "Battle/MyPlayerBlood.h"
#include "Battle/ReusableAnim.h"
#include "Battle/ReusableBlood.h"
#include "Battle/ReusableElementDrop.h"
#include "Battle/SeekChild.h"
#include "Battle/Wood.h"
#include "Data/AnimData.h"
#include "Mgr/MyTimeMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIBase.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {
/// A stand-in for a battle screen: it records the commands it gets, with their float argument.
class RecordingScreen : public UIBase {
 public:
  // One logged command: the index the receiving screen was created with, the command number and
  // the argument as a float.
  struct Got {
    int index;
    int command;
    float value;
  };
  // All the screens write to this one list, so it keeps the order of commands across different
  // screens. Being a function static it outlives a test, which is why SetUp clears it.
  static std::vector<Got>& Log() {
    static std::vector<Got> log;
    return log;
  }
  // The screen comes back autoreleased, so a caller that needs it beyond the current pool drain
  // has to take a reference, as SetUp does.
  static RecordingScreen* create(int index) {
    auto* screen = new RecordingScreen(index);
    screen->init();
    screen->autorelease();
    return screen;
  }
  // The argument is an untyped pointer whose real type depends on the command: UIRun_SetElementUI
  // brings a uint16_t slot, the others a float. Reading the slot as a float would log nonsense.
  // For the float commands a null argument is logged as 0.
  bool RunUI(UIRunType command, void* a, void*) override {
    float value = 0.0f;
    if (command == UIRun_SetElementUI) value = *static_cast<uint16_t*>(a);
    else if (a) value = *static_cast<float*>(a);
    Log().push_back({index, command, value});
    return true;
  }

 private:
  explicit RecordingScreen(int i) : index(i) {}
  int index;
};

class PooledNodesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    RecordingScreen::Log().clear();
    // 3, 4 and 6 are the screen indexes the HP bars and the orbs send to in these tests. Each
    // screen goes into a RefPtr before it is registered, so it has an owner before the manager
    // sees it.
    for (int index : {3, 4, 6}) {
      screens.emplace_back(RecordingScreen::create(index));
      MySingleton<MyUIMgr>::GetInstance()->RegisterUI(index, screens.back().get());
    }
  }
  void TearDown() override {
    // The UI manager goes first, while `screens` still holds its references; those are released
    // later, when the fixture itself is destroyed.
    MySingleton<MyUIMgr>::GetInstance()->Destroy();
    BattleTest::TearDown();
  }
  std::vector<engine::RefPtr<RecordingScreen>> screens;
};
}  // namespace

TEST_F(PooledNodesTest, AnAnimationPlaysOnceFromFrameZeroAndIsBackInItsPoolAfterItsLastFrame) {
  AnimData burst;
  burst.id = 2;
  burst.path = "Effect/FlameBurst.csb";
  ReusableAnim* anim = items()->LinkAnim(&burst, nullptr, {320, 600}, 1.0f);
  ASSERT_TRUE(anim);
  ASSERT_TRUE(anim->GetTimeline());
  const int last = anim->GetTimeline()->getDuration();
  step(last / 2);
  // SetUse with a layer on an animation still playing returns false, counts one RESULT_POOL_FAIL
  // and leaves the current frame alone.
  EXPECT_FALSE(anim->SetUse(items()->GetEffectLayer())) << "in use: refused";
  EXPECT_EQ(errors(RESULT_POOL_FAIL), 1u);
  EXPECT_EQ(anim->GetTimeline()->getCurrentFrame(), last / 2) << "and not restarted";
  step(last);
  EXPECT_TRUE(anim->IsFree()) << "its last frame took it off";
  // The same pointer comes back, so the freed animation was reused and no second one was built.
  EXPECT_EQ(items()->LinkAnim(&burst, nullptr, {0, 0}, 1.0f), anim);
  EXPECT_EQ(anim->GetTimeline()->getCurrentFrame(), 0);

  // Taken off early, it plays from frame 0 next time.
  step(3);
  // SetUse(nullptr) takes the animation off at frame 3. Without a rewind on the next use it would
  // go on from there.
  anim->SetUse(nullptr);
  anim->SetUse(items()->GetEffectLayer());
  EXPECT_EQ(anim->GetTimeline()->getCurrentFrame(), 0);
  // Pools are kept by AnimData id, here 2. After three uses the pool still holds one object.
  EXPECT_EQ(items()->GetAnimPoolSize(2), 1u);
}

TEST_F(PooledNodesTest, AMonsterBarShowsItsLevelAndPercentAndIsReusedByTheNextOwner) {
  ReusableBlood* bar = items()->LinkBlood({200, 700}, 7);
  ASSERT_TRUE(bar && bar->GetBar() && bar->GetLevelText());
  EXPECT_EQ(bar->GetLevelText()->getString(), "7");
  bar->SetPercent(62.5f);
  EXPECT_FLOAT_EQ(bar->GetBar()->getPercent(), 62.5f);
  bar->SetPosition({210, 720});
  EXPECT_EQ(bar->getPosition(), engine::Vec2(210, 720));
  // Dying through the Bloodable base frees the bar, so the next LinkBlood hands out the same
  // object and has to overwrite the old level 7 with 12.
  static_cast<Bloodable*>(bar)->SetDead();
  EXPECT_TRUE(bar->IsFree());
  EXPECT_EQ(items()->LinkBlood({0, 0}, 12), bar);
  EXPECT_EQ(bar->GetLevelText()->getString(), "12");
}

TEST_F(PooledNodesTest, HpBarsSendTheirCommandsInOrderAndTheWallHitOnlyWhenTheHpFell) {
  MyPlayerBlood* player = MySingleton<MyPlayerBlood>::GetInstance();
  // The bar is a singleton that compares each new percent with the last one, so the test first
  // sets a known 100 and then drops the commands this sent.
  player->SetPercent(100.0f);
  RecordingScreen::Log().clear();
  player->SetPercent(80.0f);
  player->SetPercent(80.0f);
  player->SetPercent(90.0f);
  player->SetPercent(-5.0f);
  MySingleton<MyBossBlood>::GetInstance()->SetPercent(40.0f);
  // Each row is screen index, command, value. Every SetPercent on the player's bar sends three
  // commands in a fixed order, and a fourth, {3, 3, 0}, if the percent is below the previous one:
  // 100 to 80 and 90 to -5 qualify, 80 to 80 and 80 to 90 do not.
  const std::vector<RecordingScreen::Got> want = {
      {4, 8, 80}, {3, 2, 80}, {6, 12, 80}, {3, 3, 0},   // the first fall: the wall's hit
      {4, 8, 80}, {3, 2, 80}, {6, 12, 80},              // the same percent: no hit
      {4, 8, 90}, {3, 2, 90}, {6, 12, 90},              // a heal: no hit
      {4, 8, -5}, {3, 2, -5}, {6, 12, -5}, {3, 3, 0},   // a killing blow, passed on unclamped
      {4, 7, 40},                                       // the boss bar
  };
  // The sizes must match before the loop, which indexes the log by the length of `want`.
  ASSERT_EQ(RecordingScreen::Log().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(RecordingScreen::Log()[i].index, want[i].index) << i;
    EXPECT_EQ(RecordingScreen::Log()[i].command, want[i].command) << i;
    EXPECT_FLOAT_EQ(RecordingScreen::Log()[i].value, want[i].value) << i;
  }
  EXPECT_FLOAT_EQ(player->GetPercent(), -5.0f);
  // Puts the shared bar back to full, so the -5 is not left behind in the singleton.
  player->SetPercent(100.0f);
}

TEST_F(PooledNodesTest, AnOrbDropsFliesForItsDistanceOverFiveHundredAndTellsTheHudOnArrival) {
  const engine::Vec2 start(300, 500), target(0, 100);  // 500 units apart: one second of flight
  // `true` selects the LeftDown drop, where `false` selects RightDown in the next test. The 5 is
  // the slot number that returns as the argument of the arrival command.
  ReusableElementDrop* orb = items()->LinkElement(3, start, target, true, 5);
  ASSERT_TRUE(orb && orb->GetTimeline());
  EXPECT_EQ(orb->getParent(), items()->GetEffectLayer());
  EXPECT_TRUE(orb->GetLayoutNode()->isVisible());
  EXPECT_FALSE(orb->GetTrailA()->isActive());
  EXPECT_EQ(orb->GetTrailA()->getFile(), "Particle/particle03.plist");
  EXPECT_EQ(orb->GetTrailB()->getFile(), "Particle/particle03a.plist");
  const engine::Timeline::Animation* drop = orb->GetTimeline()->getAnimation("LeftDown");
  ASSERT_TRUE(drop);
  // The timeline holds several named animations as frame ranges, so playing the drop means
  // starting at that range's first frame, not at frame 0.
  EXPECT_EQ(orb->GetTimeline()->getStartFrame(), drop->start);

  // Stepping exactly the length of the range ends the drop, and on that frame the layout is hidden
  // and the trails take over.
  step(drop->end - drop->start);
  EXPECT_FALSE(orb->GetLayoutNode()->isVisible()) << "the drop ended: the flight began";
  EXPECT_TRUE(orb->GetTrailA()->isActive());
  int frames = 0;
  // Counts frames until the first command arrives. The cap of 200 ends the loop if the orb does
  // not get there.
  while (RecordingScreen::Log().empty() && frames < 200) { step(); ++frames; }
  EXPECT_NEAR(frames, 60, 1) << "one second of flight";
  // Two more frames after the arrival show that the command is sent once and not repeated.
  step(2);
  ASSERT_EQ(RecordingScreen::Log().size(), 1u);
  EXPECT_EQ(RecordingScreen::Log()[0].index, 4);
  EXPECT_EQ(RecordingScreen::Log()[0].command, 10);
  EXPECT_EQ(RecordingScreen::Log()[0].value, 5.0f) << "the reserved slot";
  EXPECT_LT(orb->getPosition().distance(target), 0.01f);
  EXPECT_FALSE(orb->GetTrailA()->isActive());
  const std::vector<engine::Particle>& trail = orb->GetTrailA()->getParticles();
  ASSERT_FALSE(trail.empty()) << "the trail is out behind the orb";
  float spread = 0.0f;
  // Takes the largest distance of a particle from the last one in the list. Particles carried
  // along with the orb would sit close together; left where they were born, they spread over the
  // 500 unit path.
  for (const engine::Particle& p : trail) spread = std::max(spread, p.position.distance(trail.back().position));
  EXPECT_GT(spread, 100.0f) << "strung along the way it flew, where each was born";
  int fade = 0;
  // The orb stays in use after its arrival so that the trails can die out. At frame 50 the
  // particles are already gone, about ten frames before the orb returns to its pool.
  while (orb->IsUsing() && fade < 200) {
    step();
    ++fade;
    if (fade == 50) {
      EXPECT_TRUE(trail.empty() && orb->GetTrailB()->getParticles().empty()) << "faded out";
    }
  }
  // The two frames stepped right after the arrival are not in this count, hence the tolerance of
  // 2.
  EXPECT_NEAR(fade, 60, 2) << "the trails fade for a second";
  EXPECT_TRUE(orb->IsFree());
}

TEST_F(PooledNodesTest, AnOrbAtItsSlotArrivesRightAfterItsDropAndASecondOrbInFlightGrowsThePool) {
  state(GameState_Prepare);
  // Start and target are the same point, so the flight lasts 0 / 500 = 0 seconds.
  ReusableElementDrop* first = items()->LinkElement(2, {50, 60}, {50, 60}, false, 1);
  EXPECT_EQ(first->GetTimeline()->getStartFrame(), first->GetTimeline()->getAnimation("RightDown")->start);
  // The first orb is still dropping, so its pool has nothing free and must add a second one of
  // type 2.
  ReusableElementDrop* second = items()->LinkElement(2, {80, 60}, {90, 60}, true, 2);
  EXPECT_NE(first, second);
  EXPECT_EQ(items()->GetElementPoolSize(2), 2u);
  const engine::Timeline::Animation* drop = first->GetTimeline()->getAnimation("RightDown");
  step(drop->end - drop->start + 2);
  ASSERT_FALSE(RecordingScreen::Log().empty());
  EXPECT_EQ(RecordingScreen::Log()[0].value, 1.0f) << "no flight: it arrives at once";
  // The first orb has arrived but its trails are still fading, so it counts as in use and a new
  // SetUse is refused with an error.
  EXPECT_FALSE(first->SetUse(items()->GetEffectLayer()));
  EXPECT_EQ(errors(RESULT_POOL_FAIL), 1u);
}

TEST_F(PooledNodesTest, AnOrbOfAnUnknownTypeLooksLikeTypeOneAfterOneWarning) {
  ReusableElementDrop* orb = ReusableElementDrop::Create(7);
  ASSERT_TRUE(orb);
  EXPECT_EQ(warnings(RESULT_UNSUPPORTED), 1u);
  EXPECT_EQ(countLines("ReusableElementDrop type error 7\n"), 1u);
  EXPECT_EQ(orb->GetTrailA()->getFile(), "Particle/particle04.plist");
  // This orb was created directly and not taken through items(), so the test deletes it itself.
  orb->Delete();
}

TEST_F(PooledNodesTest, TheFlightPathRisesWithTheControlPointsX) {
  ReusableElementDrop* orb = ReusableElementDrop::Create(1);
  orb->SetData({100, 200}, {500, 1000}, true, 0);
  engine::RefPtr<engine::FiniteTimeAction> path = orb->CreateFlyPath(50, 60);
  const float flight = std::hypot(400.0f, 800.0f) / 500.0f;
  // The path is the flight, hypot(400, 800) / 500 = about 1.79 seconds, plus the one second in
  // which the trails fade.
  EXPECT_NEAR(path->getDuration(), flight + 1.0f, 1e-4);
  // A quarter of the flight eases in to the middle of the curve: (P + 3 C1 + 3 C2 + T) / 8, where
  // each control point stands `rise` above the start plus cos(60 x 60) times its own x.
  const float k = std::cos(3600.0f);
  // Bezier point at the half, with weights 1, 3, 3, 1 over 8. For x from 100 to 500 the control
  // points are at 200 and 300, which gives (100 + 600 + 900 + 500) / 8 = 262.5. The height uses
  // the control point's absolute x, not its distance from the start.
  auto middle = [k](float x, float y, float tx, float ty) {
    const float cx1 = x + (tx - x) / 4, cx2 = x + (tx - x) / 2;
    return engine::Vec2((x + 3 * cx1 + 3 * cx2 + tx) / 8, (y + 3 * (y + 50 + k * cx1) + 3 * (y + 50 + k * cx2) + ty) / 8);
  };
  path->startWithTarget(orb);
  // A step of 0 first sets the path going, so that the next step alone carries it a quarter of the
  // flight.
  path->step(0.0f);
  path->step(flight / 4);
  EXPECT_NEAR(orb->getPositionX(), middle(100, 200, 500, 1000).x, 0.5f);
  EXPECT_NEAR(orb->getPositionY(), middle(100, 200, 500, 1000).y, 0.5f);
  // The same flight 200 units to the right arcs higher by the control points' larger x.
  ReusableElementDrop* right = ReusableElementDrop::Create(1);
  // Both ends move 200 to the right, so the distance and with it `flight` stay the same and the
  // step below hits the same point of the curve.
  right->SetData({300, 200}, {700, 1000}, false, 0);
  engine::RefPtr<engine::FiniteTimeAction> rightPath = right->CreateFlyPath(50, 60);
  rightPath->startWithTarget(right);
  rightPath->step(0.0f);
  rightPath->step(flight / 4);
  // Both control points gain 200 in x, each weighted 3 / 8, so the height differs by 150 k, about
  // 145 units.
  EXPECT_NEAR(right->getPositionY() - orb->getPositionY(), 6 * k * 200 / 8, 0.5f);
  orb->Delete();
  right->Delete();
}

TEST_F(PooledNodesTest, AWoodTakesOneBlowAFrameStandsAgainAfterTwoSecondsAndLosesItsBodyWhileSlowed) {
  StartBattle();
  Wood* wood = items()->LinkWood({320, 600});
  ASSERT_TRUE(wood);
  EXPECT_EQ(wood->GetCamp(), 336);
  EXPECT_TRUE(wood->IsBodyEnabled());
  EXPECT_TRUE(MySingleton<MyTimeMgr>::GetInstance()->IsRegistered(wood));
  EXPECT_EQ(wood->MakeFireDamage(nullptr), 1);

  const EffectPassInfo blow;
  wood->GetFireDamage(blow, 50);
  wood->GetNormalDamage(blow, 50);
  EXPECT_TRUE(wood->IsDead());
  EXPECT_FLOAT_EQ(wood->GetReviveTimer(), 2.0f) << "the second blow changed nothing";
  EXPECT_FALSE(wood->IsBodyEnabled());
  // Two seconds are 120 frames: after 119 the wood is still down, and 2 more take it past the end
  // with one frame to spare.
  step(119);
  EXPECT_TRUE(wood->IsDead());
  step(2);
  EXPECT_TRUE(wood->IsLife());
  EXPECT_TRUE(wood->IsBodyEnabled());

  // Speed factors multiply: 0.5 takes the body away, and 0.5 x 2 = 1 gives it back.
  EXPECT_TRUE(wood->MulSpeedBuff(0.5f));
  EXPECT_FALSE(wood->IsBodyEnabled());
  EXPECT_TRUE(wood->MulSpeedBuff(2.0f));
  EXPECT_TRUE(wood->IsBodyEnabled());
  // Paralysis and blindness are counted separately, and the body returns when both are back at 0.
  // Here paralysis goes 1, 0 while blindness stays at 1.
  EXPECT_TRUE(wood->AddParalyzeCount(1));
  EXPECT_TRUE(wood->AddBlindCount(1));
  EXPECT_TRUE(wood->AddParalyzeCount(-1));
  EXPECT_FALSE(wood->IsBodyEnabled()) << "still blinded";
  wood->Push({10, -20});
  EXPECT_EQ(wood->getPosition(), engine::Vec2(330, 580));
  // Dying and standing up again left one wood and one entry in the list, so reviving does not add
  // it a second time.
  EXPECT_EQ(items()->GetWoodCount(), 1u);
  EXPECT_EQ(items()->GeAffectableList().size(), 1u);
}

TEST_F(PooledNodesTest, ASnapshotOfTheFieldShowsBarsOrbsAndAnimations) {
  AnimData burst;
  burst.id = 2;
  burst.path = "Effect/FlameBurst.csb";
  const uint16_t levels[] = {3, 12, 7};
  const float percents[] = {100.0f, 45.0f, 12.0f};
  for (int i = 0; i < 3; ++i) {
    ReusableBlood* bar = items()->LinkBlood({140.0f + 180.0f * i, 820.0f - 90.0f * i}, levels[i]);
    bar->SetPercent(percents[i]);
  }
  std::vector<ReusableElementDrop*> orbs;
  for (ElementType type = 1; type <= 4; ++type)
    orbs.push_back(items()->LinkElement(type, {100.0f + 130.0f * type, 480.0f}, {60.0f * type, 80.0f}, type % 2 == 0, 0));
  items()->LinkAnim(&burst, nullptr, {320, 300}, 1.0f);
  // Eight frames are few enough that the drops and the one-shot burst are still on screen.
  step(8);
  const std::string file = writable_.path() + "/field.png";
  ASSERT_TRUE(engine::Renderer::snapshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  engine::FramePicture picture;
  ASSERT_TRUE(engine::Renderer::draw(&picture));
  // Reads one pixel as red, green, blue. Field y grows upwards and picture rows grow downwards, so
  // y 818 is row 318. The clamps keep x 640 and y 0 inside the picture; x must not be negative nor
  // y above 1136.
  auto rgb = [&picture](float x, float y) {
    const size_t col = static_cast<size_t>(std::min(x, 639.0f)), row = static_cast<size_t>(std::min(1135.0f, 1136.0f - y));
    const uint32_t p = picture.pixels[row * static_cast<size_t>(picture.width) + col];
    return std::array<int, 3>{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                              static_cast<int>(p & 0xFF)};
  };
  // Samples a grid of 11 x 11 points, 4 units apart, around the position. One pixel whose channels
  // add up to more than 60 is enough, so a near-black background does not count.
  auto drawnNear = [&rgb](float x, float y) {
    for (float dx = -20; dx <= 20; dx += 4)
      for (float dy = -20; dy <= 20; dy += 4)
        if (const auto c = rgb(x + dx, y + dy); c[0] + c[1] + c[2] > 60) return true;
    return false;
  };
  // Each bar is filled in red up to its percent of its 60 units and dark red beyond.
  for (int i = 0; i < 3; ++i) {
    // A bar is centred on its position. Bar 1 stands at x 320, so it runs from 290, and 45 percent
    // of 60 units ends at 317; the probes are at 292 and 321.
    const float left = 140.0f + 180.0f * i - 30.0f, y = 820.0f - 90.0f * i - 2.0f;
    const float end = left + 60.0f * percents[i] / 100.0f;
    EXPECT_GT(rgb(left + 2, y)[0], 200) << "filled, bar " << i;
    // A full bar has no empty part, and the probe would land beside it.
    if (percents[i] < 100.0f) {
      EXPECT_LT(rgb(end + 4, y)[0], 130) << "empty beyond the percent, bar " << i;
    }
  }
  // The orbs are dropping beside where they were placed: each icon is drawn where its drop
  // animation has taken it.
  for (size_t i = 0; i < orbs.size(); ++i) {
    ASSERT_NE(orbs[i], nullptr);
    engine::Node* icon = SeekChild<engine::ImageView>(orbs[i]->GetLayoutNode(), kOrbIconNode);
    ASSERT_NE(icon, nullptr);
    // The icon's centre is converted to world space because the drop animation moves nodes above
    // it, and rgb expects field coordinates.
    const engine::Vec2 at = icon->convertToWorldSpace({icon->getContentSize().width / 2, icon->getContentSize().height / 2});
    EXPECT_TRUE(drawnNear(at.x, at.y)) << "orb " << i + 1 << " at " << at.x << "," << at.y;
  }
  EXPECT_TRUE(drawnNear(320, 300)) << "the burst";
  // The counter-check: an empty spot must fail the same test, or the hits above would prove
  // nothing.
  EXPECT_FALSE(drawnNear(320, 1000)) << "nothing where nothing was placed";
}
