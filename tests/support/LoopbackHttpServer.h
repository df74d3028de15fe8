// A plain-HTTP server on 127.0.0.1 for tests that talk to a network peer.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// Serves on a free loopback port from its own thread. Add routes through `routes()`, then `start()`.
/// Every request is recorded, body and headers included, once it has been answered.
class LoopbackHttpServer {
 public:
  struct Received {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
  };

  LoopbackHttpServer();
  /// Releases stalled handlers, stops serving and joins the server thread.
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  /// The underlying server, for adding routes before `start()`.
  httplib::Server& routes() { return server_; }
  /// A GET and POST route that holds its reply until `release()` (or the server goes), then answers
  /// 200 "late".
  void addStall(const std::string& path);
  /// Binds a free port and serves; returns once requests are being accepted.
  void start();
  void release();

  /// "http://127.0.0.1:<port>" + path.
  std::string url(const std::string& path) const;
  std::vector<Received> received() const;

  /// A loopback URL on a port nothing listens on, so connecting is refused.
  static std::string closedPortUrl(const std::string& path);

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool isReleased_ = false;
  std::vector<Received> received_;
};
