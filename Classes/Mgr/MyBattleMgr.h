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

  /// Starts the battle of the chosen stage from the battle-entry scene. The battle is not built
  /// yet: it only logs, and the battle-entry scene stays.
  void Fight();

 protected:
  MyBattleMgr();
};
