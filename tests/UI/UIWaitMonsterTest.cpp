// The monster collection: rows by the hundreds of the monster ids, icons tagged in id order, the
// detail panel with figure, bars and texts, and previous and next over all monsters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Base/MySingleton.h"
#include "Data/MonsterData.h"
#include "Data/MyMonsterDataMgr.h"
#include "UI/LobbySetFixture.h"
#include "UI/UIWaitMonster.h"
#include "UI/UIWaitSet.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {
// Opens the monster collection from the settings hub and compares what the screen draws with the
// monster data manager. OpenCollection stores the screen that the icon, text, bar and figure
// helpers read, so a test calls it before any of them; the grouping test needs only loaded data
// and skips it. Monster indexes run from 0 in id order and double as icon tags, which lets a test
// go from a tapped icon to its data and on to the card. The extent helpers further down measure a
// figure in world space, where it can be compared with the card's box.
class UIWaitMonsterTest : public LobbySetTest {
 protected:
  // Leaves the screen in a member instead of returning it, because ASSERT_NE works only in a
  // function that returns void.
  void OpenCollection() {
    OpenHub();
    // The cast gives null for a screen of another type as well as for none, so the one assertion
    // covers both.
    screen = dynamic_cast<UIWaitMonster*>(OpenFromHub("WaitSet_MonsterData", UIWaitMonster::kUIIndex));
    ASSERT_NE(screen, nullptr);
  }
  static MyMonsterDataMgr* monsters() { return MySingleton<MyMonsterDataMgr>::GetInstance(); }
  // Row counts from 0, slot from 1. The widget names repeat in every row, so the search starts at
  // the row's own block and not at the screen.
  engine::ImageView* Icon(unsigned short row, int slot) const {
    return Find<engine::ImageView>(screen->GetRowBlock(row), "CollectListView_D" + std::to_string(slot) + "_P1");
  }
  // k is 1 for the name, 2 for the speed text and 3 for the attack speed text.
  std::string PanelText(int k) const {
    return Find<engine::Text>(screen, "WaitSetMonster_Data" + std::to_string(k))->getString();
  }
  // k runs from 1 to 5: normal, fire, water, wind, dark.
  float Bar(int k) const { return Find<engine::LoadingBar>(screen, "WaitSetMonster_Bar" + std::to_string(k))->getPercent(); }
  /// The stem of the role shown in the panel, "" for none.
  std::string Figure() const {
    auto* holder = Find<engine::ImageView>(screen, "WaitSetMonster_Monster");
    // Reads the first child only, so a leftover second figure would go unnoticed here; the walk
    // test counts the children for that reason.
    return holder->getChildren().empty() ? "" : holder->getChildren().front()->getName();
  }
  static std::string Stem(const MonsterData* monster) {
    // Keeps what lies between the first slash and the first dot: in "Monster/SproutSlime.csb" they
    // are at 7 and 19, so 11 characters from position 8 give "SproutSlime".
    const std::string& path = monster->rolePath;
    const size_t slash = path.find('/');
    return path.substr(slash + 1, path.find('.') - slash - 1);
  }

  UIWaitMonster* screen = nullptr;
};

