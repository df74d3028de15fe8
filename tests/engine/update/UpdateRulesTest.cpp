// What the hot-update manager accepts: update addresses and manifests.
#include <gtest/gtest.h>

#include <string>

#include "engine/update/AssetsManager.h"
#include "engine/update/Manifest.h"

namespace {
// A SHA-256 digest is 64 hex digits. This one has the right form and belongs to no file here,
// which is enough because parsing sees only the manifest's text.
const std::string kDigest(64, 'a');

// The text is pasted in as it stands, so a caller can pass two entries joined by a comma.
std::string WithAsset(const std::string& asset) {
  return R"({"version": 2, "assets": [)" + asset + "]}";
}

// The size is a string so that a case can write numbers out of range, such as -1, and still
// produce valid JSON.
std::string Asset(const std::string& name, const std::string& size = "3", const std::string& sha = kDigest) {
  return R"({"name": ")" + name + R"(", "size": )" + size + R"(, "sha256": ")" + sha + R"("})";
}

TEST(UpdateRulesTest, UpdatesComeOnlyOverHttpsOrFromThisMachine) {
  // The scheme is matched without regard to case, and plain http passes only when the host is
  // exactly the loopback address. Text before an @ is user information and not the host, and a
  // longer name that merely starts with the address is another host. A query, a space, a port that
  // is not a number or an absent path is refused under either scheme.
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://update.tibolo.invalid/projectAndroid.manifest", true},
      {"HTTPS://update.tibolo.invalid:8443/a/b.manifest", true},
      {"http://127.0.0.1:8080/update/projectAndroid.manifest", true},
      {"http://127.0.0.1/projectAndroid.manifest", true},
      {"http://update.tibolo.invalid/projectAndroid.manifest", false},
      {"http://127.0.0.1@evil.invalid/projectAndroid.manifest", false},
      {"http://127.0.0.1.evil.invalid/projectAndroid.manifest", false},
      {"http://127.0.0.1:80x/projectAndroid.manifest", false},
      {"https://update.tibolo.invalid/projectAndroid.manifest?x=1", false},
      {"https://update.tibolo.invalid", false},
      {"ftp://update.tibolo.invalid/projectAndroid.manifest", false},
      {"https://update.tibolo.invalid/project Android.manifest", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::AssetsManager::isAllowedUpdateUrl(c.url), c.allowed) << c.url;
}

TEST(UpdateRulesTest, AManifestWithAnyBadEntryIsRefusedWhole) {
  // In turn: no JSON at all, no version, a version given as a string, no asset list, a testMode
  // that is not a boolean, and an entry without its digest.
  const char* refused[] = {
      "not json",
      R"({"assets": []})",
      R"({"version": "2", "assets": []})",
      R"({"version": 2})",
      R"({"version": 2, "testMode": 1, "assets": []})",
      R"({"version": 2, "assets": [{"name": "Data/A.json", "size": 3}]})",
  };
  for (const char* text : refused) {
    // A fresh manifest for each text, so isLoaded cannot reflect an earlier one.
    engine::Manifest manifest;
    std::string why;
    EXPECT_FALSE(manifest.parse(text, &why)) << text;
    EXPECT_FALSE(manifest.isLoaded());
    EXPECT_FALSE(why.empty());
  }
  // Names that climb, start at the root, or hold an empty or "." step or a space are refused; then
  // come a negative size, a digest of 3 digits, a size beyond 32 bits and the same name listed
  // twice.
  const std::string badAssets[] = {
      Asset("../Res/b.bin"), Asset("/etc/passwd"), Asset("Data/../../b.bin"), Asset("Data//A.json"),
      Asset("./A.json"),     Asset("Data/A json"), Asset("Data/A.json", "-1"), Asset("Data/A.json", "3", "abc"),
      Asset("Data/A.json", "99999999999"),       Asset("Data/A.json") + "," + Asset("Data/A.json"),
  };
  for (const std::string& asset : badAssets) {
    engine::Manifest manifest;
    std::string why;
    EXPECT_FALSE(manifest.parse(WithAsset(asset), &why)) << asset;
  }
}

TEST(UpdateRulesTest, AGoodManifestReadsWithItsDefaults) {
  engine::Manifest manifest;
  std::string why;
  ASSERT_TRUE(manifest.parse(WithAsset(Asset("Data/A.json", "3", std::string(64, 'F'))), &why)) << why;
  EXPECT_EQ(manifest.getVersion(), 2);
  EXPECT_EQ(manifest.getPackageVersion(), 0);
  EXPECT_FALSE(manifest.isTestMode());
  ASSERT_EQ(manifest.getAssets().size(), 1u);
  // A digest in capitals is stored in lower case, so later comparisons can be plain string
  // comparisons.
  EXPECT_EQ(manifest.getAssets()[0].sha256, std::string(64, 'f'));
  EXPECT_FALSE(manifest.getAssets()[0].compressed);
}
}  // namespace
