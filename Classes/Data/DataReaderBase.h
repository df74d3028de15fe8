// The part of the table reader that does not depend on the row type: it reads one table file whole
// and parses it; the file must hold one JSON array, each element a row.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

class DataReaderBase : public rapidjson::Document {
 public:
  /// Reads and parses the resource `path` ("Data/Monster.json"). A file that is missing is warning
  /// 1006 "DataReader can't read %s" and is listed among the unread tables; a file that is empty,
  /// cannot be read or does not parse (nesting deeper than engine::JsonNesting allows included) is error 1011
  /// "DataReader parse %s error %d" with the parse error code; a top-level value that is no array is
  /// error 1011 "DataReader parse %s error, is not array". Any of these leaves the reader with 0 rows.
  /// A hot-update download that does not parse or is no array is set aside instead (warning 1009,
  /// engine::FileUtils::readResource) and the packaged table read in its place.
  explicit DataReaderBase(const std::string& path);

  uint32_t GetSize() const { return rowCount; }
  const std::string& GetPath() const { return path; }

  /// The table files found missing or unreadable since the last ResetUnread, in the order read.
  static const std::vector<std::string>& GetUnread() { return unread; }
  static void ResetUnread() { unread.clear(); }

 protected:
  /// Row object i, or null (with warning 1011) when the element is not an object; i < GetSize().
  const rapidjson::Value* GetRowObject(uint32_t i) const;

 private:
  static inline std::vector<std::string> unread;

  std::string path;
  bool valid = false;
  uint32_t rowCount = 0;
};
