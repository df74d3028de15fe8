// The one diagnostics channel: development traces by category, coded warnings and errors that go to
// the device log and the server log, on-screen notices, and the restart an error notice offers.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Base/Singletonable.h"
#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"

/// Trace categories, bit flags tested against the log mask.
enum LogType : int32_t {
  LOG_LIFECYCLE = 1,
  LOG_LOADING = 2,
  LOG_SKILL = 4,
  LOG_FRIEND = 32,
  LOG_NETWORK = 128,
  LOG_FACEBOOK = 512,
  LOG_GAMESTATE = 1024,
  LOG_BATTLE = 2048,
  LOG_PAYMENT = 4096,
  LOG_PRELOAD = 8192,
  LOG_PLATFORM = 16384,
};

/// Codes of coded reports; a warning's or error's code is its server log id.
enum ResultType : int32_t {
  RESULT_PLAIN = 0,
  RESULT_UNSUPPORTED = 101,
  RESULT_BAD_ID = 102,
  RESULT_NETWORK = 104,
  RESULT_NOT_FOUND = 105,
  RESULT_ALREADY = 106,
  RESULT_BAD_RECORD = 107,
  RESULT_BAD_STATE = 111,
  RESULT_AUDIO = 1001,
  RESULT_CREATE_FAIL = 1002,
  RESULT_POOL_FAIL = 1003,
  RESULT_NOT_OVERRIDDEN = 1004,
  RESULT_SAVE_DATA = 1006,
  RESULT_NOT_ENOUGH = 1007,
  RESULT_LOCKED = 1008,
  RESULT_ASSET_UPDATE = 1009,
  RESULT_JNI_MISSING = 1010,
  RESULT_DATA_TABLE = 1011,
};

class MyDebug : public Singletonable {
 public:
  /// What the layers above do with a report, installed once at start-up by the application's
  /// wiring: queue the error notice for a code (its first button restarting the game, or not), empty
  /// the notice queue, and run the restart itself (DestroyAll, CreateAll, a new logo scene). A sink
  /// left unset does nothing: the report is still logged, counted and posted.
  struct Sinks {
    std::function<void(int code, bool withRestart)> notice;
    std::function<void()> clearNotices;
    std::function<void()> restart;
  };
  void SetSinks(Sinks installed) { sinks = std::move(installed); }

  /// The device log tag of every report.
  static constexpr const char* kLogTag = "Tibolo";
  /// Log id of every `Info` post.
  static constexpr int kInfoLogId = 3;
  /// Server-log posts that may wait for their reply at once; reports beyond them are not posted but
  /// counted, and the count rides on the next post that goes.
  static constexpr int kMostWaitingPosts = 32;
  /// Server-log posts in one minute of the game clock; reports beyond them are counted as above.
  static constexpr int kMostPostsPerMinute = 30;
  /// Distinct warnings and errors remembered as already written; past them the earliest is forgotten
  /// (and written again should it come back).
  static constexpr size_t kMostRememberedReports = 256;

  /// Writes the message to the device log when the category is on.
  [[gnu::format(printf, 3, 4)]] void Log(LogType type, const char* format, ...);
  /// Posts the message to the server log under log id 3 when the category is on.
  [[gnu::format(printf, 3, 4)]] void Info(LogType type, const char* format, ...);
  /// Writes the message to the device log and posts it under the code. A warning or error of a code
  /// and text already written is only counted: when its count reaches 10, 100, 1000, ... one line
  /// with the text and the count is written and posted instead.
  [[gnu::format(printf, 3, 4)]] void Warn(ResultType code, const char* format, ...);
  /// As Warn with a text already made (cut at the formatting limit), for reports made by the
  /// thousand, such as a table's refused rows, that need no formatting.
  void WarnText(ResultType code, std::string_view text);
  /// As Warn, then queues a notice whose first button restarts the game (at every error, repeated
  /// or not).
  [[gnu::format(printf, 3, 4)]] void Error(ResultType code, const char* format, ...);
  /// Writes the message to the device log and queues a notice without restart; posts nothing.
  [[gnu::format(printf, 3, 4)]] void Notice(int code, const char* format, ...);

