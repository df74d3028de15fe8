// One pet the player owns: a view over its entry {"B":[uid, kind, attack base, attack level, HP
// base, HP level, [talents]], "W":[wash talent, money re-rolls]} in the pet keep's "Data", with the
// attack and HP computed from its kind, its role in the active team, the number of team slots it
// stands in and its own integrity value. It rolls a new pet, levels attack and HP for materials and
// money, re-rolls a talent, adds itself to the team effect and, while it leads the active team,
// publishes the support-pet text friends receive. Only MyPetKeep creates, binds and deletes it.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "Keep/PetRoleType.h"
#include "Keep/PropType.h"

struct PetBaseData;
struct TalentData;

class KeepBase;

class PlayerPet {
 public:
  /// The view of a stored entry, which the keep has checked: references cached, check value taken
  /// from the stored values; unbound (no kind, attack and HP 0) until Bind.
  PlayerPet(rapidjson::Document& document, rapidjson::Value& entry);
  /// Fills the empty object `entry` with a new pet of `kind` and `uid`, drawing in this order: the
  /// attack base, the HP base, the talent count, the fixed talents, the group talents, the random
  /// talents. The check value is stored and the keep's writers marked; the pet is bound.
  PlayerPet(rapidjson::Document& document, rapidjson::Value& entry, const PetBaseData* kind, uint32_t uid);
  virtual ~PlayerPet() = default;
  PlayerPet(const PlayerPet&) = delete;
  PlayerPet& operator=(const PlayerPet&) = delete;

  /// Binds the kind (an unknown id: the kind table's warning and its default row) and computes
  /// attack and HP.
  void Bind();
  /// The keep moved the entries of its array: the view reaches its entry at `entry` from now on.
  void _SetEntry(rapidjson::Value& entry);

  uint64_t GetCheckValue() const;
  /// Stores the check value and marks the pet keep's writers.
  void UpdateCheckValue(bool local, bool server);
  /// Whether the stored check value still fits the entry; a mismatch is error 1006 "PlayerPet check
  /// fail".
  bool Check() const;

  uint32_t GetUID() const { return b[0]->GetUint(); }
  uint16_t GetTID() const { return static_cast<uint16_t>(b[1]->GetUint()); }
  /// The kind's rank; 0 while unbound.
  uint8_t GetRank() const;
  const PetBaseData* GetBase() const { return kind; }
  uint16_t GetAttack() const { return attack; }
  uint16_t GetHp() const { return hp; }
  uint16_t GetAttackLv() const { return static_cast<uint16_t>(b[3]->GetInt()); }
  uint16_t GetHpLv() const { return static_cast<uint16_t>(b[5]->GetInt()); }
  uint8_t GetTalentNumber() const { return static_cast<uint8_t>(b[6]->Size()); }
  /// The i-th talent id, 0 past the last.
  uint16_t GetTalentID(uint8_t i) const;
  /// The i-th talent's row; the talent table's empty row past the last.
  const TalentData* GetTalent(uint8_t i) const;
  /// "W"[0] and "W"[1]; 0 before the first re-roll.
  uint16_t GetWashID() const { return w[0] ? static_cast<uint16_t>(w[0]->GetUint()) : 0; }
  int GetWashNumber() const { return w[1] ? w[1]->GetInt() : 0; }
  PetRoleType GetRoleType() const { return role; }
  bool IsInTeam() const { return role != PET_ROLE_NONE; }
  bool IsUsing() const { return useCount > 0; }
  /// The number of team slots, over all five teams, that hold the pet.
  uint8_t GetUsingNumber() const { return useCount; }
  bool HaveNextAttackLv() const;
  bool HaveNextHpLv() const;

