// The hot-update manager: brings the packaged resources up to date from the update server. It
// reads the local manifest, fetches the remote manifest from the update address over the HTTP
// client, downloads every asset whose stored copy differs from the remote manifest's entry into
// the storage folder, and records the remote manifest as the new local one once every asset is in
// place. Formats and rules: docs/hot-update.md.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/HttpResponse.h"
#include "engine/update/AssetsManagerEvent.h"
#include "engine/update/Manifest.h"
#include "engine/update/UpdateStorage.h"

namespace engine {

/// Everything arrives only from the update address it was created with: the address a manifest
/// names is never followed, and assets come from the folder of that address. The address must be
/// https (verified, as every request of the HTTP client), or plain http to 127.0.0.1 (a server on
/// this machine). An asset is stored only when its size and SHA-256 match its manifest entry; a
/// refused asset leaves the stored file as it was.
///
/// Events go to the one listener on the main thread, from inside `update` and
/// `downloadFailedAssets` or from a later frame's HTTP replies. Replies that arrive after the
/// manager has gone are dropped.
class AssetsManager : public Ref {
 public:
  static constexpr const char* kLogTag = "AssetsManager";
  /// The asset ids of the progress events of the two manifest files.
  static constexpr const char* kVersionAssetId = "@version";
  static constexpr const char* kManifestAssetId = "@manifest";
  using Listener = std::function<void(const AssetsManagerEvent& event)>;

  /// An autoreleased manager for the local manifest `manifestName` (a resource name) with its
  /// downloads in `storagePath`. The local manifest is the one stored there by an earlier update
  /// when it is at least as new as the packaged one; an older stored manifest is dropped together
  /// with the assets it brought. Not loaded when neither reads.
  static AssetsManager* create(const std::string& manifestName, const std::string& storagePath,
                               const std::string& updateUrl);

  const Manifest& getLocalManifest() const { return local_; }
  const Manifest& getRemoteManifest() const { return remote_; }
  const std::string& getStoragePath() const { return storage_.getRoot(); }
  const std::string& getUpdateUrl() const { return updateUrl_; }
  /// Replaces the listener (an empty function removes it).
  void setEventListener(Listener listener) { listener_ = std::move(listener); }

  /// Starts an update run. It ends with exactly one of the events 0, 1, 2, 4, 8, 9, 11 and 12;
  /// between them come 3, 5, 6, 7 and 10. Ignored while a run is under way.
  void update();
  /// After event 9: downloads the assets that failed again; the round ends with 8 or 9 as a run
  /// does. Ignored while a run is under way or when no remote manifest was read.
  void downloadFailedAssets();
  /// Names of the assets of the last round that failed.
  const std::vector<std::string>& getFailedAssets() const { return failed_; }
  bool isUpdating() const { return state_ != State::Idle; }

  /// Whether updates may come from `url`: https with a host, or http to 127.0.0.1 (with a port or
  /// not); no user part, query or fragment, no blank or control characters.
  static bool isAllowedUpdateUrl(const std::string& url);

 private:
  enum class State { Idle, Manifest, Assets };

  AssetsManager(const std::string& manifestName, const std::string& storagePath, const std::string& updateUrl);
  void loadLocalManifest();
  /// Drops a stored manifest and the stored files it lists.
  void discardStored(const Manifest& stored);
  void onManifest(const HttpResponse& response);
  /// Whether the file the game would read for the asset already is the asset.
  bool isInPlace(const UpdateAsset& asset) const;
  void startRound(std::vector<UpdateAsset> assets);
  void onAsset(size_t index, const HttpResponse& response);
  /// Checks and stores one downloaded asset; "" on success, else why it was refused. `unpack` is
  /// set when the failure is the inflation of a compressed asset.
  std::string store(const UpdateAsset& asset, const std::string& body, bool* unpack);
  void finishRound();
  /// Records the remote manifest as the local one and removes the stored files of assets it no longer
  /// lists: event 8, or 9 when it cannot be stored.
  void commit();
  void emit(AssetsManagerEvent::Code code, const std::string& message, const std::string& assetId = "",
            float percent = 0.0f);
  float percentDone() const;

  std::string manifestName_;
  UpdateStorage storage_;
  std::string updateUrl_;
  Manifest local_;
  Manifest remote_;
  Listener listener_;
  State state_ = State::Idle;
  std::vector<UpdateAsset> round_;
  size_t outstanding_ = 0;
  std::vector<std::string> failed_;
  uint64_t totalBytes_ = 0;
  uint64_t doneBytes_ = 0;
};

}  // namespace engine
