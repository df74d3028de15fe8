/*
 * Turns the members of one JSON object into typed values, so that a row's constructor can run to
 * its end whatever the table holds. The accessors look a member up through Find, test its type,
 * and on a mismatch call Report and return a neutral value. Report passes on to Reject when the
 * row is strict, while GetKey rejects directly. Rejection only sets a flag that nothing here
 * clears, so the caller must test it once the row is built.
 */
#include "Data/DataRow.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/core/FileUtils.h"

namespace {
constexpr uint32_t kMaxListCount = 255;
}

// The row object is held by reference, so the parsed document must outlive this DataRow; the table
// name is copied.
DataRow::DataRow(const std::string& tableName, uint32_t rowIndex, const rapidjson::Value& rowValue)
    : table(tableName), index(rowIndex), value(rowValue) {}

const rapidjson::Value& DataRow::EmptyArray() {
  static const rapidjson::Value empty(rapidjson::kArrayType);
  return empty;
}

const rapidjson::Value* DataRow::Find(const char* key) const {
  // FindMember may only be called on an object.
  if (!value.IsObject()) return nullptr;
  auto it = value.FindMember(key);
  return it == value.MemberEnd() ? nullptr : &it->value;
}

void DataRow::Report(const char* key, const std::string& reason) {
  if (strict) {
    Reject(key, reason);
    return;
  }
  MySingleton<MyDebug>::GetInstance()->WarnText(RESULT_DATA_TABLE, Describe(key, reason));
}

void DataRow::Reject(const char* key, const std::string& reason) {
  MySingleton<MyDebug>::GetInstance()->WarnText(RESULT_DATA_TABLE, Describe(key, reason) + ", row skipped");
  rejected = true;
}

std::string DataRow::Describe(const char* key, const std::string& reason) const {
  std::string text = table;
  text.append(" row ").append(std::to_string(index)).append(" key ").append(key).append(" ").append(reason);
  return text;
}

bool DataRow::Has(const char* key) const { return Find(key) != nullptr; }

int32_t DataRow::GetInt(const char* key) {
  const rapidjson::Value* v = Find(key);
  // IsInt is false for 3.0 and for 3000000000 as well as for texts, so neither is cut down to fit.
  if (v && v->IsInt()) return v->GetInt();
  Report(key, "is missing or not an integer");
  return 0;
}

uint32_t DataRow::GetUint(const char* key) {
  const rapidjson::Value* v = Find(key);
  if (v && v->IsUint()) return v->GetUint();
  Report(key, "is missing or not an unsigned integer");
  return 0;
}

double DataRow::GetDouble(const char* key) {
  const rapidjson::Value* v = Find(key);
  if (v && v->IsNumber()) return v->GetDouble();
  Report(key, "is missing or not a number");
  return 0.0;
}

std::string DataRow::GetString(const char* key) {
  const rapidjson::Value* v = Find(key);
  // The length is passed so that a NUL inside the text is kept and GetPath can still refuse it.
  if (v && v->IsString()) return std::string(v->GetString(), v->GetStringLength());
  Report(key, "is missing or not a text");
  return std::string();
}

std::string DataRow::GetPath(const char* key) {
  std::string path = GetString(key);
  // An empty path passes without a report, as GetString has already reported a missing or mistyped
  // member.
  if (path.empty() || engine::FileUtils::isSafeResourceName(path)) return path;
  Report(key, "is not a relative resource name");
  return std::string();
}

const rapidjson::Value& DataRow::GetMember(const char* key) {
  static const rapidjson::Value null;
  const rapidjson::Value* v = Find(key);
  if (v) return *v;
  Report(key, "is missing");
  return null;
}

const rapidjson::Value& DataRow::GetArray(const char* key) {
  const rapidjson::Value* v = Find(key);
  if (v && v->IsArray()) return *v;
  Report(key, "is missing or not an array");
  return EmptyArray();
}

uint32_t DataRow::GetKey(const char* key, uint32_t max) {
  const rapidjson::Value* v = Find(key);
  if (!v || !v->IsInt()) {
    Reject(key, "is missing or not an integer");
    return 0;
  }
  int32_t read = v->GetInt();
  // The sign is tested before the cast, which would turn -1 into 4294967295. With max 65535, a key
  // of 65536 is rejected here instead of wrapping to 0 in a 16-bit field.
  if (read < 0 || static_cast<uint32_t>(read) > max) {
    Reject(key, "is out of range (" + std::to_string(read) + ")");
    return 0;
  }
  return static_cast<uint32_t>(read);
}

int32_t DataRow::GetElementInt(const rapidjson::Value& list, uint32_t i, const char* key) {
  if (list.IsArray() && i < list.Size() && list[i].IsInt()) return list[i].GetInt();
  Report(key, "element " + std::to_string(i) + " is missing or not an integer");
  return 0;
}

uint8_t DataRow::GetListCount(const rapidjson::Value& list, const char* key) {
  if (!list.IsArray()) return 0;
  uint32_t size = list.Size();
  if (size <= kMaxListCount) return static_cast<uint8_t>(size);
  Report(key, "holds " + std::to_string(size) + " entries, only the first 255 are kept");
  // A list of 300 gives 255, where a plain cast would give 44.
  return static_cast<uint8_t>(kMaxListCount);
}
