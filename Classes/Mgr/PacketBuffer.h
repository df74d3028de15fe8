// The byte buffer of the game-server exchanges: the gzip body of a request being built, and the
// inflated text of a reply. It grows to what an exchange needs, up to a cap of 1 MiB each way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PacketBuffer {
 public:
  /// The most bytes a request body, or the inflated text of a reply, may have.
  static constexpr int32_t kCap = 1 << 20;

  enum class Status { Ok, Oversized, Failed };

  /// Compresses `length` bytes of `text` at level 1 into the buffer. Oversized when the body would
  /// be over the cap, Failed when zlib fails; either way the buffer holds nothing.
  Status Compress(const char* text, size_t length);
  /// Inflates `body`, one complete gzip stream, into the buffer followed by a zero byte; the buffer
  /// grows as the text needs. Oversized when the text is over the cap (inflating stops there);
  /// Failed when the body is not one complete, valid stream. Either way the buffer holds nothing.
  Status Inflate(const std::string& body);

  const char* GetData() const { return bytes.data(); }
  /// The bytes held, without the zero byte after an inflated text.
  int32_t GetSize() const { return size; }

 private:
  /// Makes room for `capacity` bytes.
  char* Reserve(size_t capacity);

  std::vector<char> bytes;
  int32_t size = 0;
};
