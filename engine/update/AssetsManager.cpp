/*
 * Runs an update as a chain of HTTP replies: update() asks for the remote manifest, onManifest()
 * compares it with the local one and picks the assets not yet in place, startRound() requests them
 * together, and onAsset() checks and stores each reply. When the last reply of a round is in,
 * finishRound() commits the new manifest or reports the failures, which downloadFailedAssets() can
 * turn into another round. state_ links the steps and makes calls during a run be ignored. The new
 * manifest is written after the round's assets, so a failed round leaves local_ at the old
 * version.
 */
#include "engine/update/AssetsManager.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <new>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/update/Sha256.h"

namespace engine {
namespace {
constexpr const char* kLoopbackHost = "127.0.0.1";
/// A gzip stream may be a little larger than what it holds.
constexpr uint64_t kCompressedSlack = 64 * 1024;

void log(LogPriority priority, const std::string& text) { DeviceLog::write(priority, AssetsManager::kLogTag, text); }

/// Inflates a whole gzip stream that must hold exactly `expected` bytes.
bool inflateExactly(const std::string& packed, uint64_t expected, std::string* out) {
  z_stream stream{};
  // Window bits of 15 plus 16 tell zlib to accept the gzip format alone, with the largest window.
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return false;
  out->assign(static_cast<size_t>(expected), '\0');
  char spare = 0;  // zlib needs somewhere to write, even for an empty file
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(expected > 0 ? out->data() : &spare);
  // The output room is exactly the expected size, so a stream that holds more cannot reach
  // Z_STREAM_END and is refused without growing the buffer.
  stream.avail_out = static_cast<uInt>(expected);
  const int result = inflate(&stream, Z_FINISH);
  // Input left over after the end of the stream also counts as a failure, so extra bytes behind a
  // complete gzip stream are refused.
  const bool whole = result == Z_STREAM_END && stream.total_out == expected && stream.avail_in == 0;
  inflateEnd(&stream);
  return whole;
}

/// The folder part of an address, up to and including its last '/'.
std::string folderOf(const std::string& url) { return url.substr(0, url.rfind('/') + 1); }
}  // namespace

AssetsManager* AssetsManager::create(const std::string& manifestName, const std::string& storagePath,
                                     const std::string& updateUrl) {
  auto* manager = new (std::nothrow) AssetsManager(manifestName, storagePath, updateUrl);
  if (manager) manager->autorelease();
  return manager;
}

AssetsManager::AssetsManager(const std::string& manifestName, const std::string& storagePath,
                             const std::string& updateUrl)
    : manifestName_(manifestName), storage_(storagePath), updateUrl_(updateUrl) {
  loadLocalManifest();
}

bool AssetsManager::isAllowedUpdateUrl(const std::string& url) {
  // A query or fragment would break folderOf(), which takes everything up to the last '/' as the
  // asset folder.
  if (std::any_of(url.begin(), url.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)) ||
               c == '?' || c == '#';
      }))
    return false;
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return false;
  std::string scheme = url.substr(0, schemeEnd);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  const size_t hostStart = schemeEnd + 3;
  const size_t pathStart = url.find('/', hostStart);
  const std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
  if (authority.empty() || authority.find('@') != std::string::npos || pathStart == std::string::npos) return false;
  if (scheme == "https") return authority.front() != ':';
  if (scheme != "http") return false;
  const std::string host = authority.substr(0, authority.find(':'));
  if (host != kLoopbackHost) return false;
  const std::string port = authority.size() > host.size() ? authority.substr(host.size() + 1) : "0";
  return !port.empty() && std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Called from the constructor, after the initialiser list has set manifestName_ and storage_,
