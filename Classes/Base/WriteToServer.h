// The server writer of a keep: sends the keep's whole text to the game server 60 s after its first
// unsent change, and again after a growing delay while the network fails.
#pragma once

#include <cstdint>
#include <functional>

#include "Base/ServiceType.h"
#include "Base/Writable.h"

class Keepable;

class WriteToServer : public Writable {
 public:
  /// The game-server client the writers hand their writes and reads to, installed once at start-up
  /// by the application's wiring: a keep's text under a service (the request needing a linked
  /// account), and a read of a service.
  struct Sender {
    std::function<void(ServiceType service, const char* text, int32_t length)> write;
    std::function<void(ServiceType service)> read;
  };
  static void SetSender(Sender installed);

  WriteToServer(ServiceType readService, ServiceType writeService, Keepable* keep);

  /// When marked, hands the keep's text to the sender (MyServiceMgr::SetRequest) under the write
  /// service, which skips it while the player has no server account. A keep without a text yet, or a
  /// writer with no sender installed, sends nothing and stays marked. Returns true.
  bool Write() override;
  /// Asks the server for the keep under the read service; returns true.
  bool Read() override;

  /// What became of the last write sent, as the game-server client tells it.
  /// Stored: the server took it. Refused: the server answered with an error, the reply was refused or
  /// the write could not be sent (too large); it is reported once and not sent again, so only a new
  /// change writes again. NetworkFailed: no answer came; the write is sent again, silently, after a
  /// delay that starts at the writer's own (60 s) and doubles with each failure in a row, at most
  /// kMostRetryDelay.
  enum class Outcome { Stored, Refused, NetworkFailed };
  void Finished(Outcome outcome);
  /// The delay before the next retry after a network failure (the writer's own delay when none failed).
  float GetRetryDelay() const;

  static constexpr float kMostRetryDelay = 15.0f * 60.0f;

 private:
  Keepable* keep;
  /// Network failures in a row.
  int failures = 0;
  ServiceType readService;
  ServiceType writeService;
};
