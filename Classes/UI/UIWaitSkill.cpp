/*
 * Shows skill kinds 1 to kSkillCount and raises them one level at a time. RefreshSkillDataUI is
 * the single place that fills a skill's widgets: it joins the level held in MySkillKeep with the
 * skill and skill-level tables, and it runs for each kind at start and again after an upgrade. A
 * touch on an upgrade button travels from UITouchEventLvUp through the confirmation box to
 * UpgradeSkillConfirmed. The button's tag carries the skill kind along that way, and the level is
 * read afresh instead of being stored on the screen.
 */
#include "UI/UIWaitSkill.h"

#include <cstdio>
#include <string>

#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/SkillData.h"
#include "Data/SkillLevelData.h"
#include "Keep/MySkillKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/MoveToolButtonData.h"
#include "UI/UISpendConfirm.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"

namespace {
constexpr unsigned short kClickSound = 12;
constexpr unsigned short kUpgradeSound = 15;
const char* const kLockedButton = "Resources/UI/Share/team-11b.png";
constexpr engine::Color4B kGrey{166, 166, 166, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};

// Puts the skill kind into a widget or picture name: "Resources/UI/Game/Skill%02d.png" with kind 3
// gives "Resources/UI/Game/Skill03.png".
std::string Name(const char* format, uint16_t kind) {
  char name[64];
  std::snprintf(name, sizeof name, format, static_cast<int>(kind));
  return name;
}

const SkillLevelData* LevelRow(uint16_t kind, uint8_t level) {
  return MySingleton<MySkillLevelDataMgr>::GetInstance()->TryGetData(kind, level);
}

// A row whose key is 0 counts as absent, just like a null one, so callers need a single test for
// both.
bool Exists(const SkillLevelData* row) { return row != nullptr && row->GetKey() != 0; }

/// The longest description line the skill panel holds.
constexpr size_t kDescriptionLineChars = 44;

/// A text longer than one line broken in two at the blank nearest its middle.
std::string TwoLines(std::string text) {
  if (text.size() <= kDescriptionLineChars) return text;
  // With 50 characters the middle is 25; blanks at 20 and 28 lie 5 and 3 away, so the one at 28
  // becomes the line break. On a tie the earlier blank wins. A text without blanks stays on one
  // line, and since a blank is replaced, the length never changes.
  const size_t middle = text.size() / 2;
  const size_t before = text.rfind(' ', middle);
  const size_t after = text.find(' ', middle);
  size_t cut = before;
  if (cut == std::string::npos || (after != std::string::npos && after - middle < middle - before)) cut = after;
  if (cut != std::string::npos) text[cut] = '\n';
  return text;
}

/// The skill's description at a level: its format filled with the level's value in hundredths.
std::string Description(const SkillData& skill, const SkillLevelData* row) {
  // A table value of 150 is shown as 1.5; a missing row counts as 0.
  const float value = static_cast<float>(row != nullptr ? row->SkillLv_Atk : 0) / 100.0f;
  return TwoLines(SafeFormat::Format(skill.Skill_Exp, {value}));
}

void SetTextColour(engine::Text* text, const engine::Color4B& colour) {
  if (text != nullptr) text->setTextColor(colour);
}
}  // namespace

UIWaitSkill* UIWaitSkill::create() { return CreateScreen<UIWaitSkill>(); }

void UIWaitSkill::InitUI() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("Combine/WaitSkills_UI.plist", "Combine/WaitSkills_UI.png");
  frames->addSpriteFramesWithFile("Combine/GameSkill_UI.plist", "Combine/GameSkill_UI.png");
  engine::Layout* root = UIAddCsb("WaitSkills", this);
  closeButton = UISeekButton(root, "WaitSkills_Close");
  if (closeButton != nullptr)
    closeButton->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); });
  // Kinds start at 1, not 0. The layout must be loaded before this loop, because the refresh looks
  // its widgets up under the root.
  for (uint16_t kind = 1; kind <= kSkillCount; ++kind) RefreshSkillDataUI(kind);
}

void UIWaitSkill::Show(bool show) {
  setVisible(show);
  MoveToolButtonData data{kUIIndex, show};
  MySingleton<MyUIMgr>::GetInstance()->RunUI(7, UIRun_MoveToolButton, &data);
}

