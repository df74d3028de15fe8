/*
 * Owns the level text and keeps a JSON string value pointing at it. Take links the two, and each
 * step that can move or resize the characters ends with Relink, so the linked value must stay in
 * place while levels change.
 */
#include "Keep/LevelString.h"

#include <algorithm>

bool LevelString::Take(rapidjson::Value& data) {
  const size_t length = data.GetStringLength();
  bool repaired = length > maxLength;
  chars.assign(data.GetString(), std::min<size_t>(length, maxLength));
  const auto low = static_cast<unsigned char>(lowest);
  const auto high = static_cast<unsigned char>(kNone);
  for (char& c : chars) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= low && code <= high) continue;
    c = code < low ? lowest : kNone;
    repaired = true;
  }
  linked = &data;
  Relink();
  return !repaired;
}

void LevelString::Free() {
  std::string().swap(chars);
  Relink();
}

uint8_t LevelString::GetLevel(uint16_t id) const {
  if (id == 0 || id > chars.size()) return 0;
  return static_cast<uint8_t>(kNone - chars[id - 1]);
}

bool LevelString::CanRaise(uint16_t id) const {
  return IsStorable(id) && (id > chars.size() || chars[id - 1] > lowest);
}

void LevelString::Raise(uint16_t id) {
  if (id > chars.size()) {
    chars.resize(id, kNone);
    Relink();
  }
  // A lower code is a higher level: "~" (126) becomes "}" (125), level 1. The buffer stays where
  // it is, so no Relink is needed.
  --chars[id - 1];
}

void LevelString::Lower(uint16_t id) { ++chars[id - 1]; }

int64_t LevelString::GetCheckValue() const {
  uint64_t value = 0x5D1B3A27u;
  uint64_t place = 0;
  // The weights run 9, 11, 13 and so on, so swapping two different levels changes the sum.
  for (char c : chars) value += static_cast<unsigned char>(c) * (2 * ++place + 7);
  return static_cast<int64_t>(value);
}

void LevelString::Relink() {
  if (linked) linked->SetString(rapidjson::StringRef(chars.c_str(), static_cast<rapidjson::SizeType>(chars.size())));
}
