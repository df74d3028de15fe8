// The save file format of a keep. Little-endian:
//   offset 0, 4 bytes: N, the body length (the JSON text's bytes plus its terminating zero);
//   offset 4, 4 bytes: the sum of the N stored body bytes modulo 256;
//   offset 8, N bytes: the text and its zero, byte i stored as plain ^ Mask(i).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class KeepFile {
 public:
  /// The scramble constant of every save file; changing it makes every existing save unreadable.
  static constexpr uint8_t kScramble = 0x5D;
  static constexpr int32_t kHeaderSize = 8;
  /// The largest body of a save file, for writing and reading alike: a writer refuses a longer
  /// text, a reader takes a longer body as damaged.
  static constexpr int32_t kMaxBody = 1 << 20;

  enum class Result {
    Text,     // the body unscrambled to one text ending in its single zero
    Empty,    // an empty file, as an interrupted write of old leaves it
    Damaged,  // anything else
  };

  /// Whether a text of `length` bytes fits in a body (with its terminating zero).
  static constexpr bool Fits(size_t length) { return length < static_cast<size_t>(kMaxBody); }
  /// kScramble + i for odd i, kScramble - 2i for even i, modulo 256.
  static uint8_t Mask(uint32_t i);
  /// The whole file for `text` (which holds no zero byte).
  static std::string Encode(std::string_view text);
  /// Reads `bytes`, the file from its start (bytes past the body are ignored). Damaged: a header
  /// shorter than 8 bytes, a length below 1, above kMaxBody or beyond the bytes present, a checksum
  /// that does not match, or a body that is not one text ending in its only zero.
  static Result Decode(std::string_view bytes, std::string* text);
};
