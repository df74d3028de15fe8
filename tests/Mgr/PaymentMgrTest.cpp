// Buying in the shop: rows paid with money or diamonds, store purchases granted only for a checked
// purchase text and only once, saved before the store consumes them, restored after a restart, and
// one purchase at a time.
#include <algorithm>

#include "Base/MyDebug.h"
#include "Base/ServerSettings.h"
#include "Base/WriteToLocal.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/PaymentFixture.h"
#include "Mgr/PaymentInterface.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "support/LoopbackGameServer.h"
#include "support/SaveKills.h"
#include "support/WaitFor.h"

namespace {
const char* const kPayEndSignature = "(Ljava/lang/String;)V";

// Reaches the wanted amounts by adding the difference, which may be negative: from 50 diamonds to
// 0 it adds -50.
void SetWallet(int money, int diamonds) {
  MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  ASSERT_TRUE(player->AddMoney(money - player->GetMoney()));
  ASSERT_TRUE(player->AddDiamond(diamonds - player->GetDiamond()));
}

void SetHeld(PropType item, int count) {
  MyPropKeep* bag = MySingleton<MyPropKeep>::GetInstance();
  ASSERT_TRUE(bag->AddNumber(item, count - bag->GetNumber(item)));
}

// Builds a purchase text by hand. State 0 means purchased; the refusal test passes 1 for a text
// that must not be granted.
std::string PurchaseText(const std::string& product, const std::string& order, const std::string& payload,
                         int state = 0) {
  return R"({"orderId":")" + order + R"(","productId":")" + product + R"(","purchaseState":)" +
         std::to_string(state) + R"(,"developerPayload":")" + payload + R"("})";
}

// Looks at the front of the queue; 0 stands for no notice, as in the case table.
int NoticeType() {
  const auto& queue = MySingleton<MyNoticeMgr>::GetInstance()->GetQueue();
  return queue.empty() ? 0 : queue.front().type;
}

TEST_F(PaymentTest, RowsBoughtForMoneyOrDiamondsCheckEverythingBeforeTakingAnything) {
  struct Case {
    const char* what;
    int index;
    int money, diamonds, held;  // before; `held` of the row's item
    bool bought;
    int moneyAfter, diamondsAfter, heldAfter;
    int notice;
    ResultType warning;
  };
  // In the bought rows, 30 - 25 diamonds leave 5 and give 5 + 1 keys, and 2 + 3 scrolls just fill
  // the limit of 5. With 3 held, 3 more would make 6, so no money is taken. Diamonds for diamonds
  // is refused either way, but with 4 of the 5 needed the shortage is also told.
  const std::vector<Case> cases = {
      {"keys for diamonds", 3, 0, 30, 0, true, 0, 5, 6, 0, RESULT_PLAIN},
      {"money for diamonds", 4, 7, 10, 7, true, 3007, 0, 3007, 0, RESULT_PLAIN},
      {"scrolls for money", 5, 1600, 0, 2, true, 100, 0, 5, 0, RESULT_PLAIN},
      {"money short", 5, 1499, 9, 0, false, 1499, 9, 0, 24, RESULT_PLAIN},
      {"diamonds short", 3, 50, 24, 0, false, 50, 24, 0, 25, RESULT_PLAIN},
      {"no room in the bag", 5, 5000, 0, 3, false, 5000, 0, 3, 0, RESULT_NOT_ENOUGH},
      {"diamonds for money", 6, 500, 1, 1, false, 500, 1, 1, 0, RESULT_PLAIN},
      {"diamonds for diamonds", 7, 0, 50, 50, false, 0, 50, 50, 0, RESULT_PLAIN},
      {"diamonds for diamonds short", 7, 0, 4, 4, false, 0, 4, 4, 25, RESULT_PLAIN},
      {"unknown price type", 8, 100, 100, 0, false, 100, 100, 0, 0, RESULT_DATA_TABLE},
      {"unknown index", 42, 100, 100, 0, false, 100, 100, 0, 0, RESULT_DATA_TABLE},
  };
  for (const Case& c : cases) {
    // Index 42 has no row to name an item, so the keys take its place and are checked to stay at
    // 0.
    const PropType item = payment()->GetDataMap().contains(c.index) ? payment()->GetDataMap().at(c.index)->itemType
                                                                    : PROP_TBOX_KEY;
    SetWallet(c.money, c.diamonds);
    // Money and diamonds live in the wallet, set above; for those rows `held` just repeats the
    // amount.
    if (item != PROP_MONEY && item != PROP_DIAMOND) SetHeld(item, c.held);
    MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();

    EXPECT_EQ(payment()->PayStart(c.index), c.bought) << c.what;
    EXPECT_EQ(player()->GetMoney(), c.moneyAfter) << c.what;
    EXPECT_EQ(player()->GetDiamond(), c.diamondsAfter) << c.what;
    if (item != PROP_MONEY && item != PROP_DIAMOND) {
      EXPECT_EQ(bag()->GetNumber(item), c.heldAfter) << c.what;
    }
    EXPECT_EQ(NoticeType(), c.notice) << c.what;
    EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), c.warning == RESULT_PLAIN ? 0u : 1u) << c.what;
    if (c.warning != RESULT_PLAIN) {
      EXPECT_EQ(Warnings(c.warning), 1u) << c.what;
    }
  }
  EXPECT_TRUE(BillingCalls().empty());
}

