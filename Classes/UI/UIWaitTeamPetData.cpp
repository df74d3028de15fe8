// The team screen's pet detail panel (PD): one pet's figure, rank, attack, HP and name, a row per
// skill its talents grant and a row per group of its other talents. Its arrows walk the storehouse's
// sorted pets or the slots of the team shown, after where it was opened; its buttons open the
// talent wash and level-up panels for the pet on show.
#include <algorithm>
#include <map>
#include <string>

#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/PetBaseData.h"
#include "Data/TalentData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyAudioMgr.h"
#include "UI/UIPetFigure.h"
#include "UI/UIWaitTeam.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace {
// Shows one pet at a time and remembers it by UID, so that other panels can ask PDGetCurrentPet
// for it. PDShowPetDataByIndex and PDShowPetDataByTeamIndex build the widgets on first use, record
// which list is being browsed and hand the pet to PDShowPetData, which redraws the panel. The
// arrows read that record to choose a list, then come back in through the same two methods.
// InitPDData has to run before them, as it clears the flag they test.
constexpr int32_t kBrowseStorehouse = 1;
constexpr int32_t kBrowseTeam = 0;

}  // namespace

void UIWaitTeam::InitPDData() {
  petDataPanel = nullptr;
  nameRowTemplate = nullptr;
  petSkillRowTemplate = nullptr;
  petTalentRowTemplate = nullptr;
  // With no UID set, PDGetCurrentPet returns null and the level-up panel has no pet to raise.
  currentPetUid.reset();
  petDataBuilt = false;
  currentStorehouseIndex = 0;
  currentTeamSlot = 0;
  browsing = kBrowseTeam;
}

void UIWaitTeam::InitPetDataUI() {
  petDataBuilt = true;
  petDataPanel = UISeekImageView(GetRootWidget(), "WaitTeamDemonData");
  auto handler = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventPetData(sender, type); };
  BindButtons(petDataPanel, handler,
              {{&petDataClose, "WaitTeamDemonData_Close"},
               {&petDataPrevious, "WaitTeamDemonData_L"},
               {&petDataNext, "WaitTeamDemonData_R"},
               {&petDataWash, "WaitTeamDemonData_Button3"},
               {&petDataLevelUp, "WaitTeamDemonData_Button1"}});
  petDataList = UISeekListView(petDataPanel, "WaitTeamDemonData_ListView");
  UIListViewCloneChild(nameRowTemplate, petDataList, "WaitTeamDemonData_Name");
  UIListViewCloneChild(petSkillRowTemplate, petDataList, "WaitTeamDemonData_Panel1");
  UIListViewCloneChild(petTalentRowTemplate, petDataList, "WaitTeamDemonData_Panel2");
  if (petDataList != nullptr) petDataList->removeAllItems();
  if (petDataPanel != nullptr) petDataPanel->setVisible(false);
}

// The loop runs over the addresses of the members, so the assignment clears the member itself and
// a second call releases nothing.
void UIWaitTeam::PDDestroy() {
  for (engine::ImageView** row : {&nameRowTemplate, &petSkillRowTemplate, &petTalentRowTemplate}) {
    if (*row != nullptr) (*row)->release();
    *row = nullptr;
  }
}

// The index is a position in sortedPets. Past its end, the remembered UID stays as it was and
// nothing is redrawn.
void UIWaitTeam::PDShowPetDataByIndex(unsigned short index) {
  if (!petDataBuilt) InitPetDataUI();
  browsing = kBrowseStorehouse;
  currentStorehouseIndex = index;
  PlayerPet* pet = PSGetPlayerPetFromSortPetVec(index);
  if (pet != nullptr) currentPetUid = pet->GetUID();
  PDShowPetData(pet);
}

void UIWaitTeam::PDShowPetDataByTeamIndex(unsigned short slot) {
  if (!petDataBuilt) InitPetDataUI();
  // Slots run from 0 to kSlots - 1; any other value is dropped before the browsing state changes.
  if (slot >= kSlots) return;
  browsing = kBrowseTeam;
  currentTeamSlot = slot;
  PlayerPet* pet = MySingleton<MyPetKeep>::GetInstance()->GetTeamMember(TMGetCurrentPage(), static_cast<uint8_t>(slot));
  // An empty slot leaves the earlier pet on show, yet currentTeamSlot has moved, so the next arrow
  // press steps on from the empty slot.
  if (pet != nullptr) currentPetUid = pet->GetUID();
  PDShowPetData(pet);
}

// The pet is looked up by UID on each call, so no PlayerPet pointer is kept here while pets come
// and go.
PlayerPet* UIWaitTeam::PDGetCurrentPet() const {
  return currentPetUid ? MySingleton<MyPetKeep>::GetInstance()->GetPet(*currentPetUid) : nullptr;
}

