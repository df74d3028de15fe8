#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"

using engine::JavaBridge;
using engine::JavaCall;
using engine::JavaValue;

namespace {
const std::string kItf = "org/tibolo/game/JniItf";

class PlatformJavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { bridge()->reset(); }
  void TearDown() override {
    bridge()->reset();
    // The capture refers to a local variable of the test, so it must not stay installed after the
    // test ends.
    engine::DeviceLog::setCapture(nullptr);
  }
  static JavaBridge* bridge() { return JavaBridge::getInstance(); }
};

TEST_F(PlatformJavaBridgeTest, PresentMissingAndRecordedInOrder) {
  ASSERT_TRUE(bridge()->setMethod(kItf, "C2JIsNetworkLink", "()Z", true));
  ASSERT_TRUE(bridge()->setMethod(kItf, "GetAppVersion", "()Ljava/lang/String;", std::string("1.4.2")));
  // No value is given for a void method, and calling it later yields an empty JavaValue rather
  // than nullopt.
  ASSERT_TRUE(bridge()->setMethod(kItf, "C2JUnlockAchievement", "(Ljava/lang/String;)V"));
  int stars = 0;
  ASSERT_TRUE(bridge()->setMethodHandler(kItf, "C2JIncreaseAchievement_EarnStar", "(I)V",
                                         [&](const std::vector<JavaValue>& args) {
                                           stars += std::get<int>(args[0]);
                                           return JavaValue{};
                                         }));

  EXPECT_EQ(bridge()->callStatic(kItf, "C2JIsNetworkLink", "()Z"), JavaValue(true));
  EXPECT_EQ(bridge()->callStatic(kItf, "PrepareAd", "()V"), std::nullopt);
  EXPECT_EQ(bridge()->callStatic(kItf, "C2JIncreaseAchievement_EarnStar", "(I)V", {3}), JavaValue());
  EXPECT_EQ(bridge()->callStatic(kItf, "C2JUnlockAchievement", "(Ljava/lang/String;)V", {std::string("ach_1")}),
            JavaValue());
  // Same name, other signature: a different method, so missing.
  EXPECT_EQ(bridge()->callStatic(kItf, "C2JIsNetworkLink", "()I"), std::nullopt);
  EXPECT_EQ(bridge()->callStatic(kItf, "GetAppVersion", "()Ljava/lang/String;"), JavaValue(std::string("1.4.2")));
  EXPECT_EQ(stars, 3);

  // The last field tells whether the method was found, so calls to missing methods are recorded
  // too, in their place in the order.
  const std::vector<JavaCall> expected = {
      {kItf, "C2JIsNetworkLink", "()Z", {}, true},
      {kItf, "PrepareAd", "()V", {}, false},
      {kItf, "C2JIncreaseAchievement_EarnStar", "(I)V", {3}, true},
      {kItf, "C2JUnlockAchievement", "(Ljava/lang/String;)V", {std::string("ach_1")}, true},
      {kItf, "C2JIsNetworkLink", "()I", {}, false},
      {kItf, "GetAppVersion", "()Ljava/lang/String;", {}, true},
  };
  EXPECT_EQ(bridge()->getCalls(), expected);

  bridge()->removeMethod(kItf, "C2JIsNetworkLink", "()Z");
  EXPECT_FALSE(bridge()->hasMethod(kItf, "C2JIsNetworkLink", "()Z"));
  bridge()->reset();
  EXPECT_TRUE(bridge()->getCalls().empty());
  EXPECT_FALSE(bridge()->hasMethod(kItf, "GetAppVersion", "()Ljava/lang/String;"));
}

TEST_F(PlatformJavaBridgeTest, CallsThatDoNotFitTheSignatureAreRefused) {
  int errors = 0;
  engine::DeviceLog::setCapture([&](engine::LogPriority p, const std::string&, const std::string&) {
    errors += p == engine::LogPriority::Error;
  });
  // An int does not fit the boolean result Z, and the refused registration leaves no method
  // behind, as hasMethod confirms below.
  EXPECT_FALSE(bridge()->setMethod(kItf, "C2JIsNetworkLink", "()Z", 1));
  // These signatures are refused for a long parameter, for void used as a parameter and for a
  // missing closing bracket.
  EXPECT_FALSE(bridge()->setMethod(kItf, "Pay", "(J)V"));
  EXPECT_FALSE(bridge()->setMethod(kItf, "Pay", "(V)V"));
  EXPECT_FALSE(bridge()->setMethod(kItf, "Pay", "(I"));
  EXPECT_FALSE(bridge()->hasMethod(kItf, "C2JIsNetworkLink", "()Z"));

  ASSERT_TRUE(bridge()->setMethod(kItf, "PayStart", "(Ljava/lang/String;Ljava/lang/String;)V"));
  const std::string sig = "(Ljava/lang/String;Ljava/lang/String;)V";
  EXPECT_EQ(bridge()->callStatic(kItf, "PayStart", sig, {std::string("gem_1"), JavaValue()}), JavaValue())
      << "a null text fits a String parameter";
  // One argument too few, then an int where a String is due: both come back as nullopt although
  // the method exists.
  EXPECT_EQ(bridge()->callStatic(kItf, "PayStart", sig, {std::string("gem_1")}), std::nullopt);
  EXPECT_EQ(bridge()->callStatic(kItf, "PayStart", sig, {std::string("gem_1"), 7}), std::nullopt);

  // Registering succeeds because a handler's result is unknown until it runs. The boolean is
  // caught against the String result at the call.
  ASSERT_TRUE(bridge()->setMethodHandler(kItf, "GetAppVersion", "()Ljava/lang/String;",
                                         [](const std::vector<JavaValue>&) { return JavaValue(false); }));
  EXPECT_EQ(bridge()->callStatic(kItf, "GetAppVersion", "()Ljava/lang/String;"), std::nullopt);
  // Four refused registrations, two calls with unfitting arguments and one unfitting result make
  // seven.
  EXPECT_EQ(errors, 7);
  // Refused calls are recorded as well: three to PayStart and one to GetAppVersion. Refused
  // registrations are not.
  EXPECT_EQ(bridge()->getCalls().size(), 4u);
}

}  // namespace
