// Physics contacts of a battle.
#pragma once

#include "Base/RecvGameStateChange.h"
#include "Base/Singletonable.h"

class MyContactMgr : public Singletonable, public RecvGameStateChange {
 public:
  static constexpr const char* kName = "MyContactMgr";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

 protected:
  MyContactMgr();
};
