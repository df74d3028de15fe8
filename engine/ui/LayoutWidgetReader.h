// Builds the node tree of a layout document from its "root" object.
#pragma once

#include <map>
#include <string>

#include <rapidjson/document.h>

namespace engine {

class Node;

/// Kinds and properties are told in docs/layout.md. A mistyped or unknown property is reported
/// (tag "Layout") and keeps its default; a widget that is not an object, has no known "kind", or
/// whose "children" is not an array of objects is an error that fails the whole tree.
class LayoutWidgetReader {
 public:
  /// The tree, autoreleased, or null after an error entry naming the place.
  static Node* build(const rapidjson::Value& value, const std::string& context);
  /// Counts every "name" in the tree, for the timeline's track targets.
  static void collectNames(const rapidjson::Value& value, std::map<std::string, int>* names);
};

}  // namespace engine