TEST_F(UIWaitMonsterTest, RowsGroupTheHundredsAndEveryIconIsTaggedWithItsIndexInIdOrder) {
  OpenCollection();
  ASSERT_EQ(Find<engine::ListView>(screen, "CollectListView")->getItemCount(), 3u);
  const struct {
    const char* title;
    int icons;
  } kRows[] = {{"Verdant Meadow", 6}, {"Ember Canyon", 6}, {"Wanderers", 1}};
  // Runs on across the rows and is not reset: the first icon of the second row must carry 6.
  int tag = 0;
  for (unsigned short row = 0; row < 3; ++row) {
    EXPECT_EQ(Find<engine::Text>(screen->GetRowBlock(row), "CollectListView_TitleName_P1")->getString(),
              kRows[row].title);
    // Goes through all six slots even for "Wanderers" with its single icon, since slots 2 to 6
    // must exist there and be hidden.
    for (int slot = 1; slot <= 6; ++slot) {
      engine::ImageView* icon = Icon(row, slot);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->isVisible(), slot <= kRows[row].icons) << row << " " << slot;
      if (slot > kRows[row].icons) continue;
      EXPECT_EQ(icon->getTag(), tag);
      EXPECT_EQ(icon->getRenderFile(), monsters()->GetDataByIndex(static_cast<uint16_t>(tag))->iconPath);
      ++tag;
    }
  }
  // The tag has counted the visible icons, 6 + 6 + 1 = 13, so a monster left without an icon would
  // show up here.
  EXPECT_EQ(tag, monsters()->GetDataSize());
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(UIWaitMonsterTest, NextAndPreviousWalkEveryMonsterInIdOrderAcrossRowsAndStopAtTheEnds) {
  OpenCollection();
  EXPECT_FALSE(Find<engine::ImageView>(screen, "WaitSetMonster")->isVisible());
  // The last icon of the first row, index 5, so that a single step to the right has to cross into
  // the next row.
  Tap(Icon(0, 6));
  step();
  EXPECT_TRUE(Find<engine::ImageView>(screen, "WaitSetMonster")->isVisible());
  EXPECT_EQ(screen->GetCurrentMonster(), 5);
  TapNamed(screen, "WaitSetMonster_R");
  EXPECT_EQ(screen->GetCurrentMonster(), 6) << "the first of the next row";
  EXPECT_EQ(PanelText(1), "Cinder Imp") << "the card names the monster, not its region";

  TapNamed(screen, "WaitSetMonster_Close");
  Tap(Icon(0, 1));
  step();
  const int size = monsters()->GetDataSize();
  // Each pass checks first and taps afterwards, so the last pass taps once more on the last
  // monster. From index 0, 13 monsters get 13 taps and the index must still end at 12.
  for (int index = 0; index < size; ++index) {
    const MonsterData* monster = monsters()->GetDataByIndex(static_cast<uint16_t>(index));
    EXPECT_EQ(screen->GetCurrentMonster(), index);
    EXPECT_EQ(PanelText(1), monster->name);
    EXPECT_EQ(PanelText(2), monster->speedText);
    EXPECT_EQ(PanelText(3), monster->attackSpeedText);
    EXPECT_EQ(Figure(), Stem(monster)) << "one figure at a time";
    // Shows that the previous figure was removed and not just covered by the new one.
    EXPECT_EQ(Find<engine::ImageView>(screen, "WaitSetMonster_Monster")->getChildrenCount(), 1u);
    TapNamed(screen, "WaitSetMonster_R");
  }
  EXPECT_EQ(screen->GetCurrentMonster(), size - 1) << "no wrap past the last";
  // Exactly size - 1 taps lead back to index 0; the extra tap that tries the lower end follows
  // separately.
  for (int index = size - 1; index > 0; --index) TapNamed(screen, "WaitSetMonster_L");
  EXPECT_EQ(screen->GetCurrentMonster(), 0);
  TapNamed(screen, "WaitSetMonster_L");
  EXPECT_EQ(screen->GetCurrentMonster(), 0) << "no wrap before the first";
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(UIWaitMonsterTest, BarsShowTheDamageTakenPerElement) {
  OpenCollection();
  // Built by hand and not taken from the data, so that each factor can be chosen, including one
  // above 1.
  MonsterData monster;
  monster.normalFactor = 0.25f;
  monster.fireFactor = 0.0f;
  monster.waterFactor = 1.0f;
  monster.windFactor = 0.5f;
  monster.darkFactor = 1.25f;
  monster.rolePath = "Monster/SproutSlime.csb";
  screen->ShowMonster(&monster);
  // A bar shows the share of damage kept off, 100 * (1 - factor): 0.25 gives 75 and 0 gives a full
  // bar. A factor of 1.25 would come to -25 and has to show as 0.
  EXPECT_FLOAT_EQ(Bar(1), 75.0f);
  EXPECT_FLOAT_EQ(Bar(2), 100.0f);
  EXPECT_FLOAT_EQ(Bar(3), 0.0f);
  EXPECT_FLOAT_EQ(Bar(4), 50.0f);
  EXPECT_FLOAT_EQ(Bar(5), 0.0f) << "a weakness shows as an empty bar";

  screen->Show(false);
  EXPECT_TRUE(Find<engine::ImageView>(screen, "WaitSetMonster")->isVisible()) << "hiding the screen keeps the panel";
}

TEST_F(UIWaitMonsterTest, AGroupLongerThanTheRowGoesOnInTheNextRowInIdOrder) {
  // GroupMonsters is static and works on the loaded data alone, so no screen is opened.
  LoadGame();
  const std::vector<std::list<const MonsterData*>> groups = UIWaitMonster::GroupMonsters(4);
  std::vector<size_t> sizes;
  std::vector<uint16_t> ids;
  for (const auto& group : groups) {
    sizes.push_back(group.size());
    for (const MonsterData* monster : group) ids.push_back(monster->id);
  }
  // With at most 4 to a row, the six monsters of the first hundred split into 4 and 2, as do those
  // of the second; 10001 stands alone.
  EXPECT_EQ(sizes, (std::vector<size_t>{4, 2, 4, 2, 1}));
  EXPECT_EQ(ids, (std::vector<uint16_t>{101, 102, 103, 104, 105, 108, 201, 202, 203, 204, 205, 208, 10001}));
}

/// The corners of what the subtree draws, in world space: lowest and highest x and y.
struct Extent {
  // Starts inside out, so the first corner replaces all four values. If no node in the subtree has
  // a size, minY stays at 1e9.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};
// Takes all four corners through the world transform, because under rotation or mirroring any of
// them may be the outermost.
void WidenToDrawn(const engine::Node* node, Extent& extent) {
  const engine::Size& size = node->getContentSize();
  // A node without a size would add its bare origin to the extent. Its children are still visited,
  // as the recursion stands outside this condition.
  if (size.width > 0 && size.height > 0)
    for (const engine::Vec2& corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                       engine::Vec2(size.width, size.height)}) {
      const engine::Vec2 at = node->convertToWorldSpace(corner);
      extent = {std::min(extent.minX, at.x), std::min(extent.minY, at.y), std::max(extent.maxX, at.x),
                std::max(extent.maxY, at.y)};
    }
  for (const engine::Node* child : node->getChildren()) WidenToDrawn(child, extent);
}

TEST_F(UIWaitMonsterTest, EveryMonsterStandsInsideTheCardsPictureBox) {
  OpenCollection();
  const engine::Node* frame = Find<engine::Node>(screen, "WaitSetMonster_Box");
  const engine::Vec2 low = frame->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 high = frame->convertToWorldSpace(engine::Vec2(frame->getContentSize().width, frame->getContentSize().height));
  for (int index = 0; index < monsters()->GetDataSize(); ++index) {
    screen->ShowMonsterByIndex(static_cast<uint16_t>(index));
    // A fresh extent for each monster; a shared one would carry a large figure's bounds over to
    // the next.
    Extent drawn;
    WidenToDrawn(Find<engine::Node>(screen, "WaitSetMonster_Monster"), drawn);
    const std::string name = monsters()->GetDataByIndex(static_cast<uint16_t>(index))->name;
    EXPECT_GE(drawn.minY, low.y) << name << " hangs below the box";
    EXPECT_LE(drawn.maxY, high.y) << name;
    EXPECT_GE(drawn.minX, low.x) << name;
    EXPECT_LE(drawn.maxX, high.x) << name;
    // Keeps a figure from floating: its lowest point must lie less than 40 units above the box's
    // lower edge. An extent that found nothing to measure fails here too, with minY at 1e9.
    EXPECT_LT(drawn.minY, low.y + 40) << name << " stands on the ground, near the box's foot";
  }
}
}  // namespace
