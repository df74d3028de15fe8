// The talent keep ("c.bin"): the learned talents as a level string, and at run time the work-talent
// set (learned talents plus the talents of the active pet team and a friend's support pet), whose
// gifts it plays into the intensify table, the tag list and the skill enhancements, under the base
// values of every skill's working level. Every talent-scaled number of the game is read from here.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Base/RecvSkillUp.h"
#include "Base/Singletonable.h"
#include "Keep/IntensifyST.h"
#include "Keep/KeepBase.h"
#include "Keep/LevelString.h"
#include "Keep/WorkTalentData.h"

class MyTalentKeep : public KeepBase, public Singletonable, public RecvSkillUp {
 public:
  static constexpr const char* kName = "MyTalentKeep";
  /// Talents up to this id are learned and saved; those above are only bound by pets.
  static constexpr uint16_t kMaxLearnID = 1000;

  void Create() override;
  void Load() override;
  /// Builds the learned part of the work-talent set.
  void Bind() override;
  void Start() override;
  /// Writes what is pending, then frees the level string.
  void Destroy() override;

  // Work-talent set.
  /// Grants a pet's talent (id above 1000) once more; warning 1007 or 105 and false otherwise. No refresh.
  bool BindTalent(uint16_t id);
  /// Takes one grant of a pet's talent back; warning 1007 or 105 and false when there is none.
  bool UnbindTalent(uint16_t id);
  void CleanBindWorkTalent();
  void CleanLearnWorkTalent();
  void ClearWorkTalent() { workTalents.clear(); }
  /// Decides the active unique talents and plays the gifts, once this keep and the pet keep are both
  /// initialised; nothing before.
  void RefreshWorkTalent();
  /// The learned talents enter the work set (each once, whatever its level), then RefreshWorkTalent.
  void InitTalent();
  bool IsInit() const { return initFlag; }
  /// The number of grants of `id` in the work set, 0 when absent.
  uint8_t operator[](uint16_t id) const;
  /// Whether `id` plays in the work set (the highest Talent_GroupLv of each unique group does).
  bool IsActive(uint16_t id) const;
  void AddTalent(const TalentData* row);
  /// Warning 105 for a talent that is not in the work set.
  void DeleteTalent(const TalentData* row);
  /// Of each group of unique talents only the highest Talent_GroupLv is active, the lowest id among
  /// equals; every other talent is active.
  void UpdateUniqueTalent();

  // Learning.
  /// A learnable id (1 to 1000 with a table row), not a unique talent already held, and below the
  /// highest level the level string can hold.
  bool IsTalentLearnable(uint16_t id) const;
  /// One level more; refused with warning 1007 and false for an id above 1000, without a row, a
  /// unique talent already held or one at the highest level the saved characters allow (93, "!");
  /// false when the integrity test fails.
  bool LearnTalent(uint16_t id);
  /// One level less; refused with a warning and false for an id that is not learned.
  bool ForgetTalent(uint16_t id);
  /// Back to the default: talent 1 learned (it rejoins the work set at the next InitTalent).
  bool ResetAllLearnTalent();

  // Intensify table, read side.
  /// The entry of `id` (taken as 16 bits), or the zero entry when the table lacks it; for an id of 0
  /// or less warning 105 "MyTalentKeep::GetIntensifyST %d" and the zero entry.
  const IntensifyST* GetIntensifyST(int id) const;
  /// For an id of 0 or less the id negated (a table parameter of 0 or less is a literal); 0 for an
  /// id the table lacks; otherwise the entry's value.
  int GetIntensifyValue(int id) const;
  bool GetTag(uint16_t tag) const;
  /// The kind's extra working levels, 0 when none.
  uint8_t GetSkillEnhance(uint16_t kind) const;
  /// Rebuilds the intensify table, the skill enhancements and the tags from the active work talents
  /// and the skills' working levels, then UpdateGiftCache.
  void RefreshGift();
  /// Pushes the talent-scaled team HP and attack into the player keep and the cached values into
  /// MyGlobal.
  void UpdateGiftCache();

  // Intensify table, write side: the gifts and the skill-level rows, from inside RefreshGift. Each
  // creates a zeroed entry for an id the table lacks; sums saturate at the 32-bit range.
  void _BaseSet(uint16_t id, int v);
  void _DataChange(uint16_t id, int v);
  void _DataRateChange(uint16_t id, int v);
  void _MaskDataChange(uint32_t mask, int v);
  void _MaskDataRateChange(uint32_t mask, int v);
  /// Warning 106 "MyTalentKeep::_SetFlag already own %d" for a tag already set.
  void _SetFlag(uint16_t tag);
  /// Adds `n` extra working levels to the kind, wrapping in 8 bits.
  void _SkillEnhance(uint16_t kind, uint8_t n);

  /// A learned or upgraded skill: RefreshGift once initialised, so the new level's bases count.
  void OnEventSkillUp(engine::EventCustom* event) override;

  int64_t GetCheckValue() override;

 protected:
  MyTalentKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  /// The row of a pet talent (id above 1000); warning 1007 or 105 naming `operation` and null otherwise.
  const TalentData* FindPetTalent(uint16_t id, const char* operation) const;
  IntensifyST& Entry(uint16_t id) { return intensifyTable[id]; }
  /// The entry of `id`, or the zero entry, silently.
  const IntensifyST& Find(uint16_t id) const;
  /// The "Data" member refers to the level string from now on.
  void TakeLevels();

  rapidjson::Value* data = nullptr;
  LevelString levels{'!', kMaxLearnID};
  bool initFlag = false;
  std::map<uint16_t, WorkTalentData> workTalents;
  const IntensifyST zeroEntry;
  std::map<uint16_t, IntensifyST> intensifyTable;
  std::map<uint16_t, uint8_t> skillEnhance;
  std::vector<uint16_t> tags;
};
