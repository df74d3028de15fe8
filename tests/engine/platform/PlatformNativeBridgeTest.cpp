/*
 * Checks calls coming from Java into native code. callNative may run on any thread and only queues
 * the name and arguments; the next frame, driven here by step(), looks up the handler and runs it
 * on the main thread. A name with no handler at that moment gives a warning.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "engine/core/EngineFixture.h"
#include "engine/platform/NativeBridge.h"

using engine::JavaValue;
using engine::NativeBridge;

namespace {

class PlatformNativeBridgeTest : public EngineTest {
 protected:
  void TearDown() override {
    // Handlers capture locals of the test by reference, so they are dropped before the next test
    // can run a frame.
    NativeBridge::getInstance()->reset();
    engine::DeviceLog::setCapture(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(PlatformNativeBridgeTest, CallFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
  std::vector<std::pair<std::thread::id, std::vector<JavaValue>>> calls;
  NativeBridge::getInstance()->registerNative("GooglePlayIABPlugin.nativeOnPurchased",
                                              [&](const std::vector<JavaValue>& args) {
                                                calls.emplace_back(std::this_thread::get_id(), args);
                                              });
  std::thread java([] {
    NativeBridge::getInstance()->callNative("GooglePlayIABPlugin.nativeOnPurchased",
                                            {std::string("{\"productId\":\"gem_1\"}"), JavaValue()});
  });
  // Joining first makes the empty check below certain: the call has been made by then and still
  // has not run.
  java.join();
  EXPECT_TRUE(calls.empty());
  step();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, std::this_thread::get_id());
  EXPECT_EQ(calls[0].second, (std::vector<JavaValue>{std::string("{\"productId\":\"gem_1\"}"), JavaValue()}));
}

TEST_F(PlatformNativeBridgeTest, CallWithoutAHandlerIsDroppedWithAWarning) {
  std::vector<std::string> warnings;
  engine::DeviceLog::setCapture([&](engine::LogPriority p, const std::string&, const std::string& text) {
    if (p == engine::LogPriority::Warn) warnings.push_back(text);
  });
  int completed = 0;
  NativeBridge::getInstance()->registerNative("JniItf.onVideoAdCompleted",
                                              [&](const std::vector<JavaValue>&) { ++completed; });
  NativeBridge::getInstance()->callNative("JniItf.onVideoAdCompleted");
  // The handler is removed after the call was queued but before the frame that would run it.
  NativeBridge::getInstance()->unregisterNative("JniItf.onVideoAdCompleted");
  step();
  EXPECT_EQ(completed, 0) << "the handler is looked up when the call runs";
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("JniItf.onVideoAdCompleted"), std::string::npos);
}

}  // namespace
