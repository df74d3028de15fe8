/*
 * Repeats one purchase, cutting the save writes off at a different step of a different file each
 * time, and compares what the files hold before and after. One spend file and two gain files make
 * 1 + 3 * 4 = 13 runs. The runs follow one another on the same files, so each takes its own
 * snapshot to compare with.
 */
#include "support/SaveKills.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "Base/WriteToLocal.h"
#include "support/SavedText.h"

namespace {
using Step = WriteToLocal::Step;

// A missing or damaged file is kept as nullopt, so a file that first appears during the purchase
// counts as changed.
std::map<std::string, std::optional<std::string>> readAll(const std::string& dir, const PurchaseFiles& files) {
  std::map<std::string, std::optional<std::string>> texts;
  for (const auto* list : {&files.spends, &files.gains})
    for (const std::string& name : *list) texts[name] = ReadSavedText(dir + name);
  return texts;
}

const char* stepName(Step step) {
  switch (step) {
    case Step::Open: return "open";
    case Step::Write: return "write";
    case Step::Sync: return "sync";
    case Step::Rename: return "rename";
    default: return "none";
  }
}
}  // namespace

void SweepSaveKills(const std::string& dir, const PurchaseFiles& files, const std::function<void()>& buy,
                    const std::function<void()>& settle) {
  struct Kill {
    std::string file;
    Step step;
  };
  // The empty file name marks the run without a kill.
  std::vector<Kill> kills = {{"", Step::None}};
  for (const auto* list : {&files.spends, &files.gains})
    for (const std::string& name : *list)
      for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Rename}) kills.push_back({name, step});

  for (const Kill& kill : kills) {
    SCOPED_TRACE(kill.file.empty() ? std::string("no kill") : "killed at " + std::string(stepName(kill.step)) + " of " + kill.file);
    WriteToLocal::FailAtStepForTest(Step::None);
    settle();
    const auto before = readAll(dir, files);
    if (!kill.file.empty()) WriteToLocal::KillAtStepForTest(kill.step, kill.file);
    buy();
    settle();
    const auto after = readAll(dir, files);
    // Lifted here too, so that the last run leaves no kill set for later tests.
    WriteToLocal::FailAtStepForTest(Step::None);

    auto changed = [&](const std::string& name) { return before.at(name) != after.at(name); };
    bool spent = false;
    for (const std::string& name : files.spends) spent = spent || changed(name);
    // The check goes one way: a gain saved without its price passes.
    for (const std::string& name : files.gains) EXPECT_TRUE(!spent || changed(name)) << "the price is saved without " << name;
    // After a kill, unchanged files are acceptable. The run without one must change them all,
    // which shows that the purchase really writes each listed file.
    if (!kill.file.empty()) continue;
    for (const auto* list : {&files.spends, &files.gains})
      for (const std::string& name : *list) EXPECT_TRUE(changed(name)) << name;
  }
}
