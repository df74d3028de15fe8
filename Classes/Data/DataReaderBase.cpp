/*
 * Reads one table file into the document this class itself is, then settles how many rows may be
 * read from it. The resource reader hands the text to a callback that parses it and answers
 * whether it is usable; its captured flags then choose between a missing file, a parse error and a
 * wrong top-level type.
 */
#include "Data/DataReaderBase.h"

#include <string>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/base/JsonNesting.h"
#include "engine/core/FileUtils.h"

DataReaderBase::DataReaderBase(const std::string& filePath) : path(filePath) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  bool found = false;
  files->readResource(path, [&](const std::string& text, std::string* why) {
    // Empty text counts as found only if the path resolves, so an empty file becomes a parse
    // error, not a missing one.
    found = !text.empty() || !files->fullPathForFilename(path).empty();
    if (found) engine::JsonNesting::Parse(*this, text.data(), text.size());
    valid = found && !HasParseError() && IsArray();
    if (!found) *why = "missing";
    else if (HasParseError()) *why = "parse error " + std::to_string(static_cast<int>(GetParseError()));
    else if (!valid) *why = "not an array";
    return valid;
  });
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  if (!found) {
    unread.push_back(path);
    debug->Warn(RESULT_SAVE_DATA, "DataReader can't read %s", path.c_str());
  } else if (HasParseError()) {
    debug->Error(RESULT_DATA_TABLE, "DataReader parse %s error %d", path.c_str(), static_cast<int>(GetParseError()));
  } else if (!valid) {
    debug->Error(RESULT_DATA_TABLE, "DataReader parse %s error, is not array", path.c_str());
  }
  // Size() requires an array, so it is asked only of a valid document.
  rowCount = valid ? Size() : 0;
}

const rapidjson::Value* DataReaderBase::GetRowObject(uint32_t i) const {
  const rapidjson::Value& row = (*this)[i];
  if (row.IsObject()) return &row;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "%s row %u is not an object, row skipped",
                                            path.c_str(), i);
  return nullptr;
}
