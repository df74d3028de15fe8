/*
 * Builds the pause screen, which starts hidden, and handles its resume, restart and lobby buttons.
 * InitUI takes three row templates out of the layout's list, and ShowTeamData then refills the
 * list from clones of them. For that it runs AddPet over the current team and the support pet,
 * which gathers attack, HP, skill levels and talent values into shared totals, and writes one row
 * for the sums, one per skill and one per talent group.
 */
#include "UI/UIGamePause.h"

#include <cstdio>
#include <string>

#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/SkillData.h"
#include "Data/SkillLevelData.h"
#include "Data/TalentData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/PlayerPet.h"
#include "Keep/SupportPet.h"
#include "Mgr/GameStateType.h"
#include "Mgr/MyGameStateMgr.h"
#include "Scene/EmptyScene.h"
#include "Scene/WaitScene.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
// Talent groups numbered above this do not add up: only the highest level in the group counts.
constexpr uint16_t kUniqueGroups = 10000;
constexpr int kTeamSize = 4;

// The format must take exactly one int, and names longer than 79 characters are cut.
std::string Named(const char* format, int number) {
  char name[80];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

/// A clone of a row template appended to the list; null without a template.
engine::Widget* AddRow(engine::ListView* list, const engine::ImageView* row) {
  if (list == nullptr || row == nullptr) return nullptr;
  engine::Widget* clone = row->clone();
  if (clone != nullptr) list->appendItem(clone);
  return clone;
}

// Gives up the reference held on a template and nulls the member, so a second call does nothing.
void ReleaseTemplate(engine::ImageView*& row) {
  if (row != nullptr) row->release();
  row = nullptr;
}
}  // namespace

UIGamePause* UIGamePause::create() { return CreateScreen<UIGamePause>(); }

UIGamePause::~UIGamePause() {
  ReleaseTemplate(totalsTemplate);
  ReleaseTemplate(skillTemplate);
  ReleaseTemplate(talentTemplate);
}

void UIGamePause::InitUI() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("Combine/Game_UI.plist", "Combine/Game_UI.png");
  frames->addSpriteFramesWithFile("Combine/GameSkill_UI.plist", "Combine/GameSkill_UI.png");
  engine::Layout* root = UIAddCsb("GamePause", this);
  resumeButton = UISeekButton(root, "GamePause_Play");
  restartButton = UISeekButton(root, "GamePause_Again");
  lobbyButton = UISeekButton(root, "GamePause_Map");
  for (engine::Button* button : {resumeButton, restartButton, lobbyButton})
    if (button != nullptr)
      button->setTouchCallback(
          [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); });
  list = UISeekListView(root, "GamePause_SkillListView");
  // The templates must be taken before removeAllItems, because the layout's sample rows they come
  // from are in that list.
  UIListViewCloneChild(totalsTemplate, list, "GamePause_Data");
  UIListViewCloneChild(skillTemplate, list, "GamePause_Panel1");
  UIListViewCloneChild(talentTemplate, list, "GamePause_Panel2");
  if (list != nullptr) list->removeAllItems();
  ShowTeamData();
  setVisible(false);
}

void UIGamePause::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  // Only a completed tap acts; press, move and cancel are ignored.
  if (type != engine::Widget::TouchEventType::Ended) return;
  if (sender == resumeButton) {
    MySingleton<MyGameStateMgr>::GetInstance()->ChangGameState(GameState_Resume);
    Show(false);
  } else if (sender == restartButton) {
    engine::Director::getInstance()->replaceScene(EmptyScene::CreateScene());
  } else if (sender == lobbyButton) {
    // As after a finished battle, the friend's pet leaves the team's totals with the battle.
    MySingleton<MyPetKeep>::GetInstance()->UpdateTeamEffect();
    engine::Director::getInstance()->replaceScene(WaitScene::CreateScene());
  }
}

// Sorts each talent into one of two maps. One that names a skill raises that skill's level and
// gets no talent line; any other is merged into the line of its group. Call it once per pet with
// the same totals, since it only adds to them.
template <class Pet>
void UIGamePause::AddPet(const Pet& pet, int32_t& attack, int32_t& hp, std::map<uint16_t, uint16_t>& skills,
                         std::map<uint16_t, TalentDisplayData>& talents) const {
  attack += pet.GetAttack();
  hp += pet.GetHp();
  for (uint8_t i = 0; i < pet.GetTalentNumber(); ++i) {
    const TalentData* talent = pet.GetTalent(i);
    if (talent == nullptr) continue;
    if (talent->Talent_Skills != 0) {
      // Converting a negative float to an unsigned type is undefined, so negative data counts as
      // 0. Fractions are dropped for each talent before adding: 1.6 and 1.6 give level 2, not 3.
      const float data = talent->Talent_Data > 0.0f ? talent->Talent_Data : 0.0f;
      skills[talent->Talent_Skills] = static_cast<uint16_t>(skills[talent->Talent_Skills] + static_cast<uint16_t>(data));
      continue;
    }
    // In group 12, data 5 and 3 show as 8 with the first talent's text. In group 10001, levels 2
    // and 3 show as 3 with the text of the level 3 talent, whichever pet comes first.
    const bool unique = talent->Talent_Group > kUniqueGroups;
    const auto line = talents.find(talent->Talent_Group);
    if (line == talents.end()) {
      talents[talent->Talent_Group] = {talent->Talent_PS,
                                       unique ? static_cast<float>(talent->Talent_GroupLv) : talent->Talent_Data};
    } else if (!unique) {
      line->second.value += talent->Talent_Data;
    } else if (static_cast<float>(talent->Talent_GroupLv) > line->second.value) {
      line->second = {talent->Talent_PS, static_cast<float>(talent->Talent_GroupLv)};
    }
  }
}

