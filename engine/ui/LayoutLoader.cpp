#include "engine/ui/LayoutLoader.h"

#include <map>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/JsonNesting.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutJson.h"
#include "engine/ui/LayoutTimelineReader.h"
#include "engine/ui/LayoutWidgetReader.h"
#include "engine/ui/Timeline.h"

namespace engine {
namespace {
void fail(const std::string& text) { DeviceLog::write(LogPriority::Error, LayoutJson::kLogTag, text); }

std::string fileName(const std::string& name) {
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Parses the document; false (after an error entry, with its text in `why`) when it cannot be used.
bool parseDocument(const std::string& name, const std::string& text, const std::string& docName,
                   rapidjson::Document* doc, std::string* why) {
  if (text.empty()) {
    *why = "layout not found: " + name + " (" + docName + ")";
  } else if (!JsonNesting::Parse(*doc, text.c_str(), text.size())) {
    *why = docName + ": nests deeper than " + std::to_string(JsonNesting::kMaxDepth) + " levels";
  } else if (doc->HasParseError()) {
    *why = docName + ": malformed JSON at offset " + std::to_string(doc->GetErrorOffset()) + ": " +
           rapidjson::GetParseError_En(doc->GetParseError());
  } else if (!doc->IsObject() || !doc->HasMember("root")) {
    *why = docName + ": a layout document is an object with a \"root\" widget";
  } else {
    return true;
  }
  fail(*why);
  return false;
}

/// Timelines built from documents read cleanly, by the name they were loaded under, with the text
/// they were built from.
struct BuiltTimeline {
  std::string text;
  RefPtr<Timeline> timeline;
};
std::map<std::string, BuiltTimeline>& builtTimelines() {
  static std::map<std::string, BuiltTimeline> built;
  return built;
}

/// The widget tree of the document's text, or null (the cause in `why`).
Node* buildNode(const std::string& name, const std::string& docName, const std::string& text, std::string* why) {
  rapidjson::Document doc;
  if (!parseDocument(name, text, docName, &doc, why)) return nullptr;
  LayoutJson top(doc, docName);
  const rapidjson::Value* root = top.member("root");
  top.member("timeline");
  top.member("version");
  top.reportUnread();
  const std::string rootName = LayoutLoader::rootNameFor(name);
  Node* node = LayoutWidgetReader::build(*root, docName + ": " + rootName);
  if (!node) {
    *why = docName + ": the root widget does not build";
    return nullptr;
  }
  if (!node->getName().empty() && node->getName() != rootName)
    top.warn("the root is named \"" + node->getName() + "\"; it carries \"" + rootName + "\"");
  node->setName(rootName);
  return node;
}

/// The timeline of the document's text, or null (the cause in `why`). Every unit of a kind loads
/// the same document: one unchanged since it was built without a report gives a clone of that
/// timeline, whose key frames all the clones share.
Timeline* buildTimeline(const std::string& name, const std::string& docName, const std::string& text, std::string* why) {
  auto& built = builtTimelines();
  const auto found = built.find(name);
  if (found != built.end() && !text.empty() && found->second.text == text) return found->second.timeline->clone();
  rapidjson::Document doc;
  const unsigned reports = LayoutJson::reportCount();
  if (!parseDocument(name, text, docName, &doc, why)) return nullptr;
  std::map<std::string, int> names;
  const rapidjson::Value& root = doc["root"];
  LayoutWidgetReader::collectNames(root, &names);
  // The root answers to its conventional name, whatever the document calls it.
  if (root.IsObject() && root.HasMember("name") && root["name"].IsString()) --names[root["name"].GetString()];
  ++names[LayoutLoader::rootNameFor(name)];
  auto member = doc.FindMember("timeline");
  Timeline* timeline =
      LayoutTimelineReader::build(member == doc.MemberEnd() ? nullptr : &member->value, names, docName);
  if (LayoutJson::reportCount() == reports)
    built[name] = BuiltTimeline{text, RefPtr<Timeline>(timeline->clone())};
  else
    built.erase(name);
  return timeline;
}

/// What `build` makes of the document of layout `name`, read as FileUtils::readResource reads, or null.
template <class T, class Build>
T* readLayout(const std::string& name, Build build) {
  const std::string docName = LayoutLoader::documentNameFor(name);
  T* made = nullptr;
  FileUtils::getInstance()->readResource(docName, [&](const std::string& text, std::string* why) {
    made = build(name, docName, text, why);
    return made != nullptr;
  });
  return made;
}
}  // namespace

std::string LayoutLoader::documentNameFor(const std::string& name) {
  const std::string file = fileName(name);
  const auto dot = file.find_last_of('.');
  if (dot != std::string::npos && file.substr(dot) == ".json") return name;
  const std::string stem = dot == std::string::npos ? name : name.substr(0, name.size() - (file.size() - dot));
  return stem + ".json";
}

std::string LayoutLoader::rootNameFor(const std::string& name) {
  const std::string file = fileName(name);
  const std::string stem = file.substr(0, file.find_last_of('.'));
  return name.rfind("UI/", 0) == 0 ? stem + "_UI" : stem;
}

Node* LayoutLoader::loadNode(const std::string& name) { return readLayout<Node>(name, buildNode); }

Timeline* LayoutLoader::loadTimeline(const std::string& name) { return readLayout<Timeline>(name, buildTimeline); }

}  // namespace engine
