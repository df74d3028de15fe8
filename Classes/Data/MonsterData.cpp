/*
 * Reads one kind of monster and derives the geometry that depends on the screen. The members are
 * first read as the table gives them, apart from the speed, which is brought into range at once.
 * The constructor body then corrects the scale, fits the box to the field and lengthens short
 * sides, in that order, and only then computes the half sizes and the push rectangle from the
 * result. The screen's work anchors are read here, so they must be set before a row is built.
 */
#include "Data/MonsterData.h"

#include <algorithm>
#include <string>

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Mgr/MyScreenMgr.h"

namespace {
constexpr float kPushBottomMargin = 242.0f;
constexpr float kPushTopMargin = 100.0f;
constexpr int32_t kUnlimitedDrops = -1;
constexpr int16_t kUnlimitedDropCount = 32767;

/// "Monster_Speed" as held: a speed at or below 0 would never bring the monster down and one past
/// 16 bits would wrap, so both are warning 1011 and held at the nearest speed in range.
uint16_t ReadSpeed(DataRow& row) {
  const int32_t speed = row.GetInt(TableKey::Monster_Speed);
  if (speed > 0 && speed <= MonsterData::kMaxSpeed) return static_cast<uint16_t>(speed);
  // For example, -5 is held as 20 and 70000 as 65535.
  const int32_t held = speed <= 0 ? MonsterData::kMinSpeed : MonsterData::kMaxSpeed;
  row.Report(TableKey::Monster_Speed, std::to_string(speed) + " is out of 1.." + std::to_string(MonsterData::kMaxSpeed) +
                                          ", held as " + std::to_string(held));
  return static_cast<uint16_t>(held);
}

float ReadFloat(DataRow& row, const char* key) { return static_cast<float>(row.GetDouble(key)); }
}  // namespace

MonsterData::MonsterData(DataRow& row)
    : id(static_cast<uint16_t>(row.GetKey(TableKey::MonsterID, 0xFFFF))),
      attackRange(static_cast<uint16_t>(row.GetInt(TableKey::Monster_AtkRange))),
      creationId(static_cast<uint16_t>(row.GetInt(TableKey::Monster_ResID))),
      speed(ReadSpeed(row)),
      cost(static_cast<uint16_t>(row.GetInt(TableKey::Monster_Cost))),
      elementDrop(static_cast<int16_t>(row.GetInt(TableKey::Monster_EDrop))),
      hp(row.GetInt(TableKey::Monster_Hp)),
      attack(row.GetInt(TableKey::Monster_Atk)),
      money(row.GetInt(TableKey::Monster_Money)),
      hpGrowth(ReadFloat(row, TableKey::Monster_HpUp)),
      attackInterval(ReadFloat(row, TableKey::Monster_AtkSpeed)),
      scale(ReadFloat(row, TableKey::Monster_Size)),
      fireFactor(ReadFloat(row, TableKey::Monster_ResistFire)),
      waterFactor(ReadFloat(row, TableKey::Monster_ResistWater)),
      windFactor(ReadFloat(row, TableKey::Monster_ResistWind)),
      darkFactor(ReadFloat(row, TableKey::Monster_ResistDark)),
      normalFactor(ReadFloat(row, TableKey::Monster_ResistNormal)),
      name(row.GetString(TableKey::Monster_Name)),
      rolePath(row.GetPath(TableKey::Monster_RolePath)),
      iconPath(row.GetPath(TableKey::Monster_RoleIconPath)),
      mapText(row.GetString(TableKey::Monster_Map)),
      speedText(row.GetString(TableKey::Monster_SpeedExp)),
      attackSpeedText(row.GetString(TableKey::Monster_AtkSpeedExp)),
      boxSize(ReadFloat(row, TableKey::Monster_X), ReadFloat(row, TableKey::Monster_Y)),
      hpBarOffset(0.0f, ReadFloat(row, TableKey::Monster_HPY)) {
  int32_t drops = row.GetInt(TableKey::Monster_ENB);
  // The marker -1 becomes the largest 16-bit count, so that it works as an ordinary number of
  // drops.
  dropCount = drops == kUnlimitedDrops ? kUnlimitedDropCount : static_cast<int16_t>(drops);
  auto* screen = MySingleton<MyScreenMgr>::GetInstance();
  // This must come first: the two steps after it multiply and divide by the scale and need it
  // above 0.
  HoldScale(row);
  FitField(row, screen->GetWorkAnchor_R().x - screen->GetWorkAnchor_L().x,
           screen->GetWorkAnchor_T().y - kPushBottomMargin - kPushTopMargin);
  // This runs after the fit because shrinking the scale can itself make a side too short.
  HoldShortSides(row);
  halfWidth = boxSize.width * scale / 2.0f;
  halfHeight = boxSize.height * scale / 2.0f;
  pushMinX = screen->GetWorkAnchor_L().x + halfWidth;
  pushMaxX = screen->GetWorkAnchor_R().x - halfWidth;
  // The rectangle is inset by half the box, so that the whole box stays within the margins. With a
  // half height of 40 and a top anchor at 1280, y runs from 282 to 1140.
  pushMinY = halfHeight + kPushBottomMargin;
  pushMaxY = (screen->GetWorkAnchor_T().y - halfHeight) - kPushTopMargin;
}

void MonsterData::HoldScale(DataRow& row) {
  if (scale > 0.0f) return;
  row.Report(TableKey::Monster_Size, std::to_string(scale) + " is at or below 0, held as 1");
  scale = 1.0f;
}

void MonsterData::HoldShortSides(DataRow& row) {
  auto holdSide = [&row, this](const char* key, float& side) {
    if (side * scale >= kMinBoxSide) return;
    row.Report(key, "makes a side of " + std::to_string(side * scale) + " on the field, shorter than " +
                        std::to_string(kMinBoxSide) + ", held at it");
    // The table side is changed and not the scale, so the other side keeps its length. A side of
    // 30 at scale 0.5 measures 15 on the field; it becomes 40, which measures 20.
    side = kMinBoxSide / scale;
  };
  holdSide(TableKey::Monster_X, boxSize.width);
  holdSide(TableKey::Monster_Y, boxSize.height);
}

void MonsterData::FitField(DataRow& row, float fieldWidth, float fieldHeight) {
  const float width = boxSize.width * scale;
  const float height = boxSize.height * scale;
  if (width <= fieldWidth && height <= fieldHeight) return;
  // Each side that is too long asks for the scale at which it just fits, and the smaller answer
  // suits both. A 400 x 300 box at scale 2 on a 640 x 900 field measures 800 x 600; the width asks
  // for 1.6, the height keeps 2, and 1.6 gives 640 x 480.
  const float fitted = std::min(width > fieldWidth ? fieldWidth / boxSize.width : scale,
                                height > fieldHeight ? fieldHeight / boxSize.height : scale);
  row.Report(TableKey::Monster_Size, "makes a box of " + std::to_string(width) + " x " + std::to_string(height) +
                                         ", larger than the field, held as " + std::to_string(fitted));
  scale = fitted;
}

void MonsterData::ForEachReference(ReferenceVisitor& visit) const {
  // An id of 0 means no creation, so it is not named and cannot be reported as lacking.
  if (creationId != 0) visit.Reference(TableKey::Monster_ResID, DataTarget::Creation, creationId);
}
