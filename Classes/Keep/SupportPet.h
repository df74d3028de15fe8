// A friend's pet that joins the team for one battle, built from the friend's support-pet text
// [kind id, attack, HP, [talent ids]] as it came over the network: the kind, the attack and HP as
// they stood on the friend's device, and the talents it brings. A value type; nothing of it is saved.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <vector>

struct PetBaseData;
struct TalentData;

class SupportPet {
 public:
  /// Talents a text may carry.
  static constexpr size_t kMaxTalents = 255;

  /// The empty pet: the default kind, attack and HP 0, no talents.
  SupportPet();
  /// Parses a friend's text, which is peer input and checked whole: a text that does not parse, is
  /// not an array of four, holds a kind above 65535, an attack or HP that is not a non-negative
  /// integer, a fourth element that is not an array of non-negative integers, or more than 255
  /// talents is warning 107 and the empty pet. An unknown kind is warning 105 and the default kind
  /// with the parsed values. An attack or HP above what a pet of that kind reaches at its highest
  /// level (PlayerPet::HighestValue; nothing for an unknown kind) is cut to it, with warning 107.
  /// Talent ids that no pet can bring
  /// (unknown to the talent table, learnable ids up to 1000, ids above 65535) are dropped with
  /// warning 107.
  explicit SupportPet(const char* text);
  virtual ~SupportPet() = default;
  SupportPet(const SupportPet&) = default;
  SupportPet& operator=(const SupportPet&) = default;

  /// Whether the pet came from a well-formed text; the pet keep attaches only such a pet.
  bool IsValid() const { return valid; }
  const PetBaseData* GetBase() const { return kind; }
  uint16_t GetAttack() const { return attack; }
  uint16_t GetHp() const { return hp; }
  uint8_t GetTalentNumber() const { return static_cast<uint8_t>(talents.size()); }
  /// The i-th talent id, 0 past the last.
  uint16_t GetTalentID(uint8_t i) const;
  /// The i-th talent's row; the talent table's empty row past the last.
  const TalentData* GetTalent(uint8_t i) const;

  /// Adds the pet's HP, attack and talents to the team effect; only MyPetKeep::AddSupportPet calls it.
  void _Work() const;

 private:
  /// Whether the elements of a four-element array have the types and bounds of the text's form.
  static bool IsWellFormed(const rapidjson::Value& array);
  /// Takes the values of a well-formed array.
  void Take(const char* text, const rapidjson::Value& array);
  /// `sent`, or `most` with warning 107 when it is above it.
  uint16_t Capped(const char* what, unsigned sent, uint16_t most, const char* text) const;

  uint16_t attack = 0;
  uint16_t hp = 0;
  const PetBaseData* kind;
  std::vector<uint16_t> talents;
  bool valid = false;
};
