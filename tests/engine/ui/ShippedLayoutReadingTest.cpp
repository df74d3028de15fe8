// What a player reads on the shipped screens: texts, counts and pictures keep clear of what lies
// beside them, and the screens agree with each other on names and on the order of their answers.
// Boxes are compared in design units, as the documents place them.
#include <cairo.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/Widget.h"

namespace fs = std::filesystem;
using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {
const fs::path kResources = fs::path(TIBOLO_SOURCE_DIR) / "Resources";

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ") to (" +
         std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + ")";
}
}  // namespace

class ShippedLayoutReading : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    previous_ = engine::FileUtils::getInstance()->getResourceRoot();
    engine::FileUtils::getInstance()->setResourceRoot(kResources.string());
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cr_ = cairo_create(surface_);
  }
  void TearDown() override {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    engine::FileUtils::getInstance()->setResourceRoot(previous_);
    UiTest::TearDown();
  }

  /// The document's tree, kept for the test.
  Node* Load(const std::string& stem) {
    Node* root = engine::LayoutLoader::loadNode("UI/" + stem + ".csb");
    EXPECT_NE(root, nullptr) << stem;
    if (root != nullptr) scene()->addChild(root);
    return root;
  }
  template <class T = Node>
  static T* Seek(Node* root, const std::string& name) {
    T* found = dynamic_cast<T*>(engine::Widget::seekByName(root, name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  /// The node's content box in design units, around its corners (so a turned node's whole reach).
  static Rect Box(const Node* node) {
    const engine::Size size = node->getContentSize();
    float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
      const Vec2 at = node->convertToWorldSpace(corner);
      x1 = std::min(x1, at.x), y1 = std::min(y1, at.y), x2 = std::max(x2, at.x), y2 = std::max(y2, at.y);
    }
    return Rect(x1, y1, x2 - x1, y2 - y1);
  }
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
  }
  /// Width of `text` as drawn at `size`.
  float Width(const std::string& text, float size) { return engine::Canvas(cr_, nullptr).measureText(text, size).width; }
  /// Where a text's string reaches along x: its box when it has a size (a string that does not fit is
  /// drawn smaller, so at most the box), else its measured width around its anchor.
  std::pair<float, float> Reach(engine::Text* text, const std::string& string) {
    const float width = Width(string, text->getFontSize());
    const Vec2 anchor = text->convertToWorldSpace(Vec2());
    if (text->getContentSize().width <= 0) {
      const float left = anchor.x - text->getAnchorPoint().x * width;
      return {left, left + width};
    }
    const Rect box = Box(text);
    const float shown = std::min(width, box.size.width);
    return {box.getMidX() - shown / 2, box.getMidX() + shown / 2};
  }

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::string previous_;
};

