// The battle HUD (UI index 4): where a touch on the field becomes a skill. It keeps the four base
// skills with their buttons and cool-down bars and fires the selected one while a finger is held on
// the field; it stocks the element orbs that monsters drop in twelve slots, turns up to four picked
// orbs into a combination code and, when a skill of the table carries that code and a talent of
// the team unlocks it, arms that combined skill, which a tap or a slide then fires. Besides that it
// shows the stage number, kills and money, the elapsed-time bar, the boss bar with its one-time
// intro, the wall's HP gauge, the pause button, and on a first battle the instruction overlay that
// starts the battle.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>

#include "Base/EventListenerSlot.h"
#include "Base/RecvControlUpdate.h"
#include "Effect/EffectPassInfo.h"
#include "Mgr/ControlData.h"
#include "Mgr/Stepable.h"
#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

class Affectable;
struct BattleInfo;
struct ElementStockData;
struct SkillData;
class UILoadingBarPercentProxy;
class UITimeLinePercentProxy;

/// One picked orb: its slot (-1 for none) and element.
struct CombineElementData {
  int8_t index = -1;
  int8_t element = 0;
  void Clear() {
    index = -1;
    element = 0;
  }
};

class UIGame : public UIBase, public RecvControlUpdate, public Stepable {
 public:
  static constexpr int kUIIndex = 4;
  static constexpr int kBaseSkillCount = 4;
  static constexpr int kSlotCount = 12;
  static constexpr int kPickCount = 4;
  /// Touches below this design y belong to the button strip and are ignored.
  static constexpr float kStripTop = 230.0f;

  static UIGame* create();
  /// Fills the battle scene's hooks with the five battle screens' factories and the HUD's calls.
  static void InstallBattleScreens();
  ~UIGame() override;

  void InitData() override;
  void InitUI() override;
  /// Commands 6 to 11; any other is warning 101 and false.
  bool RunUI(UIRunType command, void* a, void* b) override;
  void OnEventControlUpdate(engine::EventCustom* event) override;
  /// The bars' easing, the time bar and the base skills; always true.
  bool Step(float dt) override;

  /// The span the time bar fills against, in seconds.
  void SetGameTime(float seconds) { timeLimit = seconds; }
  /// Puts the HUD on the battle clock.
  void GameStart();

  /// Fires one skill from the player line with the touch's position and delta. False when its chain
  /// did not start, also for a kind without a row or a row without a chain, so that nothing is spent
  /// for a skill that did nothing.
  bool UseSkill(uint16_t kind, const ControlData& control);
  /// Selects base skill `index` (0 to 3) and arms it; an armed combination is cancelled with it.
  void SelectBaseSkill(int index);
  void UpdateUsingBaseSkill(float dt);
  void UpdatePassTime(float dt);
  void ShowBossHP(bool show);
  void SetBattleInfo(const BattleInfo* info);
  void InitFirstInsUI();
  static bool IsBaseSkill(uint16_t kind) { return kind >= 1 && kind <= kBaseSkillCount; }

  // --- element orbs and combined skills ---------------------------------------------------------
  /// The team's and the support pet's talents' skills.
  void InitSkillMap();
  /// The first empty slot is reserved for an orb of `element` in flight, and the record gets its
  /// target; with every slot in use the record is refused.
  void ReserveElementStockData(int element, ElementStockData& record);
  /// A reserved slot receives its orb; any other slot or value is left alone.
  void SetElementUI(uint16_t slot);
  void SetElementUI(uint16_t slot, int element);
  void RefreshElementUI();
  void SelectElement(int slot);
  /// Arms the combined skill of the picks' code when one is unlocked; base mode otherwise.
  bool CheckCombineSkill();
  void ShowCombineSkill();
  /// Undoes the picks; the orbs stay in their slots, and the HUD shows no armed skill (icon and
  /// light hidden).
  void CancelCombineElement();
  /// Spends the picked orbs of a combined skill that started: the light goes out at once, the icon
  /// plays "Use" and is hidden at its end, unless a new combination is armed by then.
  void UseCombineSkillFinish();
  void OnCombineAnimLastFrame();
  void ClearCombineElement();
  void ClearCombineElementArrayData();

