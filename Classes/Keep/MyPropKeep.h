// The item bag ("f.bin"): how many of each item kind the player holds, as saved rows [id, count] in
// the order the kinds were first gained, with an index by id. Ids 1 (money) and 2 (diamonds) are
// never held: adding them goes to the player keep. Every change is all or nothing: a change that
// would leave any count below 0, or spend more money or diamonds than are held, changes nothing.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"
#include "Keep/PropIndex.h"
#include "Keep/PropNumberData.h"

class MyPropKeep : public KeepBase, public Singletonable {
 public:
  static constexpr const char* kName = "MyPropKeep";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// The number of item kinds held.
  unsigned short GetSize() const { return static_cast<unsigned short>(index.GetEntries().size()); }
  /// The n-th kind in ascending id order as {id, count}; {0, 0} when n is not below GetSize().
  PropNumberData operator[](unsigned short n) const;
  /// The count held, 0 for a kind not held.
  int GetNumber(PropType id) const;
  /// Whether `n` can be added to a held kind without going below 0, or to a kind not held (n >= 0).
  /// Ids 1 and 2 are not passed on, since they are never held.
  bool AddNumberCheck(PropType id, int n) const;

  /// Adds `n` of one kind (negative to take). What is added is capped at the kind's maximum
  /// ("ItemData_MaxNumber"), a kind of maximum 0 is not added, and a count that reaches 0 removes
  /// its row; a take takes what it asks, also from a count above the maximum.
  /// Returns false, with nothing changed, when the integrity test fails or when the change would go
  /// below 0 (warning 1007 "MyPropKeep::AddNumber: Prop %d change %d = %d"); true otherwise, also
  /// when nothing changed (0, a full stack, an id missing from the table).
  bool AddNumber(PropType id, int n);
  /// Adds every element in list order in one step: checked whole first, then applied, with money and
  /// diamonds added once as their sums; one save for the whole list.
  bool AddNumber(const std::vector<PropNumberData>& list);
  /// The same for a map from item id to count, in ascending id order.
  bool AddNumber(const std::map<uint16_t, int>& items);
  /// Uses one buff item (ids 9 to 14), adding its battles to the buff keep. False, with nothing
  /// changed, for a kind not held or not usable, for another id (warning 101 "MyPropKeep::Use
  /// unsupport %d") and when either keep's integrity test fails.
  bool Use(PropType id);

  /// Rebuilds the index from the saved rows. A row with a count below 1 is dropped, and a later row
  /// of the same id replaces the earlier one (each warning 1006, the local writer marked); the
  /// other rows stay.
  void InitMap();
  void CleanMap() { index.Clear(); }

  int64_t GetCheckValue() override;

 protected:
  MyPropKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  /// Every row is [id 0..65535, 32-bit count].
  bool CheckMembers(const rapidjson::Value& data) const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  /// A change worked out against the bag before anything is changed.
  struct Plan {
    struct Count {
      uint16_t id;
      /// What the kind ends with; 0: its row is removed.
      int32_t number;
      const PropData* row;
    };
    /// The touched kinds, in the order first touched.
    std::vector<Count> counts;
    int64_t money = 0;
    int64_t diamond = 0;
  };

  /// Adds one element to the plan; false (with the warning) when a count would go below 0.
  bool PlanAdd(int32_t id, int n, Plan& plan) const;
  /// Checks the player keep for the plan's money and diamonds, then applies the plan and saves.
  bool Carry(const Plan& plan);
  /// Applies the plan's counts; true when the bag changed.
  bool Apply(const Plan& plan);

  PropIndex index;
};
