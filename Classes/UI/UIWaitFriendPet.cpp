/*
 * Shows one pet in detail in a popup that is built once and refilled for each pet. Both show
 * commands lead, through the overload for their pet type, into one template method that empties
 * the list and refills it with clones of the sample rows taken in InitUI. Talents that name a
 * skill become panels at once; the others are summed by group and written below them. No pointer
 * to the pet is kept, so a later change to it appears only when it is shown again.
 */
#include "UI/UIWaitFriendPet.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/PetBaseData.h"
#include "Data/SkillData.h"
#include "Data/SkillLevelData.h"
#include "Data/TalentData.h"
#include "Keep/PlayerPet.h"
#include "Keep/SupportPet.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIPetFigure.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr unsigned short kClickSound = 12;
constexpr int kElementSlots = 4;
const char* const kSkillSheet = "Combine/GameSkill_UI.plist";
const char* const kSkillTexture = "Combine/GameSkill_UI.png";

constexpr size_t kDescriptionLine = 44;

/// `text` with its blanks turned into line breaks where a line would pass `width` characters.
std::string Wrapped(std::string text, size_t width) {
  // The last blank passed is remembered, because a line is known to be too long only further on.
  // With width 5, "ab cdefg" reaches i = 5 with the blank at 2 on record; that blank becomes the
  // break and the next line counts from 3. A word longer than the width stays whole.
  size_t lineStart = 0;
  size_t lastBlank = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lineStart = i + 1;
      // This also keeps the width test below false: lineStart is now i + 1, so i - lineStart wraps
      // round to a huge unsigned value.
      lastBlank = std::string::npos;
    } else if (text[i] == ' ') {
      lastBlank = i;
    }
    if (i - lineStart >= width && lastBlank != std::string::npos && lastBlank >= lineStart) {
      text[lastBlank] = '\n';
      lineStart = lastBlank + 1;
      lastBlank = std::string::npos;
    }
  }
  return text;
}

std::string Printed(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
}  // namespace

UIWaitFriendPet* UIWaitFriendPet::create() { return CreateScreen<UIWaitFriendPet>(); }

bool UIWaitFriendPet::Build() {
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  if (ui->ContainsUI(kUIIndex)) return true;
  UIWaitFriendPet* popup = create();
  engine::Node* root = MySingleton<MyScreenMgr>::GetInstance()->GetWorkRoot();
  if (popup == nullptr || root == nullptr) return false;
  root->addChild(popup, kZOrder);
  popup->SetUIIndex(kUIIndex);
  // Registered last, so a failed creation leaves the index free and a later call tries again.
  ui->RegisterUI(kUIIndex, popup);
  return true;
}

UIWaitFriendPet::~UIWaitFriendPet() {
  for (engine::ImageView* sample : {nameTemplate, skillTemplate, groupTemplate})
    if (sample != nullptr) sample->release();
}

bool UIWaitFriendPet::RunUI(UIRunType command, void* a, void*) {
  // The pointer arrives untyped, so the command alone decides how it is read and must match the
  // pet's type.
  switch (command) {
    case UIRun_ShowSupportPet:
      ShowPetData(static_cast<const SupportPet*>(a));
      return true;
    case UIRun_ShowPlayerPet:
      ShowPetData(static_cast<const PlayerPet*>(a));
      return true;
    default:
      return RefuseCommand(command);
  }
}

// Has to run before InitUI; afterwards it would drop the pointers the destructor must release.
void UIWaitFriendPet::InitData() {
  nameTemplate = nullptr;
  skillTemplate = nullptr;
  groupTemplate = nullptr;
}

void UIWaitFriendPet::InitUI() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  UIPetFigure::LoadShareSheet();
  frames->addSpriteFramesWithFile(kSkillSheet, kSkillTexture);
  engine::Layout* root = UIAddCsb("WaitDemonData", this);
  if (engine::Button* close = UISeekButton(root, "WaitDemonData_Close"))
    close->setTouchCallback([this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); });
  talentList = UISeekListView(root, "WaitDemonData_ListView");
  UIListViewCloneChild(nameTemplate, talentList, "WaitDemonData_Name");
  UIListViewCloneChild(skillTemplate, talentList, "WaitDemonData_Panel1");
  UIListViewCloneChild(groupTemplate, talentList, "WaitDemonData_Panel2");
  // Emptied only after the templates are taken, since their samples are found in this list.
  if (talentList != nullptr) talentList->removeAllItems();
}

void UIWaitFriendPet::ShowPetData(const SupportPet* pet) {
  if (pet != nullptr) ShowPet(*pet);
}

void UIWaitFriendPet::ShowPetData(const PlayerPet* pet) {
  if (pet != nullptr) ShowPet(*pet);
}

