#include "engine/render/NodePainter.h"

#include <algorithm>

#include "engine/particle/ParticleSystem.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {
using Paint = Canvas::Paint;

constexpr float kFieldFontSize = 24.0f;
constexpr Color4B kWhite(255, 255, 255, 255);

Rect boxOf(const Node& node) { return Rect(Vec2(), node.getContentSize()); }

bool hasSize(const Node& node) { return node.getContentSize().width > 0 && node.getContentSize().height > 0; }

/// A box of the size around the anchor of a node without a size of its own.
Rect anchoredBox(const Node& node, const Size& size) {
  const Vec2& anchor = node.getAnchorPoint();
  return Rect(-anchor.x * size.width, -anchor.y * size.height, size.width, size.height);
}

/// Where a string is drawn: the node's box, or the string's own size around the anchor.
Rect textBox(Canvas& canvas, const Node& node, const std::string& text, float size) {
  return hasSize(node) ? boxOf(node) : anchoredBox(node, canvas.measureText(text, size));
}

/// The named picture over the node's box. A node without a size whose picture is missing gets a
/// placeholder just holding the name, placed by its anchor, so the missing picture still shows.
void paintPicture(Canvas& canvas, const Node& node, const std::string& name, bool asFrame, const Paint& paint,
                  bool flipX = false) {
  if (hasSize(node)) return canvas.drawPicture(name, asFrame, boxOf(node), paint, flipX);
  if (canvas.hasPicture(name, asFrame)) return;
  canvas.drawPlaceholder(name, anchoredBox(node, canvas.placeholderSize(name)), paint);
}

void paintSprite(Canvas& canvas, const Sprite& sprite, const Paint& paint) {
  const bool frame = !sprite.getSpriteFrameName().empty();
  const std::string& name = frame ? sprite.getSpriteFrameName() : sprite.getTextureName();
  if (!name.empty()) paintPicture(canvas, sprite, name, frame, paint, sprite.isFlippedX());
}

void paintImageView(Canvas& canvas, const ImageView& view, const Paint& paint) {
  if (view.getRenderFile().empty()) return;
  paintPicture(canvas, view, view.getRenderFile(), view.getRenderType() == Widget::TextureResType::Plist, paint);
}

void paintPanel(Canvas& canvas, const Layout& panel, const Paint& paint) {
  canvas.fillBox(boxOf(panel), panel.getBackGroundColor(), paint);
  if (!panel.getBackGroundImage().empty()) paintPicture(canvas, panel, panel.getBackGroundImage(), true, paint);
}

/// A disabled or dark button draws everything it holds at half brightness (its own picture not
/// when it has a picture for the disabled state).
bool dimsSubtree(const Button& button) { return !button.isBright() || !button.isEnabled(); }

Paint dimmed(const Paint& paint) {
  return Paint{Color3B(paint.tint.r / 2, paint.tint.g / 2, paint.tint.b / 2), paint.alpha};
}

void paintButton(Canvas& canvas, const Button& button, const Paint& paint, bool dim) {
  if (!button.getShownImage().empty()) paintPicture(canvas, button, button.getShownImage(), true, paint);
  const std::string& title = button.getTitleText();
  if (title.empty()) return;
  const Canvas::TextStyle style{button.getTitleFontSize(), Color4B(button.getTitleColor(), 255), Color4B(), 0.0f};
  const Paint titlePaint{dim ? paint.tint : Color3B::White(), paint.alpha};
  canvas.drawText(title, style, textBox(canvas, button, title, style.size), titlePaint);
}

/// A text with a box of its own whose widest line would run past the box is drawn smaller, so that
/// the line fits (a long name in a title bar), as the phone's labels shrink to fit; but never below
/// kLeastTextScale of its size, where a line still too wide is cut with "…".
void paintText(Canvas& canvas, const Text& text, const Paint& paint) {
  constexpr float kLeastTextScale = 0.75f;
  Canvas::TextStyle style{text.getFontSize(), text.getTextColor(), text.getOutlineColor(),
                          text.isOutlineEnabled() ? static_cast<float>(text.getOutlineSize()) : 0.0f};
  std::string shown = text.getString();
  if (hasSize(text)) {
    const float width = canvas.measureText(shown, style.size).width;
    const float room = text.getContentSize().width;
    if (width > room) {
      const float least = style.size * kLeastTextScale;
      style.size = std::max(style.size * room / width, least);
      if (style.size == least) shown = canvas.cutToWidth(shown, style.size, room);
    }
  }
  canvas.drawText(shown, style, textBox(canvas, text, shown, style.size), paint);
}

void paintTextField(Canvas& canvas, const TextField& field, const Paint& paint) {
  const bool placeholder = field.getString().empty();
  const std::string& shown = placeholder ? field.getPlaceHolder() : field.getString();
  const Canvas::TextStyle style{kFieldFontSize, placeholder ? Color4B(170, 170, 170, 255) : kWhite, Color4B(), 0.0f};
  canvas.drawText(shown, style, textBox(canvas, field, shown, style.size), paint);
}

