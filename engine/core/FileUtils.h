// Resource lookup and the writable directory. Resources are found first under the writable
// directory + "Res/" (hot-update downloads), then under the packaged resource root.
#pragma once

#include <functional>
#include <string>
#include <utility>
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

  /// A reader of a resource's text ("" when the resource is missing or unsafe): whether it could
  /// use the text, and when not, why (a short line for the report).
  using Reader = std::function<bool(const std::string& text, std::string* why)>;
  /// Hands the text of resource `name` to `read`. A hot-update download that `read` cannot use is
  /// set aside (setAside) and the packaged copy handed over in its place, so a bad download never
  /// stops a later start. Whether a text was used.
  bool readResource(const std::string& name, const Reader& read);
  /// Renames the hot-update download of `name` to "<name>.bad" (replacing an older one), so that
  /// from now on the lookup finds the packaged copy; it is logged and told to the set-aside handler
  /// with `why`. False when `name` has no download, or it could be neither renamed nor removed.
  bool setAside(const std::string& name, const std::string& why);
  /// Who hears of each download set aside (the game reports it); an empty function: nobody. Returns
  /// the handler it replaces.
  using SetAsideHandler = std::function<void(const std::string& name, const std::string& why)>;
  SetAsideHandler setSetAsideHandler(SetAsideHandler handler) { return std::exchange(setAsideHandler_, std::move(handler)); }

 private:
  std::string resourceRoot_;
  std::string writablePath_;
  SetAsideHandler setAsideHandler_;
};

}  // namespace engine
