// The purchases' own save file ("pay.bin", in the keeps' file format, written atomically): the
// store order ids already granted, so that a purchase text replayed later, even after a restart, is
// not granted again, and the payloads handed to purchases not yet granted, so that a purchase the
// store delivers after a restart is still recognised. It stays on the device.
#pragma once

#include <deque>
#include <set>
#include <string>

#include "Base/Keepable.h"
#include "Base/WriteToLocal.h"

class PurchaseLedger : public Keepable {
 public:
  static constexpr const char* kFileName = "pay.bin";
  /// The most payloads remembered; the oldest is forgotten first.
  static constexpr size_t kMaxPayloads = 16;

  PurchaseLedger();

  /// Reads the file. A damaged file is warning 1006 (set aside as "pay.bin.bad") and an empty
  /// ledger.
  void Load();
  bool IsGranted(const std::string& orderId) const { return orders.contains(orderId); }
  bool IsIssued(const std::string& payload) const;
  /// Remembers the payload of a purchase being started and writes the file now; false when it could
  /// not be written (the payload is still remembered in this run).
  bool Issue(const std::string& payload);
  /// Remembers `orderId` as granted, forgets its payload and writes the file now; false when it could
  /// not be written (the order is still remembered in this run).
  bool Grant(const std::string& orderId, const std::string& payload);

  /// The file's data: {"Orders": [texts], "Payloads": [texts]}; anything else counts as damaged.
  void ReadFinish(const char* text, bool fromServer) override;
  /// Marks the document stale and the file for writing.
  void SetDirty(bool local, bool server) override;
  /// Writes the file if it is marked; false when the write failed (warning 1006, retried later).
  bool Write() override { return file.Write(); }
  /// The ledger is never sent to the server.
  void LinkJson(rapidjson::Document&) override {}

 private:
  /// Rebuilds the document from the order ids and payloads and writes it.
  bool Save();
  /// Empties the ledger, copies the file aside and reports it.
  void Damaged();

  WriteToLocal file;
  std::set<std::string> orders;
  std::deque<std::string> payloads;
};
