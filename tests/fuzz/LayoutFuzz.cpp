// A layout document loaded as the screens load theirs.
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "fuzz/FuzzTargets.h"

void FuzzLayout(FuzzInput input) {
  WriteWritableFile("Res/UI/Fuzz.json", input);
  engine::LayoutLoader::loadNode("UI/Fuzz.csb");
  engine::LayoutLoader::loadTimeline("UI/Fuzz.csb");
  // A document that did not load was set aside beside it.
  for (const char* copy : {"UI/Fuzz.json", "UI/Fuzz.json.bad"})
    std::filesystem::remove(engine::FileUtils::getInstance()->getHotUpdateRoot() + copy);
  // The frame's end frees what the loads handed out.
  engine::Director::getInstance()->mainLoopStep();
}