TEST_F(ShippedLayoutReading, TheLobbysPurseToolButtonsAndTrophyLeaveEachOtherRoom) {
  Node* lobby = Load("Wait");
  ASSERT_NE(lobby, nullptr);
  // The top bar hides the clouds drifting under it, so none shows through behind the purse.
  auto* bar = Seek<engine::Layout>(lobby, "Wait_TopBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getBackGroundColor().a, 255);
  EXPECT_TRUE(Inside(Box(Seek(lobby, "Wait_DiamondIcon")), Box(Seek(lobby, "Wait_DiamondBox"))))
      << Describe(Box(Seek(lobby, "Wait_DiamondIcon"))) << " in " << Describe(Box(Seek(lobby, "Wait_DiamondBox")));
  for (const char* name : {"Wait_Team", "Wait_Achievement", "Wait_Skills", "Wait_Summon", "Wait_Shop"}) {
    SCOPED_TRACE(name);
    auto* button = Seek<engine::Button>(lobby, name);
    ASSERT_NE(button, nullptr);
    const float room = button->getContentSize().width - Width(button->getTitleText(), button->getTitleFontSize());
    EXPECT_GE(room, 16.0f) << "the title keeps off the button's edges";
  }

  // The trophy of the Quests button's frames ends clear above its title's capitals.
  cairo_surface_t* sheet = cairo_image_surface_create_from_png((kResources / "Combine/Wait_UI.png").c_str());
  ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
  auto* quests = Seek<engine::Button>(lobby, "Wait_Achievement");
  ASSERT_NE(quests, nullptr);
  const int height = cairo_image_surface_get_height(sheet), stride = cairo_image_surface_get_stride(sheet);
  cairo_font_extents_t font;
  cairo_set_font_size(cr_, quests->getTitleFontSize());
  cairo_font_extents(cr_, &font);
  const double capHeight = 0.73 * quests->getTitleFontSize(), clearance = 8;
  const int titleTop = static_cast<int>((height - font.height) / 2 + font.ascent - capHeight - clearance);
  const unsigned char* data = cairo_image_surface_get_data(sheet);
  int trophy = 0;  // its cream pixels at the height of the title's capitals
  for (int frame = 0; frame < 3; ++frame)
    for (int y = titleTop; y < height / 2; ++y)
      for (int x = frame * 118 + 47; x < frame * 118 + 71; ++x) {
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        trophy += r > 200 && g > 160 && b > 120 && (pixel >> 24) > 200;
      }
  EXPECT_EQ(trophy, 0) << "the trophy reaches below row " << titleTop;
  cairo_surface_destroy(sheet);
}

TEST_F(ShippedLayoutReading, CountsTitlesAndStarsStayInTheirPlaces) {
  // A reward count ends before its collect button.
  Node* quests = Load("WaitAchievement");
  ASSERT_NE(quests, nullptr);
  auto* count = Seek<engine::Text>(quests, "WaitAchievement_P_ItemNB");
  ASSERT_NE(count, nullptr);
  EXPECT_LE(Reach(count, "5000").second + 2, Box(Seek(quests, "WaitAchievement_P_Button")).getMinX());

  // A notice's title keeps a margin inside its title bar.
  Node* notice = Load("Message");
  ASSERT_NE(notice, nullptr);
  const Rect bar = Box(Seek(notice, "Message_TitleBar")), title = Box(Seek(notice, "Message_Text1"));
  EXPECT_GE(title.getMinX() - bar.getMinX(), 30.0f);
  EXPECT_GE(bar.getMaxX() - title.getMaxX(), 30.0f);

  // The summon screen's night sky keeps its stars, under the lobby's top bar.
  Node* summon = Load("WaitSummon");
  ASSERT_NE(summon, nullptr);
  const Rect sky = Box(Seek(summon, "WaitSummon_BG"));
  for (int i = 0; i < 10; ++i) {
    const Rect star = Box(Seek(summon, "WaitSummon_Star" + std::to_string(i)));
    EXPECT_TRUE(Inside(star, sky)) << i << ": " << Describe(star);
  }

  // The storehouse's page and count sit as close to their slash on either side, however many
  // digits they take.
  Node* team = Load("WaitTeam");
  ASSERT_NE(team, nullptr);
  auto* slash = Seek<engine::Text>(team, "WaitTeamDepot_Slash");
  auto* page = Seek<engine::Text>(team, "WaitTeamDepot_NewPanel");
  auto* pages = Seek<engine::Text>(team, "WaitTeamDepot_MaxPanel");
  ASSERT_TRUE(slash && page && pages);
  for (const auto& [shown, count] : {std::pair{"1", "2"}, std::pair{"1", "101"}, std::pair{"100", "101"}}) {
    SCOPED_TRACE(std::string(shown) + "/" + count);
    const auto [slashLeft, slashRight] = Reach(slash, "/");
    const float before = slashLeft - Reach(page, shown).second, after = Reach(pages, count).first - slashRight;
    EXPECT_GE(before, 0.0f);
    EXPECT_GE(after, 0.0f);
    EXPECT_LE(std::abs(before - after), 4.0f) << before << " before the slash, " << after << " after it";
  }

  // A row of rank stars, up to rank 6, fits on the storehouse icon it is drawn on.
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("Combine/Share_UI.plist", "Combine/Share_UI.png");
  const float icon = Box(Seek(team, "WaitTeamDepot_Demo1")).size.width;
  for (int rank = 1; rank <= 6; ++rank) {
    const engine::SpriteFrame* stars = frames->getSpriteFrame("Resources/UI/Share/friend-08-" + std::to_string(rank) + ".png");
    ASSERT_NE(stars, nullptr) << rank;
    EXPECT_LE(stars->rect.size.width, icon) << "rank " << rank;
  }
}

TEST_F(ShippedLayoutReading, PriceIconsStandLevelWithTheirPricesAndFiguresOnTheirFloor) {
  Node* team = Load("WaitTeam");
  ASSERT_NE(team, nullptr);
  // The re-roll's coin and turned diamond stand level with the prices beside them, and the
  // storehouse's diamond in the middle of its button's height.
  for (const char* n : {"1", "2"}) {
    SCOPED_TRACE(n);
    const Rect icon = Box(Seek(team, std::string("WaitTeamDemonTalent_PayIcon") + n));
    const Rect price = Box(Seek(team, std::string("WaitTeamDemonTalent_ButtonNB") + n));
    EXPECT_NEAR(icon.getMidY(), price.getMidY(), 2.0f) << Describe(icon) << " beside " << Describe(price);
  }
  const Rect buy = Box(Seek(team, "WaitTeamDepot_BuyButton")), diamond = Box(Seek(team, "WaitTeamDepot_BuyDiamond"));
  EXPECT_NEAR(diamond.getMidY(), buy.getMidY(), 3.0f) << Describe(diamond) << " on " << Describe(buy);

  // Every pet's figure on the detail panel stands with its shadow on the floor and its name under
  // the floor, clear of it.
  Node* figure = Seek(team, "WaitTeamDemonData_Demon");
  ASSERT_NE(figure, nullptr);
  const Rect floor = Box(Seek(team, "WaitTeamDemonData_Stage"));
  for (const auto& entry : fs::directory_iterator(kResources / "Demon")) {
    if (entry.path().extension() != ".json") continue;
    const std::string stem = entry.path().stem().string();
    SCOPED_TRACE(stem);
    figure->removeAllChildren();
    Node* role = engine::LayoutLoader::loadNode("Demon/" + stem + ".csb");
    ASSERT_NE(role, nullptr);
    figure->addChild(role);
    const Rect shadow = Box(Seek(role, "Shadow")), name = Box(Seek(role, "Name"));
    EXPECT_TRUE(floor.getMinY() <= shadow.getMinY() && shadow.getMaxY() <= floor.getMaxY())
        << Describe(shadow) << " on " << Describe(floor);
    EXPECT_LE(name.getMaxY(), floor.getMinY()) << Describe(name) << " under " << Describe(floor);
  }
}

TEST_F(ShippedLayoutReading, ThePreBattleTeamPagesLabelTheirTeamAndHelperOnOneLine) {
  Node* screen = Load("WaitLevelFT");
  ASSERT_NE(screen, nullptr);
  // The texts without names of `root` (not below it), by string.
  const auto texts = [](Node* root) {
    std::map<std::string, engine::Text*> found;
    for (Node* child : root->getChildren())
      if (auto* text = dynamic_cast<engine::Text*>(child)) found[text->getString()] = text;
    return found;
  };
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE(page);
    Node* panel = Seek(screen, "WaitLevelFTDemon_P" + std::to_string(page));
    ASSERT_NE(panel, nullptr);
    const auto labels = texts(panel);
    const auto team = labels.find("Team " + std::to_string(page)), helper = labels.find("Helper");
    ASSERT_TRUE(team != labels.end() && helper != labels.end());
    EXPECT_NEAR(Box(team->second).getMidY(), Box(helper->second).getMidY(), 1.0f);
    EXPECT_EQ(team->second->getFontSize(), helper->second->getFontSize());
  }
  // The friend list's heading stands in the middle of the board, under its title.
  Node* board = Seek(screen, "WaitLevelFT_Board");
  ASSERT_NE(board, nullptr);
  const auto headings = texts(board);
  const auto heading = headings.find("Friends lending a pet");
  ASSERT_NE(heading, headings.end());
  EXPECT_NEAR(Box(heading->second).getMidX(), Box(Seek(board, "WaitLevelFT_Board_Title")).getMidX(), 1.0f);
}

