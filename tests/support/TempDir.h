// A scratch directory for one test.
#pragma once

#include <string>

/// Creates a fresh directory under the system's temporary directory and removes it with everything
/// in it when destroyed.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// The directory, ending with '/'.
  const std::string& path() const { return path_; }
  /// Writes `contents` to path() + `name`, creating the folders on the way; returns the full path.
  std::string write(const std::string& name, const std::string& contents) const;

 private:
  std::string path_;
};
