#include "Data/DataReaderBase.h"

#include <fstream>
#include <sstream>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/base/JsonNesting.h"
#include "engine/core/FileUtils.h"

DataReaderBase::DataReaderBase(const std::string& filePath) : path(filePath) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  std::string text;
  if (!ReadTable(path, text)) {
    unread.push_back(path);
    debug->Warn(RESULT_SAVE_DATA, "DataReader can't read %s", path.c_str());
    return;
  }
  engine::JsonNesting::Parse(*this, text.data(), text.size());
  if (HasParseError()) {
    debug->Error(RESULT_DATA_TABLE, "DataReader parse %s error %d", path.c_str(), static_cast<int>(GetParseError()));
  } else if (!IsArray()) {
    debug->Error(RESULT_DATA_TABLE, "DataReader parse %s error, is not array", path.c_str());
  } else {
    valid = true;
  }
  rowCount = valid ? Size() : 0;
}

bool DataReaderBase::ReadTable(const std::string& path, std::string& text) {
  const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
  if (full.empty()) return false;
  std::ifstream in(full, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return false;
  text = out.str();
  return true;
}

const rapidjson::Value* DataReaderBase::GetRowObject(uint32_t i) const {
  const rapidjson::Value& row = (*this)[i];
  if (row.IsObject()) return &row;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "%s row %u is not an object, row skipped",
                                            path.c_str(), i);
  return nullptr;
}
