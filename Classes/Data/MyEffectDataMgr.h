// The effect templates that skills and creations clone into their chains: the table
// "Data/SkillSet.json", whose rows build one effect class each by "SkillSet_Type". The templates
// exist only during the load step: built first, cloned by the skill and creation tables, freed by
// Destroy at the end of the step.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Base/Singletonable.h"

class DataRow;
class Effect;

class MyEffectDataMgr : public Singletonable {
 public:
  static constexpr const char* kName = "MyEffectDataMgr";
  static constexpr const char* kPath = "Data/SkillSet.json";
  /// The most effects one chain may expand to, its sub-chains' effects included, and the deepest
  /// its sub-chains may nest (a node without sub-chains is 0 deep, a condition over such nodes 1).
  static constexpr uint64_t kMaxChainNodes = 256;
  static constexpr int kMaxChainDepth = 8;

  void Create() override;
  /// Builds the templates, then loads the skill table and the creation table.
  void Load() override;
  /// Frees the templates.
  void Destroy() override;

  /// Builds one template per row in file order. Every row is checked whole: a missing or mistyped
  /// key, or a sub-chain naming an unknown or later row, is warning 1011 and drops the row; an
  /// unknown type is warning 1011 "MyEffectDataMgr::InitData unspport type %d". A row that would
  /// expand to more than kMaxChainNodes effects or nest deeper than kMaxChainDepth is warning 1011
  /// and dropped, measured before anything is cloned, so loading stays linear in the table's size.
  /// A later row of an id replaces the earlier template.
  uint32_t InitData();
  void ClearData();

  /// The head of a new chain, owned by the caller, of deep clones of the templates `ids` names, in array order; null for an
  /// empty array. An element that is no integer or names no template is warning 1011 (naming the
  /// table, row and key of `row` when given) and left out; a strict `row` is rejected by it. A chain
  /// past kMaxChainNodes or kMaxChainDepth is warning 1011, null, and rejects `row` (measured from
  /// the templates' sizes, before any clone).
  Effect* CloneData(const rapidjson::Value& ids, DataRow* row = nullptr, const char* key = "");
  /// CloneData of the array `key` of `row`.
  Effect* CloneData(DataRow& row, const char* key);
  /// The template of `id`; a miss is warning 105 "MyEffectDataMgr::GetData can't find %d" and null.
  Effect* GetData(uint16_t id);

 protected:
  MyEffectDataMgr();
  ~MyEffectDataMgr() override;

 private:
  /// What a template or a chain expands to.
  struct Expansion {
    uint64_t nodes = 0;
    int depth = 0;
  };
  /// The expansion of the templates `ids` names, in a chain; unusable ids count nothing.
  Expansion Measure(const rapidjson::Value& ids) const;
  /// One more clone of the template `id` behind `tail`; an unusable `id` is reported and skipped.
  void CloneOne(const rapidjson::Value& id, DataRow* row, const char* key, std::unique_ptr<Effect>& head,
                Effect*& tail);

  std::map<uint16_t, std::unique_ptr<Effect>> dataMap;
  std::map<uint16_t, Expansion> expansions;
  /// The expansion of the template InitData is building, which its sub-chains add to; null otherwise.
  Expansion* building = nullptr;
  /// Rows refused at load: the place in the table of the last refused row of each id. A chain naming
  /// one names that row, whose own warning says why (never its reason, so reasons do not nest and
  /// loading stays linear), instead of "no row".
  std::map<uint16_t, uint32_t> refusedRows;
};
