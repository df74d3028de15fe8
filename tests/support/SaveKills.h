// Kills at every step of the save writes of one purchase, for the suites that check that no stop
// part way leaves a price saved without what it bought.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct PurchaseFiles {
  /// The save files that the price is taken from.
  std::vector<std::string> spends;
  /// The save files that hold what it bought.
  std::vector<std::string> gains;
};

/// Runs `buy` once without a kill, then once for each step (open, write, sync, rename) of the write
/// of each of the files, the process taken as killed there. `settle` lets the writers run; it runs
/// before each purchase, with every kill lifted, so that the purchase starts from files that hold
/// the keeps, and after it. Each run checks that when a spend file changed on disk, every gain file
/// did too; the run without a kill, that every file changed.
void SweepSaveKills(const std::string& dir, const PurchaseFiles& files, const std::function<void()>& buy,
                    const std::function<void()>& settle);
