// The reply to one HTTP request, as its callback receives it on the main thread.
#pragma once

#include <string>

namespace engine {

/// `succeeded` is true only when the transfer completed with a 2xx status; otherwise `error` says why
/// (refused, transport failure or time-out, oversized body, or "HTTP status N").
struct HttpResponse {
  bool succeeded = false;
  /// The HTTP status, or 0 when no reply arrived.
  long status = 0;
  /// What the server sent; kept for a failed status, empty after a transport failure or an oversized reply.
  std::string body;
  std::string error;
  /// The request's tag.
  std::string tag;
};

}  // namespace engine
