// One asset of a hot-update manifest: a resource file with the size and digest it must have.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct UpdateAsset {
  /// The resource name, relative to the resource roots ("Data/Message.json").
  std::string name;
  /// Size in bytes of the file as it is stored.
  uint64_t size = 0;
  /// SHA-256 of the file as it is stored, 64 lowercase hexadecimal digits.
  std::string sha256;
  /// The server sends the file gzip-compressed; it is stored inflated.
  bool compressed = false;
};

}  // namespace engine
