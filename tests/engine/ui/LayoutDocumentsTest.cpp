// Checks every layout document the app ships: each must load, tree and timeline, without a report.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/UiFixture.h"

namespace fs = std::filesystem;

// Points the shared FileUtils at the source tree's resources, walks the UI folder recursively and
// puts each JSON file through both loaders, so a new document is covered without being listed
// here.
class LayoutDocuments : public UiTest {};

TEST_F(LayoutDocuments, EveryShippedDocumentLoadsWithoutReports) {
  const fs::path resources = fs::path(TIBOLO_SOURCE_DIR) / "Resources";
  const fs::path ui = resources / "UI";
  auto* files = engine::FileUtils::getInstance();
  const std::string previous = files->getResourceRoot();
  files->setResourceRoot(resources.string());
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(ui, ec); !ec && it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    // The loaders get a path relative to the resource root, with the extension swapped:
    // UI/shop/Main.json on disk is asked for as "UI/shop/Main.csb".
    const std::string name = "UI/" + fs::relative(it->path(), ui).replace_extension(".csb").generic_string();
    SCOPED_TRACE(name);
    // Emptied per document, so an earlier document's reports are not charged to this one.
    log_.clear();
    EXPECT_NE(engine::LayoutLoader::loadNode(name), nullptr);
    EXPECT_NE(engine::LayoutLoader::loadTimeline(name), nullptr);
    for (const auto& entry : log_)
      if (entry.tag == "Layout") ADD_FAILURE() << entry.text;
  }
  // The root lives in a singleton that outlasts this test; the checks above are non-fatal, so a
  // failing document still reaches this line.
  files->setResourceRoot(previous);
}
