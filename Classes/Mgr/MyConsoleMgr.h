// An empty manager: its steps only trace.
#pragma once

#include "Base/Singletonable.h"

class MyConsoleMgr : public Singletonable {
 public:
  static constexpr const char* kName = "MyConsoleMgr";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

 protected:
  MyConsoleMgr() = default;
};
