#include "Base/WriteToServer.h"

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

bool WriteToServer::Read() {
  MySingleton<MyServiceMgr>::GetInstance()->SetRequest(readService, true);
  return true;
}
