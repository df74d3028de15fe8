// A sprite-sheet document registered as the screens register theirs.
#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/ui/SpriteFrameCache.h"
#include "fuzz/FuzzTargets.h"

void FuzzSpriteSheet(FuzzInput input) {
  WriteWritableFile("Res/Combine/Fuzz.json", input);
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile("Combine/Fuzz.plist");
  cache->removeAllSpriteFrames();
  // A document that did not load was set aside beside it.
  for (const char* copy : {"Combine/Fuzz.json", "Combine/Fuzz.json.bad"})
    std::filesystem::remove(engine::FileUtils::getInstance()->getHotUpdateRoot() + copy);
}
