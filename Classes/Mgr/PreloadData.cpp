/*
 * Fills the record from one data row; a missing Param2 gives an empty string, and Load and Unload
 * are narrowed to eight bits.
 */
#include "Mgr/PreloadData.h"

#include "Data/DataRow.h"

PreloadData::PreloadData(DataRow& row)
    : type(row.GetInt("Type")),
      format(row.GetInt("Format")),
      load(static_cast<int8_t>(row.GetInt("Load"))),
      unload(static_cast<int8_t>(row.GetInt("Unload"))),
      param1(row.GetPath("Param1")),
      param2(row.Has("Param2") ? row.GetPath("Param2") : std::string()) {}
