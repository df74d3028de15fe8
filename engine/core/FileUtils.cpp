/*
 * Turns resource names into paths and reads them, preferring a downloaded copy to the packaged
 * one. Lookups by name go through fullPathForFilename(), which checks the name and tries the two
 * roots in order; a failed lookup shows as an empty string. When a reader rejects a text,
 * readResource() moves the download out of the way and runs the same lookup again, which then
 * reaches the packaged copy. Filesystem queries take an error code, so a failure becomes a plain
 * result instead of an exception.
 */
#include "engine/core/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string withSeparator(std::string dir) {
  // An empty directory stays empty, meaning "not set"; adding the separator would turn it into the
  // filesystem root.
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

void FileUtils::setResourceRoot(const std::string& dir) { resourceRoot_ = withSeparator(dir); }

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = withSeparator(dir);
  if (!writablePath_.empty()) createDirectory(writablePath_);
}

bool FileUtils::isSafeResourceName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos || name.front() == '/' || name.front() == '\\')
    return false;
  // No component may be "..": look at each part between separators.
  for (size_t start = 0; start <= name.size();) {
    // min() turns "not found" into the end of the name, so the last part is checked like the
    // others. Whole parts are compared: "a/../b" is refused, while "a..b" passes.
    const size_t end = std::min(name.find('/', start), name.size());
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (!isSafeResourceName(name)) {
    DeviceLog::write(LogPriority::Warn, "FileUtils", "refused resource name: " + name.substr(0, name.find('\0')));
    return "";
  }
  for (const std::string& root : {getHotUpdateRoot(), resourceRoot_}) {
    // Without a writable path the download root is a bare "Res/", which would be looked up in the
    // working directory, so it is skipped.
    if (root.empty() || (root == getHotUpdateRoot() && writablePath_.empty())) continue;
    std::string full = root + name;
    std::error_code ec;
    if (fs::is_regular_file(full, ec)) return full;
  }
  return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  // An empty file and a missing one both give "", so callers that must tell them apart need
  // isFileExist().
  return full.empty() ? std::string() : readWholeFile(full);
}

std::string FileUtils::readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool FileUtils::fileExistsAtPath(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories() returns false when the directory already exists, so the answer comes from
  // looking at the path afterwards.
  return fs::is_directory(path, ec);
}

// `read` may be called twice, so it must be able to start over after a failure. The second call
// happens only if a download was really moved away, and it gets "" when there is no packaged copy.
bool FileUtils::readResource(const std::string& name, const Reader& read) {
  std::string why;
  if (read(getStringFromFile(name), &why)) return true;
  return setAside(name, why) && read(getStringFromFile(name), &why);
}

bool FileUtils::setAside(const std::string& name, const std::string& why) {
  // The name is joined to a path here without going through the lookup, so it needs its own check.
  if (writablePath_.empty() || !isSafeResourceName(name)) return false;
  const std::string download = getHotUpdateRoot() + name;
  std::error_code ec;
  if (!fs::is_regular_file(download, ec)) return false;
  fs::rename(download, download + ".bad", ec);
  // If renaming fails the download is deleted instead; leaving it would make the next lookup find
  // it again.
  if (ec) fs::remove(download, ec);
  if (fs::exists(download, ec)) return false;
  DeviceLog::write(LogPriority::Warn, "FileUtils",
                   "the download " + name + " does not load (" + why + "); set aside as " + name + ".bad");
  // Called once the file is gone from its place, so a handler that looks the name up no longer
  // finds the download.
  if (setAsideHandler_) setAsideHandler_(name, why);
  return true;
}

// Reads only the first 24 bytes: the 8-byte signature, the first chunk's length and type, then
// width at offset 16 and height at 20.
Size FileUtils::getImageSize(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  if (full.empty()) return {};
  std::ifstream in(full, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {};
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (header[i] != kSignature[i]) return {};
  // PNG stores numbers with the high byte first: 00 00 02 80 is 2 * 256 + 128 = 640. Widening each
  // byte before the shift keeps a high bit out of an int's sign.
  auto be32 = [&](int at) {
    return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
           uint32_t(header[at + 3]);
  };
  return Size(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
}

}  // namespace engine
