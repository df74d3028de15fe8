// The server writer of a keep: sends the keep's whole text to the game server 60 s after its first
// unsent change.
#pragma once

#include "Base/Writable.h"
#include "Mgr/ServiceType.h"

class Keepable;

class WriteToServer : public Writable {
 public:
  WriteToServer(ServiceType readService, ServiceType writeService, Keepable* keep);

  /// When marked, hands the keep's text to MyServiceMgr::SetRequest under the write service, which
  /// skips it while the player has no server account. A keep without a text yet sends nothing and
  /// stays marked. Returns true.
  bool Write() override;
  /// Asks the server for the keep under the read service; returns true.
  bool Read() override;

 private:
  Keepable* keep;
  ServiceType readService;
  ServiceType writeService;
};
