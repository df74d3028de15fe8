/*
 * Turns a friend's text into a pet in stages, from parse and shape to element types and then
 * values, and lends that pet to the team. A failure in the early stages leaves the empty pet that
 * the delegated constructor set up, while Take repairs what it can by capping numbers and dropping
 * talents. _Work later passes the stored figures to the pet keep and the talents to the talent
 * keep.
 */
#include "Keep/SupportPet.h"

#include <rapidjson/document.h>

#include "engine/base/JsonNesting.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyTalentDataMgr.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyTalentKeep.h"
#include "Keep/PlayerPet.h"

namespace {
MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

bool isUint16(const rapidjson::Value& v) { return v.IsUint() && v.GetUint() <= 0xFFFF; }
}  // namespace

SupportPet::SupportPet() : kind(MySingleton<MyPetBaseDataMgr>::GetInstance()->Empty()) {}

SupportPet::SupportPet(const char* text) : SupportPet() {
  if (!text) text = "";
  rapidjson::Document parsed;
  engine::JsonNesting::Parse(parsed, text);
  if (parsed.HasParseError()) {
    debug()->Warn(RESULT_BAD_RECORD, "SupportPet::SupportPet parse fail, %s", text);
    return;
  }
  if (!parsed.IsArray() || parsed.Size() != 4) {
    debug()->Warn(RESULT_BAD_RECORD, "SupportPet::SupportPet data member fail, %s", text);
    return;
  }
  // The size check above has to precede this, since IsWellFormed indexes elements 0 to 3
  // unchecked.
  if (!IsWellFormed(parsed)) {
    debug()->Warn(RESULT_BAD_RECORD, "SupportPet::SupportPet data type fail, %s", text);
    return;
  }
  Take(text, parsed);
}

bool SupportPet::IsWellFormed(const rapidjson::Value& array) {
  if (!isUint16(array[0]) || !array[1].IsUint() || !array[2].IsUint() || !array[3].IsArray()) return false;
  const auto ids = array[3].GetArray();
  // Up to 255 talents fit the uint8_t that GetTalentNumber returns and the getters take as index.
  if (ids.Size() > kMaxTalents) return false;
  for (const rapidjson::Value& id : ids)
    if (!id.IsUint()) return false;
  return true;
}

void SupportPet::Take(const char* text, const rapidjson::Value& array) {
  const auto kindId = static_cast<uint16_t>(array[0].GetUint());
  kind = MySingleton<MyPetBaseDataMgr>::GetInstance()->GetData(kindId);
  if (kind->id == 0) debug()->Warn(RESULT_NOT_FOUND, "SupportPet::SupportPet can't find pet, %s", text);
  // An unknown kind has a ceiling of 0, so a sent attack of 300 becomes 0 with a warning, yet the
  // pet still ends up valid.
  const bool known = kind->id != 0;
  attack = Capped("attack", array[1].GetUint(),
                  known ? PlayerPet::HighestValue(kind->atkMin, kind->atkRange, kind->atkGrowth, kind->maxLevel) : 0,
                  text);
  hp = Capped("HP", array[2].GetUint(),
              known ? PlayerPet::HighestValue(kind->hpMin, kind->hpRange, kind->hpGrowth, kind->maxLevel) : 0, text);
  MyTalentDataMgr* table = MySingleton<MyTalentDataMgr>::GetInstance();
  for (const rapidjson::Value& element : array[3].GetArray()) {
    const unsigned id = element.GetUint();
    // The range tests run before the cast, which would otherwise turn 66537 into 1001 and look up
    // a different talent.
    if (id <= MyTalentKeep::kMaxLearnID || id > 0xFFFF || table->TryGetData(static_cast<uint16_t>(id))->TalentID == 0) {
      debug()->Warn(RESULT_BAD_RECORD, "SupportPet::SupportPet drops talent %u, %s", id, text);
      continue;
    }
    talents.push_back(static_cast<uint16_t>(id));
  }
  valid = true;
}

uint16_t SupportPet::Capped(const char* what, unsigned sent, uint16_t most, const char* text) const {
  // Whatever passes is no larger than a uint16_t, so the cast loses nothing.
  if (sent <= most) return static_cast<uint16_t>(sent);
  debug()->Warn(RESULT_BAD_RECORD, "SupportPet::SupportPet %s %u is above the %u that kind %u reaches, %s", what, sent,
                most, kind->id, text);
  return most;
}

uint16_t SupportPet::GetTalentID(uint8_t i) const { return i < talents.size() ? talents[i] : 0; }

const TalentData* SupportPet::GetTalent(uint8_t i) const {
  MyTalentDataMgr* table = MySingleton<MyTalentDataMgr>::GetInstance();
  return i < talents.size() ? table->GetData(talents[i]) : table->Empty();
}

void SupportPet::_Work() const {
  MyPetKeep* pets = MySingleton<MyPetKeep>::GetInstance();
  pets->_AddBlood(hp);
  pets->_AddAttack(attack);
  MyTalentKeep* talentKeep = MySingleton<MyTalentKeep>::GetInstance();
  // An id that stands twice in the text is bound twice, as Take keeps duplicates.
  for (uint16_t id : talents) talentKeep->BindTalent(id);
}
