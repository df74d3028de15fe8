// The team screen's talent wash panel (CL): re-rolls one talent of the pet on show in the detail
// panel, for money, diamonds or a re-roll item. A pet's first re-roll is confirmed through a notice
// and fixes which talent it may re-roll from then on; later re-rolls go at once.
#include <string>

#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/TalentData.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyAudioMgr.h"
#include "UI/UIWaitTeam.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"

namespace {
// Numbers handed to PushTeamNotice: the first asks before a pet's first re-roll, the other three
// answer a refusal by IsWashable, one for each way to pay.
constexpr int kConfirmNotice = 13;
constexpr int kNoMoneyNotice = 7;
constexpr int kNoDiamondNotice = 6;
constexpr int kNoItemNotice = 21;
const char* const kTalentSheet = "Combine/WaitTalentIcon.plist";
const char* const kTalentTexture = "Combine/WaitTalentIcon.png";
const char* const kNoTalent = "Resources/UI/WaitTeam/c-07a.png";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);

/// A slot and its level text as selectable (white, enabled) or not (grey, disabled).
void MarkSlot(engine::ImageView* slot, engine::Text* level, bool selectable) {
  const engine::Color3B& colour = selectable ? kWhite : kGrey;
  // Either pointer may be null: a widget the layout lacks is skipped, and empty slots are marked
  // with no level text.
  if (slot != nullptr) {
    slot->setEnabled(selectable);
    slot->setColor(colour);
  }
  if (level != nullptr) level->setColor(colour);
}
}  // namespace

// Clearing washBuilt makes the next CLShow(true) look the widgets up again through InitCLUI.
void UIWaitTeam::InitCLData() {
  washPanel = nullptr;
  washBuilt = false;
  selectedTalent = 0;
  payType = PROP_MONEY;
}

void UIWaitTeam::InitCLUI() {
  washBuilt = true;
  // The sheet goes into the frame cache before any slot is filled, because CLShowPetTalentData
  // loads the talent pictures by frame name.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kTalentSheet, kTalentTexture);
  washPanel = UISeekImageView(GetRootWidget(), "WaitTeamDemonTalent");
  auto handler = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventCL(sender, type); };
  BindButtons(washPanel, handler,
              {{&washClose, "WaitTeamDemonTalent_Close"},
               {&washMoneyButton, "WaitTeamDemonTalent_Button1"},
               {&washDiamondButton, "WaitTeamDemonTalent_Button2"},
               {&washItemButton, "WaitTeamDemonTalent_Button3"}});
  for (int i = 0; i < kTalentSlots; ++i) {
    // Widget names count from 1 and the arrays from 0: i = 0 finds "WaitTeamDemonTalent_Talent1"
    // and its text "WaitTeamDemonTalent_Talent1Lv".
    const std::string name = "WaitTeamDemonTalent_Talent" + std::to_string(i + 1);
    talentSlots[i] = UISeekImageView(washPanel, name);
    talentLevels[i] = UISeekText(talentSlots[i], name + "Lv");
    if (talentSlots[i] == nullptr) continue;
    talentSlots[i]->setTouchEnabled(true);
    talentSlots[i]->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventTalent(sender, type); });
    // The tag carries the array index, which is how UITouchEventTalent knows the slot from the
    // sender alone.
    talentSlots[i]->setTag(i);
  }
  selectionBox = UISeekImageView(washPanel, "WaitTeamDemonTalent_Box");
  if (washPanel != nullptr) washPanel->setVisible(false);
}

void UIWaitTeam::CLDestroy() {}

// Builds the widgets on the first show only, but refills them on every show, since the current pet
// may have changed. Filling comes before setVisible, and hiding a panel that was not built yet
// does nothing.
void UIWaitTeam::CLShow(bool show) {
  if (show) {
    if (!washBuilt) InitCLUI();
    CLShowPetCLData(PDGetCurrentPet());
  }
  if (washPanel != nullptr) washPanel->setVisible(show);
}

void UIWaitTeam::UITouchEventCL(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == washClose) {
    if (washPanel != nullptr) washPanel->setVisible(false);
    return;
  }
  // The choice is kept in payType because CLConfirmWashTalent, called later from the notice, takes
  // no arguments.
  if (sender == washMoneyButton)
    payType = PROP_MONEY;
  else if (sender == washDiamondButton)
    payType = PROP_DIAMOND;
  else if (sender == washItemButton)
    payType = PROP_WASH_TALENT;
  else
    return;
  CLShowWashTalentMsg();
}

void UIWaitTeam::UITouchEventTalent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  const int tag = static_cast<engine::Node*>(sender)->getTag();
  // The range is checked before the cast, which would wrap: a tag of 256 would turn into slot 0.
  if (tag >= 0 && tag < kTalentSlots) CLSelectTalent(static_cast<unsigned char>(tag));
}

void UIWaitTeam::CLShowPetCLData(PlayerPet* pet) { CLShowPetTalentData(pet); }

// Leaves every slot white but disabled and every level text hidden, so that CLShowPetTalentData
// enables and shows only what the pet has.
void UIWaitTeam::CLClearSelectTalent() {
  selectedTalent = 0;
  for (int i = 0; i < kTalentSlots; ++i) {
    MarkSlot(talentSlots[i], talentLevels[i], true);
    if (talentSlots[i] != nullptr) talentSlots[i]->setEnabled(false);
    if (talentLevels[i] != nullptr) talentLevels[i]->setVisible(false);
  }
}

