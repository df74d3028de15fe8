// One present of the gift box's index: references to the values of its stored object {"ID" source,
// "U" unique id, "T" item, "V" count, "P" the source's number}. The keep points them again after
// every change to its array.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>

struct OnePresentKeep {
  const char* GetSourceID() const { return id->GetString(); }
  int32_t GetUID() const { return uid->GetInt(); }
  int32_t GetItem() const { return item->GetInt(); }
  int32_t GetNumber() const { return number->GetInt(); }
  int32_t GetSourceNumber() const { return sourceNumber->GetInt(); }

  rapidjson::Value* id = nullptr;
  rapidjson::Value* uid = nullptr;
  rapidjson::Value* item = nullptr;
  rapidjson::Value* number = nullptr;
  rapidjson::Value* sourceNumber = nullptr;
};
