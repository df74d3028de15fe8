// The team screen's team-info panel (TI): the sums of the team on the current page, a row per skill
// its pets' talents grant and a row per group of their other talents.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/SkillData.h"
#include "Data/SkillLevelData.h"
#include "Data/TalentData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyAudioMgr.h"
#include "UI/UIWaitTeam.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
// Builds the team-info list and supplies the row helpers that the pet detail panel shares.
// InitInfoUI finds the widgets and sets aside three row templates; TIShow refills the list through
// TIShowTeamData and then sets the visibility. TIShowTeamData first gathers totals from the pets
// in the keep and only then clones rows, which puts the sums on top, the skills next and the other
// talents last. UITouchEventInfo leads on to the storehouse.
const char* const kSkillSheet = "Combine/GameSkill_UI.plist";
const char* const kSkillTexture = "Combine/GameSkill_UI.png";

// The result is cut to 63 characters and a terminator, and the format must take exactly one int.
std::string Framed(const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

}  // namespace

void UIWaitTeam::InitInfoUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSkillSheet, kSkillTexture);
  engine::Layout* root = GetRootWidget();
  infoPanel = UISeekImageView(root, "WaitTeamData");
  storehouseButton = UISeekButton(root, "WaitTeamData_Button");
  if (storehouseButton != nullptr)
    storehouseButton->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventInfo(sender, type); });
  infoList = UISeekListView(infoPanel, "WaitTeamData_ListView");
  // The three samples are cloned before removeAllItems empties the list, since afterwards there
  // would be nothing left to clone.
  UIListViewCloneChild(sumRowTemplate, infoList, "WaitTeamData_Panel1");
  UIListViewCloneChild(skillRowTemplate, infoList, "WaitTeamData_Panel2");
  UIListViewCloneChild(talentRowTemplate, infoList, "WaitTeamData_Panel3");
  if (infoList != nullptr) infoList->removeAllItems();
  if (infoPanel != nullptr) infoPanel->setVisible(false);
}

// The rows are refilled even when show is false. Visibility is set after TMCloseAllChildrenUI, so
// the value asked for here is the one that stands.
void UIWaitTeam::TIShow(bool show) {
  TMCloseAllChildrenUI();
  TIShowTeamData(TMGetCurrentPage());
  if (infoPanel != nullptr) infoPanel->setVisible(show);
  teamInfoShown = show;
}

// The level-up panel also calls this after a raise, to bring the sums up to date. Both maps are
// ordered, so rows come by ascending skill id and then by ascending group.
void UIWaitTeam::TIShowTeamData(unsigned short team) {
  if (infoList == nullptr) return;
  infoList->removeAllItems();
  int32_t attack = 0;
  int32_t hp = 0;
  std::map<uint16_t, uint16_t> skills;
  std::map<uint16_t, TalentDisplayData> talents;
  MyPetKeep* pets = MySingleton<MyPetKeep>::GetInstance();
  for (uint8_t slot = 0; slot < kSlots; ++slot) {
    // A team number outside kTeams yields no pets and leaves one row with both sums at 0.
    const PlayerPet* pet = team < kTeams ? pets->GetTeamMember(static_cast<uint8_t>(team), slot) : nullptr;
    if (pet == nullptr) continue;
    attack += pet->GetAttack();
    hp += pet->GetHp();
    for (uint8_t i = 0; i < pet->GetTalentNumber(); ++i) {
      const TalentData* talent = pet->GetTalent(i);
      if (talent == nullptr) continue;
      if (talent->Talent_Skills != 0) {
        // A new skill starts at level 0 and grants add up across the team: talents worth 2 and 1
        // for one skill end as level 3.
        uint16_t& level = skills[talent->Talent_Skills];
        level = static_cast<uint16_t>(level + TalentLevel(talent->Talent_Data));
        continue;
      }
      const uint16_t group = talent->Talent_Group;
      const auto found = talents.find(group);
      if (found == talents.end()) {
        // A unique talent is entered with its Talent_GroupLv, because such talents are compared by
        // level; the others carry the Talent_Data that is added up.
        talents[group] = {talent->Talent_PS,
                          talent->IsUnique() ? static_cast<float>(talent->Talent_GroupLv) : talent->Talent_Data};
      } else if (!talent->IsUnique()) {
        // Ordinary talents of a group stack, 5 and 3 giving 8, under the text of the first one
        // met.
        found->second.value += talent->Talent_Data;
      } else if (static_cast<float>(talent->Talent_GroupLv) > found->second.value) {
        // Unique talents do not stack: levels 2, 3 and 1 leave 3, and the text is replaced along
        // with the level so that the two belong together.
        found->second = {talent->Talent_PS, static_cast<float>(talent->Talent_GroupLv)};
      }
    }
  }
  if (engine::ImageView* row = AppendRow(infoList, sumRowTemplate)) {
    UITextSetStringWithNumber(row, "WaitTeamData_Panel1_AtkNB", attack);
    UITextSetStringWithNumber(row, "WaitTeamData_Panel1_HPNB", hp);
  }
  for (const auto& [kind, level] : skills) FillSkillRow(AppendRow(infoList, skillRowTemplate), "WaitTeamData_", kind, level);
  for (const auto& [group, line] : talents)
    if (engine::ImageView* row = AppendRow(infoList, talentRowTemplate))
      UITextSetString(row, "WaitTeamData_TalentPS", SafeFormat::Format(line.text, {static_cast<double>(line.value)}));
  infoList->jumpToTop();
  infoList->forceLayout();
}

