// Shared fixture of the engine suites: a clean director before and after every test.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::getInstance()->reset(); }
  void TearDown() override { engine::Director::getInstance()->reset(); }
  static engine::Director* director() { return engine::Director::getInstance(); }
  static engine::Scheduler* scheduler() { return director()->getScheduler(); }
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) director()->mainLoopStep();
  }
};
