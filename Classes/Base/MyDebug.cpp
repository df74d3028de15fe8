#include "Base/MyDebug.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Base/NodeTree.h"
#include "Base/ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Scene.h"

namespace {
// The formatting limit includes the terminating zero: at most 2044 characters of message.
constexpr size_t kFormatLimit = 2045;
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
  playerIdValue = &packetDoc["PlayerID"];
  logIdValue = &packetDoc["LogID"];
  messageValue = &packetDoc["Message"];
}

void MyDebug::Format(const char* format, va_list args) {
  int written = std::vsnprintf(logText, kFormatLimit, format, args);
  size_t length = written < 0 ? 0 : std::min(static_cast<size_t>(written), kFormatLimit - 1);
  logText[length] = '\n';
  logText[length + 1] = '\0';
}

void MyDebug::Log(LogType type, const char* format, ...) {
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
  lastReport = logText;
  ToConsole(kind == Kind::Error ? engine::LogPriority::Error : engine::LogPriority::Warn);
  switch (kind) {
    case Kind::Warn:
      ++warnsByCode[code];
      ++warnTotal;
      ToServer(code);
      break;
    case Kind::Error:
      ++errorsByCode[code];
      ++errorTotal;
      ToServer(code);
      ToNotifyWithRestart(code);
      break;
    case Kind::Notice:
      ToNotify(code);
      break;
  }
}

uint64_t MyDebug::GetWarnCount(int code) const {
  auto found = warnsByCode.find(code);
  return found == warnsByCode.end() ? 0 : found->second;
}

uint64_t MyDebug::GetErrorCount(int code) const {
  auto found = errorsByCode.find(code);
  return found == errorsByCode.end() ? 0 : found->second;
}

void MyDebug::ResetReportCounts() {
  warnsByCode.clear();
  errorsByCode.clear();
  warnTotal = errorTotal = 0;
  unpostedReports = 0;
  lastReport.clear();
}

void MyDebug::ToConsole(engine::LogPriority priority) { engine::DeviceLog::write(priority, kLogTag, logText); }

void MyDebug::ToServer(int logId) {
  const std::string url = ServerSettings::GetLogUrl();
  if (!engine::isPrivateTransport(url)) return;
  if (waitingPosts->load() >= kMostWaitingPosts) {
    ++unpostedReports;
    return;
  }
  std::string message(logText);
  if (unpostedReports > 0) {
    char note[64];
    std::snprintf(note, sizeof note, "(%llu earlier reports not posted)\n",
                  static_cast<unsigned long long>(unpostedReports));
    message += note;
    unpostedReports = 0;
  }
  logIdValue->SetInt(logId);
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
  std::shared_ptr<void> slot(nullptr, [waiting = waitingPosts](void*) { --*waiting; });
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Post;
  request.url = url;
  request.body = std::move(body);
  request.callback = [callback = responseCallback, slot](const engine::HttpResponse& response) { callback(response); };
  engine::HttpClient::getInstance()->send(std::move(request));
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
