// What the hot-update manager tells its listener.
#pragma once

#include <string>

namespace engine {

struct AssetsManagerEvent {
  enum Code : int {
    ERROR_NO_LOCAL_MANIFEST = 0,
    ERROR_DOWNLOAD_MANIFEST = 1,
    ERROR_PARSE_MANIFEST = 2,
    NEW_VERSION_FOUND = 3,
    ALREADY_UP_TO_DATE = 4,
    UPDATE_PROGRESSION = 5,
    ASSET_UPDATED = 6,
    ERROR_UPDATING = 7,
    UPDATE_FINISHED = 8,
    UPDATE_FAILED = 9,
    ERROR_DECOMPRESS = 10,
    NEW_PACKAGE_REQUIRED = 11,
    TEST_MODE = 12,
  };

  Code code = ERROR_NO_LOCAL_MANIFEST;
  std::string message;
  /// The asset concerned: its resource name, or the manager's fixed id of the manifest file.
  std::string assetId;
  /// Progress events: the share of the update's bytes done so far, 0 to 100.
  float percent = 0.0f;
};

}  // namespace engine
