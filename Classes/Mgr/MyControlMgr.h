// Touch input of a battle.
#pragma once

#include "Base/RecvGameStateChange.h"
#include "Base/Singletonable.h"

class MyControlMgr : public Singletonable, public RecvGameStateChange {
 public:
  static constexpr const char* kName = "MyControlMgr";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

 protected:
  MyControlMgr();
};
