// Test entry: every suite runs headless with the engine log kept off standard error, and with the
// report sinks installed as start-up installs them, since fixtures run the group steps themselves.
#include <gtest/gtest.h>

#include "App/ReportSinks.h"
#include "engine/base/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::DeviceLog::setEcho(false);
  InstallReportSinks();
  return RUN_ALL_TESTS();
}
