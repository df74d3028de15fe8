#include "Base/WriteToServer.h"

#include <algorithm>
#include <cstdint>

#include "Base/Keepable.h"
#include "Base/MySingleton.h"
#include "Mgr/MyServiceMgr.h"

namespace {
constexpr float kServerDelay = 60.0f;
}

WriteToServer::WriteToServer(ServiceType read, ServiceType write, Keepable* owner)
    : Writable(kServerDelay), keep(owner), readService(read), writeService(write) {}

bool WriteToServer::Write() {
  if (!dirty) return true;
  const char* text = keep->GetJson();
  if (!text) return true;
  dirty = false;
  MySingleton<MyServiceMgr>::GetInstance()->SetRequest(writeService, text, keep->GetJsonSize(), true);
  return true;
}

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
  MySingleton<MyServiceMgr>::GetInstance()->SetRequest(readService, true);
  return true;
}
