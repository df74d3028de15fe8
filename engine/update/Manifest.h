// A hot-update manifest, our own JSON format (docs/hot-update.md): the resource version, the app
// package version it belongs to, where updates come from, and every asset with its size and digest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/update/UpdateAsset.h"

namespace engine {

class Manifest {
 public:
  /// Larger manifest texts are refused.
  static constexpr size_t kMaxTextBytes = size_t{1} << 20;
  /// Larger assets are refused.
  static constexpr uint64_t kMaxAssetBytes = uint64_t{32} << 20;

  /// Reads `text` whole. Every member is checked: a missing or mistyped member, an asset name
  /// that breaks the resource path rule or our stricter character set, a duplicate name, a size
  /// over kMaxAssetBytes or a digest that is not 64 hexadecimal digits makes the whole manifest
  /// unreadable: false with `error` saying what, and this manifest left unloaded. Members of no
  /// meaning to us are ignored.
  bool parse(const std::string& text, std::string* error);

  bool isLoaded() const { return loaded_; }
  int getVersion() const { return version_; }
  int getPackageVersion() const { return packageVersion_; }
  const std::string& getRemoteManifestUrl() const { return remoteManifestUrl_; }
  bool isTestMode() const { return testMode_; }
  const std::vector<UpdateAsset>& getAssets() const { return assets_; }
  /// The text this manifest was read from.
  const std::string& getText() const { return text_; }

  /// Whether `name` may name an asset: the resource path rule (not absolute, no "..", no NUL),
  /// no empty or "." part, and only letters, digits, '_', '-', '.' and '/'.
  static bool isValidAssetName(const std::string& name);

 private:
  bool loaded_ = false;
  int version_ = 0;
  int packageVersion_ = 0;
  std::string remoteManifestUrl_;
  bool testMode_ = false;
  std::vector<UpdateAsset> assets_;
  std::string text_;
};

}  // namespace engine
