// The folder hot-update downloads live in. Files are only ever written whole: a temporary file in
// the same folder, flushed to the disk, then renamed over the old one, so a crash or a full disk
// leaves either the old file or the new one, never a mix.
#pragma once

#include <string>

namespace engine {

class UpdateStorage {
 public:
  /// `root` is the storage folder; a trailing separator is added when missing.
  explicit UpdateStorage(std::string root);

  const std::string& getRoot() const { return root_; }
  /// The full path of a stored resource name.
  std::string pathOf(const std::string& name) const { return root_ + name; }

  /// Writes `bytes` as the file `name` (a name the manifest accepted), creating its folders. False,
  /// with `error` set and any old file left as it was, when a step fails or the name is unsafe.
  bool write(const std::string& name, const std::string& bytes, std::string* error) const;
  /// Removes the stored file; false when it was not there or the name is unsafe.
  bool remove(const std::string& name) const;

 private:
  std::string root_;
};

}  // namespace engine
