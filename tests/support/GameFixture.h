// Fixture of the game suites: a clean engine, a scratch writable directory, the server pointed at a
// closed loopback port, the device log captured, and the singletons' listeners in place.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/TempDir.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs `frames` frames of 1/60 s.
  static void step(int frames = 1);
  /// The game's device log lines (MyDebug's tag), each ending with its line feed.
  const std::vector<std::string>& lines() const { return captured_; }
  void clearLines() { captured_.clear(); }
  /// How many captured lines are exactly `text`.
  size_t countLines(const std::string& text) const;
  /// Switches the lifecycle traces on (the mask every category on) until the test ends.
  static void enableLifecycleTraces();

  /// Builds every singleton (in the launch's order) before a test looks at traces, so that no
  /// constructor's trace depends on which test ran first.
  static void ConstructSingletons();
  /// The director's reset drops every listener; this puts back those the singletons' constructors
  /// registered (registering again is harmless: a receiver keeps one listener).
  static void RegistSingletonReceivers();

  TempDir writable_;

 private:
  std::vector<std::string> captured_;
};