// Positions shift when the storehouse is sorted again or pets leave it, so the pet is searched for
// by UID first. If it is gone, the stored position is held to the last pet: 9 with six pets left
// gives 5. An empty storehouse gives 0.
uint16_t UIWaitTeam::PDCurrentStorehouseIndex() const {
  const auto at = std::find_if(sortedPets.begin(), sortedPets.end(),
                               [this](const PlayerPet* pet) { return currentPetUid == pet->GetUID(); });
  if (at != sortedPets.end()) return static_cast<uint16_t>(at - sortedPets.begin());
  return sortedPets.empty() ? 0 : std::min<uint16_t>(currentStorehouseIndex, static_cast<uint16_t>(sortedPets.size() - 1));
}

// Stops at either end and does not wrap round. With no pets i is 0 and neither branch runs.
void UIWaitTeam::PDShowNextPetData(bool next) {
  const uint16_t i = PDCurrentStorehouseIndex();
  if (next && i + 1u < sortedPets.size())
    PDShowPetDataByIndex(static_cast<uint16_t>(i + 1));
  else if (!next && i >= 1)
    PDShowPetDataByIndex(static_cast<uint16_t>(i - 1));
}

void UIWaitTeam::PDShowNextTeamPetData(bool next) {
  const uint16_t s = currentTeamSlot;
  if (next && s + 1 < kSlots)
    PDShowPetDataByTeamIndex(static_cast<uint16_t>(s + 1));
  else if (!next && s >= 1)
    PDShowPetDataByTeamIndex(static_cast<uint16_t>(s - 1));
}

void UIWaitTeam::PDShowPetData(PlayerPet* pet) {
  // A null pet leaves the panel, and whatever it shows, untouched.
  if (pet == nullptr || petDataPanel == nullptr) return;
  const PetBaseData* kind = pet->GetBase();
  if (petDataList != nullptr) petDataList->removeAllItems();
  if (engine::ImageView* figure = UISeekImageView(petDataPanel, "WaitTeamDemonData_Demon")) {
    // The previous pet's figure is a child of this image and would stay there beside the new one.
    figure->removeAllChildren();
    UIPetFigure::AddLooped(figure, kind);
  }
  UIImageViewLoadTexture(petDataPanel, "WaitTeamDemonData_Star", UIPetFigure::RankStarFrame(pet->GetRank()));
  UITextSetStringWithNumber(petDataPanel, "WaitTeamDemonData_AtkNB", pet->GetAttack());
  UITextSetStringWithNumber(petDataPanel, "WaitTeamDemonData_HPNB", pet->GetHp());
  if (engine::ImageView* row = AppendRow(petDataList, nameRowTemplate))
    UITextSetString(row, "WaitTeamDemonData_NameText", kind != nullptr ? kind->name : "");
  std::map<uint16_t, TalentDisplayData> groups;
  for (uint8_t i = 0; i < pet->GetTalentNumber(); ++i) {
    const TalentData* talent = pet->GetTalent(i);
    if (talent == nullptr) continue;
    if (talent->Talent_Skills != 0) {
      // Here each skill talent gets a row of its own, with no adding up. Appended inside the loop,
      // these rows stand above the grouped talents, which wait until all are summed.
      FillSkillRow(AppendRow(petDataList, petSkillRowTemplate), "WaitTeamDemonData_", talent->Talent_Skills,
                   TalentLevel(talent->Talent_Data));
      continue;
    }
    // Two talents of one group, 5 and 3, make one line of 8 with the text of the first.
    const auto found = groups.find(talent->Talent_Group);
    if (found == groups.end())
      groups[talent->Talent_Group] = {talent->Talent_PS, talent->Talent_Data};
    else
      found->second.value += talent->Talent_Data;
  }
  for (const auto& [group, line] : groups)
    if (engine::ImageView* row = AppendRow(petDataList, petTalentRowTemplate))
      UITextSetString(row, "WaitTeamDemonData_TalentPS",
                      SafeFormat::Format(line.text, {static_cast<double>(line.value)}));
  if (petDataList != nullptr) {
    petDataList->jumpToTop();
    petDataList->forceLayout();
  }
  petDataPanel->setVisible(true);
}

void UIWaitTeam::UITouchEventPetData(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == petDataClose) {
    if (petDataPanel != nullptr) petDataPanel->setVisible(false);
  } else if (sender == petDataPrevious || sender == petDataNext) {
    const bool next = sender == petDataNext;
    // Whichever method last chose a pet has set browsing, so the arrows stay in the list the panel
    // was opened from.
    if (browsing == kBrowseStorehouse)
      PDShowNextPetData(next);
    else
      PDShowNextTeamPetData(next);
  } else if (sender == petDataWash) {
    CLShow(true);
  } else if (sender == petDataLevelUp) {
    // PLShow takes its pet from PDGetCurrentPet, so currentPetUid must already name the one on
    // show.
    PLShow(true);
  }
}
