// The loading scene: the hot update against a loopback update server, and the way on to loading.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/UpdateSettings.h"
#include "Data/MyMsgDataMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Scene/LoadingScene.h"
#include "Scene/LobbyFixture.h"
#include "Scene/LogoScene.h"
#include "UI/UIHome.h"
#include "support/TempDir.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/update/AssetsManager.h"
#include "engine/update/Sha256.h"
#include "support/LoopbackHttpServer.h"

namespace {
const char* const kManifestPath = "/update/projectAndroid.manifest";
const char* const kMessageTable = "Data/Message.json";

/// The packaged message table with message 2 reading `text`.
std::string MessageTable(const std::string& text) {
  // The table comes from the source tree rather than through the resource root, so the text does
  // not depend on which root a test has set.
  std::string table = engine::FileUtils::readWholeFile(std::string(TIBOLO_SOURCE_DIR) + "/Resources/Data/Message.json");
  const std::string from = "\"Wanderer\"";
  // Only the first match is replaced. If the shipped table stopped holding the quoted name, find
  // would return npos and replace would throw std::out_of_range, so the test fails instead of
  // serving an unchanged table.
  table.replace(table.find(from), from.size(), "\"" + text + "\"");
  return table;
}

/// A remote manifest of `version` listing the asset `name` with the size and digest of `asset`.
std::string RemoteManifest(int version, const std::string& asset, const std::string& extra = ", \"packageVersion\": 1",
                           const std::string& name = kMessageTable) {
  // `extra` is spliced in straight after the version number, so it has to bring its own leading
  // comma. Size and digest describe `asset`, which need not be what the server sends: a test that
  // serves another body gets a mismatch.
  return "{\"version\": " + std::to_string(version) + extra + ", \"assets\": [{\"name\": \"" + name +
         "\", \"size\": " + std::to_string(asset.size()) +
         ", \"sha256\": \"" + engine::Sha256::hex(asset) + "\"}]}";
}

// Plays a whole update over real HTTP. Serve comes before EnterLoading, because it sets the URL
// the scene is to ask. The outcome is then read from the debug lines, the files under Res/ in the
// writable directory and the number of asset requests.
class LoadingSceneTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The base SetUp switches the network off, so this has to follow it.
    SetNetwork(true);
  }

  /// Serves `manifest`; the route of the asset `name` answers 500 for its first `failures` requests,
  /// then `body`.
  void Serve(const std::string& manifest, const std::string& body, int failures = 0,
             const std::string& name = kMessageTable) {
    // Each reply closes its connection, so the server stops at once at the end of a test.
    server.routes().Get(kManifestPath, [manifest](const httplib::Request&, httplib::Response& res) {
      res.set_header("Connection", "close");
      res.set_content(manifest, "application/json");
    });
    // The body is captured by value because the handler runs long after the caller's temporaries
    // are gone.
    server.routes().Get("/update/" + name, [this, body, failures](const httplib::Request&, httplib::Response& res) {
      res.set_header("Connection", "close");
      // The count before this request is compared: with `failures` at 4 the requests numbered 0 to
      // 3 answer 500 and the fifth gets the body. Failed requests are counted too, so the tests
      // can read the number of attempts from it.
      if (assetRequests++ < failures) {
        res.status = 500;
        return;
      }
      res.set_content(body, "application/json");
    });
    // Both routes are registered before the server starts, so no request can arrive ahead of its
    // handler.
    server.start();
    UpdateSettings::SetUpdateUrl(server.url(kManifestPath));
  }

  LoadingScene* EnterLoading() { return Enter<LoadingScene>(LoadingScene::CreateScene()); }
  // Exactly one finish line counts. A second finish makes this false again, and a test that
  // restarts the game has to clear the lines first.
  bool Finished() const { return countLines("onAssetsUpdateFinish\n") == 1; }
  std::string Stored(const std::string& name) const {
    // The tests take an empty string to mean that no such file was stored.
    return engine::FileUtils::readWholeFile(writable_.path() + "Res/" + name);
  }
  // A widget that does not exist and one hidden by itself or by a parent both give false.
  static bool Shown(engine::Node* root, const std::string& name) {
    engine::Node* node = engine::Widget::seekByName(root, name);
    return node != nullptr && node->isVisibleInTree();
  }

  LoopbackHttpServer server;
  // Atomic because the handlers count on the server's threads while the test reads it on its own.
  std::atomic<int> assetRequests{0};
};

TEST_F(LoadingSceneTest, WithoutNetworkNothingIsFetchedAndAPanelFollowsTheStart) {
  // A complete newer version is on offer, so an empty request list shows that the scene did not
  // ask, not that there was nothing to bring.
  Serve(RemoteManifest(2, MessageTable("Rover")), MessageTable("Rover"));
  SetNetwork(false);
  LoadingScene* loading = EnterLoading();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(countLines("LoadingScene::onEnter network fail\n"), 1u);
  EXPECT_EQ(loading->GetAssetsManager(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown(loading->GetHome(), "HomePage_FirstBox"); }));
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(Shown(loading->GetHome(), "HomePage_Loading"));
  EXPECT_TRUE(server.received().empty());
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);
}

