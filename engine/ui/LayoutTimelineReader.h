// Builds the timeline of a layout document from its "timeline" object.
#pragma once

#include <map>
#include <string>

#include <rapidjson/document.h>

namespace engine {

class Timeline;

/// A document without a timeline gets an empty one (duration 0). Bad animations, tracks and key
/// frames are reported (tag "Layout") and left out; a track must name exactly one node of the tree.
class LayoutTimelineReader {
 public:
  /// `timeline` may be null; `names` counts the names of the document's tree. Autoreleased.
  static Timeline* build(const rapidjson::Value* timeline, const std::map<std::string, int>& names,
                         const std::string& context);
};

}  // namespace engine
