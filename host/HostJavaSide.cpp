#include "HostJavaSide.h"

#include <string>

#include "Base/CoreConstants.h"
#include "engine/platform/JavaBridge.h"

void HostJavaSide::Install(bool networkUp) {
  engine::JavaBridge* java = engine::JavaBridge::getInstance();
  java->setMethod(kJavaBridgeClass, "C2JIsNetworkLink", "()Z", networkUp);
  java->setMethod(kJavaBridgeClass, "GetAppVersion", "()Ljava/lang/String;", std::string(kAppVersion));
  for (const char* method : {"PrepareAd", "ShowVideoAd", "C2JShowAchievement"})
    java->setMethod(kJavaBridgeClass, method, "()V");
  java->setMethod(kJavaBridgeClass, "C2JUnlockAchievement", "(Ljava/lang/String;)V");
  java->setMethod(kJavaBridgeClass, "C2JIncreaseAchievement_EarnStar", "(I)V");
}
