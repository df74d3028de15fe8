#include "Mgr/PacketBuffer.h"

#include <zlib.h>

#include <algorithm>

#include "Base/Gzip.h"

namespace {
constexpr int32_t kFastest = 1;
constexpr int kGzipWindowBits = 31;
/// Where an inflated text starts; it doubles until the text fits or the cap is passed.
constexpr size_t kFirstCapacity = 16384;

/// An upper bound of deflate's output for `length` input bytes, with the gzip header and trailer.
size_t gzipBound(size_t length) { return length + (length + 7) / 8 + (length + 63) / 64 + 5 + 18; }
}  // namespace

char* PacketBuffer::Reserve(size_t capacity) {
  if (bytes.size() < capacity) bytes.resize(capacity);
  return bytes.data();
}

PacketBuffer::Status PacketBuffer::Compress(const char* text, size_t length) {
  size = 0;
  if (length > static_cast<size_t>(INT32_MAX)) return Status::Oversized;
  // One byte over the cap tells an oversized body from a zlib failure.
  const int32_t capacity = static_cast<int32_t>(std::min(gzipBound(length), static_cast<size_t>(kCap) + 1));
  const int32_t written = GzipCompress(text, static_cast<int32_t>(length), Reserve(capacity), capacity, kFastest);
  if (written > kCap || (written < 0 && capacity > kCap)) return Status::Oversized;
  if (written < 0) return Status::Failed;
  size = written;
  return Status::Ok;
}

PacketBuffer::Status PacketBuffer::Inflate(const std::string& body) {
  size = 0;
  if (body.size() > static_cast<size_t>(UINT32_MAX)) return Status::Failed;
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return Status::Failed;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  // Room for the text and its zero byte: at most the cap and one byte, which marks an overflow.
  const size_t most = static_cast<size_t>(kCap) + 1;
  size_t capacity = std::min(kFirstCapacity, most);
  int result = Z_OK;
  while (result == Z_OK) {
    char* out = Reserve(capacity);
    stream.next_out = reinterpret_cast<Bytef*>(out + stream.total_out);
    stream.avail_out = static_cast<uInt>(capacity - stream.total_out);
    result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_BUF_ERROR && stream.avail_out == 0) result = Z_OK;
    if (result != Z_OK || stream.avail_out != 0) continue;
    if (capacity == most) break;
    capacity = std::min(capacity * 2, most);
  }
  const size_t produced = stream.total_out;
  inflateEnd(&stream);
  if (result == Z_OK) return Status::Oversized;
  if (result != Z_STREAM_END) return Status::Failed;
  if (produced >= most) return Status::Oversized;
  Reserve(produced + 1)[produced] = '\0';
  size = static_cast<int32_t>(produced);
  return Status::Ok;
}
