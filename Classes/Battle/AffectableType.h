// The kinds of battle object (Affectable::GetType) and the camp bits that are also their physics
// category masks.
#pragma once

#include <cstdint>

enum AffectableType : int32_t {
  AffectableType_Player = 1,
  AffectableType_DeadLine = 2,
  AffectableType_MoveEdge = 3,
  AffectableType_Monster = 4,
  AffectableType_Wood = 5,
  AffectableType_AttackRange = 6,
  AffectableType_Summons = 7,
  AffectableType_Projectile = 8,
  AffectableType_Mimicryman = 9,
};

/// Camp bits; 8 and 32 are left to the creation rows.
enum CampBit : int32_t {
  Camp_MoveEdge = 1,
  Camp_DeadLine = 2,
  Camp_PlayerLine = 4,
  Camp_FieldEnemy = 16,
  Camp_PlayerTouch = 64,
  Camp_PlayerCollide = 128,
  Camp_EnemyCollide = 256,
  Camp_OutsideField = 512,
};
