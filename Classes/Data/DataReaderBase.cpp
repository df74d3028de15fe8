#include "Data/DataReaderBase.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/core/FileUtils.h"

DataReaderBase::DataReaderBase(const std::string& filePath) : path(filePath) {
  std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
  Parse(text.c_str());
  if (HasParseError()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_DATA_TABLE, "DataReader parse %s error %d", path.c_str(),
                                               static_cast<int>(GetParseError()));
  } else if (!IsArray()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_DATA_TABLE, "DataReader parse %s error, is not array",
                                               path.c_str());
  } else {
    valid = true;
  }
  rowCount = valid ? Size() : 0;
}

const rapidjson::Value* DataReaderBase::GetRowObject(uint32_t i) const {
  const rapidjson::Value& row = (*this)[i];
  if (row.IsObject()) return &row;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "%s row %u is not an object, row skipped",
                                            path.c_str(), i);
  return nullptr;
}