// Empties the list first, so it can be called again without doubling rows. The maps are ordered,
// so skills appear by rising kind and talents by rising group, whatever the order of the pets.
void UIGamePause::ShowTeamData() {
  if (list != nullptr) list->removeAllItems();
  const MyPetKeep* pets = MySingleton<MyPetKeep>::GetInstance();
  const uint8_t team = pets->GetNowTeam();
  int32_t attack = 0;
  int32_t hp = 0;
  std::map<uint16_t, uint16_t> skills;
  std::map<uint16_t, TalentDisplayData> talents;
  for (uint8_t position = 0; position < kTeamSize; ++position)
    if (const PlayerPet* pet = pets->GetTeamMember(team, position)) AddPet(*pet, attack, hp, skills, talents);
  if (const SupportPet* support = pets->GetSupportPet()) AddPet(*support, attack, hp, skills, talents);

  if (engine::Widget* totals = AddRow(list, totalsTemplate)) {
    UITextSetStringWithNumber(totals, "GamePause_AtkNB", attack);
    UITextSetStringWithNumber(totals, "GamePause_HPNB", hp);
  }
  for (const auto& [kind, level] : skills) {
    engine::Widget* row = AddRow(list, skillTemplate);
    // A missing list or template would fail for every further skill too, so the loop ends here.
    if (row == nullptr) break;
    const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind);
    const SkillLevelData* levelRow =
        MySingleton<MySkillLevelDataMgr>::GetInstance()->GetData(kind, static_cast<uint8_t>(level));
    char title[160];
    std::snprintf(title, sizeof title, "Lv%d %s", level, skill->Skill_Title.c_str());
    UITextSetString(row, "GamePause_SkillLvName", title);
    // SkillLv_Atk is stored in hundredths: 250 puts 2.5 into the description. A level without a
    // row shows 0.
    const float value = static_cast<float>(levelRow != nullptr ? levelRow->SkillLv_Atk : 0) / 100.0f;
    UITextSetString(row, "GamePause_PS", SafeFormat::Format(skill->Skill_Exp, {value}));
    UIImageViewLoadTexture(row, "GamePause_SkillIconBM", Named("Resources/UI/Game/Skill%02d.png", kind));
    ShowElementCode(row, "GamePause_E%dBM", skill->Skill_Element);
  }
  for (const auto& [group, line] : talents)
    if (engine::Widget* row = AddRow(list, talentTemplate))
      UITextSetString(row, "GamePause_TalentPS", SafeFormat::Format(line.text, {line.value}));
  if (list == nullptr) return;
  list->jumpToTop();
  list->forceLayout();
}

// Fills one row from a skill's code data, for layouts whose widget names end in _1; the element
// icons go through the same helper as in ShowTeamData.
void UIGamePause::SetListData(engine::Widget* row, const SkillCodeData& skill, unsigned short) {
  UITextSetString(row, "GamePause_SkillName_1", skill.Skill_Title);
  UIImageViewLoadTexture(row, "GamePause_SkillIcon_1", Named("Resources/UI/Game/Skill%02d.png", skill.Skill_Kind));
  ShowElementCode(row, "GamePause_Element%d_1", skill.Skill_Element);
}

// Shows a combination code as icons, first digit first. For 251 there are three digits and the
// divisor starts at 100, so icons 1 to 3 get 2, 5 and 1 and the rest are hidden. Code 0 has no
// digits and hides them all; a code longer than kMaxElementIcons shows only its leading digits.
void UIGamePause::ShowElementCode(engine::Node* row, const char* format, uint32_t code) {
  int digits = 0;
  for (uint32_t rest = code; rest != 0; rest /= 10) ++digits;
  uint32_t divisor = 1;
  for (int i = 1; i < digits; ++i) divisor *= 10;
  for (int i = 1; i <= kMaxElementIcons; ++i) {
    const std::string name = Named(format, i);
    const bool shown = i <= digits;
    UISetVisible(row, name, shown);
    // Also guards the division below: after the last digit the divisor has dropped to 0, and the
    // remaining icons must not reach it.
    if (!shown) continue;
    const uint32_t digit = code / divisor % 10;
    divisor /= 10;
    UIImageViewLoadTexture(row, name, Named("Resources/UI/Game/UnderUI-Skill%02d.png", static_cast<int>(digit)));
  }
}
