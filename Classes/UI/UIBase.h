// The base of every screen: an engine node registered with MyUIMgr under its UI index, reached by
// the rest of the game only through commands, with the helpers screens build themselves with:
// layout loaders by naming convention, widget lookups by name and setters that do nothing when the
// name is missing.
#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>

#include "Mgr/UIRunType.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class CheckBox;
class ImageView;
class Layout;
class ListView;
class LoadingBar;
class PageView;
class ScrollView;
class Text;
class TextField;
class Timeline;
class Widget;
}  // namespace engine

class UIBase : public engine::Node {
 public:
  /// The factory every screen's create() uses (a screen befriends UIBase): allocates the screen,
  /// runs init() and hands it to the autorelease pool; null when the allocation or init() fails
  /// (the screen is then freed).
  template <class Screen>
  static Screen* CreateScreen() {
    Screen* screen = new (std::nothrow) Screen();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
      screen->release();
      return nullptr;
    }
    screen->autorelease();
    return screen;
  }

  virtual void SetUIIndex(unsigned short index) { uiIndex = index; }
  unsigned short GetUIIndex() const { return uiIndex; }
  /// Command 0 shows or hides the screen with the bool that `a` points to and returns true (a null
  /// `a` is warning 1007 and false, the screen unchanged); any other command is warning 101
  /// "[Error] Error Command! UIIndex = %d, Command = %d" and false.
  virtual bool RunUI(UIRunType command, void* a, void* b);
  /// The command's argument as a T; null after warning 1007 "UIBase::RunUI command %d without its
  /// argument, UIIndex = %d" when the caller passed none.
  template <class T>
  const T* CommandArg(void* arg, UIRunType command) const {
    if (arg == nullptr) WarnMissingArg(command);
    return static_cast<const T*>(arg);
  }
  virtual void Show(bool show) { setVisible(show); }
  virtual void InitData() {}
  virtual void InitUI() {}
  /// The node's own initialisation (false when it fails), then InitData, then InitUI.
  bool init() override;

  /// The root of the screen's main layout (the last UIAddCsb), or null.
  engine::Layout* GetRootWidget() const { return rootWidget; }

  // Layout loaders. A layout "X" is "UI/X.csb" with its root named "X_UI"; a role file "D/X.csb"
  // has its root named "X". A document that cannot be loaded adds nothing and gives null roots and
  // timelines (the loader reports why); lookups under a null root find nothing.

  /// Loads "UI/" + name + ".csb" under `parent`; its root becomes the screen's root widget, which is
  /// also returned.
  engine::Layout* UIAddCsb(const std::string& name, engine::Node* parent);
  static void UIAddCsbWithRoot(const std::string& name, engine::Node* parent, engine::Layout*& root);
  /// As UIAddCsbWithRoot, and the layout's timeline, run on the root and not started.
  static void UIAddAniCsbWithRoot(const std::string& name, engine::Node* parent, engine::Layout*& root,
                                  engine::Timeline*& timeline);
  /// The shared "Loading" layout as this screen's spinner, hidden: it covers the screen and takes
  /// its touches, all but those of `keep` (the screen's Close), which stays drawn above it and
  /// reachable while it runs. Without `keep` it lies over the whole screen. With `over` (the part
  /// of the screen that waits, such as a list), its ring and text stand over that widget's centre.
  void UIAddLoading(engine::Widget* keep, engine::Layout*& root, engine::Timeline*& timeline,
                    const engine::Widget* over = nullptr);
  /// Loads the layout under `parent` and plays its whole timeline looped from frame 0.
  static void UIAddAniCsbAndPlay(const std::string& name, engine::Node* parent);
  /// Loads directory + "/" + name + ".csb" under `parent`; its root and timeline (not started).
  static void UIAddRoleAniCsbWithRoot(const std::string& directory, const std::string& name, engine::Node* parent,
                                      engine::Node*& root, engine::Timeline*& timeline);
  /// Loads the role file under `parent` and plays its timeline looped from frame 0.
  static void UIAddRoleAniCsbWithRootAndPlay(const std::string& directory, const std::string& name,
                                             engine::Node* parent);
  /// As above from a whole path "directory/stem.ext", whose root is named by the text between the
  /// first "/" and the first "."; a path without a "/" before its first "." is warning 1007 and
  /// loads nothing.
  static void UIAddRoleAniCsbWithRootAndPlay(const std::string& path, engine::Node* parent);

  // Lookups: the widget of that name, `root` itself first, then its descendants depth-first; null
  // when there is none, it is of another kind, or `root` is null.
  static engine::Text* UISeekText(engine::Node* root, const std::string& name);
  static engine::Button* UISeekButton(engine::Node* root, const std::string& name);
  static engine::ListView* UISeekListView(engine::Node* root, const std::string& name);
  static engine::ScrollView* UISeekScrollView(engine::Node* root, const std::string& name);
  static engine::Layout* UISeekLayout(engine::Node* root, const std::string& name);
  static engine::ImageView* UISeekImageView(engine::Node* root, const std::string& name);
  static engine::PageView* UISeekPageView(engine::Node* root, const std::string& name);
  static engine::TextField* UISeekTextField(engine::Node* root, const std::string& name);
  static engine::LoadingBar* UISeekLoadingBar(engine::Node* root, const std::string& name);
  static engine::CheckBox* UISeekCheckBox(engine::Node* root, const std::string& name);

  // Setters: each finds the named widget under `root` first and does nothing (returning null) when
  // it is missing.
  static void UISetVisible(engine::Node* root, const std::string& name, bool visible);
  /// Enables or disables the widget for touches.
  static void UISetEnable(engine::Node* root, const std::string& name, bool enable);
  /// Shows `image`, a frame of the sprite-frame cache, in the named image view.
  static engine::ImageView* UIImageViewLoadTexture(engine::Node* root, const std::string& name,
                                                   const std::string& image);
  static engine::Text* UITextSetString(engine::Node* root, const std::string& name, const std::string& text);
  static engine::Text* UITextSetStringWithNumber(engine::Node* root, const std::string& name, int number);
  static void UILoadingBarSetPercent(engine::Node* root, const std::string& name, float percent);
  /// Shows a waiting panel with its looped timeline running from its first frame, or hides it with
  /// the timeline paused (either may be null).
  static void UIPlayLoading(engine::Node* panel, engine::Timeline* timeline, bool play);
  /// A clone of the image view named `name` under `list`, with one reference the caller releases;
  /// null when there is none.
  static void UIListViewCloneChild(engine::ImageView*& row, engine::ListView* list, const std::string& name);

  /// Shows or hides a screen that may not have been built yet.
  static void UISafeShow(UIBase* screen, bool show);
  static void UISafeCallButtonCB(const std::function<void()>& callback);

 protected:
  UIBase() = default;

  /// The answer of a screen that overrides RunUI to a command it does not handle: warning 101
  /// "[Error] Error Common! UIIndex = %d, Common = %d" and false.
  bool RefuseCommand(UIRunType command) const;
  /// The flag a command's argument points to; false, after warning 1007, when there is none.
  bool CommandFlag(void* arg, UIRunType command) const;

 private:
  void WarnMissingArg(UIRunType command) const;
  /// Moves the spinner's ring and text of `root` over the centre of `over`.
  static void CentreSpinnerOver(engine::Layout* root, const engine::Widget* over);

  unsigned short uiIndex = 0;
  engine::Layout* rootWidget = nullptr;
};
