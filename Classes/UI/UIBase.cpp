/*
 * Loads layout files into the scene tree, looks up and sets widgets by name, and answers the show
 * command that screens share. init() runs the node's own setup, then InitData, then InitUI, where
 * a screen can call the loaders. Each loader goes through LoadUnder, which attaches the file's
 * tree to a parent and checks its root's name, and those with an animation pass that root on to
 * RunTimeline. Failures travel as null: a null parent, root or timeline makes the following steps
 * do nothing, so callers can chain the calls and check only what they dereference themselves.
 */
#include "UI/UIBase.h"

#include <algorithm>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Timeline.h"

namespace {
/// Loads `file` under `parent`; the loaded root as a T when it is named `rootName`, else null (an
/// earlier sibling of the same name is never taken for it).
template <class T>
T* LoadUnder(const std::string& file, const std::string& rootName, engine::Node* parent) {
  // Without a parent the file is not even loaded, since nothing would own the tree.
  if (parent == nullptr) return nullptr;
  engine::Node* tree = engine::LayoutLoader::loadNode(file);
  if (tree == nullptr) return nullptr;
  parent->addChild(tree);
  // The tree is already attached by now, so a root with another name or of another type stays in
  // the scene and may be drawn, while the caller still gets null.
  return tree->getName() == rootName ? dynamic_cast<T*>(tree) : nullptr;
}

/// The file's timeline run on `root` (not started), or null without a root.
engine::Timeline* RunTimeline(const std::string& file, engine::Node* root) {
  // A failed LoadUnder arrives here as a null root, so the timeline file is not read for a tree
  // that callers cannot reach.
  if (root == nullptr) return nullptr;
  engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(file);
  if (timeline == nullptr) return nullptr;
  return static_cast<engine::Timeline*>(root->runAction(timeline));
}

void PlayLooped(engine::Timeline* timeline) {
  if (timeline != nullptr) timeline->playFrom(0, true);
}

std::string LayoutFile(const std::string& name) { return "UI/" + name + ".csb"; }
}  // namespace

bool UIBase::RunUI(UIRunType command, void* a, void*) {
  if (command != UIRun_Show) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "[Error] Error Command! UIIndex = %d, Command = %d",
                                              uiIndex, static_cast<int>(command));
    return false;
  }
  // CommandArg has already logged the warning for a null argument, so this branch only has to give
  // up.
  const bool* show = CommandArg<bool>(a, command);
  if (show == nullptr) return false;
  Show(*show);
  return true;
}

void UIBase::WarnMissingArg(UIRunType command) const {
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "UIBase::RunUI command %d without its argument, UIIndex = %d",
                                            static_cast<int>(command), uiIndex);
}

// A missing argument and a flag that is false both come back as false; only the log tells them
// apart.
bool UIBase::CommandFlag(void* arg, UIRunType command) const {
  const bool* flag = CommandArg<bool>(arg, command);
  return flag != nullptr && *flag;
}

// The constant false lets an overriding RunUI end its default case with a single return of this
// call.
bool UIBase::RefuseCommand(UIRunType command) const {
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "[Error] Error Common! UIIndex = %d, Common = %d",
                                            uiIndex, static_cast<int>(command));
  return false;
}

// The virtual hooks run here and not in the constructor, where calls would not reach the derived
// screen's overrides. A screen whose node setup fails is left with neither hook run, so its
// destructor must cope with that.
bool UIBase::init() {
  if (!Node::init()) return false;
  InitData();
  InitUI();
  return true;
}

// The root member is handed over by reference and overwritten on each call, so a second call
// replaces the first layout's root, and a failed load leaves it null.
engine::Layout* UIBase::UIAddCsb(const std::string& name, engine::Node* parent) {
  UIAddCsbWithRoot(name, parent, rootWidget);
  return rootWidget;
}

void UIBase::UIAddCsbWithRoot(const std::string& name, engine::Node* parent, engine::Layout*& root) {
  root = LoadUnder<engine::Layout>(LayoutFile(name), name + "_UI", parent);
}

