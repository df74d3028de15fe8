// SHA-256 digests of downloaded bytes, as lowercase hexadecimal text.
#pragma once

#include <string>

namespace engine {

class Sha256 {
 public:
  /// The digest of `bytes` as 64 lowercase hexadecimal digits, or "" when the digest cannot be
  /// computed (the crypto library failed).
  static std::string hex(const std::string& bytes);
};

}  // namespace engine
