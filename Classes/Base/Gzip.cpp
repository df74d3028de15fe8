/*
 * Packs and unpacks whole gzip buffers with zlib in a single call, returning the byte count or -1.
 */
#include "Base/Gzip.h"

#include <zlib.h>

#include <cstring>

namespace {
// 15 for the largest window plus 16, which selects the gzip wrapper in zlib.
constexpr int kGzipWindowBits = 31;
constexpr int kMemoryLevel = 8;

void setBuffers(z_stream* stream, const void* source, int32_t length, void* destination, int32_t capacity) {
  stream->next_in = static_cast<Bytef*>(const_cast<void*>(source));
  stream->avail_in = static_cast<uInt>(length);
  stream->next_out = static_cast<Bytef*>(destination);
  stream->avail_out = static_cast<uInt>(capacity);
}
}  // namespace

int32_t GzipCompress(const void* source, int32_t length, void* destination, int32_t capacity, int32_t level) {
  if (length < 0 || capacity < 0) return -1;
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    return -1;
  std::memset(destination, 0, static_cast<size_t>(capacity));
  setBuffers(&stream, source, length, destination, capacity);
  const int result = deflate(&stream, Z_FINISH);
  const int32_t count = capacity - static_cast<int32_t>(stream.avail_out);
  // deflateEnd comes first in the test so that the stream is freed on failure too. Anything but
  // Z_STREAM_END means the output didn't fit or the stream failed.
  if (deflateEnd(&stream) != Z_OK || result != Z_STREAM_END) return -1;
  return count;
}

int32_t GzipUncompress(const void* source, int32_t length, void* destination, int32_t capacity) {
  if (length < 0 || capacity <= 0) return -1;
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return -1;
  std::memset(destination, 0, static_cast<size_t>(capacity));
  setBuffers(&stream, source, length, destination, capacity);
  const int result = inflate(&stream, Z_NO_FLUSH);
  const int32_t count = capacity - static_cast<int32_t>(stream.avail_out);
  const bool ended = inflateEnd(&stream) == Z_OK;
  // A full buffer counts as failure, so at least one zero byte follows the data: a capacity of 100
  // takes at most 99 bytes.
  if (!ended || result != Z_STREAM_END || count >= capacity) {
    // Clears partial output, so a failed call leaves only zeros.
    std::memset(destination, 0, static_cast<size_t>(capacity));
    return -1;
  }
  return count;
}