TEST_F(PaymentTest, StorePurchaseIsGrantedOnceAndSavedBeforeTheStoreConsumesIt) {
  LoopbackGameServer server;
  ServerSettings::SetServerHost(server.host());
  std::vector<std::string> atPayEnd;
  // Reads the save files at the moment PayEnd is called, which is how the order is checked: the
  // wallet with 300 + 30 = 330 diamonds and the ledger with the order id must both be on disk by
  // then. A missing file reads as empty text, so its word is left out and the comparison below
  // fails.
  java()->setMethodHandler(PaymentInterface::GetClassPath(), "PayEnd", kPayEndSignature, [&](const auto& args) {
    const std::string ledger = Saved(PurchaseLedger::kFileName).value_or("");
    const std::string wallet = Saved("b.bin").value_or("");
    atPayEnd.push_back(std::get<std::string>(args[0]) + (wallet.find("\"Diamond\":330") != std::string::npos ? " wallet" : "") +
                       (ledger.find(store()->getPurchases().back().orderId) != std::string::npos ? " ledger" : ""));
    return engine::JavaValue();
  });

  ASSERT_TRUE(payment()->PayStart(2));
  EXPECT_TRUE(payment()->IsPaying());
  step();
  EXPECT_FALSE(payment()->IsPaying());
  EXPECT_EQ(player()->GetDiamond(), 330);
  EXPECT_EQ(BillingCalls(), (std::vector<std::string>{"PayStart", "PayEnd"}));
  EXPECT_EQ(atPayEnd, std::vector<std::string>{"gem.300 wallet ledger"});

  ASSERT_TRUE(payment()->PayStart(1));
  step();
  EXPECT_EQ(player()->GetDiamond(), 390);
  const std::vector<std::string>& payloads = store()->getPayloads();
  ASSERT_EQ(payloads.size(), 2u);
  EXPECT_EQ(payloads[0].size(), 32u);
  EXPECT_NE(payloads[0], payloads[1]);

  // The first purchase's text again, in this run and after a restart.
  const engine::BillingPurchase first = store()->getPurchases().front();
  // Sent first in the same run, then after Destroy, Create and Start, when the granted order has
  // to come back from the saved ledger. Both times the wallet stays at 330 + 60 = 390 and no
  // PayEnd follows.
  for (bool restart : {false, true}) {
    if (restart) {
      payment()->Destroy();
      payment()->Create();
      payment()->Start();
      step();
    }
    java()->clearCalls();
    store()->sendPurchase(first.text, first.signature);
    step();
    EXPECT_EQ(player()->GetDiamond(), 390) << restart;
    EXPECT_EQ(BillingCalls(), std::vector<std::string>{}) << restart;
  }
  EXPECT_EQ(Warnings(RESULT_ALREADY), 2u);

  // Neither the purchase text nor its signature nor the whole order id reaches any log.
  auto posted = [&server](const std::string& text) {
    const auto posts = server.logPosts();
    return std::count_if(posts.begin(), posts.end(),
                         [&](const auto& post) { return post.message.find(text) != std::string::npos; });
  };
  ASSERT_TRUE(waitFor([&] {
    // The two refusals share their text: posted once.
    return posted("was granted before") == 1 && posted("OnPurchased gem.300, order TEST.ORD...\n") == 3 &&
           posted("PayEnd gem.300") == 1;
  }));
  std::vector<std::string> messages = lines();
  for (const auto& post : server.logPosts()) messages.push_back(post.message);
  for (const std::string& message : messages) {
    EXPECT_EQ(message.find(first.orderId), std::string::npos) << message;
    EXPECT_EQ(message.find(first.signature.substr(0, 16)), std::string::npos) << message;
    EXPECT_EQ(message.find("developerPayload"), std::string::npos) << message;
  }
}

