/*
 * Builds a node tree depth first from JSON. For each object the maker found under its "kind"
 * creates the node and reads that kind's properties, readNodeProperties applies the shared ones,
 * and the children are built and attached before a widget is laid out. These steps read through
 * one LayoutJson, so the closing reportUnread() covers what none of them asked for. Warnings leave
 * the node in place, while an error returns null up through the levels above it. collectNames
 * walks the same JSON without creating nodes.
 */
#include "engine/ui/LayoutWidgetReader.h"

#include <functional>
#include <unordered_map>

#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutJson.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {
using ResType = Widget::TextureResType;

// Callers use this even when no image is named, so that "imageType" counts as read and is not
// reported as unknown.
ResType readResType(LayoutJson& json) {
  const std::string type = json.getString("imageType", "frame");
  if (type == "frame") return ResType::Plist;
  if (type != "file") json.warn("\"imageType\" must be \"frame\" or \"file\"");
  return ResType::Local;
}

// An absent direction gives the fallback silently; an unknown word gives it too, but with a
// warning.
ScrollView::Direction readDirection(LayoutJson& json, ScrollView::Direction fallback) {
  if (!json.has("direction")) return fallback;
  const std::string direction = json.getString("direction");
  if (direction == "vertical") return ScrollView::Direction::Vertical;
  if (direction == "horizontal") return ScrollView::Direction::Horizontal;
  json.warn("\"direction\" must be \"vertical\" or \"horizontal\"");
  return fallback;
}

// The panel's current values serve as defaults for color and clipping, so an absent property
// leaves them unchanged.
void readPanel(Layout* panel, LayoutJson& json) {
  const std::string background = json.getString("background");
  const ResType type = readResType(json);
  if (!background.empty()) panel->setBackGroundImage(background, type);
  panel->setBackGroundColor(json.getColor4("backgroundColor", panel->getBackGroundColor()));
  panel->setClippingEnabled(json.getBool("clipping", panel->isClippingEnabled()));
}

void readScroll(ScrollView* view, LayoutJson& json) {
  readPanel(view, json);
  view->setDirection(readDirection(json, view->getDirection()));
  view->setInnerContainerSize(json.getSize("innerSize", Size()));
}

// One entry per kind: makes the node and reads the kind's own properties.
using Maker = std::function<Node*(LayoutJson&)>;

// The table is made on first use and then shared by later builds. A maker must return a node,
// since build() reads the common properties into the result without testing it.
const std::unordered_map<std::string, Maker>& makers() {
  static const std::unordered_map<std::string, Maker> table = {
      {"Node", [](LayoutJson&) -> Node* { return Node::create(); }},
      {"Sprite",
       [](LayoutJson& json) -> Node* {
         Sprite* sprite = Sprite::create();
         const std::string image = json.getString("image");
         const ResType type = readResType(json);
         if (!image.empty()) type == ResType::Plist ? sprite->setSpriteFrame(image) : sprite->setTexture(image);
         return sprite;
       }},
      {"Particle",
       [](LayoutJson& json) -> Node* {
         ParticleSystem* system = ParticleSystem::create(json.getString("file"));
         if (!json.getBool("active", true)) system->stopSystem();
         return system;
       }},
      {"Widget", [](LayoutJson&) -> Node* { return Widget::create(); }},
      {"Panel",
       [](LayoutJson& json) -> Node* {
         Layout* panel = Layout::create();
         readPanel(panel, json);
         return panel;
       }},
      {"Button",
       [](LayoutJson& json) -> Node* {
         Button* button = Button::create();
         const std::string normal = json.getString("normal"), pressed = json.getString("pressed"),
                           disabled = json.getString("disabled");
         button->loadTextures(normal, pressed, disabled, readResType(json));
         button->setTitleText(json.getString("title"));
         button->setTitleColor(json.getColor3("titleColor", Color3B::White()));
         button->setTitleFontSize(json.getFloat("titleFontSize", button->getTitleFontSize()));
         return button;
       }},
      {"Text",
       [](LayoutJson& json) -> Node* {
         Text* text = Text::create(json.getString("text"), json.getString("font"), json.getFloat("fontSize", 24.0f));
         text->setTextColor(json.getColor4("textColor", text->getTextColor()));
         // An outline object turns the outline on even when empty, with opaque black and size 1 as
         // defaults. It has its own LayoutJson, so its unread keys need a separate reportUnread().
         if (const rapidjson::Value* outline = json.member("outline")) {
           if (outline->IsObject()) {
             LayoutJson o(*outline, json.context() + " outline");
             text->enableOutline(o.getColor4("color", Color4B(0, 0, 0, 255)), o.getInt("size", 1, 0, 64));
             o.reportUnread();
           } else {
             json.warn("\"outline\" must be an object");
           }
         }
         return text;
       }},
      {"ImageView",
       [](LayoutJson& json) -> Node* {
         ImageView* view = ImageView::create();
         // An explicit "size" switches the default to false, so {"size": [100, 50]} does not adapt
         // unless "adaptToImage" asks for it. readNodeProperties applies that size later.
         view->ignoreContentAdaptWithSize(json.getBool("adaptToImage", !json.has("size")));
         const std::string image = json.getString("image");
         view->loadTexture(image, readResType(json));
         return view;
       }},
      {"LoadingBar",
       [](LayoutJson& json) -> Node* {
         LoadingBar* bar = LoadingBar::create();
         const std::string image = json.getString("image");
         bar->loadTexture(image, readResType(json));
         bar->setPercent(json.getFloat("percent", 0.0f));
         const std::string direction = json.getString("direction", "left");
         if (direction != "left" && direction != "right") json.warn("\"direction\" must be \"left\" or \"right\"");
         bar->setDirection(direction == "right" ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
         return bar;
       }},
      {"CheckBox", [](LayoutJson& json) -> Node* { return CheckBox::create(json.getBool("selected", false)); }},
      {"ScrollView",
       [](LayoutJson& json) -> Node* {
         ScrollView* view = ScrollView::create();
         readScroll(view, json);
         return view;
       }},
      {"ListView",
       [](LayoutJson& json) -> Node* {
         ListView* view = ListView::create();
         readScroll(view, json);
         view->setItemsMargin(json.getFloat("margin", 0.0f));
         return view;
       }},
      {"PageView",
       [](LayoutJson& json) -> Node* {
         PageView* view = PageView::create();
         // Only the panel part is read: a page view stays horizontal, as its constructor sets it,
         // so "direction" or "innerSize" here is left for reportUnread().
         readPanel(view, json);
         // No page is attached yet, so the index is stored unclamped; the forceLayout() near the
         // end of build() limits it to the pages present.
         view->setCurrentPageIndex(json.getInt("page", 0, 0));
         return view;
       }},
      {"TextField",
       [](LayoutJson& json) -> Node* {
         TextField* field = TextField::create(json.getString("placeholder"));
         // The lower bound of 0 matters for the cast: a negative number would become a huge
         // size_t.
         field->setMaxLength(static_cast<size_t>(json.getInt("maxLength", 0, 0)));
         field->setString(json.getString("text"));
         return field;
       }},
  };
  return table;
}

// Runs after the maker, so anchor, size and touch keep what the kind already set when the document
// does not give them.
void readNodeProperties(Node* node, LayoutJson& json) {
  node->setName(json.getString("name"));
  node->setTag(json.getInt("tag", Node::kInvalidTag));
  node->setLocalZOrder(json.getInt("z", 0));
  node->setAnchorPoint(json.getVec2("anchor", node->getAnchorPoint()));
  if (json.has("size")) node->setContentSize(json.getSize("size", node->getContentSize()));
  node->setPosition(json.getVec2("position", Vec2()));
  if (const rapidjson::Value* scale = json.member("scale")) {
    float n[2];
    if (scale->IsNumber())
      node->setScale(scale->GetFloat());
    else if (LayoutJson::readNumbers(*scale, 2, n))
      node->setScale(n[0], n[1]);
    else
      json.warn("\"scale\" must be a number or [x, y]");
  }
  node->setRotation(json.getFloat("rotation", 0.0f));
  node->setVisible(json.getBool("visible", true));
  node->setCascadeOpacityEnabled(json.getBool("cascadeOpacity", false));
  node->setCascadeColorEnabled(json.getBool("cascadeColor", false));
  // The range 0..255 keeps the cast to uint8_t from wrapping; 256 would become 0.
  node->setOpacity(static_cast<uint8_t>(json.getInt("opacity", 255, 0, 255)));
  node->setColor(json.getColor3("color", Color3B::White()));
  // Other nodes skip these, so "enabled" on the kind "Node" stays unread and is reported.
  if (auto* widget = dynamic_cast<Widget*>(node)) {
    widget->setEnabled(json.getBool("enabled", true));
    widget->setTouchEnabled(json.getBool("touchEnabled", widget->isTouchEnabled()));
    widget->setBright(json.getBool("bright", true));
  }
}
}  // namespace