  // --- touch handlers -----------------------------------------------------------------------------
  void UITouchEventBaseSkill(engine::Ref* sender, engine::Widget::TouchEventType type);
  void UITouchEventElement(engine::Ref* sender, engine::Widget::TouchEventType type);
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

  // --- what tests and scripts read -------------------------------------------------------------------
  int GetElementSlot(int slot) const { return slot >= 0 && slot < kSlotCount ? elementSlots[slot] : 0; }
  int GetPickCount() const { return pickCount; }
  int32_t GetCombineCode() const { return combineCode; }
  uint16_t GetCurrentSkill() const { return currentSkill; }
  uint16_t GetArmedBaseSkill() const { return baseSkill; }
  int GetSelectedBaseIndex() const { return selectedBase; }
  bool IsBaseMode() const { return baseMode; }
  bool IsHolding() const { return holding; }
  bool IsCombinePending() const { return combinePending; }
  float GetCoolDown(int index) const { return index >= 0 && index < kBaseSkillCount ? coolDowns[index] : 0.0f; }
  float GetPassTime() const { return passTime; }
  const std::set<uint16_t>& GetUnlockedSkills() const { return unlockedSkills; }
  engine::ImageView* GetTeachingOverlay() const { return teaching; }
  engine::ImageView* GetCombineIcon() const { return combineIcon; }
  engine::ImageView* GetSkillIconLight() const { return skillIconLight; }

 protected:
  UIGame() = default;

 private:
  friend class UIBase;
  void RegistEventData();
  void UnregistEventData();
  void BindTouch(engine::Widget* widget, void (UIGame::*handler)(engine::Ref*, engine::Widget::TouchEventType));
  void StartTeachingBattle();
  /// The row of a skill kind: a base skill's as read when the HUD was built, any other from the
  /// table; null for kind 0, which names no skill.
  const SkillData* Row(uint16_t kind) const;

  /// The four base skills' rows, read once per battle (a missing one is the table's default row).
  std::array<const SkillData*, kBaseSkillCount> baseRows{};
  std::array<engine::Button*, kBaseSkillCount> skillButtons{};
  std::array<engine::LoadingBar*, kBaseSkillCount> coolDownBars{};
  engine::ImageView* bossBar = nullptr;
  std::unique_ptr<UILoadingBarPercentProxy> bossProxy;
  std::unique_ptr<UITimeLinePercentProxy> playerProxy;
  engine::LoadingBar* timeBar = nullptr;
  engine::Button* pauseButton = nullptr;
  engine::Widget* cancelButton = nullptr;
  engine::Layout* fgRoot = nullptr;
  engine::Timeline* fgTimeline = nullptr;
  engine::ImageView* skillIconLight = nullptr;
  engine::Layout* bossRoot = nullptr;
  engine::Timeline* bossTimeline = nullptr;
  bool bossIntroPlayed = false;
  engine::ImageView* teaching = nullptr;

  uint16_t currentSkill = 0;
  int selectedBase = -1;
  uint16_t baseSkill = 0;
  std::array<float, kBaseSkillCount> coolDowns{};
  bool baseMode = true;
  bool holding = false;
  bool combinePending = false;
  ControlData lastControl;
  float timeLimit = 0.0f;
  float passTime = 0.0f;
  Affectable* player = nullptr;
  EventListenerSlot battleInfoListener;
  EffectPassInfo passInfo;

  std::array<int32_t, kSlotCount> elementSlots{};
  std::array<engine::Layout*, kSlotCount> slotPanels{};
  std::array<engine::Layout*, kPickCount> pickPanels{};
  int pickCount = 0;
  std::array<CombineElementData, kPickCount> picks{};
  int32_t combineCode = 0;
  std::set<uint16_t> unlockedSkills;
  engine::ImageView* combineIcon = nullptr;
  engine::Timeline* combineTimeline = nullptr;
};
