// The preloader: puts the resources of the preload list into the engine's caches, one item per
// 1/60 s tick, and reports its progress as "eLoadUpdate" with a pointer to a 32-bit percent.
#pragma once

#include <memory>
#include <vector>

#include "Base/Singletonable.h"
#include "Mgr/PreloadData.h"
#include "engine/base/Ref.h"

class MyResourceMgr : public engine::Ref, public Singletonable {
 public:
  static constexpr const char* kName = "MyResourceMgr";
  static constexpr const char* kPath = "Data/Preload.json";

  void Create() override;
  void Load() override;
  void Bind() override;
  /// Starts a preload run (Check). The managers' start step leaves this manager out: the loading
  /// scene starts it.
  void Start() override;
  /// Stops a run in progress and frees the list.
  void Destroy() override;

  /// Appends one row per row of "Data/Preload.json", in file order; bad rows are reported by the
  /// table reader and left out.
  void InitData();
  /// Reports 100 at once for an empty list; otherwise reports 0 and ticks every 1/60 s.
  void Check();
  /// Loads the next item and reports the new percent; at 100 the ticks stop and the list is freed.
  void Preload(float dt);
  void ClearData();
  size_t GetDataCount() const { return list.size(); }

 protected:
  MyResourceMgr() = default;

 private:
  void LoadItem(const PreloadData& item);
  void NotifyWorld(int32_t percent);

  std::vector<std::unique_ptr<PreloadData>> list;
  uint32_t done = 0;
};
