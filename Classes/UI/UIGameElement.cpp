// UIGame's element part: the orb slots, the picks and the combined skills they arm.
#include <cstdio>
#include <string>

#include "Base/MySingleton.h"
#include "Battle/ElementStockData.h"
#include "Battle/ElementType.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Data/TalentData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/PlayerPet.h"
#include "Keep/SupportPet.h"
#include "Mgr/MyBattleMgr.h"
#include "UI/UIGame.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr auto kFrame = engine::Widget::TextureResType::Plist;
// Added to an element while its orb is still in flight: 13 holds a slot for element 3. The value
// is not 0, so the slot no longer counts as free.
constexpr int kReserved = 10;

/// Where a flying orb ends, per slot: the upper row 1 to 6, then the lower row 7 to 12.
constexpr float kSlotTargets[UIGame::kSlotCount][2] = {{143, 190}, {210, 193}, {277, 195}, {362, 195},
                                                       {429, 194}, {496, 191}, {126, 120}, {193, 123},
                                                       {260, 125}, {379, 125}, {446, 123}, {513, 120}};

const char* const kStockedOrb[] = {"",
                                   "Resources/UI/Game/UnderUI-Skill01.png",
                                   "Resources/UI/Game/UnderUI-Skill02.png",
                                   "Resources/UI/Game/UnderUI-Skill03.png",
                                   "Resources/UI/Game/UnderUI-Skill04.png",
                                   "Resources/UI/Game/UnderUI-Skill05.png"};
const char* const kPickedOrb[] = {"",
                                  "Resources/UI/Game/UnderUI-Skill01a.png",
                                  "Resources/UI/Game/UnderUI-Skill02a.png",
                                  "Resources/UI/Game/UnderUI-Skill03a.png",
                                  "Resources/UI/Game/UnderUI-Skill04a.png",
                                  "Resources/UI/Game/UnderUI-Skill05a.png"};
constexpr int kOrbKinds = 5;

bool IsOrb(int value) { return value >= kStockElementFirst && value <= kStockElementLast; }

// The arrays are indexed by the element number itself, so the range check keeps a bad value from
// reading past their six entries.
const char* Orb(const char* const* images, int element) {
  return element >= 1 && element <= kOrbKinds ? images[element] : "";
}

void SetBackground(engine::Layout* panel, const char* image) {
  if (panel != nullptr) panel->setBackGroundImage(image, kFrame);
}

// Serves both pet types through the calls they have in common. A skill that several pets bring is
// stored once, because the target is a set.
template <class Pet>
void AddTalentSkills(const Pet& pet, std::set<uint16_t>& skills) {
  for (uint8_t i = 0; i < pet.GetTalentNumber(); ++i) {
    const TalentData* talent = pet.GetTalent(i);
    if (talent != nullptr && talent->Talent_Skills != 0) skills.insert(talent->Talent_Skills);
  }
}
}  // namespace

// Starts from an empty set, so it can run again after the team changes. CheckCombineSkill arms
// nothing that is not in this set. The team loop is bounded by kPickCount, so changing the number
// of picks also changes how many members are read.
void UIGame::InitSkillMap() {
  unlockedSkills.clear();
  const MyPetKeep* pets = MySingleton<MyPetKeep>::GetInstance();
  const uint8_t team = pets->GetNowTeam();
  for (uint8_t position = 0; position < kPickCount; ++position)
    if (const PlayerPet* pet = pets->GetTeamMember(team, position)) AddTalentSkills(*pet, unlockedSkills);
  if (const SupportPet* support = pets->GetSupportPet()) AddTalentSkills(*support, unlockedSkills);
}

// The slot is taken when the orb sets off, not when it lands, so two orbs in the air cannot head
// for the same place. With all slots in use only isReserve is written; stockPos and stockIndex
// keep their old values.
void UIGame::ReserveElementStockData(int element, ElementStockData& record) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (elementSlots[slot] != 0) continue;
    elementSlots[slot] = element + kReserved;
    record.stockPos = {kSlotTargets[slot][0], kSlotTargets[slot][1]};
    record.stockIndex = static_cast<uint16_t>(slot);
    record.isReserve = true;
    return;
  }
  record.isReserve = false;
}

// The landing half of ReserveElementStockData: 13 becomes 3 and the picture follows. A second call
// for the same slot would test 3 - 10 = -7 and change nothing.
void UIGame::SetElementUI(uint16_t slot) {
  if (slot >= kSlotCount || !IsOrb(elementSlots[slot] - kReserved)) return;
  elementSlots[slot] -= kReserved;
  SetElementUI(slot, elementSlots[slot]);
}

// Changes the picture only; elementSlots stays as it is.
void UIGame::SetElementUI(uint16_t slot, int element) {
  if (slot >= kSlotCount) return;
  SetBackground(slotPanels[slot], Orb(kStockedOrb, element));
}