void UIWaitTeam::CLShowPetTalentData(PlayerPet* pet) {
  if (pet == nullptr) return;
  // Must come before the loops below, as it would otherwise hide the level texts and undo the
  // marks they set.
  CLClearSelectTalent();
  const uint16_t washId = pet->GetWashID();
  // A pet record may list more talents than the panel has slots: the rest are not shown.
  const int shown = pet->GetTalentNumber() < kTalentSlots ? pet->GetTalentNumber() : kTalentSlots;
  for (int i = 0; i < shown; ++i) {
    const TalentData* talent = pet->GetTalent(static_cast<uint8_t>(i));
    if (talent == nullptr) continue;
    if (talentSlots[i] != nullptr) talentSlots[i]->loadTexture(talent->Talent_Path, engine::Widget::TextureResType::Plist);
    if (talentLevels[i] != nullptr) {
      talentLevels[i]->setString("Lv" + std::to_string(talent->Talent_GroupLv));
      talentLevels[i]->setVisible(true);
    }
  }
  // A wash id of 0 means no talent is fixed yet, so all shown slots are selectable and the first
  // is picked. Otherwise the loop looks for the fixed one: with wash id 12 and talents 5, 12 and
  // 9, only slot 1 stays selectable and selected becomes 1. A value of -1 skips the selection.
  int selected = washId == 0 && shown > 0 ? 0 : -1;
  for (int i = 0; i < shown; ++i) {
    const TalentData* talent = pet->GetTalent(static_cast<uint8_t>(i));
    const bool selectable = washId == 0 || (talent != nullptr && talent->TalentID == washId);
    MarkSlot(talentSlots[i], talentLevels[i], selectable);
    if (washId != 0 && selectable) selected = i;
  }
  for (int i = shown; i < kTalentSlots; ++i) {
    if (talentSlots[i] != nullptr) talentSlots[i]->loadTexture(kNoTalent, engine::Widget::TextureResType::Plist);
    MarkSlot(talentSlots[i], nullptr, false);
  }
  if (selected >= 0) CLSelectTalent(static_cast<unsigned char>(selected));
  CLRefreshWashMoney();
}

// Moves the box and the description to a slot, leaving the marks of the other slots as they are.
void UIWaitTeam::CLSelectTalent(unsigned char index) {
  if (index >= kTalentSlots) return;
  selectedTalent = index;
  MarkSlot(talentSlots[index], talentLevels[index], true);
  if (talentLevels[index] != nullptr) talentLevels[index]->setVisible(true);
  if (selectionBox != nullptr && talentSlots[index] != nullptr)
    selectionBox->setPosition(talentSlots[index]->getPosition());
  const PlayerPet* pet = PDGetCurrentPet();
  // A valid slot can still lie past the pet's talents: with two talents, index 2 gives null and
  // the description keeps its text.
  const TalentData* talent = pet != nullptr && index < pet->GetTalentNumber() ? pet->GetTalent(index) : nullptr;
  if (talent != nullptr)
    UITextSetString(washPanel, "WaitTeamDemonTalent_PS",
                    SafeFormat::Format(talent->Talent_PS, {static_cast<double>(talent->Talent_Data)}));
}

void UIWaitTeam::CLRefreshWashMoney() {
  const PlayerPet* pet = PDGetCurrentPet();
  if (pet == nullptr) return;
  int money = 0;
  int diamonds = 0;
  // Called for the price it writes, not for its answer, so the price shows even when the player
  // cannot pay.
  pet->IsWashable(PROP_MONEY, money);
  pet->IsWashable(PROP_DIAMOND, diamonds);
  UITextSetStringWithNumber(washPanel, "WaitTeamDemonTalent_ButtonNB1", money);
  UITextSetStringWithNumber(washPanel, "WaitTeamDemonTalent_ButtonNB2", diamonds);
}

void UIWaitTeam::CLShowWashTalentMsg() {
  const PlayerPet* pet = PDGetCurrentPet();
  if (pet == nullptr) return;
  if (pet->GetWashID() != 0) {
    CLWashTalent(payType);
    return;
  }
  PushTeamNotice(kConfirmNotice, &UIWaitTeam::CLConfirmWashTalent);
}

// Both payType and the selected slot are read when the player confirms, not when the notice opens.
void UIWaitTeam::CLConfirmWashTalent() { CLWashTalent(payType); }

void UIWaitTeam::CLWashTalent(PropType pay) {
  PlayerPet* pet = PDGetCurrentPet();
  if (pet == nullptr) return;
  int price = 0;
  // Checked here so that direct and confirmed re-rolls pass the same test just before the wash.
  if (pet->IsWashable(pay, price)) {
    MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kUpgradeSound, false);
    // WashTalent takes a talent id, so the slot index is translated first.
    unsigned short id = pet->GetTalentID(selectedTalent);
    pet->WashTalent(id, pay);
    // The wash may change the talent and the pet's wash id, so slots, marks and selection are
    // rebuilt from the pet, followed by the team page and the detail panel.
    CLShowPetCLData(pet);
    CLRefreshWashMoney();
    TIShowTeamData(TMGetCurrentPage());
    PDShowPetData(pet);
    return;
  }
  const int notify = pay == PROP_MONEY ? kNoMoneyNotice : pay == PROP_DIAMOND ? kNoDiamondNotice : kNoItemNotice;
  // A lack of money or diamonds offers the way to the shop on confirmation; a missing item passes
  // no callback.
  PushTeamNotice(notify, pay == PROP_MONEY || pay == PROP_DIAMOND ? &UIWaitTeam::PSConfirmGoToShop : nullptr);
}