TEST_F(PaymentTest, PurchaseTextsThatFailACheckAreNeitherGrantedNorConsumed) {
  // The store holds back its answer, so a payload is issued but unused, and the texts below can be
  // built around it.
  store()->setPayAnswer(engine::BillingStore::PayAnswer::Wait);
  ASSERT_TRUE(payment()->PayStart(1));
  const std::string payload = store()->getPayloads().back();
  const std::string good = PurchaseText("gem.60", "ORDER.1", payload);
  struct Case {
    const char* what;
    std::string text;
    std::optional<std::string> signature;  // nullopt: the store's signature of the text
    std::string key = store()->getPublicKey();
    ResultType warning = RESULT_BAD_RECORD;
  };
  // The first four rows fail at the signature. Those from `not json` to `no product id` are
  // validly signed and fail at what the text says. In the last two the text is good and the key is
  // what fails.
  const std::vector<Case> cases = {
      {"forged signature", good, store()->sign(PurchaseText("gem.60", "ORDER.2", payload))},
      {"altered text", PurchaseText("gem.300", "ORDER.1", payload), store()->sign(good)},
      {"signature not base64", good, std::string("!!!!")},
      {"no signature", good, std::string()},
      {"not json", "gem.60", std::nullopt},
      {"not purchased", PurchaseText("gem.60", "ORDER.1", payload, 1), std::nullopt},
      {"empty order id", PurchaseText("gem.60", "", payload), std::nullopt},
      {"payload not issued", PurchaseText("gem.60", "ORDER.1", "0123456789abcdef0123456789abcdef"), std::nullopt},
      {"product not in the shop", PurchaseText("gem.none", "ORDER.1", payload), std::nullopt, store()->getPublicKey(),
       RESULT_DATA_TABLE},
      {"no product id", PurchaseText("", "ORDER.1", payload), std::nullopt},
      {"no store key", good, std::nullopt, "", RESULT_BAD_STATE},
      {"key not an RSA key", good, std::nullopt, "AAAA", RESULT_BAD_STATE},
  };
  for (const Case& c : cases) {
    payment()->SetStorePublicKeyForTest(c.key);
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();
    clearLines();
    // An empty signature is sent as it is; nullopt alone is replaced by a valid one.
    const std::string signature = c.signature.value_or(store()->sign(c.text));
    store()->sendPurchase(c.text, signature);
    step();
    // The first refusal already ends the purchase PayStart opened; the later cases arrive with
    // none open.
    EXPECT_FALSE(payment()->IsPaying()) << c.what;
    EXPECT_EQ(player()->GetDiamond(), 0) << c.what;
    EXPECT_EQ(Warnings(c.warning), 1u) << c.what;
    // The player is told: the error notice, with the refusal's code.
    const auto& notices = MySingleton<MyNoticeMgr>::GetInstance()->GetQueue();
    ASSERT_EQ(notices.size(), 1u) << c.what;
    EXPECT_EQ(notices.front().type, 1) << c.what;
    EXPECT_NE(notices.front().text.find(std::to_string(c.warning)), std::string::npos) << c.what;
    for (const std::string& line : lines()) {
      EXPECT_EQ(line.find(c.text), std::string::npos) << c.what;
      // An empty text would be found in every line, so short signatures are left out of this
      // search.
      if (signature.size() > 8) {
        EXPECT_EQ(line.find(signature), std::string::npos) << c.what;
      }
    }
  }
  EXPECT_EQ(BillingCalls(), std::vector<std::string>{"PayStart"});

  payment()->SetStorePublicKeyForTest(store()->getPublicKey());
  // The text the refused ones were based on is granted now: the refusals used up neither the
  // payload nor the order id.
  store()->sendPurchase(good, store()->sign(good));
  step();
  EXPECT_EQ(player()->GetDiamond(), 60);
}

