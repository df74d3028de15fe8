// Checked reading of one table row: every member is read through an accessor that tests its
// presence and JSON type, reports a bad one with warning 1011 naming the table, the row and the key,
// and gives the neutral value instead. A row can also be rejected: its reader then drops it.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

class DataRow {
 public:
  /// `table` is the table file ("Data/Skill.json"), `index` the row's place in it.
  DataRow(const std::string& table, uint32_t index, const rapidjson::Value& value);

  const std::string& GetTable() const { return table; }
  uint32_t GetIndex() const { return index; }
  const rapidjson::Value& GetValue() const { return value; }

  /// A strict row is rejected by any bad member, not only by a bad key.
  void SetStrict(bool on) { strict = on; }
  bool IsRejected() const { return rejected; }
  /// Warning 1011 "<table> row <index> key <key> <reason>, row skipped", and the row is dropped.
  void Reject(const char* key, const std::string& reason);

  bool Has(const char* key) const;
  /// A signed 32-bit integer; 0 when missing or not one.
  int32_t GetInt(const char* key);
  /// An unsigned 32-bit integer; 0 when missing or not one.
  uint32_t GetUint(const char* key);
  /// Any number; 0.0 when missing or not a number.
  double GetDouble(const char* key);
  /// A text; "" when missing or not a string.
  std::string GetString(const char* key);
  /// A text naming a resource: relative, without ".." and NUL; "" (with the warning) otherwise.
  std::string GetPath(const char* key);
  /// A member of any JSON type; a shared null value when missing.
  const rapidjson::Value& GetMember(const char* key);
  /// An array; a shared empty array when missing or not an array.
  const rapidjson::Value& GetArray(const char* key);
  /// A key of the row: an integer in 0..max. Missing, mistyped or out of range rejects the row
  /// (instead of storing it under another row's key) and gives 0.
  uint32_t GetKey(const char* key, uint32_t max);

  /// Element i of a list of `key` as a signed 32-bit integer; 0 (with the warning) when not one.
  int32_t GetElementInt(const rapidjson::Value& list, uint32_t i, const char* key);
  /// The entries of a list kept behind an 8-bit count: its size, or the first 255 with a warning.
  uint8_t GetListCount(const rapidjson::Value& list, const char* key);

  /// Warning 1011 "<table> row <index> key <key> <reason>"; a strict row is also rejected.
  void Report(const char* key, const std::string& reason);

  /// The shared empty array handed out for a bad array member.
  static const rapidjson::Value& EmptyArray();

 private:
  /// "<table> row <index> key <key> <reason>", the text of a report on this row.
  std::string Describe(const char* key, const std::string& reason) const;
  const rapidjson::Value* Find(const char* key) const;

  std::string table;
  uint32_t index;
  const rapidjson::Value& value;
  bool strict = false;
  bool rejected = false;
};
