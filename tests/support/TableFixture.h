// Fixture of the table suites: a scratch resource root that each test writes its table files into,
// every table emptied before and after, and the coded reports counted.
#pragma once

#include <string>

#include "support/GameFixture.h"

class TableTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes "Data/<name>" under the scratch resource root.
  void WriteTable(const std::string& name, const std::string& json) const;
  /// Empties every table, effect templates included.
  static void ClearTables();
  /// Warnings and errors of `code` since the test began (or the last ResetReports).
  static uint64_t Warns(int code);
  static uint64_t Errors(int code);
  static void ResetReports();
  /// Whether a captured report line holds `text`.
  bool Reported(const std::string& text) const;

  TempDir resources_;

 private:
  std::string savedRoot_;
};
