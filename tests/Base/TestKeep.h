// A keep for the persistence suites: a JSON object of integers with both writers, whose check value
// a test can tamper with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Base/Keepable.h"
#include "Base/WriteToLocal.h"
#include "Base/WriteToServer.h"

class TestKeep : public Keepable {
 public:
  explicit TestKeep(const char* file = "t.bin")
      : local(file, this), server(SERVICE_READ_PLAYER, SERVICE_WRITE_PLAYER, this) {}

  int64_t GetCheckValue() override {
    ++checkValueCalls;
    return integrity;
  }
  void SetDirty(bool toLocal, bool toServer) override {
    Keepable::SetDirty(toLocal, toServer);
    if (toLocal) local.SetDirty();
    if (toServer) server.SetDirty();
  }
  void LinkJson(rapidjson::Document&) override {}
  bool Read(bool) override { return local.Read(); }
  void ReadFinish(const char* text, bool fromServer) override {
    readTexts.push_back(text ? std::optional<std::string>(text) : std::nullopt);
    Keepable::ReadFinish(text, fromServer);
    UpdateCheckValue(false, false);
  }
  bool Write() override {
    local.Write();
    server.Write();
    return true;
  }

  /// A change made in play: sets `key` and marks both writers.
  void Change(const char* key, int value) {
    if (!document.IsObject()) document.SetObject();
    if (document.HasMember(key))
      document[key].SetInt(value);
    else
      document.AddMember(rapidjson::Value(key, document.GetAllocator()).Move(), rapidjson::Value(value).Move(),
                         document.GetAllocator());
    ++integrity;
    UpdateCheckValue(true, true);
  }
  /// Changes the integrity value behind the keep's back, as a memory editor would.
  void Tamper() { integrity += 1000; }
  rapidjson::Document& Document() { return document; }

  WriteToLocal local;
  WriteToServer server;
  int64_t integrity = 0;
  int checkValueCalls = 0;
  std::vector<std::optional<std::string>> readTexts;
};
