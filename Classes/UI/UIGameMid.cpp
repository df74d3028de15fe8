/*
 * Turns battle commands into the wall's pictures and the leader's animations. A cast runs through
 * three phases: UseSkill plays the start animation and sets a timer, Step counts it down and plays
 * the follow-up, and the follow-up's last frame brings back the standing loop. The timer, the
 * follow-up's name and the phase are shared by these steps, and cheering stops the countdown.
 */
#include "UI/UIGameMid.h"

#include "Base/MySingleton.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr unsigned short kWallHitSound = 7;
// Cast times are counted in ten-thousandths of the clock's unit: a Skill_AnimTime of 15000 runs
// out after steps adding up to 1.5.
constexpr float kTenThousandths = 10000.0f;
const char* const kWallIntact = "Resources/UI/Game/0000-1.png";
const char* const kWallDamaged = "Resources/UI/Game/0000-1a.png";
const char* const kWallBroken = "Resources/UI/Game/0000-1b.png";
}  // namespace

UIGameMid* UIGameMid::create() { return CreateScreen<UIGameMid>(); }

// Pairs with the registration in InitData; without it the clock would keep a pointer to a
// destroyed screen.
UIGameMid::~UIGameMid() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

void UIGameMid::InitData() {
  lastWallPercent = 100.0f;
  followUpAnim.clear();
  castTimer = 0;
  leaderPhase = kStanding;
  cheering = false;
  MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
}

void UIGameMid::InitUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Combine/Game_UI.plist", "Combine/Game_UI.png");
  engine::Layout* root = nullptr;
  UIAddAniCsbWithRoot("GameLifeWall", this, root, wallTimeline);
  wallImage = UISeekImageView(root, "GameLifeWall");
  UIAddRoleAniCsbWithRoot("Leader", "Leader", this, leaderRoot, leaderTimeline);
  if (leaderRoot != nullptr) leaderRoot->setPosition({320.0f, 240.0f});
  if (leaderTimeline == nullptr) return;
  leaderTimeline->play("Stand", true);
  leaderTimeline->setLastFrameCallback([this] { OnLeaderAnimLastFrame(); });
}

bool UIGameMid::RunUI(UIRunType command, void* a, void*) {
  switch (command) {
    case UIRun_SetWallState:
      if (const float* percent = CommandArg<float>(a, command)) SetWallState(*percent);
      return true;
    case UIRun_WallHit:
      if (wallTimeline != nullptr) wallTimeline->play("Hit", false);
      MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kWallHitSound, false);
      return true;
    case UIRun_UseSkill:
      if (const uint16_t* kind = CommandArg<uint16_t>(a, command)) UseSkill(*kind);
      return true;
    case UIRun_LeaderCheer:
      LeaderCheer();
      return true;
    default:
      return RefuseCommand(command);
  }
}

// Compares with the previous percent so that the picture is loaded on a crossing, not on every
// hit: 100 to 40 loads the damaged wall, 40 to 30 loads nothing, and 30 to 60 loads the intact
// one.
void UIGameMid::SetWallState(float percent) {
  const char* image = nullptr;
  if (percent >= 50.0f && lastWallPercent <= 50.0f)
    image = kWallIntact;
  else if (percent > 0.0f && percent < 50.0f && lastWallPercent >= 50.0f)
    image = kWallDamaged;
  else if (percent <= 0.0f)
    image = kWallBroken;
  if (image != nullptr && wallImage != nullptr) wallImage->loadTexture(image, engine::Widget::TextureResType::Plist);
  lastWallPercent = percent;
}

// A new cast overwrites the timer and follow-up of one still running, so the earlier follow-up is
// never played.
void UIGameMid::UseSkill(uint16_t kind) {
  const SkillData* row = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind);
  if (row == nullptr || row->Skill_Kind == 0) return;
  if (leaderTimeline != nullptr) leaderTimeline->play(row->Skill_StartAnim, false);
  castTimer = static_cast<int32_t>(row->Skill_AnimTime);
  followUpAnim = row->Skill_EndAnim;
  leaderPhase = kCasting;
}

bool UIGameMid::Step(float dt) {
  UpdateLeaderAnim(dt);
  return true;
}

void UIGameMid::UpdateLeaderAnim(float dt) {
  // An empty name means that no follow-up is waiting; it is cleared below once played, so each
  // cast plays it once.
  if (followUpAnim.empty() || cheering) return;
  castTimer = static_cast<int32_t>(static_cast<float>(castTimer) - dt * kTenThousandths);
  if (castTimer > 0) return;
  if (leaderTimeline != nullptr) leaderTimeline->play(followUpAnim, false);
  castTimer = 0;
  followUpAnim.clear();
  leaderPhase = kFollowUp;
}

void UIGameMid::OnLeaderAnimLastFrame() {
  // The callback also fires for the start animation and the standing loop; only the follow-up's
  // end may change the phase.
  if (leaderPhase != kFollowUp) return;
  if (leaderTimeline != nullptr) leaderTimeline->play("Stand", true);
  leaderPhase = kStanding;
}

void UIGameMid::LeaderCheer() {
  if (leaderTimeline != nullptr) {
    // Without its callback, and with the countdown stopped by the flag below, a cast still in
    // progress cannot end the cheer by returning to "Stand".
    leaderTimeline->clearLastFrameCallback();
    leaderTimeline->play("Cheer", true);
  }
  cheering = true;
}
