/*
 * Runs widgets against a real engine: lookup by name and tag, cloning, check boxes, page turns,
 * list layout and sprite frames that are not registered. The touch cases put their widget in the
 * scene and send it whole touches through swipe, which steps one frame, so the callbacks have run
 * when it returns. The layout and lookup cases read a widget straight after changing it, with no
 * frame between. Sprite frames sit in a cache shared by the whole process, so the fixture empties
 * it after each case.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using Type = Widget::TouchEventType;

class WidgetTest : public UiTest {
 protected:
  void TearDown() override {
    SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    UiTest::TearDown();
  }
  // With a null parent the panel becomes the root of a tree outside the scene, which is enough for
  // seeking and cloning.
  static Layout* panel(const std::string& name, Node* parent) {
    Layout* p = Layout::create();
    p->setName(name);
    if (parent) parent->addChild(p);
    return p;
  }
};

TEST_F(WidgetTest, SeekFindsTheRootFirstThenDepthFirstAndScopes) {
  Layout* root = panel("Item", nullptr);
  // The tree is built so that each rule has a rival to beat: "Item" names the root and a node two
  // levels down, and "Label" names a text in both panels.
  Layout* first = panel("Panel1", root);
  Text* deep = Text::create("deep");
  deep->setName("Item");  // same name as the root: the root wins
  first->addChild(deep);
  Layout* second = panel("Panel2", root);
  Text* label1 = Text::create("one");
  label1->setName("Label");
  first->addChild(label1);
  Text* label2 = Text::create("two");
  label2->setName("Label");
  label2->setTag(7);
  second->addChild(label2);

  EXPECT_EQ(Widget::seekByName(root, "Item"), root);
  EXPECT_EQ(Widget::seek<Text>(root, "Label"), label1);    // depth-first: Panel1's subtree first
  EXPECT_EQ(Widget::seek<Text>(second, "Label"), label2);  // scoped to a subtree
  // A name match of another kind gives null rather than a wrongly cast pointer.
  EXPECT_EQ(Widget::seek<Button>(root, "Label"), nullptr); // another kind
  EXPECT_EQ(Widget::seek<Text>(root, "Missing"), nullptr);
  EXPECT_EQ(Widget::seekTag<Text>(root, 7), label2);
}

TEST_F(WidgetTest, CloneCopiesKindPropertiesAndChildrenButNoCallbacks) {
  Layout* row = panel("Row", nullptr);
  row->setTag(3);
  row->setContentSize(Size(200, 50));
  row->setPosition(Vec2(5, 6));
  Button* button = Button::create();
  button->setName("Buy");
  button->setTitleText("Buy");
  button->setTitleColor(Color3B(1, 2, 3));
  // Enabled and visible are switched off because a fresh button is expected to have both on, so a
  // clone that skipped them would otherwise go unnoticed.
  button->setEnabled(false);
  button->setVisible(false);
  int calls = 0;
  button->setTouchCallback([&](Ref*, Type) { ++calls; });
  row->addChild(button);
  row->addChild(Sprite::create());  // not a widget: not copied

  RefPtr<Widget> copy(row->clone());
  ASSERT_NE(dynamic_cast<Layout*>(copy.get()), nullptr);
  EXPECT_EQ(copy->getName(), "Row");
  EXPECT_EQ(copy->getTag(), 3);
  EXPECT_EQ(copy->getContentSize(), Size(200, 50));
  EXPECT_EQ(copy->getPosition(), Vec2(5, 6));
  // The row has two children, the button and the sprite, and only the button comes over.
  ASSERT_EQ(copy->getChildrenCount(), 1u);
  auto* buy = Widget::seek<Button>(copy.get(), "Buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_NE(buy, button);
  EXPECT_EQ(buy->getTitleText(), "Buy");
  EXPECT_EQ(buy->getTitleColor(), Color3B(1, 2, 3));
  EXPECT_FALSE(buy->isEnabled());
  EXPECT_FALSE(buy->isVisible());

  // The copy took over the disabled and hidden state, so it is enabled, shown and given a size
  // before the touch. Without that, zero calls would prove nothing about the callback.
  buy->setEnabled(true);
  buy->setVisible(true);
  buy->setContentSize(Size(50, 50));
  scene()->addChild(copy.get());
  // Equal start and end points make the swipe a tap: the two moves between press and release cover
  // no distance.
  swipe({10, 10}, {10, 10});
  EXPECT_EQ(calls, 0);
}

TEST_F(WidgetTest, CheckBoxFiresItsEventOnTouchNotOnSet) {
  CheckBox* box = CheckBox::create();
  box->setContentSize(Size(40, 40));
  scene()->addChild(box);
  std::vector<std::string> seen;
  box->setSelectCallback([&](Ref*, CheckBox::EventType t) {
    seen.push_back(t == CheckBox::EventType::Selected ? "selected" : "unselected");
  });
  box->setTouchCallback([&](Ref*, Type t) {
    if (t == Type::Ended) seen.push_back("ended");
  });
  // Setting the state from code changes it silently, so a screen can fill in its boxes without
  // setting off its own handlers.
  box->setSelected(true);
  box->setSelected(false);
  EXPECT_TRUE(seen.empty());
  swipe({20, 20}, {20, 20});
  EXPECT_TRUE(box->isSelected());
  swipe({20, 20}, {20, 20});
  swipe({20, 20}, {300, 300});  // released away: no toggle
  EXPECT_FALSE(box->isSelected());
  // The order matters as well as the count: the touch callback hears Ended before the select
  // callback hears the new state. The third touch, released outside the box, adds neither entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"ended", "selected", "ended", "unselected"}));
}

TEST_F(WidgetTest, PageViewTurnsOnASwipeAndTheChildsReleaseIsCancelled) {
  PageView* pages = PageView::create();
  pages->setContentSize(Size(400, 300));
  scene()->addChild(pages);
  std::vector<Type> icon;
  for (int i = 0; i < 3; ++i) {
    Layout* page = Layout::create();
    page->setContentSize(Size(400, 300));
    Button* button = Button::create();
    button->setContentSize(Size(400, 300));
    button->setTouchCallback([&icon, i](Ref*, Type t) {
      // Only the first page's button is recorded, so touches that land on a later page cannot blur
      // the sequence checked below.
      if (i == 0) icon.push_back(t);
    });
    page->addChild(button);
    pages->addPage(page);
  }
  int turns = 0;
  pages->setPageTurnCallback([&](Ref*, PageView::EventType) { ++turns; });

  // The touch travels 5 units in all, too little to count as a drag, so the page view leaves it to
  // the button.
  swipe({300, 150}, {305, 150});  // within the drag threshold: a tap on the child
  EXPECT_EQ(icon.back(), Type::Ended);
  EXPECT_EQ(turns, 0);

  icon.clear();
  // A drag of 200 to the left on a page 400 wide turns to the next page. The button has already
  // heard Began by then, so it has to be told Cancelled, or it would stay pressed or act on a
  // release that was meant as a scroll.
  swipe({300, 150}, {100, 150});
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(icon.front(), Type::Began);
  EXPECT_EQ(icon.back(), Type::Cancelled);
  EXPECT_EQ(std::count(icon.begin(), icon.end(), Type::Ended), 0);

  pages->setTouchEnabled(false);  // a page view with touch off does not scroll
  swipe({300, 150}, {100, 150});
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  // An index past the end is clamped: with three pages, 9 becomes 2. Removing page 0 then moves
  // the current index down to 1, so the same page stays in view.
  pages->setCurrentPageIndex(9);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  pages->removePageAtIndex(0);
  EXPECT_EQ(pages->getPageCount(), 2u);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  // The count is still 1 from the swipe: neither setting the index nor removing a page reports a
  // turn.
  EXPECT_EQ(turns, 1);
}

TEST_F(WidgetTest, ListViewKeepsItsItemsInOrder) {
  ListView* list = ListView::create();
  list->setContentSize(Size(200, 100));
  for (int i = 0; i < 3; ++i) {
    ImageView* row = ImageView::create();
    row->setContentSize(Size(200, 60));
    row->setTag(i);
    list->appendItem(row);
  }
  EXPECT_EQ(list->getItemCount(), 3u);
  // Rows stack downwards from the top of the view, y growing upwards: the first sits at 100 - 60 =
  // 40, and the third two rows lower at 40 - 120 = -80.
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 40));  // top row flush with the top
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, -80));
  list->setScrollOffset(1000);
  // Three rows of 60 make 180, which is 80 more than the view's height of 100, so 1000 is cut to
  // 80.
  EXPECT_EQ(list->getScrollOffset(), 80);  // clamped to the overhang
  list->jumpToTop();
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 40));
  list->removeLastItem();
  EXPECT_EQ(list->getItemCount(), 2u);
  EXPECT_EQ(list->getItem(1)->getTag(), 1);
  EXPECT_EQ(list->getItem(2), nullptr);
  list->removeAllItems();
  // Removing from an empty list does nothing, so callers need not check the count first.
  list->removeLastItem();
  EXPECT_EQ(list->getItemCount(), 0u);
}

TEST_F(WidgetTest, MissingSpriteFramesAreReportedAndShowNothing) {
  SpriteFrameCache::getInstance()->addSpriteFrame("icon.png", SpriteFrame{"sheet.png", Rect(0, 0, 32, 16)});
  ImageView* view = ImageView::create("icon.png", Widget::TextureResType::Plist);
  EXPECT_EQ(view->getRenderFile(), "icon.png");
  // The size comes from the frame's rectangle within the sheet, so no image has to be loaded for
  // it.
  EXPECT_EQ(view->getContentSize(), Size(32, 16));
  view->loadTexture("gone.png", Widget::TextureResType::Plist);
  EXPECT_EQ(view->getRenderFile(), "");
  EXPECT_EQ(Sprite::createWithSpriteFrameName("gone.png"), nullptr);
  Sprite* sprite = Sprite::createWithSpriteFrameName("icon.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTextureName(), "sheet.png");
  sprite->setSpriteFrame("gone.png");
  EXPECT_EQ(sprite->getSpriteFrameName(), "");
  // One report for each use of the missing name: loadTexture, createWithSpriteFrameName and
  // setSpriteFrame.
  EXPECT_EQ(problems("SpriteFrameCache"), 3u);

  LoadingBar* bar = LoadingBar::create();
  // The percentage is held between 0 and 100 at both ends.
  bar->setPercent(140);
  EXPECT_EQ(bar->getPercent(), 100);
  bar->setPercent(-3);
  EXPECT_EQ(bar->getPercent(), 0);
}
