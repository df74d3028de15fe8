// Fixture of the layout suites: a scratch resource root to write documents into.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/ui/UiFixture.h"

// Gives each test an empty folder of its own as the engine's resource root, and puts the former
// root back afterwards. The folder's name joins the run's random seed to the test's name, and
// leftovers under that name are deleted first. Tests place documents with write and load them by
// relative name.
class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    previousRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
    root_ = std::filesystem::temp_directory_path() /
            ("tibolo-layout-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine::FileUtils::getInstance()->setResourceRoot(root_.string());
  }
  void TearDown() override {
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot_);
    std::filesystem::remove_all(root_);
    UiTest::TearDown();
  }
  void write(const std::string& name, const std::string& text) {
    const auto path = root_ / name;
    // An ofstream creates no folders, and names such as UI/Message.json need one.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

 private:
  std::filesystem::path root_;
  std::string previousRoot_;
};
