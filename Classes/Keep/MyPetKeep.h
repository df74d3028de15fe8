// The owned pets and the five pet teams ("e.bin"): one PlayerPet per stored pet, the teams of four
// (slot 0 the leader) with the active team's roles and every pet's use count, adding pets of a kind
// or from an egg, releasing unused pets for upgrade materials, the storehouse capacity, and the
// team effect: the active team's HP and attack sums and pet talents (plus a friend's support pet
// for one battle), which the talent keep turns into the player's HP and attack.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "Base/RecvGameStateChange.h"
#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"
#include "Keep/PlayerPet.h"
#include "Keep/PropNumberData.h"
#include "Keep/Saturate.h"
#include "Keep/SupportPet.h"

struct PetBaseData;
struct PetEggData;

class MyPetKeep : public KeepBase, public Singletonable, public RecvGameStateChange {
 public:
  static constexpr const char* kName = "MyPetKeep";
  static constexpr uint8_t kTeams = 5;
  static constexpr uint8_t kTeamSize = 4;
  static constexpr int kTeamScreen = 11;

  void Create() override;
  void Load() override;
  /// Binds every pet to its kind and computes the first team effect.
  void Bind() override;
  void Start() override;
  /// Writes what is pending, then deletes the pets.
  void Destroy() override;

  /// Game state 5 (battle over) recomputes the team effect, which drops the support pet.
  void OnEventGameStateChange(engine::EventCustom* event) override;

  /// The keep's own value and then every pet's.
  bool Check() override;
  /// As Check; a failure is error 1006 "MyPetKeep check fail".
  bool CheckWithWarn() override;
  int64_t GetCheckValue() override;

  // Pets.
  /// Adds a new pet of `kind` and hands it out in `pet`. Refused with warning 1007 and false for no
  /// kind or the kind table's default row ("MyPetKeep::Add BaseData_ is NULL"), a full storehouse
  /// ("MyPetKeep::Add fail because full"), and when the integrity test fails.
  bool Add(const PetBaseData* kind, PlayerPet*& pet);
  /// Draws a rank from the egg's weights and a kind of that rank from the egg's mask, then adds it.
  /// Warning 1007 and false for no egg or weights summing to 0; warning 0 and false when the draw
  /// meets no rank.
  bool Add(const PetEggData* egg, PlayerPet*& pet);
  /// Releases every pet named by the selection's values (storehouse index to uid, in key order) for
  /// the materials of one release row of its rank each, and sends the totals to the team screen
  /// (command 29). All or nothing: an unknown uid (warning 105), a pet in any team (warning 1007),
  /// a failed integrity test of this keep or the bag release none and give nothing. An empty
  /// selection does nothing: warning 1007 and false, no screen command.
  bool Delete(const std::map<uint16_t, uint32_t>& selection);
  /// The same for one pet, without the screen command.
  bool Delete(uint32_t uid);
  PlayerPet* GetPet(uint32_t uid) const;
  /// The i-th pet in ascending uid order; null past the last.
  PlayerPet* operator[](uint16_t i) const;
  const std::map<uint32_t, PlayerPet*>& GetMap() const { return pets; }
  uint16_t GetNumber() const { return static_cast<uint16_t>(numValue->GetInt()); }
  uint16_t GetMax() const { return static_cast<uint16_t>(maxValue->GetInt()); }
  bool IsFull() const { return pets.size() >= GetMax(); }
  /// Raises the capacity by `n`, saturating at 65535; 0 is true at once; false when the integrity
  /// test fails.
  bool AddMax(uint16_t n);
  /// Whether the pet was added during this run of the program.
  bool IsNewPet(uint32_t uid) const { return newPets.contains(uid); }
  void ClearMapNew() { newPets.clear(); }

