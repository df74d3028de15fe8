// gzip (deflate with the gzip wrapper, window bits 31) into and out of caller buffers.
#pragma once

#include <cstdint>

/// Compresses `length` bytes at `source` into `destination` (zero-filled first) at `level`. Returns
/// the bytes written, or -1 when zlib refuses the level or the whole stream does not fit `capacity`.
int32_t GzipCompress(const void* source, int32_t length, void* destination, int32_t capacity, int32_t level);
/// Decompresses one complete gzip stream into `destination` (zero-filled first). Returns the bytes
/// written when the stream ended with a valid trailer and left at least one zero byte behind the
/// output; otherwise (bad header, bad data, bad trailer, truncated or empty input, output that does
/// not fit) -1 with the destination all zero.
int32_t GzipUncompress(const void* source, int32_t length, void* destination, int32_t capacity);
