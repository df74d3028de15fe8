// Fixture of the keep suites: the table fixture with small tables written for the keeps and loaded
// into their managers, every keep's pending marks written out before the test, and helpers that
// start the keeps, read the save files and count events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/MySetKeep.h"
#include "Keep/MySkillKeep.h"
#include "Keep/MyTalentKeep.h"
#include "engine/core/EventDispatcher.h"
#include "support/TableFixture.h"

/// Counts the dispatches of one named event while it lives, with the last payload.
class EventCount {
 public:
  explicit EventCount(const std::string& name);
  ~EventCount();
  EventCount(const EventCount&) = delete;
  EventCount& operator=(const EventCount&) = delete;

  int count = 0;
  void* payload = nullptr;

 private:
  engine::ListenerId id;
};

class KeepTest : public TableTest {
 protected:
  void SetUp() override;

  static MySetKeep* setKeep() { return MySingleton<MySetKeep>::GetInstance(); }
  static MyPlayerKeep* player() { return MySingleton<MyPlayerKeep>::GetInstance(); }
  static MySkillKeep* skills() { return MySingleton<MySkillKeep>::GetInstance(); }
  static MyTalentKeep* talents() { return MySingleton<MyTalentKeep>::GetInstance(); }
  static MyPropKeep* bag() { return MySingleton<MyPropKeep>::GetInstance(); }
  static MyBuffKeep* buffs() { return MySingleton<MyBuffKeep>::GetInstance(); }

  /// Create and then Bind on the six keeps, as a start-up walks them.
  static void StartKeeps();
  /// The keep's current text.
  static std::string Text(KeepBase* keep);
  /// The text the save file `name` holds; nothing when it is missing or damaged.
  std::optional<std::string> Saved(const std::string& name) const;
  /// Writes `text` as the save file `name`.
  void Save(const std::string& name, const std::string& text) const;
  /// The file names in the writable directory, sorted.
  std::vector<std::string> Files() const;
  static uint64_t Warnings(int code) { return Warns(code); }

 private:
  void LoadTables() const;
};
