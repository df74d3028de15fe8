// The level characters that the skill and talent keeps save as "Data": one character per id (id k
// at index k-1), the level being 126 minus the character code, so "~" means none and "}" level 1.
// The keep's "Data" member refers to these characters instead of owning a copy, so a changed level
// is at once a change of the document.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

class LevelString {
 public:
  static constexpr char kNone = '~';

  /// `lowest` is the character of the highest level; `maxLength` the highest id that can be stored.
  LevelString(char lowest, uint16_t maxLength) : lowest(lowest), maxLength(maxLength) {}
  LevelString(const LevelString&) = delete;
  LevelString& operator=(const LevelString&) = delete;

  /// Takes a copy of the string `data` holds and makes `data` refer to the copy; every later growth
  /// re-points it. Characters outside the valid range are clamped into it and a text longer than the
  /// highest id is cut; returns false when the text had to be repaired so.
  bool Take(rapidjson::Value& data);
  /// Frees the characters; the member that referred to them is left an empty text.
  void Free();

  uint16_t GetLength() const { return static_cast<uint16_t>(chars.size()); }
  const std::string& GetText() const { return chars; }
  /// The level of `id`: 0 for id 0, an id beyond the end or "~".
  uint8_t GetLevel(uint16_t id) const;
  bool IsStorable(uint16_t id) const { return id >= 1 && id <= maxLength; }
  /// Whether a storable `id` can take one level more without leaving the character range.
  bool CanRaise(uint16_t id) const;
  /// One level more for an id that CanRaise, growing the text with "~" when it lies beyond the end.
  void Raise(uint16_t id);
  /// One level less for an id that has a level ("~" after level 1).
  void Lower(uint16_t id);
  /// A 64-bit integrity value over every character and its place.
  int64_t GetCheckValue() const;

 private:
  void Relink();

  const char lowest;
  const uint16_t maxLength;
  std::string chars;
  rapidjson::Value* linked = nullptr;
};
