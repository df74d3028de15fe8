// The 57 singletons in one table: their groups, their order, and which runner steps call them.
// The group runners walk this table, so the orders are written down once.
#pragma once

#include <cstdint>
#include <vector>

class Singletonable;

enum class LifecycleStep : uint8_t { Create, Load, Bind, Start, Destroy };
enum class SingletonGroup : uint8_t { Base, Blood, Mgr, Keep, DataMgr };

struct SingletonEntry {
  SingletonGroup group;
  /// The member's GetInstance().
  Singletonable* (*instance)();
  /// One bit per LifecycleStep: the runners that call the member.
  uint8_t steps;
  /// The member's place in its group's Load, Bind, Start and Destroy runners; the table's order is
  /// the Create order.
  uint8_t laterOrder;
};

/// The group's members that the runner of `step` calls, in its order.
std::vector<const SingletonEntry*> GroupOrder(SingletonGroup group, LifecycleStep step);
/// Calls `step` on the group's members in their order for that step.
void RunGroup(SingletonGroup group, LifecycleStep step);
