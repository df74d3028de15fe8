/*
 * Carries an orb to its HUD slot as a chain of callbacks. SetData must come before SetUse, because
 * SetUse already picks the drop animation by side and may start the flight at once. The timeline's
 * last frame starts the flight, whose sequence then tells the HUD, waits and frees the node. The
 * two end callbacks are built once in the constructor and go into the sequence of every flight.
 */
#include "Battle/ReusableElementDrop.h"

#include <cmath>
#include <string>

#include "Base/CoreConstants.h"
#include "Base/GameConstants.h"
#include "Battle/BattleScreens.h"
#include "Battle/SeekChild.h"
#include "Mgr/MyUIMgr.h"
#include "engine/action/BezierTo.h"
#include "engine/action/CallBack.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseIn.h"
#include "engine/action/Sequence.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"

namespace {
/// The sheet of the orb icons, added to the sprite-frame cache when the battle's screens have not.
const char* const kIconSheet = "Combine/GameElement.plist";

struct OrbLook {
  const char* icon;
  const char* trailA;
  const char* trailB;
};

/// By element 1 to 4.
constexpr OrbLook kLooks[] = {
    {"Resources/UI/Game/UnderUI-Skill01.png", "Particle/particle04.plist", "Particle/particle04a.plist"},
    {"Resources/UI/Game/UnderUI-Skill02.png", "Particle/particle01.plist", "Particle/particle01a.plist"},
    {"Resources/UI/Game/UnderUI-Skill03.png", "Particle/particle03.plist", "Particle/particle03a.plist"},
    {"Resources/UI/Game/UnderUI-Skill04.png", "Particle/particle02.plist", "Particle/particle02a.plist"},
};
}  // namespace

ReusableElementDrop::ReusableElementDrop(ElementType type) : elementType(type) {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
  // Both actions are held in reference-counted members, so they outlive the sequence of one flight
  // and can be put into the next.
  flyEndAction = engine::CallBack::create([this] { FinishFlyCallback(); });
  releaseAction = engine::CallBack::create([this] { FinishFlyCallback2(); });
}

ReusableElementDrop* ReusableElementDrop::Create(ElementType type) {
  return CreateReusable<ReusableElementDrop>("ReusableElementDrop::Create fail", type);
}

bool ReusableElementDrop::Init() {
  if (!ReusableNode::init()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_CREATE_FAIL, "ReusableElementDrop::Init fial, Node init fail");
    return false;
  }
  LoadResource();
  return true;
}

void ReusableElementDrop::LoadResource() {
  int look = elementType - kStockElementFirst;
  // The index is computed before this range check but used only after it, so a type out of range
  // never reaches the table.
  if (elementType < kStockElementFirst || elementType > kStockElementLast) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "ReusableElementDrop type error %d", elementType);
    look = 0;
  }
  const OrbLook& chosen = kLooks[look];
  layoutNode = engine::LayoutLoader::loadNode(kOrbDropLayout);
  if (layoutNode) {
    addChild(layoutNode);
    if (auto* icon = SeekChild<engine::ImageView>(layoutNode, kOrbIconNode)) {
      engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
      if (!frames->hasSpriteFrame(chosen.icon)) frames->addSpriteFramesWithFile(kIconSheet);
      icon->loadTexture(chosen.icon, engine::Widget::TextureResType::Plist);
    }
    if (engine::Timeline* loaded = engine::LayoutLoader::loadTimeline(kOrbDropLayout)) {
      timeline = loaded;
      timeline->setLastFrameCallback([this] { FinishDropCallback(); });
      layoutNode->runAction(loaded);
    }
  }
  trailA = engine::ParticleSystem::create(chosen.trailA);
  trailB = engine::ParticleSystem::create(chosen.trailB);
  for (engine::ParticleSystem* trail : {trailA, trailB}) {
    trail->setPosition(0.0f, 0.0f);
    addChild(trail);
  }
}

void ReusableElementDrop::SetData(const engine::Vec2& start, const engine::Vec2& target, bool left, uint16_t index) {
  setPosition(start);
  targetPos = target;
  dropLeft = left;
  stockIndex = index;
}

bool ReusableElementDrop::SetUse(engine::Node* parent) {
  if (!ReusableNode::SetUse(parent)) return false;
  if (!parent) return true;
  // This must precede the play below: with no timeline, that call starts a flight on this same
  // node at once, and stopping afterwards would kill it.
  stopAllActions();  // a flight cut short by an earlier removal does not go on
  StopTrails();
  if (layoutNode) layoutNode->setVisible(true);
  // Without a timeline or the named animation no last frame would ever come, so the flight starts
  // directly and the HUD still hears of the arrival.
  if (!timeline || !timeline->play(dropLeft ? kAnimLeftDown : kAnimRightDown, false)) FinishDropCallback();
  return true;
}

void ReusableElementDrop::FinishDropCallback() {
  trailA->resetSystem();
  trailB->resetSystem();
  if (layoutNode) layoutNode->setVisible(false);
  runAction(CreateFlyPath(kFlyRise, kFlyBend));
}

engine::FiniteTimeAction* ReusableElementDrop::CreateFlyPath(float rise, float bend) {
  const engine::Vec2 from = getPosition();
  // The cosine takes radians: a bend of 60 gives cos(3600), about 0.965.
  const float k = std::cos(bend * bend);
  // The speed applies to the straight distance, not the curve. From (100, 200) to (400, 600) that
  // is 500 units, so 1 second.
  const float duration = (targetPos - from).length() / kFlySpeed;
  engine::BezierConfig path;
  path.controlPoint1.x = from.x + (targetPos.x - from.x) / 4.0f;
  // The last term uses the control point's own x in the parent's space, not its offset from the
  // start, so the same flight arcs higher further right. In the example x is 175 and y is 200 + 50
  // + 0.965 * 175, about 419; the second point lies at x 250 and y about 491.
  path.controlPoint1.y = from.y + rise + k * path.controlPoint1.x;
  path.controlPoint2.x = from.x + (targetPos.x - from.x) / 2.0f;
  path.controlPoint2.y = from.y + rise + k * path.controlPoint2.x;
  path.endPosition = targetPos;
  return engine::Sequence::create({engine::EaseIn::create(engine::BezierTo::create(duration, path), 0.5f),
                                   flyEndAction.get(), engine::Delay::create(kFadeTime), releaseAction.get()});
}

void ReusableElementDrop::FinishFlyCallback() {
  MySingleton<MyUIMgr>::GetInstance()->RunUI(kUIGameIndex, UIRun_SetElementUI, &stockIndex, nullptr);
  StopTrails();
}

void ReusableElementDrop::FinishFlyCallback2() {
  if (IsUsing()) SetUse(nullptr);
}

void ReusableElementDrop::StopTrails() {
  trailA->stopSystem();
  trailB->stopSystem();
}
