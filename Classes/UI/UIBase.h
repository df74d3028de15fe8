// The base of every screen: an engine node registered with MyUIMgr under its UI index, reached by
// the rest of the game only through commands. The base handles command 0 (show or hide).
#pragma once

#include <cstdint>

#include "Mgr/UIRunType.h"
#include "engine/scene/Node.h"

class UIBase : public engine::Node {
 public:
  virtual void SetUIIndex(unsigned short index) { uiIndex = index; }
  unsigned short GetUIIndex() const { return uiIndex; }
  /// Command 0 shows or hides the screen with the bool that `a` points to and returns true; any
  /// other command is warning 101 "[Error] Error Command! UIIndex = %d, Command = %d" and false.
  virtual bool RunUI(UIRunType command, void* a, void* b);
  virtual void Show(bool show) { setVisible(show); }
  virtual void InitData() {}
  virtual void InitUI() {}
  /// The node's own initialisation, then InitData, then InitUI.
  bool init() override;

 protected:
  UIBase() = default;

 private:
  unsigned short uiIndex = 0;
};
