// The store's answers as the billing class's native entry points hand them over: the item
// information, a purchase or a restored purchase with its signature, and the purchase text alone.
#include <algorithm>
#include <string>

#include "Base/MySingleton.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyPaymentMgr.h"
#include "Mgr/PurchaseReceipt.h"
#include "engine/core/Director.h"
#include "fuzz/FuzzTargets.h"

void FuzzStoreAnswer(FuzzInput input) {
  if (input.empty()) return;
  const FuzzInput rest = input.subspan(1);
  // The text ends at the first zero byte; what follows is the signature.
  const auto zero = std::find(rest.begin(), rest.end(), uint8_t{0});
  const std::string text(rest.begin(), zero);
  const std::string signature(zero == rest.end() ? zero : zero + 1, rest.end());
  MyPaymentMgr* payment = MySingleton<MyPaymentMgr>::GetInstance();
  switch (input[0] % 4) {
    case 0: payment->OnReceiveItemInfo(text.c_str()); break;
    case 1: payment->OnPurchased(text.c_str(), signature.c_str()); break;
    case 2: payment->OnRestore(text.c_str(), signature.c_str()); break;
    default: {
      std::string why;
      PurchaseReceipt::Parse(std::string(rest.begin(), rest.end()), &why);
      break;
    }
  }
  engine::Director::getInstance()->mainLoopStep();
  MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();
}
