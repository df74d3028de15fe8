// The registry of screens by UI index and the dispatch of their commands. The registry does not own
// the screens: the scene graph does, and a screen's owner unregisters it before it goes; an entry
// whose screen has gone anyway counts as unregistered.
#pragma once

#include <map>

#include "Base/Singletonable.h"
#include "Mgr/UIRunType.h"
#include "engine/base/Ref.h"

class UIBase;

class MyUIMgr : public Singletonable {
 public:
  static constexpr const char* kName = "MyUIMgr";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  /// Empties the registry.
  void Destroy() override;

  /// Registers `screen` under `index`, replacing an older entry, and gives the screen that index; a
  /// null screen is warning 1007 "[Error] UI pointer = NULL! UIIndex = %d" and leaves the registry
  /// unchanged.
  void RegisterUI(int index, UIBase* screen);
  /// Erases the entry, if any; the screen is not touched.
  void UnregisterUI(int index);
  /// Whether a live screen is registered under `index`.
  bool ContainsUI(int index) const;
  /// The registered screen's answer to the command; false, silently, when no live screen is
  /// registered under `index`.
  bool RunUI(int index, UIRunType command, void* a = nullptr, void* b = nullptr);

 protected:
  MyUIMgr() = default;

 private:
  std::map<int, engine::WeakRef<UIBase>> screens;
};
