/*
 * Makes a uniquely named directory and deletes it with its owner.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tibolo-test-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure path_ stays empty and the destructor removes
  // nothing.
  if (::mkdtemp(pattern.data())) path_ = pattern + "/";
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const {
  const fs::path full = fs::path(path_) / name;
  fs::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << contents;
  return full.string();
}
