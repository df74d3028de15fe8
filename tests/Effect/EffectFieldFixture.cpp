/*
 * Brings up a running battle with its tables and one player, then gives tests short ways to build
 * an effect chain, play it and read the outcome. A chain comes from rows through Link or from the
 * sample tables through Skill; Fire plays it with the player as source, and Wait steps the clock
 * so that timed effects run. Chains from Link belong to the test, while those from Skill stay
 * owned by the skill table.
 */
#include "Effect/EffectFieldFixture.h"

#include "Base/Random.h"
#include "Battle/AffectableType.h"
#include "Data/MyAnimDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MyEffectDataMgr.h"
#include "Data/MyGiftDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Effect/ReusableEffect.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

void EffectFieldTest::SetUp() {
  BattleTest::SetUp();
  MySingleton<MyAudioDataMgr>::GetInstance()->InitData();
  MySingleton<MyAnimDataMgr>::GetInstance()->InitData();
  MySingleton<MyGiftDataMgr>::GetInstance()->InitData();
  MySingleton<MyEffectDataMgr>::GetInstance()->Load();
  SeedRandom(7);
  StartBattle();
  MySingleton<MyCreationDataMgr>::GetInstance()->UpdateParam();
  player = FieldUnit::Spawn(FieldUnit::Kind::Player, {320.0f, 100.0f}, 2);
  player->attack = 33;
}

void EffectFieldTest::TearDown() {
  // The field items go first, while the tables they were made from are still loaded.
  items()->DeleteAllItem();
  for (TableMgr* table : std::initializer_list<TableMgr*>{
           MySingleton<MySkillDataMgr>::GetInstance(), MySingleton<MyCreationDataMgr>::GetInstance(),
           MySingleton<MyGiftDataMgr>::GetInstance(), MySingleton<MyAnimDataMgr>::GetInstance(),
           MySingleton<MyAudioDataMgr>::GetInstance()})
    table->ClearData();
  MySingleton<MyEffectDataMgr>::GetInstance()->ClearData();
  BattleTest::TearDown();
}

rapidjson::Document EffectFieldTest::Row(const std::string& json) {
  rapidjson::Document doc;
  doc.Parse(json.c_str());
  return doc;
}

std::unique_ptr<Effect> EffectFieldTest::Link(std::vector<std::unique_ptr<Effect>> nodes) {
  // Works from the tail, so a node already holds its successors when it is moved; starting at the
  // head would leave an empty pointer to link from. The list needs at least one node.
  for (size_t i = nodes.size(); i-- > 1;) nodes[i - 1]->SetNext(std::move(nodes[i]));
  nodes.front()->UpdateParam();
  return std::move(nodes.front());
}

bool EffectFieldTest::Fire(Effect* chain, const engine::Vec2& position, const engine::Vec2& swipe) {
  EffectPassInfo info;
  info.source = player;
  info.position = position;
  info.direction = swipe;
  return items()->LinkEffect(chain, info);
}

Effect* EffectFieldTest::Skill(uint16_t kind) {
  MySkillDataMgr* skills = MySingleton<MySkillDataMgr>::GetInstance();
  skills->UpdateParam();
  MySingleton<MyCreationDataMgr>::GetInstance()->UpdateParam();
  return skills->GetData(kind)->effect.get();
}

FieldUnit* EffectFieldTest::Monster(const engine::Vec2& position, int hp) {
  FieldUnit* unit = FieldUnit::Spawn(FieldUnit::Kind::Monster, position);
  unit->hp = hp;
  return unit;
}

// For 0.5 s this steps about 30 + 3 frames, so successive waits run ahead by up to 0.05 s each.
void EffectFieldTest::Wait(float seconds) { step(static_cast<int>(seconds / kFrame) + 3); }

size_t EffectFieldTest::Lines(const std::string& text) const {
  size_t n = 0;
  for (const std::string& line : lines()) n += line.find(text) != std::string::npos;
  return n;
}

std::vector<Affectable*> EffectFieldTest::Creations() {
  std::vector<Affectable*> made;
  for (Affectable* unit : items()->GeAffectableList())
    if (unit->IsUsing() && (unit->GetType() == AffectableType_Summons || unit->GetType() == AffectableType_Projectile))
      made.push_back(unit);
  return made;
}
