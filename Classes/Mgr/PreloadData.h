// One row of "Data/Preload.json": a resource the preloader puts into the engine's caches.
#pragma once

#include <cstdint>
#include <string>

class DataRow;

struct PreloadData {
  /// 1 sprite-frame atlas, 2 animation timeline, 3 skipped.
  enum Type : int32_t { Type_Atlas = 1, Type_Timeline = 2, Type_Skip = 3 };

  explicit PreloadData(DataRow& row);

  int32_t type = 0;
  /// The engine's texture pixel-format number to load an atlas with.
  int32_t format = 0;
  /// Read and kept, not used.
  int8_t load = 0;
  int8_t unload = 0;
  /// Atlas: the sprite-frame description file; timeline: the timeline file.
  std::string param1;
  /// Atlas: the texture file.
  std::string param2;
};
