// The purchases' save file ("pay.bin") read at start-up: byte 0 picks whether the rest is the whole
// file (odd) or the ledger's text, written in the save-file format so that it reaches the reader.
#include <algorithm>
#include <filesystem>
#include <string>

#include "Base/KeepFile.h"
#include "Base/MySingleton.h"
#include "Mgr/MyPaymentMgr.h"
#include "Mgr/PurchaseLedger.h"
#include "engine/core/FileUtils.h"
#include "fuzz/FuzzTargets.h"

namespace {
void removeLedger() {
  const std::string path = engine::FileUtils::getInstance()->getWritablePath() + PurchaseLedger::kFileName;
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".bad");
}
}  // namespace

void FuzzLedger(FuzzInput input) {
  if (input.empty()) return;
  removeLedger();
  const FuzzInput rest = input.subspan(1);
  if (input[0] % 2 == 1) {
    WriteWritableFile(PurchaseLedger::kFileName, rest);
  } else {
    std::string text(rest.begin(), rest.end());
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    const std::string file = KeepFile::Encode(text);
    WriteWritableFile(PurchaseLedger::kFileName,
                      FuzzInput(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  }
  MySingleton<MyPaymentMgr>::GetInstance()->Create();
  removeLedger();
  MySingleton<MyPaymentMgr>::GetInstance()->Create();
}
