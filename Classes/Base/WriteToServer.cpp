/*
 * Passes a keep's text to the installed sender and learns the result later through Finished, which
 * either ends the run of failures or marks the writer again with a longer delay. All writers share
 * one sender.
 */
#include "Base/WriteToServer.h"

#include <algorithm>
#include <cstdint>

#include "Base/Keepable.h"

namespace {
constexpr float kServerDelay = 60.0f;

WriteToServer::Sender& InstalledSender() {
  static WriteToServer::Sender sender;
  return sender;
}
}  // namespace

void WriteToServer::SetSender(Sender installed) { InstalledSender() = std::move(installed); }

WriteToServer::WriteToServer(ServiceType read, ServiceType write, Keepable* owner)
    : Writable(kServerDelay), keep(owner), readService(read), writeService(write) {}

bool WriteToServer::Write() {
  if (!dirty) return true;
  const char* text = keep->GetJson();
  const Sender& sender = InstalledSender();
  if (!text || !sender.write) return true;
  // Cleared before the call, so a sender that reports a network failure at once can set the mark
  // again.
  dirty = false;
  sender.write(writeService, text, keep->GetJsonSize());
  return true;
}

// Doubles once for each failure after the first: 60, 120, 240 and 480 s, then 960 s cut to 900 s.
float WriteToServer::GetRetryDelay() const {
  float after = GetDelay();
  for (int i = 1; i < failures && after < kMostRetryDelay; ++i) after *= 2.0f;
  return std::min(after, kMostRetryDelay);
}

void WriteToServer::Finished(Outcome outcome) {
  if (outcome != Outcome::NetworkFailed) {
    failures = 0;
    return;
  }
  if (failures < INT32_MAX) ++failures;
  Retry(GetRetryDelay());
}

bool WriteToServer::Read() {
  if (const Sender& sender = InstalledSender(); sender.read) sender.read(readService);
  return true;
}
