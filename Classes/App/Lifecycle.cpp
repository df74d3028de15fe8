/*
 * Takes the game's singletons through Create, Load, Bind, Start and Destroy, one group at a time.
 * A group runner passes its group and step to RunGroup, which finds the members and their order in
 * the singleton table; the all-runners fix the order of the groups. Base comes first on the way up
 * and last on the way down.
 */
#include "App/Lifecycle.h"

#include "App/ReportSinks.h"
#include "App/SingletonTable.h"
#include "Base/DateStamp.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Data/DataCheck.h"
#include "Data/DataReaderBase.h"
#include "Data/MyEffectDataMgr.h"
#include "Keep/KeepBase.h"

using G = SingletonGroup;
using S = LifecycleStep;

void CreateBase() {
  // Seeded from the game clock, like every date of the game: a run with the clock pinned draws the same.
  SeedRandom(static_cast<int32_t>(GetClockTime()));
  RunGroup(G::Base, S::Create);
}
void LoadBase() { RunGroup(G::Base, S::Load); }
void BindBase() { RunGroup(G::Base, S::Bind); }
void StartBase() { RunGroup(G::Base, S::Start); }
void DestroyBase() { RunGroup(G::Base, S::Destroy); }

void CreateBlood() { RunGroup(G::Blood, S::Create); }
void LoadBlood() { RunGroup(G::Blood, S::Load); }
void BindBlood() { RunGroup(G::Blood, S::Bind); }
void StartBlood() { RunGroup(G::Blood, S::Start); }
void DestroyBlood() { RunGroup(G::Blood, S::Destroy); }

void CreateMgr() { RunGroup(G::Mgr, S::Create); }
void LoadMgr() { RunGroup(G::Mgr, S::Load); }
void BindMgr() { RunGroup(G::Mgr, S::Bind); }
void StartMgr() { RunGroup(G::Mgr, S::Start); }
void DestroyMgr() { RunGroup(G::Mgr, S::Destroy); }

void CreateKeep() { RunGroup(G::Keep, S::Create); }
void LoadKeep() { RunGroup(G::Keep, S::Load); }
void BindKeep() { RunGroup(G::Keep, S::Bind); }
void StartKeep() { RunGroup(G::Keep, S::Start); }
void DestroyKeep() { RunGroup(G::Keep, S::Destroy); }
void SaveKeeps() {
  // Uses the Destroy order only as a list to walk: the members stay alive and usable. A member
  // that isn't a KeepBase fails the cast and is skipped.
  for (const SingletonEntry* member : GroupOrder(G::Keep, S::Destroy))
    if (auto* keep = dynamic_cast<KeepBase*>(member->instance())) keep->WriteLocal();
}

void CreateDataMgr() { RunGroup(G::DataMgr, S::Create); }
void LoadDataMgr() {
  RunGroup(G::DataMgr, S::Load);
  // DestroyDataMgr doesn't reach this table, because its entry carries only the Create and Load
  // bits.
  MySingleton<MyEffectDataMgr>::GetInstance()->Destroy();
}
bool AreTablesRead() {
  const std::vector<std::string>& unread = DataReaderBase::GetUnread();
  if (unread.empty()) return true;
  MySingleton<MyDebug>::GetInstance()->Error(RESULT_SAVE_DATA, "Table %s can't be read, loading stopped",
                                             unread.front().c_str());
  return false;
}
void BindDataMgr() {
  RunGroup(G::DataMgr, S::Bind);
  DataCheck::Run();
}
void StartDataMgr() { RunGroup(G::DataMgr, S::Start); }
void DestroyDataMgr() { RunGroup(G::DataMgr, S::Destroy); }

void CreateAll() {
  InstallReportSinks();
  CreateBase();
  CreateBlood();
  CreateMgr();
  CreateKeep();
  CreateDataMgr();
}

void LoadAll() {
  // Must come before every group, since managers read tables too. Without it, a failure from an
  // earlier load would still be listed after a restart and stop the loading again.
  DataReaderBase::ResetUnread();
  LoadBase();
  LoadBlood();
  LoadMgr();
  LoadKeep();
  LoadDataMgr();
}

void BindAll() {
  BindBase();
  BindBlood();
  BindMgr();
  BindKeep();
  BindDataMgr();
}

void StartAll() {
  StartBase();
  StartBlood();
  StartMgr();
  StartKeep();
  StartDataMgr();
}

// Keeps go while the table managers still exist, and MyDebug, in the base group, goes last of all.
void DestroyAll() {
  DestroyMgr();
  DestroyKeep();
  DestroyDataMgr();
  DestroyBlood();
  DestroyBase();
}
