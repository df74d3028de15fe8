/*
 * Writes and removes files under one root folder. Both operations refuse an empty root or an
 * unsafe name before they touch the disk. A write creates the folders, fills a temporary file,
 * flushes, closes and renames it, in that order, so the old file stays in place until the last
 * step.
 */
#include "engine/update/UpdateStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/FileUtils.h"

namespace engine {
namespace fs = std::filesystem;

UpdateStorage::UpdateStorage(std::string root) : root_(std::move(root)) {
  // An empty root stays empty instead of becoming "/", and write and remove test for that.
  if (!root_.empty() && root_.back() != '/') root_.push_back('/');
}

bool UpdateStorage::write(const std::string& name, const std::string& bytes, std::string* error) const {
  auto fail = [error](const std::string& why) {
    *error = why;
    return false;
  };
  if (root_.empty() || !FileUtils::isSafeResourceName(name)) return fail("refused file name");
  const std::string target = pathOf(name);
  std::error_code ec;
  fs::create_directories(fs::path(target).parent_path(), ec);
  if (ec) return fail("cannot create the folder of " + name + ": " + ec.message());

  // mkstemp fills in the X's in place, so temp then holds the real name for rename and unlink.
  std::string temp = target + ".part-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return fail("cannot create a temporary file for " + name + ": " + std::strerror(errno));
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool flushed = written == bytes.size() && ::fsync(fd) == 0;
  // Closed even after a failed flush, so the descriptor is not leaked.
  const bool closed = ::close(fd) == 0;
  if (!flushed || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return fail("cannot write " + name + ": " + why);
  }
  return true;
}

bool UpdateStorage::remove(const std::string& name) const {
  if (root_.empty() || !FileUtils::isSafeResourceName(name)) return false;
  std::error_code ec;
  return fs::remove(pathOf(name), ec);
}

}  // namespace engine
