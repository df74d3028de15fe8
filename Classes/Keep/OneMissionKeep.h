// One claim record of the login-mission index: the event id and references to the record's claim
// count "N" and last-claim stamp "L". The keep points them again after every change to its array.
#pragma once

#include <rapidjson/document.h>

#include <string>

struct OneMissionKeep {
  std::string id;
  rapidjson::Value* claims = nullptr;
  rapidjson::Value* last = nullptr;
};