void UIWaitSkill::RefreshSkillDataUI(uint16_t kind) {
  engine::Node* root = GetRootWidget();
  const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind);
  const uint8_t level = (*MySingleton<MySkillKeep>::GetInstance())[kind];
  const SkillLevelData* row = LevelRow(kind, level);
  // There is no separate flag for a learned skill: a level without a row in the level table means
  // not learned. Such a skill borrows level 1 for its title and description, so the player sees
  // what it would do.
  const bool learned = Exists(row);
  const uint8_t shownLevel = learned ? level : 1;

  char title[160];
  std::snprintf(title, sizeof title, "Lv%d %s", shownLevel, skill->Skill_Title.c_str());
  engine::Text* name = UITextSetString(root, Name("WaitSkills_P%dSkillLvName", kind), title);
  engine::Text* description =
      UITextSetString(root, Name("WaitSkills_P%dSkillPS", kind), Description(*skill, LevelRow(kind, shownLevel)));
  SetTextColour(name, learned ? kWhite : kGrey);
  SetTextColour(description, learned ? kWhite : kGrey);
  // The skill's own icon, the one the battle shows; dimmed while it is not learned.
  if (engine::ImageView* icon =
          UIImageViewLoadTexture(root, Name("WaitSkills_P%dSkillIcon", kind), Name("Resources/UI/Game/Skill%02d.png", kind)))
    icon->setColor(learned ? engine::Color3B(255, 255, 255) : engine::Color3B(110, 110, 120));

  const std::string moneyName = Name("WaitSkills_P%dSkillUPGNB", kind);
  const std::string diamondName = Name("WaitSkills_P%dSkillUPMNB", kind);
  engine::Button* button = UISeekButton(root, Name("WaitSkills_P%dSkillUP", kind));
  // Three conditions must hold: the skill is learned, it is below kMaxLevel, and the table has a
  // row for the next level. At level 29 the row for 30 is looked up; at 30 the second test already
  // ends it.
  const bool canRise = learned && level < kMaxLevel && Exists(LevelRow(kind, static_cast<uint8_t>(level + 1)));
  UISetVisible(root, moneyName, canRise);
  UISetVisible(root, diamondName, canRise);
  if (canRise) {
    // The costs come from the row of the current level, so rising from 3 to 4 shows the price
    // stored with level 3. UITouchEventLvUp reads the same row, which keeps the button and the
    // confirmation box in agreement.
    UITextSetStringWithNumber(root, moneyName, row->Skill_GCoin);
    UITextSetStringWithNumber(root, diamondName, row->Skill_MCoin);
  }
  if (button == nullptr) return;
  // The tag is how UITouchEventLvUp learns which skill was touched, as the buttons share one
  // handler.
  button->setTag(kind);
  button->setEnabled(canRise);
  if (canRise)
    button->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventLvUp(sender, type); });
  if (learned) return;
  button->loadTextures(kLockedButton, kLockedButton, kLockedButton, engine::Widget::TextureResType::Plist);
  button->setTitleText("");  // the locked picture says it all
}

void UIWaitSkill::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  if (sender == closeButton) Show(false);
}

void UIWaitSkill::UITouchEventLvUp(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended) return;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kClickSound, false);
  const auto kind = static_cast<uint16_t>(static_cast<engine::Node*>(sender)->getTag());
  // A skill that cannot be upgraded ends here without a message, after the click has sounded.
  if (!MySingleton<MySkillKeep>::GetInstance()->IsSkillUpgradable(kind)) return;
  const uint8_t level = (*MySingleton<MySkillKeep>::GetInstance())[kind];
  const SkillLevelData* row = LevelRow(kind, level);
  const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(kind);
  // The level passed on is the one to be reached, level + 1. The callback keeps only the kind, so
  // the level and price are worked out again when the player agrees.
  UISpendConfirm::Ask(UISpendConfirm::kNotifySkillUpgrade, this, {skill->Skill_Title},
                      {level + 1, row->Skill_GCoin, row->Skill_MCoin},
                      [this, kind] { UpgradeSkillConfirmed(kind); });
}

bool UIWaitSkill::UpgradeSkillConfirmed(uint16_t kind) {
  MySkillKeep* skills = MySingleton<MySkillKeep>::GetInstance();
  // Money, diamonds or the level may have changed while the box was open, so the check is repeated
  // before UpgradeSkill runs. A failure of either leaves out both the sound and the refresh.
  if (!skills->IsSkillUpgradable(kind) || !skills->UpgradeSkill(kind)) return false;
  MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(kUpgradeSound, false);
  RefreshSkillDataUI(kind);
  return true;
}