TEST_F(ShippedLayoutReading, TheLobbyInstructionsToolChipsHoldTheirTitlesWithRoomToSpare) {
  // The first instruction page (at the sheet's corner) names the lobby's five tool buttons on gold
  // chips 84 wide, from x 44 every 92, between rows 820 and 876: no title's dark ink comes within
  // 4 pixels of a chip's side.
  cairo_surface_t* sheet = cairo_image_surface_create_from_png((kResources / "Combine/WaitSetTeaching_UI.png").c_str());
  ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
  const int stride = cairo_image_surface_get_stride(sheet);
  const unsigned char* data = cairo_image_surface_get_data(sheet);
  for (int chip = 0; chip < 5; ++chip) {
    const int left = 44 + chip * 92, right = left + 84;
    int crowded = 0;
    for (int y = 834; y < 862; ++y)
      for (int x = left; x < right; ++x) {
        if (x >= left + 4 && x < right - 4) continue;
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
        crowded += ((pixel >> 16) & 0xFF) < 120 && ((pixel >> 8) & 0xFF) < 120;
      }
    EXPECT_EQ(crowded, 0) << "chip " << chip + 1;
  }
  cairo_surface_destroy(sheet);
}

TEST_F(ShippedLayoutReading, ALockedStagesPadlockLeavesItsNumberClear) {
  Node* map = Load("WaitLevelMap");
  ASSERT_NE(map, nullptr);
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("Combine/WaitLevel_UI.plist", "Combine/WaitLevel_UI.png");
  cairo_surface_t* sheet = cairo_image_surface_create_from_png((kResources / "Combine/WaitLevel_UI.png").c_str());
  ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
  const int stride = cairo_image_surface_get_stride(sheet);
  const unsigned char* data = cairo_image_surface_get_data(sheet);
  // A normal stage and a boss stage, each with the locked stone's picture.
  for (const auto& [stage, picture] : {std::pair{"WaitLevelMap_Level2", "map-1.png"}, std::pair{"WaitLevelMap_Level16", "map-2.png"}}) {
    SCOPED_TRACE(stage);
    auto* button = Seek<engine::Button>(map, stage);
    const engine::SpriteFrame* frame = frames->getSpriteFrame(std::string("Resources/UI/WaitLevel/Map/") + picture);
    ASSERT_TRUE(button != nullptr && frame != nullptr);
    const int x0 = static_cast<int>(frame->rect.origin.x), y0 = static_cast<int>(frame->rect.origin.y);
    const int side = static_cast<int>(frame->rect.size.height);
    // The rows the number's digits cover, centred on the stone, with a little room either side.
    const double digits = 0.73 * button->getTitleFontSize(), room = 3;
    const int from = static_cast<int>(side / 2.0 - digits / 2 - room), to = static_cast<int>(side / 2.0 + digits / 2 + room);
    int lock = 0;  // the padlock's dark pixels among those rows
    for (int y = from; y < to; ++y)
      for (int x = 0; x < side; ++x) {
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + (y0 + y) * stride)[x0 + x];
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        lock += r == 60 && g == 60 && b == 70 && (pixel >> 24) == 0xFF;
      }
    EXPECT_EQ(lock, 0) << "the padlock reaches rows " << from << " to " << to;
  }
  cairo_surface_destroy(sheet);
}

