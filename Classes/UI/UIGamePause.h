// The battle's pause screen (UI index 5): resume, restart the stage or leave for the lobby, over a
// summary of the pets that fight: their total attack and HP, the combined skills their talents
// unlock with the level the talents give them, and their other talents merged by talent group.
#pragma once

#include <cstdint>
#include <map>

#include "Data/SkillCodeData.h"
#include "UI/TalentDisplayData.h"
#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

class UIGamePause : public UIBase {
 public:
  static constexpr int kUIIndex = 5;
  /// Element codes show at most this many orbs.
  static constexpr int kMaxElementIcons = 4;

  static UIGamePause* create();
  ~UIGamePause() override;

  /// Binds the buttons, takes the row templates out of the list and builds the summary; hidden.
  void InitUI() override;
  /// Fills one row of the skill-row shape with a skill's title, icon and element orbs.
  virtual void SetListData(engine::Widget* row, const SkillCodeData& skill, unsigned short index);
  /// Builds the summary list of the current team and the support pet.
  void ShowTeamData();
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

  /// Shows an element code as orb pictures in the images named by `format` (with 1 to 4): one
  /// per decimal digit from the most significant on, the rest hidden. A code of 0 hides them all,
  /// and a code of more than four digits shows its first four.
  static void ShowElementCode(engine::Node* row, const char* format, uint32_t code);

 protected:
  UIGamePause() = default;

 private:
  friend class UIBase;
  template <class Pet>
  void AddPet(const Pet& pet, int32_t& attack, int32_t& hp, std::map<uint16_t, uint16_t>& skills,
              std::map<uint16_t, TalentDisplayData>& talents) const;

  engine::Button* resumeButton = nullptr;
  engine::Button* restartButton = nullptr;
  engine::Button* lobbyButton = nullptr;
  engine::ListView* list = nullptr;
  engine::ImageView* totalsTemplate = nullptr;
  engine::ImageView* skillTemplate = nullptr;
  engine::ImageView* talentTemplate = nullptr;
};