TEST_F(LoadingSceneTest, NewAssetsAreStoredBeforeTheTablesLoadAndTheManifestIsRecorded) {
  const std::string table = MessageTable("Rover");
  Serve(RemoteManifest(2, table), table);
  LoadingScene* loading = EnterLoading();
  ASSERT_NE(loading, nullptr);
  // Read one frame after the entry, before the loop below waits for replies and runs the update to
  // its end.
  EXPECT_EQ(engine::Widget::seek<engine::Text>(loading->GetHome(), "DataVersionNB")->getString(), "1");
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));

  EXPECT_EQ(countLines("Resource New version 2\n"), 1u);
  EXPECT_EQ(countLines("Update Asset: Data/Message.json\n"), 1u);
  EXPECT_EQ(countLines("Update finished. 8 version 2\n"), 1u);
  EXPECT_EQ(Stored("Data/Message.json"), table);
  // The packaged table reads "Wanderer" here, so "Rover" can only have come from the stored file,
  // which must therefore be in place before the tables are loaded.
  EXPECT_EQ(MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(2), "Rover") << "the table load reads the download";
  engine::Manifest recorded;
  std::string why;
  ASSERT_TRUE(recorded.parse(Stored("projectAndroid.manifest"), &why)) << why;
  EXPECT_EQ(recorded.getVersion(), 2);
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(), 0u);
}

TEST_F(LoadingSceneTest, AnAssetThatDoesNotMatchItsDigestIsRefusedAndFiveFailedRoundsGiveUp) {
  const std::string old = MessageTable("Old");
  // An earlier download is already stored, which lets the test see that a refused asset leaves the
  // existing file untouched.
  writable_.write("Res/Data/Message.json", old);
  // The manifest describes the "Rover" table while the "Forged" one is sent: it is one byte
  // longer, and its digest differs as well.
  Serve(RemoteManifest(2, MessageTable("Rover")), MessageTable("Forged"));
  EnterLoading();
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));

  // The manifest lists a single asset, so each round makes one asset request.
  EXPECT_EQ(assetRequests, 5) << "one round and four retries";
  EXPECT_EQ(countLines("Update failed. 1 assets failed\n"), 5u);
  EXPECT_EQ(countLines("Reach maximum fail count, exit update process\n"), 1u);
  EXPECT_EQ(Stored("Data/Message.json"), old);
  EXPECT_EQ(Stored("projectAndroid.manifest"), "") << "an update that did not complete is not recorded";
  EXPECT_EQ(MySingleton<MyMsgDataMgr>::GetInstance()->GetContent(2), "Old");
  // Six matches the five failed rounds and the one line about giving up.
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(RESULT_ASSET_UPDATE), 6u);
}

TEST_F(LoadingSceneTest, FourFailedRoundsFollowedByAGoodOneFinish) {
  const std::string table = MessageTable("Rover");
  // Four failures are one fewer than the count that ends the update in the test above, so the
  // fifth request still gets the table and the version is recorded as usual.
  Serve(RemoteManifest(2, table), table, 4);
  EnterLoading();
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));
  EXPECT_EQ(assetRequests, 5);
  EXPECT_EQ(countLines("Update finished. 8 version 2\n"), 1u);
  EXPECT_EQ(countLines("Reach maximum fail count, exit update process\n"), 0u);
  EXPECT_EQ(Stored("Data/Message.json"), table);
}

TEST_F(LoadingSceneTest, ANewPackageStopsLoadingAtTheUpdatePrompt) {
  // The asset may be empty because loading stops before it matters. What sets this manifest apart
  // is packageVersion 2, where the default `extra` says 1.
  Serve(RemoteManifest(2, "", ", \"packageVersion\": 2"), "");
  LoadingScene* loading = EnterLoading();
  ASSERT_TRUE(RunUntil([&] { return countLines("New APK need to download!!\n") == 1; }));
  // Ten further frames give a wrongly continued loading the chance to show itself before its
  // absence is checked.
  step(10);
  EXPECT_FALSE(Finished()) << "nothing else runs";
  EXPECT_TRUE(Shown(loading->GetHome(), "HomePage_Message1"));
  EXPECT_FALSE(Shown(loading->GetHome(), "HomePage_Loading"));
}