  /// Writes logText to the device log; reports go at the priority of their kind (a warning or a
  /// notice as a warning, an error as an error), so a log that shows only those still shows them.
  void ToConsole(engine::LogPriority priority = engine::LogPriority::Debug);
  /// Posts logText under `logId` to the server log, only over https or to the loopback address;
  /// past kMostPostsPerMinute posts in the game clock's minute, or while kMostWaitingPosts posts wait
  /// for their reply, it counts the report instead.
  void ToServer(int logId);
  void ToNotify(int code);
  void ToNotifyWithRestart(int code);

  /// Asks for a restart: pauses the running scene's timers and actions and empties the notice queue
  /// at once; the restart itself (DestroyAll, CreateAll, a new logo scene) runs at the end of the
  /// scheduler's tick, before the frame's scene switch, so no old screen runs on freed table rows.
  void ReStart();

  /// The player id that later server-log posts carry.
  void _SetPlayerID(int id);

  /// Reports counted since start-up, repeats included (or since the last ResetReportCounts, which
  /// also forgets the reports written, the count of those not posted and the minute's posts): for
  /// the host's summary and tests.
  uint64_t GetWarnCount() const { return warnTotal; }
  uint64_t GetErrorCount() const { return errorTotal; }
  uint64_t GetWarnCount(int code) const;
  uint64_t GetErrorCount(int code) const;
  /// The text of the last Warn, Error or Notice, line feed included.
  const std::string& GetLastReport() const { return lastReport; }
  void ResetReportCounts();
  /// Tests only: no game operation changes the mask.
  void SetLogMaskForTest(int32_t mask) { logMask = mask; }
  int32_t GetLogMask() const { return logMask; }
  /// Server-log posts handed to the HTTP client whose reply has not come back (or been dropped).
  int GetWaitingPosts() const { return waitingPosts->load(); }

 protected:
  MyDebug();

 private:
  void InitPacketDoc();
  /// Formats into logText: at most 2044 characters, then a line feed.
  void Format(const char* format, va_list args);
  enum class Kind { Warn, Error, Notice };
  /// Counts the report in logText, then writes, posts and notifies as its kind says.
  void Report(Kind kind, int code);
  /// How many times the warning or error in logText came before this time, remembering it.
  uint64_t Remember(int code);
  /// Replaces logText by its text with the count of times it was reported.
  void ToRepeatLine(uint64_t times);
  /// Whether a post may go now, counting it in the minute's posts when it may.
  bool TakePostSlot();
  void ToNotice(int code, bool withRestart);
  void RunReStart();
  void GetResponse(const engine::HttpResponse& response);

  char logText[2048] = {};
  rapidjson::Document packetDoc;
  engine::HttpRequest::Callback responseCallback;
  rapidjson::Value* logIdValue = nullptr;
  rapidjson::Value* playerIdValue = nullptr;
  rapidjson::Value* messageValue = nullptr;
  rapidjson::StringBuffer packetBuffer;
  rapidjson::Writer<rapidjson::StringBuffer> packetWriter;
  int32_t logMask = -2;
  /// Shared with the posts' callbacks, which may be dropped (and destroyed on any thread) at exit.
  std::shared_ptr<std::atomic<int>> waitingPosts = std::make_shared<std::atomic<int>>(0);
  /// Reports not posted since the last post that went.
  uint64_t unpostedReports = 0;
  /// The game clock's minute (Unix seconds / 60) of the posts counted in postsThisMinute.
  int64_t postMinute = -1;
  int postsThisMinute = 0;
  /// Each warning and error written, keyed by a 64-bit digest of its code and text, with how often
  /// it came again; `remembered` holds the same keys, earliest first. Two reports of one digest
  /// would count as one: at 64 bits over a few hundred keys that never happens in practice.
  std::unordered_map<uint64_t, uint64_t> repeats;
  std::deque<uint64_t> remembered;
  /// The server log's address as last checked, and whether it may be posted to.
  std::string checkedLogUrl;
  bool checkedLogUrlPrivate = false;

  Sinks sinks;
  std::map<int, uint64_t> warnsByCode;
  std::map<int, uint64_t> errorsByCode;
  uint64_t warnTotal = 0;
  uint64_t errorTotal = 0;
  std::string lastReport;
};
