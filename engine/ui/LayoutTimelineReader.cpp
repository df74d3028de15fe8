/*
 * Turns a JSON object into a Timeline, dropping the parts that do not fit and keeping the rest.
 * The duration is read first, because animations and key frames are checked against it. Each
 * animation, track and key frame gets its own LayoutJson, whose context string extends the one
 * above it, so a warning names the exact place. Reading a member also marks it as read, which is
 * why reportUnread() comes after the last read of an object.
 */
#include "engine/ui/LayoutTimelineReader.h"

#include "engine/ui/LayoutJson.h"
#include "engine/ui/Timeline.h"

namespace engine {
namespace {
using Property = Timeline::Property;

// `property` is left untouched when the name is unknown, so the caller must test the result before
// using it.
bool propertyNamed(const std::string& name, Property* property) {
  static const std::map<std::string, Property> table = {
      {"visible", Property::Visible}, {"position", Property::Position}, {"scale", Property::Scale},
      {"opacity", Property::Opacity}, {"color", Property::Color},       {"rotation", Property::Rotation}};
  auto it = table.find(name);
  if (it == table.end()) return false;
  *property = it->second;
  return true;
}

// Reads a key frame's "value" for the property; false when it has the wrong shape.
bool readValue(const rapidjson::Value& v, Property property, float* out) {
  // Each property fills its own number of slots in `out`: one for visible, opacity and rotation,
  // two for position and scale, three for color. On false `out` may already hold part of a value,
  // as with a color whose third number is 300, so the caller must drop it.
  switch (property) {
    case Property::Visible:
      if (!v.IsBool()) return false;
      out[0] = v.GetBool() ? 1.0f : 0.0f;
      return true;
    case Property::Position:
      return LayoutJson::readNumbers(v, 2, out);
    case Property::Scale:
      // A single number scales both axes: 1.5 gives the same as [1.5, 1.5].
      if (v.IsNumber()) {
        out[0] = out[1] = v.GetFloat();
        return true;
      }
      return LayoutJson::readNumbers(v, 2, out);
    case Property::Opacity:
      if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return false;
      out[0] = static_cast<float>(v.GetInt());
      return true;
    case Property::Color:
      if (!LayoutJson::readNumbers(v, 3, out)) return false;
      for (int c = 0; c < 3; ++c)
        if (out[c] < 0 || out[c] > 255) return false;
      return true;
    case Property::Rotation:
      if (!v.IsNumber()) return false;
      out[0] = v.GetFloat();
      return true;
  }
  return false;
}

void readAnimations(LayoutJson& json, Timeline* timeline) {
  const rapidjson::Value* list = json.member("animations");
  if (!list) return;
  if (!list->IsArray()) {
    json.warn("\"animations\" must be an array");
    return;
  }
  for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
    LayoutJson a((*list)[i], json.context() + " animation #" + std::to_string(i));
    const std::string name = a.getString("name");
    // A missing start or end becomes -1, which the check below refuses. With a duration of 60, the
    // range 10 to 60 passes and 10 to 61 is dropped.
    const int start = a.getInt("start", -1), end = a.getInt("end", -1);
    a.reportUnread();
    if (name.empty() || start < 0 || end < start || end > timeline->getDuration()) {
      a.warn("needs a \"name\" and 0 <= start <= end <= duration");
      continue;
    }
    if (timeline->getAnimation(name)) a.warn("animation \"" + name + "\" given twice; the last one counts");
    timeline->addAnimation(name, start, end);
  }
}

void readTrack(LayoutJson& t, const std::map<std::string, int>& names, Timeline* timeline) {
  Timeline::Track track;
  track.target = t.getString("target");
  const std::string propertyName = t.getString("property");
  const rapidjson::Value* frames = t.member("frames");
  t.reportUnread();
  auto named = names.find(track.target);
  // LayoutLoader takes the document's own root name out of the count, which can leave an entry of
  // 0, and a name used twice has 2. Both are refused, since neither points at one node.
  if (named == names.end() || named->second != 1) {
    t.warn("\"target\" must name exactly one node of the tree: \"" + track.target + "\"");
    return;
  }
  if (!propertyNamed(propertyName, &track.property)) {
    t.warn("unknown \"property\" \"" + propertyName + "\"");
    return;
  }
  if (!frames || !frames->IsArray() || frames->Empty()) {
    t.warn("\"frames\" must be a non-empty array");
    return;
  }
  for (rapidjson::SizeType i = 0; i < frames->Size(); ++i) {
    LayoutJson k((*frames)[i], t.context() + " frame #" + std::to_string(i));
    Timeline::KeyFrame key;
    key.frame = k.getInt("frame", -1);
    key.tween = k.getBool("tween", true);
    const rapidjson::Value* value = k.member("value");
    k.reportUnread();
    if (key.frame < 0 || key.frame > timeline->getDuration()) {
      k.warn("\"frame\" must lie in 0..duration");
      continue;
    }
    if (!value || !readValue(*value, track.property, key.value)) {
      k.warn("\"value\" does not fit the property \"" + propertyName + "\"");
      continue;
    }
    track.frames.push_back(key);
  }
  // A track whose key frames were all refused is not added.
  if (!track.frames.empty()) timeline->addTrack(std::move(track));
}
}  // namespace

Timeline* LayoutTimelineReader::build(const rapidjson::Value* value, const std::map<std::string, int>& names,
                                      const std::string& context) {
  if (!value) return Timeline::create(0);
  LayoutJson json(*value, context + " timeline");
  if (!value->IsObject()) {
    json.warn("\"timeline\" must be an object");
    return Timeline::create(0);
  }
  Timeline* timeline = Timeline::create(json.getInt("duration", 0, 0));
  readAnimations(json, timeline);
  if (const rapidjson::Value* tracks = json.member("tracks")) {
    if (!tracks->IsArray()) {
      json.warn("\"tracks\" must be an array");
    } else {
      for (rapidjson::SizeType i = 0; i < tracks->Size(); ++i) {
        LayoutJson t((*tracks)[i], json.context() + " track #" + std::to_string(i));
        readTrack(t, names, timeline);
      }
    }
  }
  json.reportUnread();
  return timeline;
}

}  // namespace engine