// which it needs. A manifest that is missing or does not parse stays unloaded, and local_ stays
// unloaded when neither copy can be used.
void AssetsManager::loadLocalManifest() {
  FileUtils* files = FileUtils::getInstance();
  std::string why;
  Manifest packaged;
  const std::string packagedText =
      files->getResourceRoot().empty() ? "" : FileUtils::readWholeFile(files->getResourceRoot() + manifestName_);
  if (!packagedText.empty() && !packaged.parse(packagedText, &why))
    log(LogPriority::Warn, "packaged manifest " + manifestName_ + " does not read: " + why);

  Manifest stored;
  const std::string storedText = FileUtils::readWholeFile(storage_.pathOf(manifestName_));
  if (!storedText.empty() && !stored.parse(storedText, &why)) {
    log(LogPriority::Warn, "stored manifest " + manifestName_ + " does not read and is dropped: " + why);
    storage_.remove(manifestName_);
  }
  // Equal versions keep the stored manifest. With stored 4 and packaged 5 the stored files are
  // dropped, since they would otherwise hide the newer packaged ones.
  if (stored.isLoaded() && packaged.isLoaded() && stored.getVersion() < packaged.getVersion()) {
    log(LogPriority::Info, "stored manifest version " + std::to_string(stored.getVersion()) +
                               " is older than the packaged one and is dropped with its assets");
    discardStored(stored);
    stored = Manifest();
  }
  local_ = stored.isLoaded() ? stored : packaged;
}

void AssetsManager::discardStored(const Manifest& stored) {
  // The manifest goes last because it is the list of what to remove: if this is cut short, the
  // next start still finds the older manifest and repeats the removal.
  for (const UpdateAsset& asset : stored.getAssets()) storage_.remove(asset.name);
  storage_.remove(manifestName_);
}

void AssetsManager::update() {
  if (state_ != State::Idle) {
    log(LogPriority::Warn, "an update is under way already");
    return;
  }
  if (!local_.isLoaded()) return emit(AssetsManagerEvent::ERROR_NO_LOCAL_MANIFEST, "no local manifest " + manifestName_);
  if (!isAllowedUpdateUrl(updateUrl_))
    return emit(AssetsManagerEvent::ERROR_DOWNLOAD_MANIFEST,
                "refused update address " + updateUrl_ + " (https only, or http to 127.0.0.1)");
  if (!local_.getRemoteManifestUrl().empty() && local_.getRemoteManifestUrl() != updateUrl_)
    log(LogPriority::Info, "the manifest names " + local_.getRemoteManifestUrl() + "; updating from " + updateUrl_);
  // Set before the request goes out, so a second update() is ignored until onManifest() sets the
  // state back to Idle.
  state_ = State::Manifest;
  remote_ = Manifest();
  failed_.clear();
  totalBytes_ = doneBytes_ = 0;
  HttpRequest request;
  request.url = updateUrl_;
  request.maxResponseBytes = Manifest::kMaxTextBytes;
  // The weak reference lets the manager be freed while the request is pending; the reply then
  // finds null and does nothing.
  request.callback = [weak = WeakRef<AssetsManager>(this)](const HttpResponse& response) {
    if (AssetsManager* self = weak.get()) self->onManifest(response);
  };
  HttpClient::getInstance()->send(std::move(request));
}