  /// Stores the role; a bound pet that becomes leader publishes its support-pet text.
  void SetRoleType(PetRoleType value);
  void _AddUsing() { ++useCount; }
  /// One use less; at 0 error 1006 "PlayerPet::_SubUsing error" and the count stays 0.
  void _SubUsing();
  /// Adds the pet's HP, attack and talents to the team effect; a pet outside the active team is
  /// error 1006 "PlayerPet::_Work is not in team" and adds nothing.
  void _Work() const;
  /// The text "[kind,attack,HP,[talent,...]]" friends receive.
  std::string GetSupportText() const;
  /// Hands GetSupportText() to the player keep as its "SPet".
  void SetAsSupport() const;

  /// Whether the next level is allowed and the bag and the wallet hold its price.
  bool IsUpgradeAttackable() const;
  bool IsUpgradeHpable() const;
  /// One level more for the price of the current level's row ("Data/DemonUP.json": small, medium
  /// and large materials and money), taken whole or not at all. False, with nothing changed, when
  /// the pet keep's integrity test fails, at the highest level or when the price is not held
  /// (warning 1007 "PlayerPet::UpgradeAttack is no enough money"), and when the bag refuses the
  /// price (error 1007 "PlayerPet::UpgradeAttack %d consume fail"). A pet of the active team
  /// recomputes the team effect; the leader publishes its new text first.
  bool UpgradeAttack();
  bool UpgradeHp();
  /// Writes the price of one re-roll paid with `pay` (1 money, 2 diamonds, 17 the re-roll item)
  /// into `cost` and tells whether it is held; any other pay is false with `cost` untouched.
  bool IsWashable(PropType pay, int& cost) const;
  /// Re-rolls one talent: after the pet's first re-roll always the slot holding "W"[0], whatever
  /// `talentId` names. The new talent differs from the old one and shares neither group nor id
  /// with the pet's other talents; on success `talentId` holds it. Nothing is paid or changed when
  /// the pet keep's integrity test fails, the price is not held (warning 1007 "PlayerPet::
  /// WashTalent is not enough %d"), the talent is not the pet's (warning 105) or no candidate is
  /// left (warning 1011), or when the payment is refused.
  bool WashTalent(unsigned short& talentId, PropType pay);

  void UpdateAttack();
  void UpdateHp();
  /// The attack or HP of `base` at `level` for a kind of `growth` ("Demon_Type" - 1) and `maxLevel`,
  /// in single precision: t = base * growth - 2 * maxLevel, s = t ^ (level / maxLevel) + 2 * level
  /// + base, truncated to 32 bits of which the low 16 are kept. A t that is not positive, or a
  /// maxLevel of 0, counts the power as 0; a negative s gives 0.
  static uint16_t ComputeValue(int32_t base, int32_t level, float growth, uint8_t maxLevel);
  /// The most ComputeValue gives a pet of the kind whose base is drawn from `min` and `range`, at
  /// any level from 1 to `maxLevel`: what such a pet can reach.
  static uint16_t HighestValue(uint16_t min, uint16_t range, float growth, uint8_t maxLevel);

 private:
  /// What the attack and the HP differ in when they level.
  struct Side {
    /// The level's index in "B".
    unsigned level;
    PropType small, medium, large;
    const char* operation;
  };
  static const Side kAttackSide;
  static const Side kHpSide;

  void InitValueCache();
  bool IsUpgradeable(const Side& side) const;
  bool HaveNextLv(const Side& side) const;
  bool Upgrade(const Side& side);
  /// Takes the re-roll price; false when the wallet or the bag refuses it.
  static bool Pay(PropType pay, int cost);
  /// The keep that a re-roll paid with `pay` is taken from.
  static KeepBase* PaidFrom(PropType pay);
  /// Recomputes the team effect when the pet stands in the active team, the leader publishing its
  /// text first.
  void RefreshTeam() const;

  rapidjson::Document& document;
  rapidjson::Value* entry;
  uint8_t useCount = 0;
  rapidjson::Value* b[7] = {};
  rapidjson::Value* w[2] = {};
  uint16_t attack = 0;
  uint16_t hp = 0;
  const PetBaseData* kind = nullptr;
  PetRoleType role = PET_ROLE_NONE;
  uint64_t checkValue = 0;
};
