/*
 * Sends HTTP requests on a worker thread through one libcurl multi handle and brings the replies
 * back to the main thread. send() checks a request, files its callback under an id and queues the
 * transfer; run() starts queued transfers, drives them and hands results to finish() and
 * deliver(), which pass callback and reply to the scheduler's task queue. mutex_ guards the queue,
 * the callbacks and the stop flag, while running transfers belong to the worker alone. After
 * shutdown() nothing more is accepted or answered.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {
namespace {
const char* const kLogTag = "HttpClient";
constexpr size_t kMaxParallel = 4;
// Transfers nobody waits for leave at least one of the parallel places to those that are waited for.
constexpr size_t kMaxUnawaited = kMaxParallel - 1;
constexpr int kIdlePollMs = 1000;

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

bool isHeaderText(const std::string& text) {
  // A line break would end the header early and start another; a zero byte would cut the text
  // short once it is passed as a C string.
  return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

/// Why a request cannot be sent, or "" when it can.
std::string refusalOf(const HttpRequest& request) {
  if (request.body.size() > request.maxUploadBytes)
    return "request body of " + std::to_string(request.body.size()) + " bytes exceeds the upload cap of " +
           std::to_string(request.maxUploadBytes) + " bytes";
  for (const auto& [name, value] : request.headers)
    if (name.empty() || name.find(':') != std::string::npos || !isHeaderText(name) || !isHeaderText(value))
      return "malformed request header";
  // libcurl reads 0 as no limit for the whole transfer and as its own default for connecting, so
  // neither is let through.
  if (request.connectTimeout.count() <= 0 || request.totalTimeout.count() <= 0)
    return "time-outs must be positive";
  return "";
}

long toCurlMs(std::chrono::milliseconds ms) {
  // long has 32 bits on some platforms; a larger value is held at the maximum instead of wrapping.
  return static_cast<long>(std::min<int64_t>(ms.count(), std::numeric_limits<long>::max()));
}

HttpResponse failure(const std::string& tag, const std::string& error) {
  HttpResponse response;
  response.tag = tag;
  response.error = error;
  return response;
}
}  // namespace

/// One request on its way: the request without its callback, and the transfer's own state.
struct HttpClient::Transfer {
  uint64_t id = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  bool overflow = false;
  char error[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it refers to the header list. It must already be out of the
  // multi handle by then.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Subtracting avoids an overflowing sum, and received stays within the cap, so the difference
    // cannot wrap. With a cap of 1000 and 900 held, a block of 200 exceeds the 100 left and is
    // refused whole.
    if (n > self->request.maxResponseBytes - self->received.size()) {
      self->overflow = true;
      return 0;  // anything but n aborts the transfer
    }
    self->received.append(data, n);
    return n;
  }
};

HttpClient* HttpClient::getInstance() {
  static HttpClient instance;
  return &instance;
}

HttpClient::HttpClient() {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // The director must outlive every client: built first, it is destroyed after the shared one.
  Director::getInstance();
  multi_ = curl_multi_init();
  if (!multi_) {
    DeviceLog::write(LogPriority::Error, kLogTag, "cannot create the transfer engine; nothing will be sent");
    stopping_ = true;
    open_->store(false);
    return;
  }
  worker_ = std::thread(&HttpClient::run, this);
}

HttpClient::~HttpClient() {
  shutdown();
  if (multi_) curl_multi_cleanup(multiOf(multi_));
}

bool HttpClient::send(HttpRequest request) {
  const std::string refusal = refusalOf(request);
  if (!refusal.empty()) DeviceLog::write(LogPriority::Warn, kLogTag, "refused " + request.url + ": " + refusal);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // After shutdown the callback is dropped uncalled, whereas a refused request still gets its
    // callback with the failure. Both return false.
    if (stopping_) return false;
    HttpRequest::Callback callback = std::move(request.callback);
    if (!refusal.empty()) {
      post(std::move(callback), failure(request.tag, refusal));
      return false;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId_++;
    transfer->request = std::move(request);
    // Filed under the same lock as the queue entry, so the worker cannot finish a transfer whose
    // callback is not yet known.
    callbacks_.emplace(transfer->id, Waiting{std::move(callback), transfer->request.awaited});
    queue_.push_back(std::move(transfer));
  }
  // Ends the worker's poll, or its next one if it is not waiting yet, so the request does not sit
  // out the idle time.
  curl_multi_wakeup(multiOf(multi_));
  return true;
}

// The lock is released before the join because the worker needs it to see stopping_. Callbacks
// still waiting are dropped uncalled. A repeated call returns early, as the thread is no longer
// joinable.
void HttpClient::shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    open_->store(false);
  }
  if (!worker_.joinable()) return;
  curl_multi_wakeup(multiOf(multi_));
  worker_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
  callbacks_.clear();
}

size_t HttpClient::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return callbacks_.size();
}

size_t HttpClient::awaitedInFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<size_t>(
      std::count_if(callbacks_.begin(), callbacks_.end(), [](const auto& entry) { return entry.second.awaited; }));
}

void HttpClient::run() {
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> starting;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
      size_t unawaited = static_cast<size_t>(
          std::count_if(active.begin(), active.end(), [](const auto& entry) { return !entry.second->request.awaited; }));
      // Takes requests in queue order but passes over unawaited ones at their limit. With three
      // unawaited running and an unawaited and an awaited one queued, the first stays and the
      // second takes the fourth place.
      for (auto it = queue_.begin(); it != queue_.end() && active.size() + starting.size() < kMaxParallel;) {
        if (!(*it)->request.awaited) {
          if (unawaited == kMaxUnawaited) {
            ++it;
            continue;
          }
          ++unawaited;
        }
        starting.push_back(std::move(*it));
        it = queue_.erase(it);
      }
    }
    for (auto& transfer : starting) {
      if (begin(*transfer)) {
        CURL* easy = transfer->easy;
        active.emplace(easy, std::move(transfer));
      } else {
        deliver(transfer->id, failure(transfer->request.tag, "cannot start the transfer"));
      }
    }

    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int left = 0;
    bool freedSlot = false;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;  // the message dies with the handle's removal
      // The easy handle must leave the multi handle before the erase below destroys the transfer
      // that owns it.
      curl_multi_remove_handle(multiOf(multi_), easy);
      auto it = active.find(easy);
      if (it == active.end()) continue;
      finish(*it->second, code);
      active.erase(it);
      freedSlot = true;
    }
    // A finished transfer frees a slot: start a waiting request at once instead of idling.
    if (freedSlot) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!queue_.empty()) continue;
    }
    curl_multi_poll(multiOf(multi_), nullptr, 0, kIdlePollMs, nullptr);
  }
  // Transfers cut off by the stop are detached before active destroys their easy handles.
  for (auto& entry : active) curl_multi_remove_handle(multiOf(multi_), entry.first);
}

bool HttpClient::begin(Transfer& transfer) {
  const HttpRequest& request = transfer.request;
  transfer.easy = curl_easy_init();
  CURL* easy = transfer.easy;
  if (!easy) return false;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for time-outs, which are unsuitable with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toCurlMs(request.connectTimeout));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toCurlMs(request.totalTimeout));
  // A declared length over the cap fails before the body comes; 0 would mean "no cap" to libcurl.
  if (request.maxResponseBytes > 0)
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min<size_t>(request.maxResponseBytes,
                                                              std::numeric_limits<curl_off_t>::max())));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  // libcurl keeps this pointer and, below, those to the error buffer and the body, without
  // copying, so the transfer must keep its address while it runs. Moving its unique_ptr does not
  // change that address.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);

  // No "Expect: 100-continue" round trip before larger bodies.
  transfer.headers = curl_slist_append(transfer.headers, "Expect:");
  for (const auto& [name, value] : request.headers)
    transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

  if (request.method == HttpRequest::Method::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  return transfer.headers && curl_multi_add_handle(multiOf(multi_), easy) == CURLM_OK;
}

void HttpClient::finish(Transfer& transfer, int code) {
  HttpResponse response;
  response.tag = transfer.request.tag;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  // overflow is tested before the other codes because an abort by onBody comes back as a write
  // error, which would hide the real reason.
  if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "response body exceeds the cap of " + std::to_string(transfer.request.maxResponseBytes) + " bytes";
    DeviceLog::write(LogPriority::Warn, kLogTag, transfer.request.url + ": " + response.error);
  } else if (code != CURLE_OK) {
    response.error = transfer.error[0] ? transfer.error : curl_easy_strerror(static_cast<CURLcode>(code));
  } else {
    // A complete reply keeps its body whatever the status: a 404 arrives with its body, succeeded
    // false and an error text. Redirects are not followed, so a 302 ends the same way.
    response.body = std::move(transfer.received);
    response.succeeded = response.status >= 200 && response.status <= 299;
    if (!response.succeeded) response.error = "HTTP status " + std::to_string(response.status);
  }
  deliver(transfer.id, std::move(response));
}

void HttpClient::deliver(uint64_t id, HttpResponse response) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return;
  auto it = callbacks_.find(id);
  if (it == callbacks_.end()) return;
  HttpRequest::Callback callback = std::move(it->second.callback);
  // Queued before the request stops counting, so inFlight() 0 means the reply is in the queue.
  post(std::move(callback), std::move(response));
  callbacks_.erase(it);
}

void HttpClient::post(HttpRequest::Callback callback, HttpResponse response) {
  // The task holds its own copy of open_, so it does not need the client to exist when it runs.
  // The flag is read at that moment, so replies queued before shutdown() but not yet run are
  // dropped.
  Director::getInstance()->getScheduler()->performInMainThread(
      [open = open_, callback = std::move(callback), response = std::move(response)] {
        if (*open && callback) callback(response);
      });
}

}  // namespace engine
