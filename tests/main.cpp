// Test entry: every suite runs headless with the engine log kept off standard error.
#include <gtest/gtest.h>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::DeviceLog::setEcho(false);
  return RUN_ALL_TESTS();
}
