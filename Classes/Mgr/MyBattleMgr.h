// Battle bookkeeping: the stage, kills, the outcome and the rewards.
#pragma once

#include "Base/RecvSceneChange.h"
#include "Base/Singletonable.h"

class MyBattleMgr : public Singletonable, public RecvSceneChange {
 public:
  static constexpr const char* kName = "MyBattleMgr";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

 protected:
  MyBattleMgr();
};