// One handler serves all the buttons given, which is why the touch handlers tell them apart by
// comparing the sender with these members.
void UIWaitTeam::BindButtons(engine::Node* root, const engine::Widget::TouchCallback& handler,
                             std::initializer_list<std::pair<engine::Button**, const char*>> buttons) {
  for (const auto& [member, name] : buttons) {
    *member = UISeekButton(root, name);
    if (*member != nullptr) (*member)->setTouchCallback(handler);
  }
}

// Returns the clone for the caller to fill, or null when the list or the template is absent;
// FillSkillRow accepts that null.
engine::ImageView* UIWaitTeam::AppendRow(engine::ListView* list, const engine::ImageView* row) {
  if (list == nullptr || row == nullptr) return nullptr;
  auto* clone = static_cast<engine::ImageView*>(row->clone());
  list->appendItem(clone);
  return clone;
}

// The range is checked first because casting a float that does not fit, NaN included, to an
// unsigned integer is undefined in C++; such values give 0. The fraction is dropped, 3.7 becoming
// 3, and only the low 16 bits are kept, so 65537 gives 1.
uint16_t UIWaitTeam::TalentLevel(float data) {
  const bool inRange = data >= 0.0f && data < 4294967296.0f;
  return static_cast<uint16_t>(inRange ? static_cast<uint32_t>(data) : 0u);
}

void UIWaitTeam::FillSkillRow(engine::Node* row, const std::string& prefix, uint16_t kind, uint16_t level) {
  if (row == nullptr) return;
  const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind);
  const SkillLevelData* levelRow =
      MySingleton<MySkillLevelDataMgr>::GetInstance()->GetData(kind, static_cast<uint8_t>(level));
  UITextSetString(row, prefix + "SkillLvName", "Lv" + std::to_string(level) + " " + skill->Skill_Title);
  // The table holds hundredths: 150 goes into the text as 1.5.
  const float value = static_cast<float>(levelRow->SkillLv_Atk) / 100.0f;
  UITextSetString(row, prefix + "PS", SafeFormat::Format(skill->Skill_Exp, {static_cast<double>(value)}));
  UIImageViewLoadTexture(row, prefix + "SkillIconBM", Framed("Resources/UI/Game/Skill%02d.png", kind));
  // The element code's decimal digits, most significant first; a code of 0 shows no icon and only
  // the leading four digits of a longer one are shown.
  std::vector<int> digits;
  // Code 312 yields 2, 1, 3 by remainder, and inserting each at the front turns that into 3, 1, 2.
  for (uint32_t code = skill->Skill_Element; code != 0; code /= 10)
    digits.insert(digits.begin(), static_cast<int>(code % 10));
  if (digits.size() > static_cast<size_t>(kElementIcons)) digits.resize(kElementIcons);
  for (int j = 1; j <= kElementIcons; ++j) {
    const std::string icon = prefix + Framed("E%dBM", j);
    const bool shown = j <= static_cast<int>(digits.size());
    // For code 312, E1 to E3 show pictures 03, 01 and 02, and E4 is hidden.
    UISetVisible(row, icon, shown);
    if (shown) UIImageViewLoadTexture(row, icon, Framed("Resources/UI/Game/UnderUI-Skill%02d.png", digits[j - 1]));
  }
}

void UIWaitTeam::UITouchEventInfo(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender != nullptr && sender == storehouseButton) PSShow(true);
}
