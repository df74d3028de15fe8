/*
 * Formats messages into one shared buffer, logText, and passes them on to the device log, the
 * server log and the notice sink. Warn, WarnText, Error and Notice go through Report, which counts
 * warnings and errors and holds back repeats; Log and Info bypass it and depend on logMask. Since
 * the steps read and overwrite the same buffer, their order matters. ToServer adds its own limits
 * and sends without waiting for the reply.
 */
#include "Base/MyDebug.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "Base/DateStamp.h"
#include "Base/NodeTree.h"
#include "Base/ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Scene.h"

namespace {
// The formatting limit includes the terminating zero: at most 2044 characters of message.
constexpr size_t kFormatLimit = 2045;

/// 10, 100, 1000, ...: the counts at which a repeated report is written again.
bool IsPowerOfTen(uint64_t n) {
  // Zero would divide by ten forever below, and a count of 1 must not pass as a repeat.
  if (n < 10) return false;
  while (n % 10 == 0) n /= 10;
  return n == 1;
}
}  // namespace

MyDebug::MyDebug()
    : packetDoc(nullptr, 1024), packetBuffer(nullptr, 256), packetWriter(packetBuffer, nullptr, 32) {
  responseCallback = [this](const engine::HttpResponse& response) { GetResponse(response); };
  InitPacketDoc();
}

void MyDebug::InitPacketDoc() {
  packetDoc.SetObject();
  auto& allocator = packetDoc.GetAllocator();
  packetDoc.AddMember("PlayerID", 0, allocator);
  packetDoc.AddMember("LogID", 0, allocator);
  packetDoc.AddMember("Message", "", allocator);
  // These pointers reach into the document's member array, which may move when it grows, so they
  // are taken after the last AddMember. Adding a member later would leave them dangling.
  playerIdValue = &packetDoc["PlayerID"];
  logIdValue = &packetDoc["LogID"];
  messageValue = &packetDoc["Message"];
}

void MyDebug::Format(const char* format, va_list args) {
  int written = std::vsnprintf(logText, kFormatLimit, format, args);
  // vsnprintf returns the length the whole message needed, not what it wrote: a message of 3000
  // characters is cut to 2044, with the line feed at index 2044 and the zero at 2045.
  size_t length = written < 0 ? 0 : std::min(static_cast<size_t>(written), kFormatLimit - 1);
  logText[length] = '\n';
  logText[length + 1] = '\0';
}

void MyDebug::Log(LogType type, const char* format, ...) {
  // The initial mask of -2 has every bit set but the lowest, so LOG_LIFECYCLE is the one category
  // that starts switched off.
  if ((type & logMask) == 0) return;
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  ToConsole();
}

void MyDebug::Info(LogType type, const char* format, ...) {
  if ((type & logMask) == 0) return;
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  ToServer(kInfoLogId);
}

void MyDebug::Warn(ResultType code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  Report(Kind::Warn, code);
}

void MyDebug::WarnText(ResultType code, std::string_view text) {
  const size_t length = std::min(text.size(), kFormatLimit - 1);
  std::memcpy(logText, text.data(), length);
  logText[length] = '\n';
  logText[length + 1] = '\0';
  Report(Kind::Warn, code);
}

void MyDebug::Error(ResultType code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  Report(Kind::Error, code);
}

void MyDebug::Notice(int code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  Report(Kind::Notice, code);
}

void MyDebug::Report(Kind kind, int code) {
  // Copied first, because ToRepeatLine and the trace inside ToServer both change logText.
  lastReport = logText;
  const auto priority = kind == Kind::Error ? engine::LogPriority::Error : engine::LogPriority::Warn;
  if (kind == Kind::Notice) {
    ToConsole(priority);
    ToNotify(code);
    return;
  }
  if (kind == Kind::Warn) {
    ++warnsByCode[code];
    ++warnTotal;
  } else {
    ++errorsByCode[code];
    ++errorTotal;
  }
  const uint64_t before = Remember(code);
  // On the tenth time `before` is 9, so the line goes out again with a count of 10; the second to
  // ninth times are only counted.
  if (before == 0 || IsPowerOfTen(before + 1)) {
    if (before > 0) ToRepeatLine(before + 1);
    // Must come before ToServer, whose "Sent" trace may replace logText.
    ToConsole(priority);
    ToServer(code);
  }
  if (kind == Kind::Error) ToNotifyWithRestart(code);
}

uint64_t MyDebug::Remember(int code) {
  const uint64_t text = std::hash<std::string_view>{}(std::string_view(logText));
  // Mixing in the code gives the same text under two codes two separate entries.
  const uint64_t key = text ^ (static_cast<uint64_t>(static_cast<uint32_t>(code)) * 0x9E3779B97F4A7C15ull);
  auto [found, added] = repeats.try_emplace(key, 0);
  if (!added) return ++found->second;
  remembered.push_back(key);
  if (remembered.size() > kMostRememberedReports) {
    // A repeat does not move its key in the queue, so the entry first reported earliest goes, even
    // if it came again a moment ago.
    repeats.erase(remembered.front());
    remembered.pop_front();
  }
  return 0;
}

