// The group runners (one lifecycle step over one singleton group) and the all-runners (one step
// over every group). Only the all-runners call the group runners; the launch, the loading scene and
// the restart call the all-runners.
#pragma once

void CreateBase();
void LoadBase();
void BindBase();
void StartBase();
void DestroyBase();

void CreateBlood();
void LoadBlood();
void BindBlood();
void StartBlood();
void DestroyBlood();

void CreateMgr();
void LoadMgr();
void BindMgr();
void StartMgr();
void DestroyMgr();

void CreateKeep();
void LoadKeep();
void BindKeep();
void StartKeep();
void DestroyKeep();
/// Writes every keep's pending change to its save file now, in the keeps' Destroy order (a purchase's
/// gain before its price); the server copies keep their own delay.
void SaveKeeps();

void CreateDataMgr();
/// Loads the tables, then destroys the effect templates once skills and creations have cloned them.
void LoadDataMgr();
/// Binds the tables, then, with every table bound, checks the references between them (DataCheck).
void BindDataMgr();
void StartDataMgr();
void DestroyDataMgr();

/// Installs the report sinks, seeds the random generator with the game clock's time in seconds, then
/// creates every group.
void CreateAll();
void LoadAll();
/// Whether the last LoadAll read every table file (the managers' tables too). When one was missing
/// or unreadable it raises error 1006 "Table %s can't be read, loading stopped" naming the first such
/// file, whose notice offers the restart, and answers false: the loading must not go on to bind and
/// start.
bool AreTablesRead();
void BindAll();
void StartAll();
/// Managers, keeps, table managers, HP bars, base.
void DestroyAll();
