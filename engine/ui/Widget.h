// Base of the UI widgets: enabled, touch-enabled and bright flags, one touch callback, hit testing,
// lookups by name and tag, and deep cloning.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class TouchDispatcher;

/// A widget takes a touch through the touch dispatcher when it and its ancestors are visible and
/// enabled, it is touch-enabled, and the point hits it inside every clipping ancestor. It then gets
/// every move, and the release as Ended when the point still hits it (and no scrolling ancestor has
/// taken the touch over), else as Cancelled. Touch positions are world (design) coordinates.
class Widget : public Node {
 public:
  enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };
  /// How an image name is looked up: a resource file, or a frame of the sprite-frame cache.
  enum class TextureResType { Local = 0, Plist = 1 };
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

  static Widget* create();

  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  /// Bright or dimmed look; it does not affect touches.
  void setBright(bool bright) { bright_ = bright; }
  bool isBright() const { return bright_; }
  /// True while a touch that began on this widget stays on it.
  bool isHighlighted() const { return highlighted_; }

  /// The one touch callback (an empty function removes it). It may remove or free the widget.
  void setTouchCallback(TouchCallback callback) { touchCallback_ = std::move(callback); }
  const Vec2& getTouchBeganPosition() const { return beganPosition_; }
  const Vec2& getTouchMovePosition() const { return movePosition_; }
  const Vec2& getTouchEndPosition() const { return endPosition_; }

  /// True when the world point lies in this widget's content rectangle (edges included).
  virtual bool hitTest(const Vec2& worldPoint) const;
  /// True when every clipping ancestor's content rectangle contains the world point.
  bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
  /// hitTest inside every clipping ancestor: where a touch at the point would land on this widget.
  bool hitsInside(const Vec2& worldPoint) const;
  /// Panels and the views built on them may clip their children to their rectangle.
  virtual bool isClippingEnabled() const { return false; }
  /// Re-lays out children where a kind arranges them (lists, pages); the base does nothing.
  virtual void forceLayout() {}
  /// A scrolling ancestor has taken the touch over: the rest of this touch ends as Cancelled.
  void loseTouchToAncestor() {
    touchLost_ = true;
    highlighted_ = false;
  }

  /// A deep copy: kind, properties, names, tags, visibility and the widget children (other nodes
  /// under it are not copied); never callbacks. Autoreleased.
  Widget* clone() const;

  /// The node named `name`: `root` itself first, then its descendants depth-first in child order;
  /// the first match, or null.
  static Node* seekByName(Node* root, const std::string& name);
  /// As seekByName, by tag.
  static Node* seekByTag(Node* root, int tag);
  /// The first node of that name as a T; null when there is none or it is of another kind.
  template <class T>
  static T* seek(Node* root, const std::string& name) {
    return dynamic_cast<T*>(seekByName(root, name));
  }
  template <class T>
  static T* seekTag(Node* root, int tag) {
    return dynamic_cast<T*>(seekByTag(root, tag));
  }

 protected:
  Widget() = default;

  /// An autoreleased, empty widget of the same kind.
  virtual Widget* createCloneInstance() const;
  /// Copies the kind's own properties from a widget of the same kind.
  virtual void copySpecialProperties(const Widget* source);

  // Touch entry points, called by the touch dispatcher on the widget that took the touch.
  virtual void handleTouchBegan(const Vec2& point);
  virtual void handleTouchMoved(const Vec2& point);
  virtual void handleTouchEnded(const Vec2& point);
  virtual void handleTouchCancelled(const Vec2& point);
  /// A release on the widget: fires Ended.
  virtual void releaseUpEvent();
  /// A release away from it, a cancelled touch, or a touch taken over: fires Cancelled.
  virtual void cancelUpEvent();
  /// An ancestor sees a descendant's touch; the base passes it on to the nearest widget ancestor.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& point);
  void propagateTouchEvent(TouchEventType type, Widget* sender, const Vec2& point);
  void fireTouchEvent(TouchEventType type);

  /// Loads a picture by name: a file (size from its PNG) or a frame of the cache (size from the
  /// frame). Returns the name shown and fills `size` when known; a missing frame is logged as
  /// coming from `user` and gives "" (nothing shown).
  static std::string loadImage(const std::string& name, TextureResType type, const std::string& user, Size* size);

  friend class TouchDispatcher;

 private:
  void copyProperties(const Widget* source);

  bool enabled_ = true;
  bool touchEnabled_ = false;
  bool bright_ = true;
  bool highlighted_ = false;
  bool touchLost_ = false;
  TouchCallback touchCallback_;
  Vec2 beganPosition_;
  Vec2 movePosition_;
  Vec2 endPosition_;
};

}  // namespace engine
