/*
 * Hashes the bytes in one OpenSSL call and writes each digest byte high nibble first, so 0x0a
 * becomes "0a"; a failed call gives an empty string.
 */
#include "engine/update/Sha256.h"

#include <openssl/evp.h>

namespace engine {

std::string Sha256::hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return "";
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(kDigits[digest[i] >> 4]);
    text.push_back(kDigits[digest[i] & 0x0f]);
  }
  return text;
}

}  // namespace engine