  // Teams.
  /// The pet in a slot, null for an empty one; a team above 4 or a slot above 3 is warning 1007 and
  /// null.
  PlayerPet* GetTeamMember(uint8_t team, uint8_t pos) const;
  /// Puts a pet into a slot; the pet it replaces hands it its role. Refused with warning 1007 for a
  /// bad team or slot, 105 for an unknown uid, 106 for a pet already in that team, and when the
  /// integrity test fails. The team effect is not recomputed.
  bool SetTeamMember(uint8_t team, uint8_t pos, uint32_t uid);
  /// Makes a team active (roles move to its pets, its leader publishes the support-pet text) and
  /// recomputes the team effect, also when it is active already. A team with empty slots is filled
  /// first from the pets in uid order that are not in it; pets placed in the active team get their
  /// roles. Warning 1007 and false for a team above 4, and for a team that holds one pet in two
  /// slots (it would count twice); false when the integrity test fails.
  bool UseTeam(uint8_t team);
  uint8_t GetNowTeam() const { return static_cast<uint8_t>(useValue->GetInt()); }
  /// Recomputes the team effect of the active team; an attached support pet drops out of it.
  void UpdateTeamEffect();
  /// Keeps a copy of a friend's pet and adds it on top of the active team's effect for the coming
  /// battle. A pet that did not come from a well-formed text (or none) is warning 1007 and false,
  /// and no support pet is attached.
  bool AddSupportPet(const SupportPet* pet);
  /// The attached support pet, or null.
  const SupportPet* GetSupportPet() const { return supportPet ? &*supportPet : nullptr; }
  void _AddBlood(int n) { teamBlood = SaturateToInt32(static_cast<int64_t>(teamBlood) + n); }
  void _AddAttack(int n) { teamAttack = SaturateToInt32(static_cast<int64_t>(teamAttack) + n); }
  int32_t GetBlood() const { return teamBlood; }
  int32_t GetAttack() const { return teamAttack; }
  /// Whether the team effect was computed since the last read; the talent keep plays its gifts only
  /// from then on.
  bool IsInit() const { return initFlag; }

 protected:
  MyPetKeep();
  ~MyPetKeep() override { CleanMap(); }

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  /// Pet entries of the stored form with distinct uids below "NUID", "Team" of 20 uids, "Max" and
  /// "Num" within 0..65535.
  bool CheckMembers(const rapidjson::Value& data) const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  struct Slot {
    PlayerPet* pet = nullptr;
    rapidjson::Value* uid = nullptr;
  };

  void InitValueCache();
  /// Builds the pets and the team table from the document. Repairs, each warning 1006 and marking
  /// both writers: a "Num" that differs from the entries takes their count, unknown uids in "Team"
  /// become empty slots, so does every slot after the first that a team gives one pet, an active
  /// team out of range becomes team 0, and empty slots of the active team are filled.
  void InitMap();
  void CleanMap();
  /// Points every pet at its entry again, after entries were added or removed.
  void RepointPets();
  void BindPets();
  /// Fills the empty slots of `team` with the pets in uid order not yet in it; true when it did.
  bool FillTeam(uint8_t team);
  bool IsInTeam(uint8_t team, uint32_t uid) const;
  /// Whether a pet stands in more than one slot of `team`.
  bool HasPetTwice(uint8_t team) const;
  void SetTeamRoles(uint8_t team, bool on);
  /// Sums the active team's HP, attack and talents, without playing the talents.
  void SumTeam();
  /// Whether every uid names a pet that stands in no team (warnings 105 and 1007).
  bool IsReleasable(const std::vector<uint32_t>& uids) const;
  /// Removes the pets after drawing their release rewards, as (item, count) in the order of items
  /// 3, 6, 4, 7, 5, 8 per pet.
  std::vector<PropNumberData> Release(const std::vector<uint32_t>& uids);

  rapidjson::Value* nuidValue = nullptr;
  rapidjson::Value* maxValue = nullptr;
  rapidjson::Value* numValue = nullptr;
  rapidjson::Value* dataValue = nullptr;
  rapidjson::Value* useValue = nullptr;
  rapidjson::Value* teamValue = nullptr;
  bool initFlag = false;
  std::map<uint32_t, PlayerPet*> pets;
  Slot slots[kTeams * kTeamSize];
  int32_t teamBlood = 0;
  int32_t teamAttack = 0;
  std::set<uint32_t> newPets;
  std::optional<SupportPet> supportPet;
};