TEST_F(LoadingSceneTest, TestModeIsSetAndLoadingGoesOn) {
  Serve(RemoteManifest(2, "", ", \"testMode\": true"), "");
  EnterLoading();
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));
  EXPECT_EQ(countLines("Test mode!!\n"), 1u);
  // SetUp cleared the flag, so a true value was set during this run.
  EXPECT_TRUE(MySingleton<MyGlobal>::GetInstance()->testMode);
  // The manifest does list an asset, yet in test mode it is not requested.
  EXPECT_EQ(assetRequests, 0);
}
// A title layout that matches its manifest entry but nests three million deep is stored; the next
// start sets it aside with one warning and reaches the title on the packaged layout, and so does
// the start after it, while the update finds nothing newer to bring.
TEST_F(LoadingSceneTest, ADeliveredLayoutThatDoesNotLoadIsSetAsideAndTheNextStartsReachTheTitle) {
  constexpr size_t kDepth = 3'000'000;
  // The brackets balance, so only the depth is unusual. The text is 6,000,010 bytes long: nine
  // before the brackets, six million brackets and the closing brace.
  const std::string deep = "{\"root\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
  const char* const kTitle = "UI/HomePage2.json";
  Serve(RemoteManifest(2, deep, ", \"packageVersion\": 1", kTitle), deep, 0, kTitle);
  LoadingScene* loading = EnterLoading();
  ASSERT_TRUE(RunUntil([&] { return Finished() && Shown(loading->GetHome(), "HomePage_FirstBox"); }));
  // Compared inside ASSERT_TRUE because ASSERT_EQ would print both six-megabyte strings on a
  // failure.
  ASSERT_TRUE(Stored(kTitle) == deep) << "stored, as it matched its entry";

  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  for (int start = 2; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    // Counts and lines start afresh for every start. Otherwise the finish line of the previous
    // start would satisfy Finished at once, and the new one would then make two.
    debug->ResetReportCounts();
    clearLines();
    debug->ReStart();
    // The restart runs at a frame boundary: the old loading scene goes before the logo comes.
    ASSERT_TRUE(RunUntil([] { return RunningScene() == "LogoScene"; }));
    ASSERT_TRUE(RunUntil([] { return RunningScene() == "LoadingScene"; }));
    // The pointer from the previous start belongs to a scene that is gone, so the layer is fetched
    // again as the first child of the new scene.
    loading = dynamic_cast<LoadingScene*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Finished() && Shown(loading->GetHome(), "HomePage_FirstBox"); }));
    EXPECT_EQ(countLines("Update finished. 4 version 2\n"), 1u);
    // The second start meets the bad layout, sets it aside and warns. The third no longer finds it
    // under its own name and has nothing to warn about.
    EXPECT_EQ(debug->GetWarnCount(RESULT_ASSET_UPDATE), start == 2 ? 1u : 0u);
  }
  EXPECT_EQ(Stored(kTitle), "");
  EXPECT_TRUE(Stored(std::string(kTitle) + ".bad") == deep);
}

TEST_F(LoadingSceneTest, AMissingTableStopsTheLoadingWithAnErrorWhoseNoticeRestarts) {
  // The shipped resources without the skill table, linked file by file into a scratch root.
  namespace fs = std::filesystem;
  TempDir root;
  const fs::path shipped = fs::path(TIBOLO_SOURCE_DIR) / "Resources";
  for (const auto& entry : fs::directory_iterator(shipped)) {
    // Everything but Data is linked whole. Data becomes a real directory, since leaving out one
    // file of a linked directory would mean changing the shipped one.
    if (entry.path().filename() != "Data") fs::create_directory_symlink(entry.path(), root.path() + entry.path().filename().string());
  }
  fs::create_directory(root.path() + "Data");
  for (const auto& entry : fs::directory_iterator(shipped / "Data")) {
    if (entry.path().filename() != "Skill.json") fs::create_symlink(entry.path(), root.path() + "Data/" + entry.path().filename().string());
  }
  // The base TearDown puts the previous root back.
  engine::FileUtils::getInstance()->setResourceRoot(root.path());
  // Without network no update can deliver files, so the scratch root alone decides which tables
  // exist.
  SetNetwork(false);
  LoadingScene* loading = EnterLoading();
  ASSERT_NE(loading, nullptr);
  // The finish line marks the end of the update step, not of the table load, so it appears here
  // although the loading then stops.
  ASSERT_TRUE(RunUntil([&] { return Finished(); }));
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  EXPECT_EQ(debug->GetErrorCount(RESULT_SAVE_DATA), 1u);
  EXPECT_EQ(countLines("Table Data/Skill.json can't be read, loading stopped\n"), 1u);
  EXPECT_EQ(countLines("MySkillDataMgr::Bind\n"), 0u) << "nothing is bound on unread tables";
  EXPECT_EQ(debug->GetWarnCount(RESULT_DATA_TABLE), 0u) << "no check runs over the missing rows";

  step(10);
  EXPECT_FALSE(Shown(loading->GetHome(), "HomePage_FirstBox"));
  EXPECT_FALSE(Shown(loading->GetHome(), "HomePage_PlayBox"));
  const auto& queue = MySingleton<MyNoticeMgr>::GetInstance()->GetQueue();
  ASSERT_EQ(queue.size(), 1u);
  ASSERT_TRUE(queue.front().firstCallback) << "the notice offers the restart";
  // The notice is copied so that the callback stays alive while it runs, even if running it
  // changes the queue.
  NoticeData notice = queue.front();
  notice.firstCallback(nullptr);
  ASSERT_TRUE(RunUntil([&] { return RunningScene() == "LogoScene"; }));
}
}  // namespace
