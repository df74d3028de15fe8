// Resource lookup and the writable directory. Resources are found first under the writable
// directory + "Res/" (hot-update downloads), then under the packaged resource root.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();

  /// The packaged resource root (a directory); a trailing separator is added when missing.
  void setResourceRoot(const std::string& dir);
  const std::string& getResourceRoot() const { return resourceRoot_; }
  /// The app's writable directory, created when missing; always ends with the separator.
  void setWritablePath(const std::string& dir);
  const std::string& getWritablePath() const { return writablePath_; }
  /// The writable directory + "Res/": where hot-update downloads live.
  std::string getHotUpdateRoot() const { return writablePath_ + "Res/"; }

  /// A relative resource name is safe when it is not absolute, has no ".." part and no NUL.
  static bool isSafeResourceName(const std::string& name);
  /// Full path of a resource by the search order, or "" when missing or unsafe.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  /// Contents of a resource, or "" when it is missing, unsafe or unreadable.
  std::string getStringFromFile(const std::string& name) const;
  /// Contents of a file at an absolute or working-directory path, or "" when unreadable.
  static std::string readWholeFile(const std::string& path);
  static bool fileExistsAtPath(const std::string& path);
  static bool createDirectory(const std::string& path);

  /// Pixel size of a PNG resource from its header, or zero when missing or not a PNG.
  Size getImageSize(const std::string& name) const;

 private:
  std::string resourceRoot_;
  std::string writablePath_;
};

}  // namespace engine