void UIBase::UIAddAniCsbWithRoot(const std::string& name, engine::Node* parent, engine::Layout*& root,
                                 engine::Timeline*& timeline) {
  UIAddCsbWithRoot(name, parent, root);
  timeline = RunTimeline(LayoutFile(name), root);
}

void UIBase::UIAddLoading(engine::Widget* keep, engine::Layout*& root, engine::Timeline*& timeline,
                          const engine::Widget* over) {
  // The spinner becomes a sibling of the kept widget when that widget has a parent, because draw
  // order can only be arranged between children of one node. Otherwise the screen itself is the
  // parent.
  engine::Node* parent = keep != nullptr && keep->getParent() != nullptr ? keep->getParent() : this;
  UIAddAniCsbWithRoot("Loading", parent, root, timeline);
  if (root == nullptr) return;
  root->setVisible(false);
  if (parent != this) {
    // Laid over the screen where it would lie as the screen's own child, just under the kept widget.
    root->setPosition(parent->convertToNodeSpace(convertToWorldSpace(root->getPosition())));
    // The kept widget ends at least one step above the spinner and is never lowered: with the
    // spinner at 0, a widget at 0 rises to 1, while one at 5 stays at 5.
    keep->setLocalZOrder(std::max(keep->getLocalZOrder(), root->getLocalZOrder() + 1));
  }
  // This comes after the move above, because the centring converts coordinates through the root's
  // final position.
  if (over != nullptr) CentreSpinnerOver(root, over);
}

void UIBase::CentreSpinnerOver(engine::Layout* root, const engine::Widget* over) {
  engine::Node* ring = engine::Widget::seekByName(root, "Loading_Ring");
  engine::Node* text = engine::Widget::seekByName(root, "Loading_Text");
  if (ring == nullptr || text == nullptr) return;
  const engine::Size& size = over->getContentSize();
  // The two widgets may lie in different branches of the tree, so the centre goes through world
  // space into the root's own space, where the ring and text are positioned.
  const engine::Vec2 centre = root->convertToNodeSpace(over->convertToWorldSpace({size.width / 2, size.height / 2}));
  // The ring and its text keep their spacing, their midpoint on the centre.
  const engine::Vec2 middle = (ring->getPosition() + text->getPosition()) * 0.5f;
  // With the ring at (320, 600) and the text at (320, 500) the midpoint is (320, 550). For a
  // centre of (320, 300) the shift is (0, -250), giving (320, 350) and (320, 250).
  const engine::Vec2 shift = centre - middle;
  ring->setPosition(ring->getPosition() + shift);
  text->setPosition(text->getPosition() + shift);
}

// The root and timeline pointers are dropped on return, so this suits animations that the caller
// never needs to stop or change through them.
void UIBase::UIAddAniCsbAndPlay(const std::string& name, engine::Node* parent) {
  engine::Layout* root = nullptr;
  engine::Timeline* timeline = nullptr;
  UIAddAniCsbWithRoot(name, parent, root, timeline);
  PlayLooped(timeline);
}

void UIBase::UIAddRoleAniCsbWithRoot(const std::string& directory, const std::string& name, engine::Node* parent,
                                     engine::Node*& root, engine::Timeline*& timeline) {
  const std::string file = directory + "/" + name + ".csb";
  root = LoadUnder<engine::Node>(file, name, parent);
  timeline = RunTimeline(file, root);
}

void UIBase::UIAddRoleAniCsbWithRootAndPlay(const std::string& directory, const std::string& name,
                                            engine::Node* parent) {
  engine::Node* root = nullptr;
  engine::Timeline* timeline = nullptr;
  UIAddRoleAniCsbWithRoot(directory, name, parent, root, timeline);
  PlayLooped(timeline);
}

