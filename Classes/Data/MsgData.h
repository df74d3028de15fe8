// One row of "Data/Message.json": a short interface text, in some rows a format its user fills.
#pragma once

#include <cstdint>
#include <string>

class DataRow;

struct MsgData {
  MsgData() = default;
  explicit MsgData(DataRow& row);
  uint16_t GetKey() const { return id; }

  uint16_t id = 0;
  std::string content;
};