void AssetsManager::onManifest(const HttpResponse& response) {
  // Idle comes first so that a listener told of a final event, such as a failed download, can call
  // update() again from inside it.
  state_ = State::Idle;
  if (!response.succeeded) return emit(AssetsManagerEvent::ERROR_DOWNLOAD_MANIFEST, response.error);
  emit(AssetsManagerEvent::UPDATE_PROGRESSION, "", kManifestAssetId, 100.0f);
  std::string why;
  if (!remote_.parse(response.body, &why)) return emit(AssetsManagerEvent::ERROR_PARSE_MANIFEST, why);
  // The order of the checks decides the event: a remote manifest that needs a newer package is
  // reported as such even when it is also in test mode or has no newer version.
  if (remote_.getPackageVersion() > local_.getPackageVersion())
    return emit(AssetsManagerEvent::NEW_PACKAGE_REQUIRED,
                "package version " + std::to_string(remote_.getPackageVersion()) + " required");
  if (remote_.isTestMode()) return emit(AssetsManagerEvent::TEST_MODE, "test mode");
  if (remote_.getVersion() <= local_.getVersion())
    return emit(AssetsManagerEvent::ALREADY_UP_TO_DATE, "version " + std::to_string(local_.getVersion()));
  emit(AssetsManagerEvent::NEW_VERSION_FOUND, "version " + std::to_string(remote_.getVersion()));

  std::vector<UpdateAsset> needed;
  // totalBytes_ sums the unpacked sizes of the needed assets alone. With three assets of 100, 200
  // and 300 bytes and the first in place, progress runs over 500 bytes.
  for (const UpdateAsset& asset : remote_.getAssets())
    if (!isInPlace(asset)) {
      needed.push_back(asset);
      totalBytes_ += asset.size;
    }
  // A new version can need no download, for instance when it only drops assets; then recording its
  // manifest is the whole update.
  if (needed.empty()) return commit();
  startRound(std::move(needed));
}

bool AssetsManager::isInPlace(const UpdateAsset& asset) const {
  std::string path = storage_.pathOf(asset.name);
  // A stored file takes precedence over the packaged one. If the stored copy is wrong, the asset
  // counts as needed even when the packaged copy would match.
  if (!FileUtils::fileExistsAtPath(path)) path = FileUtils::getInstance()->getResourceRoot() + asset.name;
  if (!FileUtils::fileExistsAtPath(path)) return false;
  const std::string bytes = FileUtils::readWholeFile(path);
  // The size is compared first, so a file of the wrong length is never hashed.
  return bytes.size() == asset.size && Sha256::hex(bytes) == asset.sha256;
}

void AssetsManager::downloadFailedAssets() {
  if (state_ != State::Idle || !remote_.isLoaded()) {
    log(LogPriority::Warn, "no failed assets to download again");
    return;
  }
  std::vector<UpdateAsset> again;
  for (const UpdateAsset& asset : remote_.getAssets())
    if (std::find(failed_.begin(), failed_.end(), asset.name) != failed_.end()) again.push_back(asset);
  // Cleared only after the names were matched above, so the new round collects its own failures.
  // The byte counters stay: with 750 of 1000 bytes done, progress resumes from 75 percent.
  failed_.clear();
  // The list is empty when the earlier failure was in writing the manifest, and then just that
  // write is tried again.
  if (again.empty()) return commit();
  startRound(std::move(again));
}

// Needs at least one asset: the round is finished by its last reply, so an empty round would never
// leave State::Assets. Both callers commit instead when their list is empty.
void AssetsManager::startRound(std::vector<UpdateAsset> assets) {
  state_ = State::Assets;
  round_ = std::move(assets);
  outstanding_ = round_.size();
  const std::string folder = folderOf(updateUrl_);
  for (size_t i = 0; i < round_.size(); ++i) {
    const UpdateAsset& asset = round_[i];
    HttpRequest request;
    request.url = folder + asset.name;
    // The limit follows from the manifest size: a plain asset of 1000 bytes may send 1000, a
    // compressed one 1000 + 65536 = 66536.
    request.maxResponseBytes = static_cast<size_t>(asset.compressed ? asset.size + kCompressedSlack : asset.size);
    request.totalTimeout = std::chrono::seconds(120);
    request.callback = [weak = WeakRef<AssetsManager>(this), i](const HttpResponse& response) {
      if (AssetsManager* self = weak.get()) self->onAsset(i, response);
    };
    HttpClient::getInstance()->send(std::move(request));
  }
}

