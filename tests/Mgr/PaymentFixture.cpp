#include "Mgr/PaymentFixture.h"

#include <filesystem>

#include "Base/MyDebug.h"
#include "BuildSettings.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Mgr/PaymentInterface.h"
#include "engine/core/FileUtils.h"
#include "support/SavedText.h"

namespace {
// Just the id and the largest number held differ between items.
std::string item(int id, int max) {
  return R"({"ItemDataID":)" + std::to_string(id) + R"(,"ItemData_MaxNumber":)" + std::to_string(max) +
         R"(,"ItemData_Name":"Item","ItemData_BoxPath":"Item/box.png","ItemData_Path":"Item/item.png","ItemData_SP":"","ItemData_Use":0})";
}

constexpr const char* kNotify = R"([
  {"NotifyType":1,"NotifyShowType":1,"NotifyTitle":"Error","NotifyDescription":"Error code %d"},
  {"NotifyType":24,"NotifyShowType":1,"NotifyTitle":"Not enough coins","NotifyDescription":"Coins short"},
  {"NotifyType":25,"NotifyShowType":2,"NotifyTitle":"Not enough diamonds","NotifyDescription":"Diamonds short"}])";

// Both tables are emptied before loading and again at the end, so no row passes from one test to
// another.
void clearTables() {
  MySingleton<MyPropDataMgr>::GetInstance()->ClearData();
  MySingleton<MyNotifyDataMgr>::GetInstance()->ClearData();
}
}  // namespace

void PaymentTest::SetUp() {
  GameTest::SetUp();
  oldResourceRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
  // Item 17 is limited to 5, which lets a test run out of room with a purchase of three.
  resources_.write("Data/ItemData.json",
                   "[" + item(1, 65535) + "," + item(2, 65535) + "," + item(15, 999) + "," + item(17, 5) + "," +
                       item(18, 999) + "]");
  resources_.write("Data/Notify.json", kNotify);
  engine::FileUtils::getInstance()->setResourceRoot(resources_.path());
  clearTables();
  MySingleton<MyPropDataMgr>::GetInstance()->Load();
  MySingleton<MyNotifyDataMgr>::GetInstance()->Load();

  // A mark left by an earlier test (its timer went with the engine's reset) is written out here, so
  // that no later write in this test carries it; then the keeps start from no save at all.
  player()->Write();
  bag()->Write();
  for (const auto& entry : std::filesystem::directory_iterator(writable_.path())) std::filesystem::remove(entry);
  for (Singletonable* keep : std::initializer_list<Singletonable*>{player(), bag()}) {
    keep->Create();
    keep->Bind();
  }

  java()->reset();
  store()->reset();
  store()->install(PaymentInterface::GetClassPath());
  store()->setProduct("gem.60", "NT$30.00");
  store()->setProduct("gem.300", "NT$150.00");
  payment()->RegistNatives();
  payment()->SetStorePublicKeyForTest(store()->getPublicKey());
  payment()->Create();
  LoadShop(kShop);
  // Done last, so that tests count warnings and billing calls from zero, without those of loading
  // the shop.
  MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
  java()->clearCalls();
}

void PaymentTest::TearDown() {
  payment()->Destroy();
  payment()->SetStorePublicKeyForTest(BuildSettings::kStorePublicKey);
  store()->reset();
  java()->reset();
  clearTables();
  engine::FileUtils::getInstance()->setResourceRoot(oldResourceRoot_);
  GameTest::TearDown();
}

void PaymentTest::LoadShop(const std::string& table) {
  resources_.write("Data/Shop.json", table);
  payment()->ClearData();
  payment()->InitData();
  // The store's prices arrive in this frame.
  step();
}

std::vector<std::string> PaymentTest::BillingCalls() {
  std::vector<std::string> names;
  for (const engine::JavaCall& call : java()->getCalls())
    if (call.className == PaymentInterface::GetClassPath()) names.push_back(call.method);
  return names;
}

std::optional<std::string> PaymentTest::Saved(const std::string& name) const {
  return ReadSavedText(writable_.path() + name);
}

uint64_t PaymentTest::Warnings(int code) { return MySingleton<MyDebug>::GetInstance()->GetWarnCount(code); }
