// The part of the table reader that does not depend on the row type: it reads one table file whole
// and parses it; the file must hold one JSON array, each element a row.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

class DataReaderBase : public rapidjson::Document {
 public:
  /// Reads and parses the resource `path` ("Data/Monster.json"). A file that is missing, empty or
  /// does not parse is error 1011 "DataReader parse %s error %d" with the parse error code; a
  /// top-level value that is no array is error 1011 "DataReader parse %s error, is not array". Either
  /// way the reader has 0 rows.
  explicit DataReaderBase(const std::string& path);

  uint32_t GetSize() const { return rowCount; }
  const std::string& GetPath() const { return path; }

 protected:
  /// Row object i, or null (with warning 1011) when the element is not an object; i < GetSize().
  const rapidjson::Value* GetRowObject(uint32_t i) const;

 private:
  std::string path;
  bool valid = false;
  uint32_t rowCount = 0;
};