void AssetsManager::onAsset(size_t index, const HttpResponse& response) {
  if (state_ != State::Assets || index >= round_.size()) return;
  const UpdateAsset asset = round_[index];
  bool unpack = false;
  const std::string why = response.succeeded ? store(asset, response.body, &unpack) : response.error;
  if (why.empty()) {
    // Counted before the events, so the percentage they carry includes this asset. Failed assets
    // add nothing.
    doneBytes_ += asset.size;
    emit(AssetsManagerEvent::ASSET_UPDATED, "", asset.name, percentDone());
    emit(AssetsManagerEvent::UPDATE_PROGRESSION, "", asset.name, percentDone());
  } else {
    failed_.push_back(asset.name);
    emit(unpack ? AssetsManagerEvent::ERROR_DECOMPRESS : AssetsManagerEvent::ERROR_UPDATING, why, asset.name);
  }
  // Failures count down as well, so one bad asset does not stop the others and the round still
  // ends.
  if (--outstanding_ == 0) finishRound();
}

// The size and SHA-256 in the manifest describe the unpacked content, the same bytes that
// isInPlace() later hashes on disk. Writing comes last, after the checks have passed.
std::string AssetsManager::store(const UpdateAsset& asset, const std::string& body, bool* unpack) {
  std::string inflated;
  if (asset.compressed && !inflateExactly(body, asset.size, &inflated)) {
    *unpack = true;
    return asset.name + " does not inflate to its " + std::to_string(asset.size) + " bytes";
  }
  const std::string& bytes = asset.compressed ? inflated : body;
  if (bytes.size() != asset.size)
    return asset.name + " has " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(asset.size);
  if (Sha256::hex(bytes) != asset.sha256) return asset.name + " does not match its SHA-256";
  std::string error;
  return storage_.write(asset.name, bytes, &error) ? "" : error;
}

void AssetsManager::finishRound() {
  // Idle before the event, so a listener can call downloadFailedAssets() straight from
  // UPDATE_FAILED. Assets already stored are kept, and a later update() finds them in place and
  // skips them.
  state_ = State::Idle;
  round_.clear();
  if (failed_.empty()) return commit();
  emit(AssetsManagerEvent::UPDATE_FAILED, std::to_string(failed_.size()) + " assets failed");
}

void AssetsManager::commit() {
  std::string error;
  // Written before old files are removed: if this fails, no file is deleted and local_ stays as it
  // was.
  if (!storage_.write(manifestName_, remote_.getText(), &error))
    return emit(AssetsManagerEvent::UPDATE_FAILED, "the new manifest cannot be stored: " + error);
  // A stored file the new version no longer lists would go on hiding the packaged one, and no later
  // drop of the stored manifest would find it.
  for (const UpdateAsset& old : local_.getAssets()) {
    // If the old manifest lists a, b and c and the new one a and c, b is removed. An old entry
    // named like the manifest itself is passed over, as removing it would delete the file just
    // written.
    const auto& kept = remote_.getAssets();
    if (old.name != manifestName_ &&
        std::none_of(kept.begin(), kept.end(), [&](const UpdateAsset& asset) { return asset.name == old.name; }))
      storage_.remove(old.name);
  }
  local_ = remote_;
  emit(AssetsManagerEvent::UPDATE_FINISHED, "version " + std::to_string(local_.getVersion()));
}

float AssetsManager::percentDone() const {
  // Needed assets can all be empty files, which makes the total 0; this avoids dividing by it.
  if (totalBytes_ == 0) return 100.0f;
  return static_cast<float>(static_cast<double>(doneBytes_) * 100.0 / static_cast<double>(totalBytes_));
}

void AssetsManager::emit(AssetsManagerEvent::Code code, const std::string& message, const std::string& assetId,
                         float percent) {
  if (!listener_) return;
  // The listener may drop the last outside reference to the manager, so this one holds it for the
  // length of the call.
  RefPtr<AssetsManager> keep(this);
  // The copy keeps the running function alive when the listener calls setEventListener() and
  // replaces itself.
  const Listener listener = listener_;
  listener(AssetsManagerEvent{code, message, assetId, percent});
}

}  // namespace engine
