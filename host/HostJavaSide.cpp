#include "HostJavaSide.h"

#include <string>

#include "Base/CoreConstants.h"
#include "Base/MySingleton.h"
#include "Mgr/MyPaymentMgr.h"
#include "Mgr/PaymentInterface.h"
#include "engine/platform/BillingStore.h"
#include "engine/platform/JavaBridge.h"

void HostJavaSide::Install(bool networkUp, bool trustStore) {
  engine::JavaBridge* java = engine::JavaBridge::getInstance();
  java->setMethod(kJavaBridgeClass, "C2JIsNetworkLink", "()Z", networkUp);
  java->setMethod(kJavaBridgeClass, "GetAppVersion", "()Ljava/lang/String;", std::string(kAppVersion));
  for (const char* method : {"PrepareAd", "ShowVideoAd", "C2JShowAchievement"})
    java->setMethod(kJavaBridgeClass, method, "()V");
  java->setMethod(kJavaBridgeClass, "C2JUnlockAchievement", "(Ljava/lang/String;)V");
  java->setMethod(kJavaBridgeClass, "C2JIncreaseAchievement_EarnStar", "(I)V");

  // The store answers the shop's price request with the shipped shop's in-app products. Purchases
  // it signs with its own key, which the game takes only when the run says so: otherwise a desktop
  // run grants nothing.
  engine::BillingStore* store = engine::BillingStore::getInstance();
  store->install(PaymentInterface::GetClassPath());
  store->setProduct("tibolo.diamond.60", "NT$30.00");
  store->setProduct("tibolo.diamond.300", "NT$150.00");
  store->setProduct("tibolo.diamond.680", "NT$330.00");
  if (trustStore) MySingleton<MyPaymentMgr>::GetInstance()->SetStorePublicKey(store->getPublicKey());
}
