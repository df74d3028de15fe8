// The battle's background (UI index 2, drawn lowest): the stage's picture behind the field.
#pragma once

#include "UI/UIBase.h"

class UIGameBG : public UIBase {
 public:
  static constexpr int kUIIndex = 2;

  static UIGameBG* create();
  /// Loads the layout and shows the current stage's map picture in it.
  void InitUI() override;

 protected:
  UIGameBG() = default;

 private:
  friend class UIBase;
};
