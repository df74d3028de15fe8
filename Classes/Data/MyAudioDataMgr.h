// The sound files: the table "Data/Audio.json"; a miss is warning 1011.
#pragma once

#include "Data/AudioData.h"
#include "Data/DataMgr.h"

class MyAudioDataMgr : public DataMgr<uint16_t, AudioData> {
 public:
  static constexpr const char* kName = "MyAudioDataMgr";
  static constexpr const char* kPath = "Data/Audio.json";

  using DataMgr::TryGetData;

 protected:
  MyAudioDataMgr() : DataMgr(kName, kPath, RESULT_DATA_TABLE) {}
};
