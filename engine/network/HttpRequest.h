// One request for the HTTP client: what to send, its limits, and where its reply goes.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/network/HttpResponse.h"

namespace engine {

/// A request as the game hands it to `HttpClient::send`. The limits have safe defaults; time-outs
/// must be positive.
struct HttpRequest {
  enum class Method { Get, Post };
  using Callback = std::function<void(const HttpResponse&)>;

  Method method = Method::Get;
  std::string url;
  /// Sent as is for a POST (binary-safe; its size is its length, not up to a zero byte).
  std::string body;
  /// Extra headers as (name, value); a name with ':' or a name or value with CR, LF or NUL is refused.
  std::vector<std::pair<std::string, std::string>> headers;
  /// Handed back unchanged in the reply, so one callback can tell its requests apart.
  std::string tag;
  std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};
  std::chrono::milliseconds totalTimeout{std::chrono::seconds(30)};
  /// A reply body larger than this aborts the transfer and is reported as a failure.
  size_t maxResponseBytes = size_t{1} << 20;
  /// A body larger than this is refused before anything is sent.
  size_t maxUploadBytes = size_t{1} << 20;
  /// Runs on the main thread with the reply; may be empty.
  Callback callback;
  /// False for a request whose reply changes nothing (a post to the server log): a scripted run does
  /// not wait for it (`HttpClient::awaitedInFlight`), and such requests never take the client's last
  /// free transfer, so they cannot hold up one that is waited for.
  bool awaited = true;
};

/// Whether a request to `url` travels where no one on the way can read it: over https, or plain http
/// to the loopback address 127.0.0.1 (the URL's host as parsed, with an optional numeric port; a URL
/// whose authority holds user information or anything a parser might read another host from is not).
/// Secrets (tokens) go only with such requests.
bool isPrivateTransport(const std::string& url);

}  // namespace engine
