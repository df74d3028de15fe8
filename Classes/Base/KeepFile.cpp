/*
 * Turns a save text into a scrambled file image with a checksum, and back. Encode and Decode share
 * Mask, because XOR with the same byte undoes itself. On both sides the sum runs over the masked
 * bytes, so Encode adds after masking and Decode adds before unmasking.
 */
#include "Base/KeepFile.h"

#include <cstring>

namespace {
void putInt32(std::string* out, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<char>((bits >> shift) & 0xff));
}

int32_t getInt32(std::string_view bytes, size_t at) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<uint8_t>(bytes[at + i]);
  return static_cast<int32_t>(bits);
}
}  // namespace

uint8_t KeepFile::Mask(uint32_t i) {
  // With kScramble 93, i = 1 gives 94, i = 2 gives 89, and i = 48 gives 93 - 96 = -3, kept as 253.
  return static_cast<uint8_t>((i % 2 == 1) ? kScramble + i : kScramble - 2u * i);
}

std::string KeepFile::Encode(std::string_view text) {
  const uint32_t length = static_cast<uint32_t>(text.size()) + 1;
  std::string body(text);
  body.push_back('\0');
  uint32_t sum = 0;
  for (uint32_t i = 0; i < length; ++i) {
    body[i] = static_cast<char>(static_cast<uint8_t>(body[i]) ^ Mask(i));
    sum = (sum + static_cast<uint8_t>(body[i])) % 256;
  }
  std::string file;
  file.reserve(kHeaderSize + body.size());
  putInt32(&file, static_cast<int32_t>(length));
  putInt32(&file, static_cast<int32_t>(sum));
  return file + body;
}

KeepFile::Result KeepFile::Decode(std::string_view bytes, std::string* text) {
  if (bytes.empty()) return Result::Empty;
  if (bytes.size() < static_cast<size_t>(kHeaderSize)) return Result::Damaged;
  const int32_t length = getInt32(bytes, 0);
  const int32_t storedSum = getInt32(bytes, 4);
  // The size check above keeps this subtraction from wrapping below zero.
  if (length < 1 || length > kMaxBody || static_cast<size_t>(length) > bytes.size() - kHeaderSize)
    return Result::Damaged;
  std::string body(bytes.substr(kHeaderSize, static_cast<size_t>(length)));
  int32_t sum = 0;
  for (int32_t i = 0; i < length; ++i) {
    sum = (sum + static_cast<uint8_t>(body[i])) % 256;
    body[i] = static_cast<char>(static_cast<uint8_t>(body[i]) ^ Mask(static_cast<uint32_t>(i)));
  }
  // The length is at least 1 here, so back() has a byte to read; memchr leaves out that last byte
  // to find a zero inside the text.
  if (sum != storedSum || body.back() != '\0' || std::memchr(body.data(), '\0', body.size() - 1))
    return Result::Damaged;
  body.pop_back();
  *text = std::move(body);
  return Result::Text;
}