void paintLoadingBar(Canvas& canvas, const LoadingBar& bar, const Paint& paint) {
  const Rect box = boxOf(bar);
  const float filled = box.size.width * bar.getPercent() / 100.0f;
  if (!(filled > 0)) return;
  const float left = bar.getDirection() == LoadingBar::Direction::Left ? 0.0f : box.size.width - filled;
  const Rect part(left, 0.0f, filled, box.size.height);
  if (bar.getRenderFile().empty()) return canvas.fillBox(part, kWhite, paint);
  // A nested state of the same space, so the cut ends with the bar.
  if (!canvas.enter(AffineTransform::Identity())) return;
  canvas.clip(part);
  canvas.drawPicture(bar.getRenderFile(), true, box, paint);
  canvas.leave();
}

void paintCheckBox(Canvas& canvas, const CheckBox& box, const Paint& paint) {
  const Rect outer = boxOf(box);
  canvas.strokeBox(outer, kWhite, paint);
  if (!box.isSelected()) return;
  const float w = outer.size.width, h = outer.size.height;
  canvas.fillBox(Rect(w * 0.25f, h * 0.25f, w * 0.5f, h * 0.5f), kWhite, paint);
}

uint8_t channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

/// The emitter's particles, oldest first, each a soft round point or the document's picture in its
/// colour of the moment; with `mark`, the emitter's place marked over them (orange while it emits).
void paintParticle(Canvas& canvas, const ParticleSystem& system, const Paint& paint, bool mark) {
  const AffineTransform toNode = system.getWorldToNodeTransform();
  const std::string& picture = system.getDocument().texture;
  for (const Particle& p : system.getParticles()) {
    const Vec2 at = toNode.apply(p.position);
    const float size = p.size();
    const Color4B color(channel(p.color(0)), channel(p.color(1)), channel(p.color(2)), channel(p.color(3)));
    if (picture.empty()) {
      canvas.drawSoftPoint(at, size, color, paint);
    } else {
      const Paint tinted{Color3B(color.r * paint.tint.r / 255, color.g * paint.tint.g / 255, color.b * paint.tint.b / 255),
                         paint.alpha * color.a / 255.0f};
      canvas.drawPicture(picture, false, Rect(at.x - size / 2, at.y - size / 2, size, size), tinted);
    }
  }
  if (!mark) return;
  const Size& box = system.getContentSize();
  const Vec2 at(system.getAnchorPoint().x * box.width, system.getAnchorPoint().y * box.height);
  canvas.drawMark(at, system.isActive() ? Color4B(255, 140, 0, 255) : Color4B(160, 160, 160, 255), paint);
}
}  // namespace

void NodePainter::paintTree(const Node* node) {
  if (!node->isVisible() || !canvas_->enter(node->getNodeToParentTransform())) return;
  const auto* widget = dynamic_cast<const Widget*>(node);
  if (widget && widget->isClippingEnabled()) canvas_->clip(boxOf(*node));
  const auto* button = dynamic_cast<const Button*>(node);
  const bool dims = button != nullptr && dimsSubtree(*button);
  if (dims) ++dimDepth_;
  // A button's panels are its background, whatever their z: its picture goes over them.
  auto below = [button](const Node* child) {
    return child->getLocalZOrder() < 0 || (button != nullptr && dynamic_cast<const Layout*>(child) != nullptr);
  };
  const auto& children = node->getChildren();
  for (const Node* child : children)
    if (below(child)) paintTree(child);
  paintLook(node);
  for (const Node* child : children)
    if (!below(child)) paintTree(child);
  if (dims) --dimDepth_;
  canvas_->leave();
}

void NodePainter::paintLook(const Node* node) {
  Paint paint{node->getDisplayedColor(), node->getDisplayedOpacity() / 255.0f};
  if (paint.alpha <= 0.0f) return;
  const auto* button = dynamic_cast<const Button*>(node);
  // A disabled button with a picture of its own for that state shows that picture as it is.
  const bool ownLook = button != nullptr && button->isBright() && !button->isEnabled() &&
                       !button->getDisabledImage().empty() && dimDepth_ == 1;
  const bool dim = dimDepth_ > 0 && !ownLook;
  if (dim) paint = dimmed(paint);
  Canvas& canvas = *canvas_;
  if (const auto* system = dynamic_cast<const ParticleSystem*>(node)) return paintParticle(canvas, *system, paint, markParticles_);
  if (const auto* sprite = dynamic_cast<const Sprite*>(node)) return paintSprite(canvas, *sprite, paint);
  if (const auto* view = dynamic_cast<const ImageView*>(node)) return paintImageView(canvas, *view, paint);
  if (const auto* panel = dynamic_cast<const Layout*>(node)) return paintPanel(canvas, *panel, paint);
  if (button != nullptr) return paintButton(canvas, *button, paint, dim);
  if (const auto* text = dynamic_cast<const Text*>(node)) return paintText(canvas, *text, paint);
  if (const auto* field = dynamic_cast<const TextField*>(node)) return paintTextField(canvas, *field, paint);
  if (const auto* bar = dynamic_cast<const LoadingBar*>(node)) return paintLoadingBar(canvas, *bar, paint);
  if (const auto* box = dynamic_cast<const CheckBox*>(node)) return paintCheckBox(canvas, *box, paint);
}

}  // namespace engine
