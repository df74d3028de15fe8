// What the hot-update manager leaves in its storage folder once a new version is recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/update/AssetsManager.h"
#include "engine/update/Sha256.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

namespace {
// The name serves both for the stored manifest and for the address it is fetched from, so the
// route registered below has to end in the same name.
const char* const kManifestName = "commit-test.manifest";
const std::string kKept = R"({"kept": 1})";
const std::string kDropped = R"({"dropped": 1})";

// Size and digest are taken from the bytes themselves, so an entry agrees with the file stored
// from the same string; for kKept the size is 11. The name goes in unescaped and must hold no
// quotes or backslashes.
std::string Entry(const std::string& name, const std::string& bytes) {
  return R"({"name": ")" + name + R"(", "size": )" + std::to_string(bytes.size()) + R"(, "sha256": ")" +
         engine::Sha256::hex(bytes) + R"("})";
}

class UpdateCommitTest : public EngineTest {};

TEST_F(UpdateCommitTest, FilesOfAssetsTheNewVersionDropsAreRemoved) {
  TempDir storage;
  storage.write(kManifestName, R"({"version": 2, "assets": [)" + Entry("Data/Kept.json", kKept) + ", " +
                                   Entry("Data/Dropped.json", kDropped) + "]}");
  storage.write("Data/Kept.json", kKept);
  storage.write("Data/Dropped.json", kDropped);

  LoopbackHttpServer server;
  // Kept.json keeps its size and digest from version 2, so nothing has to be downloaded for it,
  // and the server needs no route but the manifest's.
  const std::string remote = R"({"version": 3, "assets": [)" + Entry("Data/Kept.json", kKept) + "]}";
  server.routes().Get("/up/commit-test.manifest", [remote](const httplib::Request&, httplib::Response& res) {
    res.set_header("Connection", "close");
    res.set_content(remote, "application/json");
  });
  server.start();

  engine::RefPtr<engine::AssetsManager> manager(
      engine::AssetsManager::create(kManifestName, storage.path(), server.url("/up/commit-test.manifest")));
  // Checked before the update, since the removal means something only if the manager really
  // started from the stored manifest that lists both files.
  ASSERT_EQ(manager->getLocalManifest().getVersion(), 2);
  std::vector<engine::AssetsManagerEvent::Code> events;
  manager->setEventListener([&](const engine::AssetsManagerEvent& event) { events.push_back(event.code); });
  manager->update();
  // Once no request is in flight, one more frame is stepped, so that work handed to the main
  // thread has run before the events and the folder are looked at.
  ASSERT_TRUE(waitFor([] { return engine::HttpClient::getInstance()->inFlight() == 0; }));
  step();

  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), engine::AssetsManagerEvent::UPDATE_FINISHED);
  EXPECT_EQ(manager->getLocalManifest().getVersion(), 3);
  EXPECT_EQ(engine::FileUtils::readWholeFile(storage.path() + "Data/Kept.json"), kKept);
  EXPECT_FALSE(engine::FileUtils::fileExistsAtPath(storage.path() + "Data/Dropped.json"))
      << "a stored file no manifest lists would hide the packaged one for good";
}
}  // namespace
