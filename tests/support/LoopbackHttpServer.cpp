/*
 * Runs an httplib server on its own thread and keeps a copy of each request it logs. The handlers
 * run off the test's thread, so the record and the release flag share one mutex. Routes are added
 * first, then start() picks the port that url() puts into its result.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "support/WaitFor.h"

namespace {
constexpr auto kStallLimit = std::chrono::seconds(60);
}

LoopbackHttpServer::LoopbackHttpServer() {
  // httplib logs after it has sent the response, so a client can hold its reply a moment before
  // received() shows the request.
  server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back({req.method, req.path, req.body, req.headers});
  });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Comes before the join, which would otherwise wait for held handlers until their limit runs
  // out.
  release();
  if (thread_.joinable()) {
    server_.stop();
    thread_.join();
  }
}

void LoopbackHttpServer::addStall(const std::string& path) {
  auto stall = [this](const httplib::Request&, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The flag is never cleared, so a request that arrives after release() is answered at once.
    released_.wait_for(lock, kStallLimit, [this] { return isReleased_; });
    res.set_content("late", "text/plain");
  };
  server_.Get(path, stall);
  server_.Post(path, stall);
}

void LoopbackHttpServer::start() {
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() before the accept loop runs would be lost, and the join in the destructor would hang.
  waitFor([this] { return server_.is_running(); });
}

void LoopbackHttpServer::release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    isReleased_ = true;
  }
  released_.notify_all();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

std::string LoopbackHttpServer::closedPortUrl(const std::string& path) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 in the zeroed address lets the system choose, and getsockname reads the choice back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);  // bound but never listening: the port is free and refuses connections
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}