void UIBase::UIAddRoleAniCsbWithRootAndPlay(const std::string& path, engine::Node* parent) {
  const size_t slash = path.find('/');
  const size_t dot = path.find('.');
  // This test also protects the subtraction below: a dot ahead of the slash would make the
  // unsigned length wrap round. A path with no dot at all is accepted.
  if (slash == std::string::npos || (dot != std::string::npos && dot < slash)) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH,
                                              "UIBase::UIAddRoleAniCsbWithRootAndPlay bad path %s", path.c_str());
    return;
  }
  // For "Role/Hero.csb" the slash is at 4 and the dot at 9, so 4 characters are taken from
  // position 5, giving "Hero". Only the first slash counts: "A/B/C.csb" expects a root named
  // "B/C".
  const std::string rootName = path.substr(slash + 1, dot == std::string::npos ? std::string::npos : dot - slash - 1);
  engine::Node* root = LoadUnder<engine::Node>(path, rootName, parent);
  PlayLooped(RunTimeline(path, root));
}

engine::Text* UIBase::UISeekText(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::Text>(root, name);
}

engine::Button* UIBase::UISeekButton(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::Button>(root, name);
}

engine::ListView* UIBase::UISeekListView(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::ListView>(root, name);
}

engine::ScrollView* UIBase::UISeekScrollView(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::ScrollView>(root, name);
}

engine::Layout* UIBase::UISeekLayout(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::Layout>(root, name);
}

engine::ImageView* UIBase::UISeekImageView(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::ImageView>(root, name);
}

engine::PageView* UIBase::UISeekPageView(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::PageView>(root, name);
}

engine::TextField* UIBase::UISeekTextField(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::TextField>(root, name);
}

engine::LoadingBar* UIBase::UISeekLoadingBar(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::LoadingBar>(root, name);
}

engine::CheckBox* UIBase::UISeekCheckBox(engine::Node* root, const std::string& name) {
  return engine::Widget::seek<engine::CheckBox>(root, name);
}

void UIBase::UISetVisible(engine::Node* root, const std::string& name, bool visible) {
  if (engine::Node* node = engine::Widget::seekByName(root, name)) node->setVisible(visible);
}

void UIBase::UISetEnable(engine::Node* root, const std::string& name, bool enable) {
  if (auto* widget = engine::Widget::seek<engine::Widget>(root, name)) widget->setEnabled(enable);
}

// Panel and timeline are handled independently, so a missing one does not stop the other. Showing
// restarts the loop at frame 0 instead of resuming where the pause left it.
void UIBase::UIPlayLoading(engine::Node* panel, engine::Timeline* timeline, bool play) {
  if (panel != nullptr) panel->setVisible(play);
  if (timeline == nullptr) return;
  if (play)
    timeline->playFrom(0, true);
  else
    timeline->pause();
}

engine::ImageView* UIBase::UIImageViewLoadTexture(engine::Node* root, const std::string& name,
                                                  const std::string& image) {
  engine::ImageView* view = UISeekImageView(root, name);
  // The image is looked up as a sprite frame, so its sheet has to be in the frame cache before
  // this call.
  if (view != nullptr) view->loadTexture(image, engine::Widget::TextureResType::Plist);
  return view;
}

engine::Text* UIBase::UITextSetString(engine::Node* root, const std::string& name, const std::string& text) {
  engine::Text* label = UISeekText(root, name);
  if (label != nullptr) label->setString(text);
  return label;
}

engine::Text* UIBase::UITextSetStringWithNumber(engine::Node* root, const std::string& name, int number) {
  return UITextSetString(root, name, std::to_string(number));
}

void UIBase::UILoadingBarSetPercent(engine::Node* root, const std::string& name, float percent) {
  if (engine::LoadingBar* bar = UISeekLoadingBar(root, name)) bar->setPercent(percent);
}

void UIBase::UIListViewCloneChild(engine::ImageView*& row, engine::ListView* list, const std::string& name) {
  // The pointer is overwritten without a release, so a caller that still holds an earlier clone
  // has to release it first.
  row = nullptr;
  engine::ImageView* sample = UISeekImageView(list, name);
  if (sample == nullptr) return;
  row = static_cast<engine::ImageView*>(sample->clone());
  // This reference keeps the clone alive while it has no parent, so the caller can hold it as a
  // template for later rows.
  row->retain();
}

void UIBase::UISafeShow(UIBase* screen, bool show) {
  if (screen != nullptr) screen->Show(show);
}

void UIBase::UISafeCallButtonCB(const std::function<void()>& callback) {
  // Calling an empty std::function would throw, hence the test.
  if (callback) callback();
}
