// Loads the layouts the game names ("UI/Message.csb", "Demon/<path>.csb") from our own layout
// documents (JSON, docs/layout.md): the widget tree and its timeline.
#pragma once

#include <string>

namespace engine {

class Node;
class Timeline;

/// A name resolves to the document of the same path with the extension ".json" ("UI/Message.csb"
/// -> resource "UI/Message.json"), looked up like every resource. Errors (missing or unsafe file,
/// malformed JSON or nesting deeper than JsonNesting allows, a root of an unknown kind) are logged
/// under the tag "Layout" and give null; they never stop the game. A download that gives such an
/// error is set aside and the packaged document read instead (FileUtils::readResource).
class LayoutLoader {
 public:
  /// The document's resource name for a layout name.
  static std::string documentNameFor(const std::string& name);
  /// The name the loaded root carries: the file stem + "_UI" for layouts under "UI/" ("Message_UI"),
  /// the stem alone for every other (role) file ("Demon/Dragon.csb" -> "Dragon").
  static std::string rootNameFor(const std::string& name);
  /// The widget tree, autoreleased, or null.
  static Node* loadNode(const std::string& name);
  /// A new timeline for the document (empty when it has none), autoreleased, or null when the
  /// document cannot be read.
  static Timeline* loadTimeline(const std::string& name);
};

}  // namespace engine