TEST_F(ShippedLayoutReading, ScreensAgreeOnNamesAnswersAndNumbers) {
  // The menu's button names the screen it opens.
  Node* menu = Load("WaitSet");
  Node* offers = Load("WaitSetAD");
  ASSERT_TRUE(menu && offers);
  auto* button = Seek<engine::Button>(menu, "WaitSet_AD");
  auto* title = Seek<engine::Text>(offers, "WaitSetAD_Board_Title");
  ASSERT_TRUE(button && title);
  EXPECT_EQ(button->getTitleText(), title->getString());

  // Yes stands left of No on the title screen's prompt and on the notices.
  for (const char* stem : {"HomePage3", "Message"}) {
    SCOPED_TRACE(stem);
    Node* root = Load(stem);
    ASSERT_NE(root, nullptr);
    auto* yes = Seek(root, "Message_YN_Y");
    auto* no = Seek(root, "Message_YN_N");
    ASSERT_TRUE(yes && no);
    EXPECT_LT(Box(yes).getMidX(), Box(no).getMidX());
  }

  // Achievement texts agree with their numbers: one friend, not "1 friends".
  std::ifstream in(kResources / "Data/Achievement.json");
  const std::string table((std::istreambuf_iterator<char>(in)), {});
  rapidjson::Document rows;
  rows.Parse(table.c_str());
  ASSERT_TRUE(rows.IsArray());
  const std::regex onePlural(R"(\b1 (friends|monsters|bosses|stars|battles|stages|pets|skills)\b)");
  for (const auto& row : rows.GetArray()) {
    ASSERT_TRUE(row.HasMember("Achievement_Directions") && row["Achievement_Directions"].IsString());
    const std::string text = row["Achievement_Directions"].GetString();
    EXPECT_FALSE(std::regex_search(text, onePlural)) << text;
  }
}
