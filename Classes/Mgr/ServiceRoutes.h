// The game server's services by request code: what each one is, which finish handler of
// MyServiceMgr takes its reply, which keeps it carries, and what a failed exchange means for it.
#pragma once

#include <cstdint>
#include <span>

class KeepBase;
class MyServiceMgr;

struct ServiceRoute {
  enum class Kind {
    ParamTest,           // 2: only traced
    ReadAll,             // 101
    WriteAll,            // 102: every server keep
    ReadKeep,            // 103 to 121, odd
    WriteKeep,           // 104 to 122, even
    CreateAccount,       // 201
    IdByFacebookId,      // 202
    PlayerByFacebookId,  // 203
    FriendBatch,         // 204: every batch counts as answered, whatever its fate
  };
  using Finish = void (MyServiceMgr::*)(int result, const char* param);

  int32_t code;
  Kind kind;
  /// The finish handler of every kind but ParamTest and the writes (WriteFinish takes the code too).
  Finish finish = nullptr;
  /// The one keep a ReadKeep or WriteKeep carries.
  KeepBase* (*keep)() = nullptr;

  bool IsWrite() const { return kind == Kind::WriteAll || kind == Kind::WriteKeep; }
};

class ServiceRoutes {
 public:
  /// The route of `code`, or null for a code the game does not know.
  static const ServiceRoute* Find(int code);
  /// The keeps the game server holds, in bundle order.
  static std::span<KeepBase* (*const)()> ServerKeeps();
  /// Calls `visit` with each keep a write of `code` carries (all of them for 102, none for a code
  /// that is no write).
  template <class Visit>
  static void ForEachWrittenKeep(int code, Visit&& visit) {
    const ServiceRoute* route = Find(code);
    if (!route || !route->IsWrite()) return;
    if (route->kind == ServiceRoute::Kind::WriteKeep) {
      visit(*route->keep());
      return;
    }
    for (KeepBase* (*keep)() : ServerKeeps()) visit(*keep());
  }
};