TEST_F(PaymentTest, PurchaseTheGameNeverHeardOfIsRestoredAfterARestart) {
  ASSERT_TRUE(payment()->PayStart(1));
  // The app dies before the store's answer arrives: the queued call goes with the frame loop.
  engine::Director::getInstance()->reset();
  // After the reset the receivers are registered again before Create, which begins with no
  // purchase open. The payload was saved before the store was called, so the restored purchase
  // still passes the payload check.
  RegistSingletonReceivers();
  payment()->Create();
  EXPECT_FALSE(payment()->IsPaying());

  store()->restorePurchases();
  step();
  EXPECT_EQ(player()->GetDiamond(), 60);
  ASSERT_EQ(store()->getPurchases().size(), 1u);
  EXPECT_TRUE(store()->getPurchases()[0].consumed);
  store()->restorePurchases();
  step();
  EXPECT_EQ(player()->GetDiamond(), 60);

  // Granted, but the store was never told: the order is consumed at its restore, not granted again.
  java()->removeMethod(PaymentInterface::GetClassPath(), "PayEnd", kPayEndSignature);
  // Without PayEnd the grant still goes through, 60 + 330 = 390, but the purchase stays unconsumed
  // in the store.
  ASSERT_TRUE(payment()->PayStart(2));
  step();
  EXPECT_EQ(player()->GetDiamond(), 390);
  EXPECT_FALSE(store()->getPurchases()[1].consumed);
  store()->install(PaymentInterface::GetClassPath());
  store()->restorePurchases();
  step();
  EXPECT_EQ(player()->GetDiamond(), 390);
  EXPECT_TRUE(store()->getPurchases()[1].consumed);
  EXPECT_EQ(Warnings(RESULT_JNI_MISSING), 0u);
}

TEST_F(PaymentTest, OnePurchaseAtATimeAndEveryResultOrRestartEndsIt) {
  // With the answer held back the first purchase stays open, so the second is refused before it
  // gets to the store: one PayStart call in all.
  store()->setPayAnswer(engine::BillingStore::PayAnswer::Wait);
  ASSERT_TRUE(payment()->PayStart(1));
  EXPECT_FALSE(payment()->PayStart(2));
  EXPECT_EQ(Warnings(RESULT_BAD_STATE), 1u);
  EXPECT_EQ(BillingCalls(), std::vector<std::string>{"PayStart"});

  ASSERT_TRUE(store()->failPurchase("1", "User canceled"));
  step();
  EXPECT_FALSE(payment()->IsPaying());
  EXPECT_EQ(player()->GetDiamond(), 0);

  ASSERT_TRUE(payment()->PayStart(2));
  // Create closes the purchase on the game's side while the store still has it pending.
  payment()->Create();
  EXPECT_FALSE(payment()->IsPaying());
  // The purchase started before the restart still counts, also when the store answers from a thread
  // of its own.
  store()->setAnswerFromWorkerThread(true);
  ASSERT_TRUE(store()->completePurchase());
  // The store has answered, but the wallet changes with the next frame and not before.
  EXPECT_EQ(player()->GetDiamond(), 0);
  step();
  EXPECT_EQ(player()->GetDiamond(), 330);

  // A payload that cannot reach the disk starts nothing; neither does a bridge without "PayStart".
  java()->clearCalls();
  // The failed rename keeps the payload off the disk. Without a saved payload, a purchase paid
  // just before a restart could not be recognised afterwards, so PayStart stops before calling the
  // store.
  WriteToLocal::FailAtStepForTest(WriteToLocal::Step::Rename);
  EXPECT_FALSE(payment()->PayStart(1));
  EXPECT_FALSE(payment()->IsPaying());
  EXPECT_TRUE(BillingCalls().empty());
  WriteToLocal::FailAtStepForTest(WriteToLocal::Step::None);
  java()->removeMethod(PaymentInterface::GetClassPath(), "PayStart", "(Ljava/lang/String;Ljava/lang/String;)V");
  EXPECT_FALSE(payment()->PayStart(1));
  EXPECT_FALSE(payment()->IsPaying());
  EXPECT_EQ(Warnings(RESULT_JNI_MISSING), 0u);
}
}  // namespace