void MyDebug::ToRepeatLine(uint64_t times) {
  char count[64];
  std::snprintf(count, sizeof count, " (reported %llu times)", static_cast<unsigned long long>(times));
  const size_t room = kFormatLimit - 1 - std::strlen(count);
  // Shortens a long text so that the count still fits behind it.
  const size_t length = std::min(std::strlen(logText) - 1, room);  // without the line feed
  std::snprintf(logText + length, sizeof logText - length, "%s\n", count);
}

uint64_t MyDebug::GetWarnCount(int code) const {
  auto found = warnsByCode.find(code);
  return found == warnsByCode.end() ? 0 : found->second;
}

uint64_t MyDebug::GetErrorCount(int code) const {
  auto found = errorsByCode.find(code);
  return found == errorsByCode.end() ? 0 : found->second;
}

// waitingPosts is left alone, since its slots belong to requests still under way.
void MyDebug::ResetReportCounts() {
  warnsByCode.clear();
  errorsByCode.clear();
  warnTotal = errorTotal = 0;
  unpostedReports = 0;
  postMinute = -1;
  postsThisMinute = 0;
  repeats.clear();
  remembered.clear();
  lastReport.clear();
}

void MyDebug::ToConsole(engine::LogPriority priority) { engine::DeviceLog::write(priority, kLogTag, logText); }

void MyDebug::ToServer(int logId) {
  std::string url = ServerSettings::GetLogUrl();
  // The transport check is repeated only when the address changes.
  if (url != checkedLogUrl) {
    checkedLogUrlPrivate = engine::isPrivateTransport(url);
    checkedLogUrl = url;
  }
  if (!checkedLogUrlPrivate) return;
  if (!TakePostSlot()) {
    ++unpostedReports;
    return;
  }
  // A copy is needed because the Log call below formats into logText again.
  std::string message(logText);
  if (unpostedReports > 0) {
    char note[64];
    std::snprintf(note, sizeof note, "(%llu earlier reports not posted)\n",
                  static_cast<unsigned long long>(unpostedReports));
    message += note;
    unpostedReports = 0;
  }
  logIdValue->SetInt(logId);
  // StringRef does not copy, so `message` must outlive Accept; the value is set back to ""
  // afterwards so that it does not point at a dead local.
  messageValue->SetString(rapidjson::StringRef(message.data(), message.size()));
  packetBuffer.Clear();
  packetWriter.Reset(packetBuffer);
  packetDoc.Accept(packetWriter);
  std::string body(packetBuffer.GetString(), packetBuffer.GetSize());
  packetBuffer.Clear();
  messageValue->SetString("");
  Log(LOG_NETWORK, "Sent: %s", body.c_str());

  // The slot is given back when the callback goes, whether it ran or was dropped unrun.
  ++*waitingPosts;
  // A shared_ptr holding null still runs its deleter once the last copy is gone. The deleter holds
  // the counter itself, not this object.
  std::shared_ptr<void> slot(nullptr, [waiting = waitingPosts](void*) { --*waiting; });
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Post;
  request.url = url;
  request.body = std::move(body);
  request.awaited = false;
  request.callback = [callback = responseCallback, slot](const engine::HttpResponse& response) { callback(response); };
  engine::HttpClient::getInstance()->send(std::move(request));
}

bool MyDebug::TakePostSlot() {
  const int64_t minute = static_cast<int64_t>(GetClockTime()) / 60;
  // Compares for inequality, so a clock set back also starts a new count. Second 119 falls in
  // minute 1, second 120 in minute 2.
  if (minute != postMinute) {
    postMinute = minute;
    postsThisMinute = 0;
  }
  if (postsThisMinute >= kMostPostsPerMinute || waitingPosts->load() >= kMostWaitingPosts) return false;
  ++postsThisMinute;
  return true;
}

void MyDebug::GetResponse(const engine::HttpResponse&) {}

void MyDebug::ToNotify(int code) { ToNotice(code, false); }

void MyDebug::ToNotifyWithRestart(int code) { ToNotice(code, true); }

void MyDebug::ToNotice(int code, bool withRestart) {
  if (sinks.notice) sinks.notice(code, withRestart);
}

void MyDebug::ReStart() {
  auto* director = engine::Director::getInstance();
  if (engine::Scene* running = director->getRunningScene()) PauseNodeTree(running);
  if (sinks.clearNotices) sinks.clearNotices();
  director->getScheduler()->performInMainThread([this] { RunReStart(); });
}

void MyDebug::RunReStart() {
  // A copy: the restart installs the sinks again while it runs.
  const std::function<void()> restart = sinks.restart;
  if (restart) restart();
}

void MyDebug::_SetPlayerID(int id) { playerIdValue->SetInt(id); }