// One body serves both pet types, which need only offer the same getters. Rows stand in the order
// they are appended: the name, the skill panels in talent order, then the group lines.
template <class Pet>
void UIWaitFriendPet::ShowPet(const Pet& pet) {
  if (talentList != nullptr) talentList->removeAllItems();
  engine::Layout* root = GetRootWidget();
  const PetBaseData* base = pet.GetBase();
  if (engine::ImageView* figure = UISeekImageView(root, "WaitDemonData_Demon")) {
    figure->removeAllChildren();
    UIPetFigure::AddLooped(figure, base);
  }
  UIImageViewLoadTexture(root, "WaitDemonData_Star", UIPetFigure::RankStarFrame(base->rank));
  UITextSetStringWithNumber(root, "WaitDemonData_AtkNB", pet.GetAttack());
  UITextSetStringWithNumber(root, "WaitDemonData_HPNB", pet.GetHp());
  if (engine::ImageView* name = AppendClone(nameTemplate))
    UITextSetString(name, "WaitTeamDemonData_NameText", base->name);

  std::map<uint16_t, TalentDisplayData> lines;
  for (uint8_t i = 0; i < pet.GetTalentNumber(); ++i) {
    const TalentData* talent = pet.GetTalent(i);
    if (talent->Talent_Skills != 0) {
      // Converting a float outside the range of uint8_t is undefined, so the value is limited to 0
      // to 255 first: -1 gives level 0, 3.7 gives 3 and 300 gives 255.
      const float level = talent->Talent_Data > 0.0f ? talent->Talent_Data : 0.0f;
      AddSkillPanel(talent->Talent_Skills, static_cast<uint8_t>(std::min(level, 255.0f)));
      continue;
    }
    // The group's first talent supplies the text and later ones only add their value: 2.0 and 3.5
    // in one group make a single line with 5.5.
    auto [line, added] = lines.try_emplace(talent->Talent_Group, TalentDisplayData{talent->Talent_PS, 0.0f});
    line->second.value += talent->Talent_Data;
  }
  AddGroupLines(lines);
  if (talentList != nullptr) {
    talentList->jumpToTop();
    talentList->forceLayout();
  }
  Show(true);
}

void UIWaitFriendPet::AddSkillPanel(uint16_t kind, uint8_t level) {
  engine::ImageView* panel = AppendClone(skillTemplate);
  if (panel == nullptr) return;
  const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind);
  const SkillLevelData* row = MySingleton<MySkillLevelDataMgr>::GetInstance()->GetData(kind, level);
  UITextSetString(panel, "WaitDemonData_SkillLvName", "Lv" + std::to_string(level) + " " + skill->Skill_Title);
  // An attack value of 250 reaches the skill's text as 2.5. Wrapping comes after formatting, so
  // the inserted number counts towards the line width.
  UITextSetString(panel, "WaitDemonData_PS",
                  Wrapped(SafeFormat::Format(skill->Skill_Exp, {static_cast<double>(row->SkillLv_Atk) / 100.0}),
                          kDescriptionLine));
  UIImageViewLoadTexture(panel, "WaitDemonData_SkillIconBM", Printed("Resources/UI/Game/Skill%02d.png", kind));
  ShowElements(panel, skill);
}

void UIWaitFriendPet::ShowElements(engine::Node* panel, const SkillData* skill) {
  // The code's decimal digits, most significant first; a code of 0 or of more than four digits
  // shows no element.
  int digits[kElementSlots] = {};
  int count = 0;
  // Digits come out lowest first, so the slots below read them from the back: 312 is stored as 2,
  // 1, 3 and shown as 3, 1, 2 with slot 4 hidden. A fifth digit is counted but not stored, which
  // marks the code as too long.
  for (uint32_t code = skill->Skill_Element; code != 0 && count <= kElementSlots; code /= 10) {
    if (count < kElementSlots) digits[count] = static_cast<int>(code % 10);
    ++count;
  }
  if (count > kElementSlots) count = 0;
  for (int k = 1; k <= kElementSlots; ++k) {
    const std::string slot = "WaitDemonData_E" + std::to_string(k) + "BM";
    const bool shown = k <= count;
    UISetVisible(panel, slot, shown);
    if (shown)
      UIImageViewLoadTexture(panel, slot, Printed("Resources/UI/Game/UnderUI-Skill%02d.png", digits[count - k]));
  }
}

void UIWaitFriendPet::AddGroupLines(const std::map<uint16_t, TalentDisplayData>& lines) {
  // The map is sorted by key, so the lines stand in ascending group order whatever the order of
  // the talents.
  for (const auto& [group, line] : lines)
    if (engine::ImageView* row = AppendClone(groupTemplate))
      UITextSetString(row, "WaitDemonData_TalentPS", SafeFormat::Format(line.text, {static_cast<double>(line.value)}));
}

engine::ImageView* UIWaitFriendPet::AppendClone(engine::ImageView* sample) {
  if (sample == nullptr || talentList == nullptr) return nullptr;
  auto* row = static_cast<engine::ImageView*>(sample->clone());
  talentList->appendItem(row);
  return row;
}

void UIWaitFriendPet::UITouchEvent(engine::Ref*, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  Show(false);
}