namespace {
TEST_F(PaymentTest, AGrantThatCannotReachTheDiskLeavesThePurchaseUnconsumed) {
  // The failure is limited to the wallet's file; the payload can still be saved, or PayStart would
  // refuse. The 330 diamonds are then in memory but not on disk, and telling the store now would
  // risk losing them.
  WriteToLocal::FailAtStepForTest(WriteToLocal::Step::Rename, "b.bin");
  ASSERT_TRUE(payment()->PayStart(2));
  step();
  WriteToLocal::FailAtStepForTest(WriteToLocal::Step::None);
  EXPECT_FALSE(payment()->IsPaying());
  EXPECT_EQ(player()->GetDiamond(), 330);
  // The store is not told the purchase is used, and the order is not recorded as granted.
  EXPECT_EQ(BillingCalls(), std::vector<std::string>{"PayStart"});
  EXPECT_EQ(Saved(PurchaseLedger::kFileName).value_or("").find(store()->getPurchases().back().orderId),
            std::string::npos);
  EXPECT_EQ(Warnings(RESULT_SAVE_DATA), 2u);
  // The wallet's writer retries after its delay.
  step(61);
  EXPECT_NE(Saved("b.bin").value_or("").find("\"Diamond\":330"), std::string::npos);
}
}  // namespace

namespace {
TEST_F(PaymentTest, APurchaseOfferedAgainBeforeItsGrantIsSavedIsNotGrantedTwice) {
  WriteToLocal::FailAtStepForTest(WriteToLocal::Step::Rename, "b.bin");
  ASSERT_TRUE(payment()->PayStart(2));
  step();
  ASSERT_EQ(player()->GetDiamond(), 330);
  // Unconsumed, the store offers the purchase again while the wallet still cannot be written.
  store()->restorePurchases();
  // The order is not yet on disk as granted, but the running game must still know it: a second
  // grant would make 660.
  step();
  EXPECT_EQ(player()->GetDiamond(), 330);
  EXPECT_FALSE(store()->getPurchases().back().consumed);
  // Once the grant reaches the disk, the next offer only consumes it.
  WriteToLocal::FailAtStepForTest(WriteToLocal::Step::None);
  // This offer gets the wallet written first and then tells the store, without adding to the 330.
  store()->restorePurchases();
  step();
  EXPECT_EQ(player()->GetDiamond(), 330);
  EXPECT_TRUE(store()->getPurchases().back().consumed);
  EXPECT_NE(Saved("b.bin").value_or("").find("\"Diamond\":330"), std::string::npos);
}
}  // namespace

namespace {
// If the price were saved first, a kill between the two files would take the diamonds and leave no
// keys. Changing the money half a second earlier makes the wallet due first, so the bag cannot
// come first by mere timing.
TEST_F(PaymentTest, AnItemBoughtWithDiamondsIsSavedBeforeItsPrice) {
  ASSERT_TRUE(player()->AddDiamond(1000));
  SweepSaveKills(
      engine::FileUtils::getInstance()->getWritablePath(), {{"b.bin"}, {"f.bin"}},
      [] {
        // The wallet's writer is due before the bag's: a change of half a second ago waits.
        ASSERT_TRUE(player()->AddMoney(1));
        step(30);
        ASSERT_TRUE(payment()->PayStart(3));
      },
      [] { step(120); });
  // Two files with four kills each and one run without a kill make nine purchases; at 5 + 1 keys
  // apiece that is 54.
  EXPECT_EQ(bag()->GetNumber(PROP_TBOX_KEY), (1 + 2 * 4) * 6) << "once without a kill, once per kill";
}
}  // namespace
