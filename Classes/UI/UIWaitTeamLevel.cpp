// The team screen's level-up panel (PL): raises the attack or HP level of the pet on show in the
// detail panel by one, for three upgrade materials and money as the pet level table asks. A raise
// that cannot be paid is disabled and its button says what is short; the red counts show which
// material.
#include <array>
#include <string>

#include "Base/MySingleton.h"
#include "Data/MyPetLvDataMgr.h"
#include "Keep/MyPropKeep.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyAudioMgr.h"
#include "UI/UIWaitTeam.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
/// One half of the panel: its widgets' stem ("Atk" or "HP") and the three materials it takes.
struct Half {
  const char* stem;
  std::array<PropType, 3> materials;
};
constexpr Half kAttackHalf{"Atk", {PROP_ATTACK_MATERIAL_S, PROP_ATTACK_MATERIAL_M, PROP_ATTACK_MATERIAL_L}};
constexpr Half kHpHalf{"HP", {PROP_HP_MATERIAL_S, PROP_HP_MATERIAL_M, PROP_HP_MATERIAL_L}};
const engine::Color3B kShort(255, 0, 0);
const engine::Color3B kHeld(255, 255, 255);
/// What a raise button says in place of its title when the raise cannot be paid.
const char* const kTopLevel = "Top level";
const char* const kNeedCrystals = "Need crystals";
const char* const kNeedCoins = "Need coins";
}  // namespace

void UIWaitTeam::InitLevelUI() {
  levelPanel = UISeekImageView(GetRootWidget(), "WaitTeamLvUP");
  auto handler = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventLevel(sender, type); };
  BindButtons(levelPanel, handler,
              {{&levelClose, "WaitTeamLvUP_Close"},
               {&levelAttackButton, "WaitTeamLvUP_AtkUP"},
               {&levelHpButton, "WaitTeamLvUP_HPUP"}});
  if (levelAttackButton != nullptr) levelRaiseTitle = levelAttackButton->getTitleText();
  if (levelPanel != nullptr) levelPanel->setVisible(false);
}

void UIWaitTeam::PLShow(bool show) {
  if (show) PLShowPetLevelUp(PDGetCurrentPet());
  if (levelPanel != nullptr) levelPanel->setVisible(show);
}

void UIWaitTeam::PLShowPetLevelUp(PlayerPet* pet) {
  PLShowPetAtkLevelUp(pet);
  PLShowPetHpLevelUp(pet);
}

void UIWaitTeam::PLShowPetLevelUpByIndex(unsigned short index) { PLShowPetLevelUp(PSGetPlayerPetFromSortPetVec(index)); }

void UIWaitTeam::PLShowPetAtkLevelUp(PlayerPet* pet) { PLShowHalf(pet, true); }

void UIWaitTeam::PLShowPetHpLevelUp(PlayerPet* pet) { PLShowHalf(pet, false); }

void UIWaitTeam::PLShowHalf(PlayerPet* pet, bool attack) {
  if (pet == nullptr || levelPanel == nullptr) return;
  const Half& half = attack ? kAttackHalf : kHpHalf;
  const std::string stem = std::string("WaitTeamLvUP_") + half.stem;
  const uint16_t level = attack ? pet->GetAttackLv() : pet->GetHpLv();
  const PetLvData* row = MySingleton<MyPetLvDataMgr>::GetInstance()->GetData(static_cast<uint8_t>(level));
  UITextSetStringWithNumber(levelPanel, stem + "LvNB", level);
  UITextSetStringWithNumber(levelPanel, stem + "NB", attack ? pet->GetAttack() : pet->GetHp());
  const bool next = attack ? pet->HaveNextAttackLv() : pet->HaveNextHpLv();
  const std::array<int, 3> needs = next ? std::array<int, 3>{row->smallCount, row->mediumCount, row->largeCount}
                                        : std::array<int, 3>{0, 0, 0};
  MyPropKeep* bag = MySingleton<MyPropKeep>::GetInstance();
  bool crystalsShort = false;
  for (size_t i = 0; i < needs.size(); ++i) {
    const int held = bag->GetNumber(half.materials[i]);
    crystalsShort = crystalsShort || held < needs[i];
    engine::Text* text = UITextSetString(levelPanel, stem + "IconNB" + std::to_string(i + 1),
                                         std::to_string(needs[i]) + "/" + std::to_string(held));
    if (text != nullptr) text->setTextColor(held < needs[i] ? engine::Color4B(kShort.r, kShort.g, kShort.b, 255)
                                                            : engine::Color4B(kHeld.r, kHeld.g, kHeld.b, 255));
  }
  UITextSetStringWithNumber(levelPanel, stem + "UPNB", row->money);
  if (engine::Button* button = attack ? levelAttackButton : levelHpButton) {
    // A raise that cannot be paid looks disabled and says what it lacks.
    const bool payable = attack ? pet->IsUpgradeAttackable() : pet->IsUpgradeHpable();
    button->setEnabled(payable);
    button->setTitleText(payable ? levelRaiseTitle : !next ? kTopLevel : crystalsShort ? kNeedCrystals : kNeedCoins);
  }
}

void UIWaitTeam::UITouchEventLevel(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == levelClose) {
    if (levelPanel != nullptr) levelPanel->setVisible(false);
    return;
  }
  PlayerPet* pet = PDGetCurrentPet();
  if (pet == nullptr) return;
  bool upgraded = false;
  if (sender == levelAttackButton)
    upgraded = pet->IsUpgradeAttackable() && pet->UpgradeAttack();
  else if (sender == levelHpButton)
    upgraded = pet->IsUpgradeHpable() && pet->UpgradeHp();
  if (!upgraded) return;
  // Both halves: what one raise spent may leave the other short.
  PLShowPetLevelUp(pet);
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kUpgradeSound, false);
  TIShowTeamData(TMGetCurrentPage());
  PDShowPetData(pet);
}
