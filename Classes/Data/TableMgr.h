// Base of the table managers: the lifecycle steps every one of them has. Each step first traces the
// manager's qualified name; Load then reads the table (InitData) and Destroy frees its rows
// (ClearData).
#pragma once

#include <cstdint>

#include "Base/Singletonable.h"

class TableMgr : public Singletonable {
 public:
  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// Reads the table file into the manager; returns the file's row count.
  virtual uint32_t InitData() = 0;
  /// Frees every row.
  virtual void ClearData() = 0;

  const char* GetName() const { return name; }
  const char* GetFilePath() const { return path; }

 protected:
  /// `managerName` ("MyMsgDataMgr") traces the steps; `tablePath` ("Data/Message.json") is its file.
  TableMgr(const char* managerName, const char* tablePath) : name(managerName), path(tablePath) {}

 private:
  const char* name;
  const char* path;
};