// The recursion follows the nesting of the JSON, which LayoutLoader limits when it parses the
// document.
Node* LayoutWidgetReader::build(const rapidjson::Value& value, const std::string& context) {
  if (!value.IsObject()) {
    LayoutJson(value, context).error("a widget must be a JSON object");
    return nullptr;
  }
  LayoutJson json(value, context);
  const rapidjson::Value* kind = json.member("kind");
  if (!kind || !kind->IsString()) {
    json.error("missing \"kind\"");
    return nullptr;
  }
  auto maker = makers().find(kind->GetString());
  if (maker == makers().end()) {
    json.error(std::string("unknown kind \"") + kind->GetString() + "\"");
    return nullptr;
  }
  // Holds the node while its subtree is built; an early return drops this reference along with the
  // half-built tree.
  RefPtr<Node> node(maker->second(json));
  readNodeProperties(node.get(), json);
  if (const rapidjson::Value* children = json.member("children")) {
    if (!children->IsArray()) {
      json.error("\"children\" must be an array");
      return nullptr;
    }
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
      const rapidjson::Value& child = (*children)[i];
      std::string label = "#" + std::to_string(i);
      // The label extends the path in messages, as in "UI/Message.json: Message_UI/panel/#2" for
      // an unnamed third child.
      if (child.IsObject() && child.HasMember("name") && child["name"].IsString()) label = child["name"].GetString();
      Node* built = build(child, context + "/" + label);
      if (!built) return nullptr;
      node->addChild(built);
    }
  }
  // Needs the children attached, because a list places its items and a page view its pages from
  // the complete set. The positions those children read for themselves are overwritten there.
  if (auto* widget = dynamic_cast<Widget*>(node.get())) widget->forceLayout();
  json.reportUnread();
  // The RefPtr lets go on return; the autorelease reference from create() keeps the node alive for
  // the caller.
  return node.get();
}

// Malformed parts are passed over silently, as build() is the one that reports them. Two nodes
// called "icon" give a count of 2, which the timeline reader refuses as a target.
void LayoutWidgetReader::collectNames(const rapidjson::Value& value, std::map<std::string, int>* names) {
  if (!value.IsObject()) return;
  auto name = value.FindMember("name");
  if (name != value.MemberEnd() && name->value.IsString()) ++(*names)[name->value.GetString()];
  auto children = value.FindMember("children");
  if (children == value.MemberEnd() || !children->value.IsArray()) return;
  for (const auto& child : children->value.GetArray()) collectNames(child, names);
}

}  // namespace engine