// Picking an orb changes its picture but not its slot value, so redrawing from elementSlots also
// turns picked orbs back into stocked ones.
void UIGame::RefreshElementUI() {
  for (int slot = 0; slot < kSlotCount; ++slot)
    SetBackground(slotPanels[slot], IsOrb(elementSlots[slot]) ? Orb(kStockedOrb, elementSlots[slot]) : "");
}

// A picked orb stays in elementSlots until it is spent, so a repeated tap is recognised by
// searching the picks. Once four orbs are picked, every further tap is ignored, also one on a
// picked orb.
void UIGame::SelectElement(int slot) {
  if (pickCount >= kPickCount || slot < 0 || slot >= kSlotCount) return;
  for (int i = 0; i < pickCount; ++i) {
    if (picks[i].index != slot) continue;
    // The slot must be emptied before the cancel, which redraws the slots from elementSlots. The
    // other picks return to stock, and the code is 0 again.
    elementSlots[slot] = 0;  // a second tap discards the orb
    CancelCombineElement();
    ShowCombineSkill();
    return;
  }
  const int element = elementSlots[slot];
  if (!IsOrb(element)) return;
  SetBackground(slotPanels[slot], Orb(kPickedOrb, element));
  picks[pickCount] = {static_cast<int8_t>(slot), static_cast<int8_t>(element)};
  SetBackground(pickPanels[pickCount], Orb(kPickedOrb, element));
  // Each pick appends a decimal digit, so order matters: elements 2, 5 and 1 give 2, then 25, then
  // 251, while 1, 5, 2 gives 152.
  combineCode = combineCode * 10 + element;
  ShowCombineSkill();
  ++pickCount;
}

// Runs again after every pick, so a longer code can replace or disarm what a shorter one had
// armed. Code 0 means no picks and returns without touching the mode, which CancelCombineElement
// has already set to base.
bool UIGame::CheckCombineSkill() {
  if (combineCode == 0) return false;
  const SkillData* row = MySingleton<MySkillDataMgr>::GetInstance()->GetDataWithCode(static_cast<uint32_t>(combineCode));
  if (row != nullptr && row->Skill_Kind != 0 && unlockedSkills.count(row->Skill_Kind) != 0) {
    currentSkill = row->Skill_Kind;
    baseMode = false;
    return true;
  }
  baseMode = true;
  return false;
}

void UIGame::ShowCombineSkill() {
  const bool armed = CheckCombineSkill();
  if (armed && combineIcon != nullptr) {
    char frame[64];
    // Two digits at least, zero-padded: kind 7 loads Skill07.png.
    std::snprintf(frame, sizeof frame, "Resources/UI/Game/Skill%02d.png", currentSkill);
    combineIcon->loadTexture(frame, kFrame);
  }
  if (combineIcon != nullptr) combineIcon->setVisible(armed);
  if (skillIconLight != nullptr) skillIconLight->setVisible(armed);
  if (armed && combineTimeline != nullptr) combineTimeline->play("PutIn", false);
}

// Falls back to the base skill armed last. The picks are forgotten before the redraw, but the slot
// values are kept, so this alone costs no orbs; ClearCombineElement empties the slots first when
// they are to be spent.
void UIGame::CancelCombineElement() {
  pickCount = 0;
  combineCode = 0;
  currentSkill = baseSkill;
  baseMode = true;
  ClearCombineElementArrayData();
  for (engine::Layout* panel : pickPanels) SetBackground(panel, "");
  RefreshElementUI();
  if (combineIcon != nullptr) combineIcon->setVisible(false);
  if (skillIconLight != nullptr) skillIconLight->setVisible(false);
}

void UIGame::UseCombineSkillFinish() {
  ClearCombineElement();
  // The spent skill's icon plays "Use" once more on its way out; its last frame hides it.
  if (combineIcon == nullptr || combineTimeline == nullptr) return;
  // ClearCombineElement has just hidden the icon through the cancel, so it has to be shown again
  // or the animation would play unseen.
  combineIcon->setVisible(true);
  combineTimeline->play("Use", false);
}

// A new combination may be armed while "Use" is still playing. ShowCombineSkill then shows the
// icon with baseMode false, and this check keeps the old animation's end from hiding it.
void UIGame::OnCombineAnimLastFrame() {
  if (baseMode && combineIcon != nullptr) combineIcon->setVisible(false);
}

// Slots are emptied and uses counted before the cancel, because the cancel wipes the picks that
// name them. Unused entries carry index -1 and must be skipped, since the index goes straight into
// elementSlots.
void UIGame::ClearCombineElement() {
  for (const CombineElementData& pick : picks) {
    if (pick.index == -1) continue;
    elementSlots[pick.index] = 0;
    MySingleton<MyBattleMgr>::GetInstance()->AddElementUse(static_cast<ElementType>(pick.element));
  }
  CancelCombineElement();
}

void UIGame::ClearCombineElementArrayData() {
  for (CombineElementData& pick : picks) pick.Clear();
}
