// The battle's middle layer (UI index 3, over the background and under the field's units and the
// HUD, so that no monster is hidden behind it): the life wall at the bottom of the field, whose
// picture follows the player's HP and which shakes when the player is hurt, and the leader standing
// before it, who casts an animation for every skill that starts and cheers when the battle is won.
#pragma once

#include <cstdint>
#include <string>

#include "Mgr/Stepable.h"
#include "UI/UIBase.h"

class UIGameMid : public UIBase, public Stepable {
 public:
  static constexpr int kUIIndex = 3;
  /// The leader's phases.
  static constexpr int kStanding = 0;
  static constexpr int kCasting = 1;
  static constexpr int kFollowUp = 2;

  static UIGameMid* create();
  ~UIGameMid() override;

  /// Start values, and the screen on the battle clock at once.
  void InitData() override;
  /// The wall layout and the leader standing at (320, 240).
  void InitUI() override;
  /// Commands 2 to 5; any other is warning 101 and false.
  bool RunUI(UIRunType command, void* a, void* b) override;
  /// The leader's follow-up once the cast time has run out; always true.
  bool Step(float dt) override;

  /// The wall's picture changes only when the percent crosses 50 or reaches 0.
  void SetWallState(float percent);
  /// The leader casts the skill's start animation; nothing for a kind without a row.
  void UseSkill(uint16_t kind);
  void UpdateLeaderAnim(float dt);
  void OnLeaderAnimLastFrame();

  int GetLeaderPhase() const { return leaderPhase; }
  int32_t GetCastTimer() const { return castTimer; }
  bool IsCheering() const { return cheering; }
  engine::Timeline* GetLeaderTimeline() const { return leaderTimeline; }
  engine::Timeline* GetWallTimeline() const { return wallTimeline; }

 protected:
  UIGameMid() = default;

 private:
  friend class UIBase;
  void LeaderCheer();

  engine::Timeline* wallTimeline = nullptr;
  engine::ImageView* wallImage = nullptr;
  float lastWallPercent = 100.0f;
  engine::Node* leaderRoot = nullptr;
  engine::Timeline* leaderTimeline = nullptr;
  std::string followUpAnim;
  int32_t castTimer = 0;
  int leaderPhase = kStanding;
  bool cheering = false;
};
