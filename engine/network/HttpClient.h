// The HTTP client over libcurl: sends requests on one worker thread and hands every reply to the
// main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {

/// Sends GET and POST requests asynchronously over http and https (no other scheme, and redirects are
/// not followed: a 3xx reply is a failure). TLS peer and host verification is always on. Several transfers may run at once, all on the one worker thread, so a stalled server
/// does not hold up the others; replies can therefore arrive in any order.
///
/// Every reply reaches its callback through the scheduler's main-thread queue, so it runs on the main
/// thread at the end of a later frame, never inside `send`. The client just calls the std::function:
/// a callback that can outlive its receiver must capture an `engine::WeakRef` to it and do nothing
/// when that handle has gone null.
class HttpClient {
 public:
  /// The client the game shares; it lives until process exit.
  static HttpClient* getInstance();

  HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  /// Shuts down (see `shutdown`).
  ~HttpClient();

  /// Takes a request for sending and returns true. A request it refuses (body over its upload cap,
  /// a malformed header, a time-out that is not positive) is not sent, returns false and still
  /// gets exactly one failure reply through the main-thread queue. After `shutdown` it returns false
  /// and never calls back. Callable from any thread.
  bool send(HttpRequest request);

  /// Stops and joins the worker: running transfers are aborted, queued ones are dropped, and no
  /// callback of this client runs afterwards, not even for replies already waiting in the main-thread
  /// queue. Call it on the main thread; calling it again does nothing.
  void shutdown();

  /// Requests taken whose reply has not yet been handed to the main-thread queue; at 0 every reply
  /// is queued and arrives at the next frame.
  size_t inFlight() const;
  /// The same, counting only requests that are `awaited`.
  size_t awaitedInFlight() const;

 private:
  struct Transfer;

  void run();
  bool begin(Transfer& transfer);
  void finish(Transfer& transfer, int code);
  void deliver(uint64_t id, HttpResponse response);
  void post(HttpRequest::Callback callback, HttpResponse response);

  void* multi_ = nullptr;  // the libcurl multi handle the worker drives
  std::thread worker_;
  mutable std::mutex mutex_;
  bool stopping_ = false;
  uint64_t nextId_ = 1;
  std::deque<std::unique_ptr<Transfer>> queue_;
  struct Waiting {
    HttpRequest::Callback callback;
    bool awaited = true;
  };
  std::map<uint64_t, Waiting> callbacks_;
  /// Shared with every queued reply; false once the client has shut down.
  std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace engine
