// The flat pixel pictures: the lobby's sheets drawn from rectangles, discs, diamonds and block
// letters in the colours of the lobby's layouts, and the battle's element orb icons.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "Art.h"

namespace art {
namespace {

// Colours shared with the lobby's layouts.
constexpr Rgba kGold{250, 200, 40}, kGoldDark{170, 120, 0}, kGoldLight{255, 236, 140};
constexpr Rgba kBlueGem{110, 220, 255}, kBlueDark{30, 120, 200}, kBlueLight{220, 250, 255};
constexpr Rgba kRed{232, 80, 70}, kRedDark{140, 30, 30};
constexpr Rgba kGreen{62, 170, 90}, kGreenDark{20, 100, 40};
constexpr Rgba kPurple{150, 90, 200}, kPurpleDark{90, 40, 140};
constexpr Rgba kPaper{246, 230, 190}, kPaperDark{180, 140, 80};
constexpr Rgba kGrey{150, 150, 160}, kGreyDark{90, 90, 100};
constexpr Rgba kWhite{255, 255, 255}, kBlack{20, 20, 30};

/// An item's picture drawn into a square canvas of side s (64 for icons, larger for the shop).
using ItemDraw = std::function<void(Canvas&, int)>;

// Stacks are spaced 0.26 of the side apart around the middle, so three sit at 0.24, 0.5 and 0.76.
// With a disc radius of 0.22 a fourth would run off the canvas. Odd stacks start a little higher
// and hold one coin more.
void Coins(Canvas& c, int s, int stacks = 1) {
  for (int k = 0; k < stacks; ++k) {
    const double cx = s * (0.5 + (k - (stacks - 1) / 2.0) * 0.26);
    const double base = s * (0.68 - 0.05 * (k % 2));
    for (int level = 0; level < 3 + k % 2; ++level) {
      // Coins are laid from the bottom up, so each one covers the coin below except for a strip of
      // its lower rim.
      const double cy = base - level * s * 0.1;
      c.Disc(cx, cy, s * 0.22, kGoldDark);
      c.Disc(cx, cy - s * 0.02, s * 0.2, kGold);
    }
    // The top coin takes the next level above the loop's last one and alone gets the light centre.
    // A stack therefore shows four coins, or five where k is odd.
    const double top = base - (3 + k % 2) * s * 0.1;
    c.Disc(cx, top, s * 0.22, kGoldDark);
    c.Disc(cx, top - s * 0.02, s * 0.2, kGold);
    c.Disc(cx, top - s * 0.02, s * 0.1, kGoldLight);
  }
}

// The count picks one of three layouts: a single gem, up to three, or up to five. A count of 4
// uses the first four places of the five, and 0 draws nothing.
void Gems(Canvas& c, int s, int count = 1) {
  std::vector<std::pair<double, double>> spots{{0.5, 0.5}};
  if (count > 3) spots = {{0.28, 0.64}, {0.5, 0.64}, {0.72, 0.64}, {0.39, 0.4}, {0.61, 0.4}};
  else if (count > 1) spots = {{0.35, 0.58}, {0.65, 0.58}, {0.5, 0.36}};
  // The minimum lets resize only shorten the list. Without it a count above five would add places
  // at 0, 0 and draw gems on the canvas corner.
  spots.resize(std::min(spots.size(), static_cast<size_t>(count)));
  const double r = s * (count == 1 ? 0.34 : count <= 3 ? 0.2 : 0.15);
  for (const auto& [fx, fy] : spots) {
    c.Diamond(s * fx, s * fy, r, r * 1.2, kBlueDark);
    c.Diamond(s * fx, s * fy, r * 0.82, r * 1.0, kBlueGem);
    c.Diamond(s * fx - r * 0.25, s * fy - r * 0.3, r * 0.3, r * 0.36, kBlueLight);
  }
}

// Returns a drawing function that holds its own copies of the colours and size, since the
// arguments are gone by the time it runs. The size sets the height factor h: 0.33, 0.40 or 0.47 of
// the side for 1, 2 or 3.
ItemDraw Crystal(Rgba colour, Rgba dark, int size) {
  return [=](Canvas& c, int s) {
    const double h = s * (0.26 + 0.07 * size);
    c.Diamond(s * 0.5, s * 0.52, h * 0.6, h, dark);
    c.Diamond(s * 0.5, s * 0.52, h * 0.48, h * 0.84, colour);
    c.Diamond(s * 0.44, s * 0.42, h * 0.14, h * 0.3, {255, 255, 255, 170});
    // One dot per size step, at 0.2, 0.5 and 0.8 of the width. A fourth would fall at 1.1, outside
    // the canvas, so size should stay within 3.
    for (int k = 0; k < size; ++k) c.Disc(s * (0.2 + 0.3 * k), s * 0.88, s * 0.05, dark);
  };
}

// Cuts towards zero rather than rounding, so 64 * 0.14 = 8.96 becomes 8. Rectangles can sit up to
// a pixel left of or above discs given the same fractions, because discs take the fractional
// value.
int Of(double v) { return static_cast<int>(v); }

ItemDraw Charm(Rgba colour, Rgba dark, int battles) {
  return [=](Canvas& c, int s) {
    c.Rounded(Of(s * 0.2), Of(s * 0.14), Of(s * 0.6), Of(s * 0.72), Of(s * 0.12), dark);
    c.Rounded(Of(s * 0.25), Of(s * 0.19), Of(s * 0.5), Of(s * 0.62), Of(s * 0.1), colour);
    c.Disc(s * 0.5, s * 0.42, s * 0.14, kWhite);
    c.Disc(s * 0.5, s * 0.42, s * 0.09, dark);
    // The text size is 2 on a 64 icon and 4 on a 128 picture. The lower bound of 1 matters for
    // sides under 32, where the division gives 0.
    c.TextCentred(s / 2, Of(s * 0.6), std::to_string(battles), std::max(1, s / 32), kWhite, &dark);
  };
}

ItemDraw Ticket(Rgba colour, Rgba dark, bool star) {
  return [=](Canvas& c, int s) {
    c.Rounded(Of(s * 0.08), Of(s * 0.26), Of(s * 0.84), Of(s * 0.48), Of(s * 0.08), dark);
    c.Rounded(Of(s * 0.12), Of(s * 0.3), Of(s * 0.76), Of(s * 0.4), Of(s * 0.06), colour);
    // The discs are centred on the ticket's left and right edges, at 0.08 and 0.08 + 0.84 = 0.92,
    // so half of each sticks out past the body.
    c.Disc(s * 0.08, s * 0.5, s * 0.07, dark);
    c.Disc(s * 0.92, s * 0.5, s * 0.07, dark);
    if (star) {
      c.Diamond(s * 0.5, s * 0.5, s * 0.14, s * 0.14, kGold);
      // This diamond is narrower but taller than the one beneath, so its tips reach past it above
      // and below and give the star its long points.
      c.Diamond(s * 0.5, s * 0.5, s * 0.06, s * 0.18, kGoldLight);
    } else {
      c.Disc(s * 0.5, s * 0.52, s * 0.12, kWhite);
      c.Disc(s * 0.5, s * 0.52, s * 0.08, colour);
    }
  };
}

// The two rollers are drawn last because they overlap the sheet: the paper spans 0.22 to 0.78 of
// the height, and the rollers cover its ends from 0.14 to 0.26 and from 0.74 to 0.86.
void Scroll(Canvas& c, int s) {
  c.Rect(Of(s * 0.22), Of(s * 0.22), Of(s * 0.56), Of(s * 0.56), kPaperDark);
  c.Rect(Of(s * 0.25), Of(s * 0.24), Of(s * 0.5), Of(s * 0.52), kPaper);
  for (int k = 0; k < 3; ++k) c.Rect(Of(s * 0.32), Of(s * (0.34 + 0.12 * k)), Of(s * 0.36), std::max(2, s / 24), kPurple);
  c.Rounded(Of(s * 0.14), Of(s * 0.14), Of(s * 0.72), Of(s * 0.12), Of(s * 0.05), kRedDark);
  c.Rounded(Of(s * 0.14), Of(s * 0.74), Of(s * 0.72), Of(s * 0.12), Of(s * 0.05), kRedDark);
}

void Key(Canvas& c, int s) {
  c.Disc(s * 0.32, s * 0.36, s * 0.2, kGoldDark);
  c.Disc(s * 0.32, s * 0.36, s * 0.14, kGold);
  c.Disc(s * 0.32, s * 0.36, s * 0.06, kGoldDark);
  // The shaft starts at 0.42, inside the ring's outer edge at 0.52, so the two join without a gap.
  // The two teeth below hang from its lower edge at 0.42 of the height.
  c.Rect(Of(s * 0.42), Of(s * 0.32), Of(s * 0.46), Of(s * 0.1), kGoldDark);
  c.Rect(Of(s * 0.74), Of(s * 0.42), Of(s * 0.08), Of(s * 0.16), kGoldDark);
  c.Rect(Of(s * 0.6), Of(s * 0.42), Of(s * 0.08), Of(s * 0.12), kGoldDark);
}

void Done(Canvas& c, int s) {
  c.Disc(s * 0.5, s * 0.5, s * 0.4, kGreenDark);
  c.Disc(s * 0.5, s * 0.5, s * 0.34, kGreen);
  const int w = std::max(3, s / 10);
  // The tick is made of small squares moved one pixel at a time. On a 64 canvas the short stroke
  // takes 10 steps down from 19, 32 and ends at 28, 41, which is where the long stroke begins its
  // 19 steps up to the right.
  for (int k = 0; k < Of(s * 0.16); ++k) c.Rect(Of(s * 0.3 + k), Of(s * 0.5 + k), w, w, kWhite);
  for (int k = 0; k < Of(s * 0.3); ++k) c.Rect(Of(s * 0.45 + k), Of(s * 0.65 - k), w, w, kWhite);
}

/// The items by their number in the item table.
const std::map<int, ItemDraw>& Items() {
  // Built on the first call and shared afterwards. Coins and Gems need wrapping lambdas because
  // default arguments are lost when a function is stored in a std::function, while Scroll and Key
  // already have the right parameters. The sheets below look up some numbers with at(), which
  // throws if an entry they use is removed.
  static const std::map<int, ItemDraw> items{
      {1, [](Canvas& c, int s) { Coins(c, s); }},
      {2, [](Canvas& c, int s) { Gems(c, s); }},
      {3, Crystal(kRed, kRedDark, 1)},
      {4, Crystal(kRed, kRedDark, 2)},
      {5, Crystal(kRed, kRedDark, 3)},
      {6, Crystal(kGreen, kGreenDark, 1)},
      {7, Crystal(kGreen, kGreenDark, 2)},
      {8, Crystal(kGreen, kGreenDark, 3)},
      {9, Charm(kGold, kGoldDark, 5)},
      {10, Charm(kGold, kGoldDark, 10)},
      {11, Charm(kGold, kGoldDark, 20)},
      {12, Charm(kPurple, kPurpleDark, 5)},
      {13, Charm(kPurple, kPurpleDark, 10)},
      {14, Charm(kPurple, kPurpleDark, 20)},
      {15, Ticket({90, 180, 120}, kGreenDark, false)},
      {16, Ticket({90, 150, 230}, kBlueDark, true)},
      {17, Scroll},
      {18, Key},
  };
  return items;
}

Canvas Picture(int width, int height, const std::function<void(Canvas&)>& draw) {
  Canvas c(width, height);
  draw(c);
  return c;
}

// Passes the side on to the drawing as its scale. Capturing by reference works because Picture
// runs the lambda before it returns.
Canvas Square(int size, const ItemDraw& draw) {
  return Picture(size, size, [&](Canvas& c) { draw(c, size); });
}

// The pattern must hold exactly one int conversion: "item-%02d.png" with 7 gives item-07.png.
// Names longer than 95 characters are cut off by snprintf.
std::string Format(const char* pattern, int n) {
  char name[96];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

using Frames = std::vector<std::pair<std::string, Canvas>>;

Frames ItemIconSheet() {
  Frames frames;
  for (const auto& [item, draw] : Items()) frames.emplace_back(Format("Resources/ItemIcon/item-%02d.png", item), Square(64, draw));
  frames.emplace_back("Resources/ItemIcon/equipbg-18.png", Square(64, Done));
  // The add buttons reuse the pictures of items 9 and 12, the gold and purple charms marked 5,
  // under names of their own.
  frames.emplace_back("Resources/ItemIcon/c-add-00a.png", Square(64, Items().at(9)));
  frames.emplace_back("Resources/ItemIcon/c-add-00b.png", Square(64, Items().at(12)));
  return frames;
}

/// The items' large pictures, the table's ItemData_Path, drawn as the icons are.
Frames ItemPictureSheet() {
  Frames frames;
  // Each picture is drawn afresh at 128 instead of being enlarged from the icon, which works
  // because the drawings take their measures from the side.
  for (const auto& [item, draw] : Items())
    frames.emplace_back(Format("Resources/ItemPicture/item-%02d.png", item), Square(128, draw));
  return frames;
}

Frames AchievementSheet() {
  const std::string base = "Resources/UI/WaitAchievement/";
  // The three helpers return drawings that capture by value, as their colour arguments no longer
  // exist when Picture runs them. Sizes come from the canvas, so one helper serves whatever
  // dimensions the call gives.
  const auto tab = [](Rgba fill, Rgba edge, bool bright) {
    return [=](Canvas& c) {
      c.Framed(0, 0, c.width(), c.height(), 16, edge, fill);
      if (!bright) c.Rect(0, 0, c.width(), c.height(), {0, 0, 0, 70});
    };
  };
  const auto row = [](Rgba fill, Rgba edge) {
    return [=](Canvas& c) { c.Framed(0, 0, c.width(), c.height(), 18, edge, fill, 5); };
  };
  const auto claim = [](Rgba fill, Rgba edge) {
    return [=](Canvas& c) { c.Framed(0, 0, c.width(), c.height(), 14, edge, fill); };
  };
  Frames frames;
  frames.emplace_back(base + "achieve-02.png", Picture(280, 72, tab({150, 112, 40}, {110, 80, 20}, false)));
  frames.emplace_back(base + "achieve-02a.png", Picture(280, 72, tab({232, 170, 50}, {170, 120, 0}, true)));
  frames.emplace_back(base + "achieve-01.png", Picture(280, 72, tab({50, 90, 150}, {30, 60, 110}, false)));
  frames.emplace_back(base + "achieve-01a.png", Picture(280, 72, tab({80, 150, 230}, {30, 90, 170}, true)));
  frames.emplace_back(base + "achieve-06.png", Picture(584, 150, row({252, 240, 210}, {200, 154, 72})));
  frames.emplace_back(base + "achieve-05.png", Picture(584, 150, row({222, 236, 252}, {70, 120, 200})));
  // The name with "a" is the green button and the plain name the grey one, matching the tabs
  // above, where "a" marks the bright state.
  frames.emplace_back(base + "achieve-07a.png", Picture(130, 64, claim({62, 170, 90}, {20, 100, 40})));
  frames.emplace_back(base + "achieve-07.png", Picture(130, 64, claim({150, 150, 160}, {90, 90, 100})));
  return frames;
}

Frames SkillsSheet() {
  Frames frames;
  frames.emplace_back("Resources/UI/Share/team-11b.png", Picture(200, 76, [](Canvas& c) {
                        c.Framed(0, 0, c.width(), c.height(), 14, kGreyDark, kGrey);
                        c.Rect(30, 22, 10, 30, kGreyDark);
                        c.Disc(35, 22, 10, kGreyDark);
                        // The text is centred 12 pixels right of the middle to leave room for the
                        // mark, which takes up x from 25 to 45.
                        c.TextCentred(c.width() / 2 + 12, 24, "LOCKED", 3, {225, 225, 230});
                      }));
  return frames;
}

Frames ShopSheet() {
  const std::vector<std::pair<std::string, ItemDraw>> products{
      {"gem-1", [](Canvas& c, int s) { Gems(c, s, 1); }},   {"gem-3", [](Canvas& c, int s) { Gems(c, s, 3); }},
      {"gem-5", [](Canvas& c, int s) { Gems(c, s, 5); }},   {"coin-1", [](Canvas& c, int s) { Coins(c, s, 1); }},
      {"coin-3", [](Canvas& c, int s) { Coins(c, s, 3); }},
  };
  Frames frames;
  for (const auto& [name, draw] : products) frames.emplace_back("Resources/UI/WaitShop/shop-" + name + ".png", Square(128, draw));
  // These numbers must exist in Items(). The file name carries the item number, so item 3 becomes
  // shop-item-03.png.
  for (const int item : {3, 9, 13, 15, 16, 17, 18})
    frames.emplace_back(Format("Resources/UI/WaitShop/shop-item-%02d.png", item), Square(128, Items().at(item)));
  return frames;
}

Frames AdSheet() {
  // Builds the shared banner background and text, then lets art draw over them. The strings and
  // the art function are copied into the returned lambda, so it does not depend on the arguments'
  // lifetime.
  const auto banner = [](Rgba fill, Rgba edge, std::string title, std::string line, std::function<void(Canvas&)> art) {
    return [=](Canvas& c) {
      c.Framed(0, 0, c.width(), c.height(), 24, edge, fill, 8);
      // Faint stripes 20 wide at every 40 pixels, 14 of them on a 560 banner. They come before the
      // text and art so that they tint only the background.
      for (int k = 0; k < c.width(); k += 40) c.Rect(k, 0, 20, c.height(), {255, 255, 255, 16});
      c.Text(36, 52, title, 6, kWhite, &kBlack);
      c.Text(38, 126, line, 3, {255, 246, 200}, &kBlack);
      art(c);
    };
  };
  // Coins measures from the canvas corner and takes no position, so it is drawn on a small canvas
  // of its own and then laid onto the banner's right side.
  const auto coins = [](Canvas& c) { c.Overlay(Square(150, [](Canvas& k, int s) { Coins(k, s, 3); }), 390, 60); };
  const auto egg = [](Canvas& c) {
    for (const auto& [edge, colour] : {std::pair<int, Rgba>{6, {90, 50, 150}}, {0, {240, 230, 250}}})
      for (int y = -86; y < 87; ++y) {
        // t runs from -1 at the top row to 1 at the bottom one. Going past 86 rows either way
        // would make 1 - t * t negative and its root invalid.
        const double t = y / 86.0;
        // Half an ellipse's width times a taper from 0.72 at the top to 1.0 at the bottom, which
        // makes the egg narrower above. At the middle row the dark pass gives about 55 and the
        // pale pass about 50, leaving a dark edge of 5 pixels.
        const double half = (58 + edge) * std::pow(1 - t * t, 0.5) * (0.86 + 0.14 * t);
        c.Rect(Of(470 - half), 128 + y, Of(2 * half), 1, colour);
      }
    c.Diamond(470, 138, 26, 26, kGold);
    c.Diamond(470, 138, 10, 34, kGoldLight);
  };
  const auto tasks = [](Canvas& c) { c.Overlay(Square(140, Done), 400, 56); };
  Frames frames;
  frames.emplace_back("Resources/UI/AD/ad-01.png",
                      Picture(560, 250, banner({232, 122, 40}, {150, 60, 10}, "DOUBLE", "TRY A COIN CHARM", coins)));
  frames.emplace_back("Resources/UI/AD/ad-02.png",
                      Picture(560, 250, banner({120, 80, 190}, {60, 30, 110}, "STAR EGG", "RARE PETS HATCH NOW", egg)));
  frames.emplace_back("Resources/UI/AD/ad-03.png",
                      Picture(560, 250, banner({40, 150, 110}, {10, 80, 50}, "DAILY", "FINISH TASKS FOR COINS", tasks)));
  return frames;
}

// The values index the middle dimension of kFaces in StageButton, so their order and number must
// match that table.
enum class Stage { kLocked, kNext, kCleared };

/// A stage on the map: a round stone, locked (grey with a padlock), next to play (gold with a
/// glowing ring) or cleared (green with its stars); boss stages are larger and red with horns.
Canvas StageButton(int size, bool boss, Stage state, int stars = 0, bool pressed = false) {
  return Picture(size, size, [&](Canvas& c) {
    const double r = size / 2.0;
    // Indexed by boss (0 or 1), then by Stage, then 0 for the fill and 1 for the edge.
    static const Rgba kFaces[2][3][2] = {
        {{{130, 130, 140}, {80, 80, 90}}, {{240, 190, 60}, {150, 100, 10}}, {{70, 170, 90}, {20, 100, 40}}},
        {{{120, 110, 118}, {70, 62, 70}}, {{226, 70, 60}, {130, 20, 20}}, {{170, 60, 120}, {90, 20, 60}}}};
    Rgba fill = kFaces[boss][static_cast<int>(state)][0];
    const Rgba edge = kFaces[boss][static_cast<int>(state)][1];
    // Only the fill darkens when pressed; the edge keeps its colour. A boss stone's {226, 70, 60}
    // becomes {181, 25, 15}, and the lower bound keeps darker fills from going negative.
    if (pressed) fill = {std::max(0, fill.r - 45), std::max(0, fill.g - 45), std::max(0, fill.b - 45)};
    // The glow's radius is 8 more than the stone's, so once the stone is drawn over it a ring
    // remains. The horns and the shadow also come before the stone, which hides their inner parts.
    if (state == Stage::kNext) c.Disc(r, r, r - 1, {255, 240, 150, 110});
    if (boss)
      for (const int side : {-1, 1}) c.Diamond(r + side * r * 0.55, r * 0.35, r * 0.16, r * 0.32, {240, 230, 210});
    c.Disc(r, r + 3, r - 9, {0, 0, 0, 70});
    c.Disc(r, r, r - 9, edge);
    c.Disc(r, r, r - 15, fill);
    c.Disc(r - r * 0.25, r - r * 0.3, r * 0.18, {255, 255, 255, 60});
    if (state == Stage::kLocked) {
      // A small padlock low on the stone, where a cleared stone shows its stars, so the stage's
      // number written over the middle stays clear of it.
      const Rgba lock{60, 60, 70};
      // The padlock is measured in fixed pixels up from the bottom edge, so it is equally large on
      // 100 and 120 stones. The shackle's sides run 2 pixels into the body so that no gap shows.
      const int top = size - 33;
      c.Rect(Of(r - 8), top + 6, 16, 11, lock);
      c.Rect(Of(r - 6), top, 3, 8, lock);
      c.Rect(Of(r + 3), top, 3, 8, lock);
      c.Rect(Of(r - 6), top, 12, 3, lock);
    } else if (state == Stage::kCleared) {
      // Three stars are drawn whatever the score, the first ones gold and the rest dark. At size
      // 100 they are centred at x 26, 50 and 74.
      for (int k = 0; k < 3; ++k)
        c.Star(r + (k - 1) * size * 0.24, size - 16, size * 0.11, k < stars ? Rgba{255, 220, 60} : Rgba{40, 60, 50, 160});
    }
  });
}

/// The stage map's buttons in the order of the map's picture table, and the pre-battle screen's
/// row markers.
Frames StageMapSheet() {
  const std::string base = "Resources/UI/WaitLevel/Map/";
  Frames frames;
  for (const auto& [group, boss, size] : {std::tuple{"1", false, 100}, std::tuple{"2", true, 120}}) {
    const std::string stem = base + "map-" + group;
    frames.emplace_back(stem + ".png", StageButton(size, boss, Stage::kLocked));
    frames.emplace_back(stem + "a.png", StageButton(size, boss, Stage::kNext));
    frames.emplace_back(stem + "b.png", StageButton(size, boss, Stage::kNext, 0, true));
    // For each score the released picture "c" is followed by the pressed one "d". Zero stars adds
    // no digit, giving map-1c.png, then map-1d.png, map-1c1.png and so on. Keep this order when
    // adding frames, as the picture table follows it.
    for (int stars = 0; stars < 4; ++stars) {
      const std::string suffix = stars ? std::to_string(stars) : "";
      frames.emplace_back(stem + "c" + suffix + ".png", StageButton(size, boss, Stage::kCleared, stars));
      frames.emplace_back(stem + "d" + suffix + ".png", StageButton(size, boss, Stage::kCleared, stars, true));
    }
  }
  const auto marker = [](bool on) {
    return [=](Canvas& c) {
      c.Framed(0, 0, 80, 80, 14, on ? Rgba{200, 154, 72} : Rgba{70, 80, 120}, on ? Rgba{60, 80, 150} : Rgba{30, 36, 70});
      if (!on) return;
      const Rgba tick{255, 226, 130};
      c.Rect(20, 40, 12, 8, tick);
      c.Rect(28, 48, 8, 8, tick);
      // The squares are 8 wide but step by 4, so they overlap into one unbroken stroke rising to
      // the right.
      for (int k = 0; k < 6; ++k) c.Rect(34 + k * 4, 44 - k * 4, 8, 8, tick);
    };
  };
  const std::string team = "Resources/UI/WaitLevel/FriendsTeam/";
  frames.emplace_back(team + "team-01a.png", Picture(80, 80, marker(true)));
  frames.emplace_back(team + "team-00.png", Picture(80, 80, marker(false)));
  return frames;
}

}  // namespace

bool DrawLobbySheets(const std::string& dir) {
  // The write stands left of && in the lines that follow, so a failed sheet does not stop the
  // later ones from being written, yet the result still ends up false. Swapping the operands would
  // skip them.
  bool ok = WriteSheet(dir, "ItemIcon", ItemIconSheet());
  ok = WriteSheet(dir, "ItemPicture", ItemPictureSheet()) && ok;
  ok = WriteSheet(dir, "WaitSet_UI", AchievementSheet()) && ok;
  ok = WriteSheet(dir, "WaitSkills_UI", SkillsSheet()) && ok;
  ok = WriteSheet(dir, "WaitShop_UI", ShopSheet()) && ok;
  ok = WriteSheet(dir, "AD_UI", AdSheet()) && ok;
  return WriteSheet(dir, "WaitLevel_UI", StageMapSheet()) && ok;
}

/// Four orbs of 48 x 48 in a row, fire, water, wind and dark: a core colour darkening to the rim,
/// lit from the upper left, the rim's last pixels fading out.
bool DrawElementIcons(const std::string& dir) {
  constexpr int kIcon = 48;
  const std::array<std::pair<Rgba, Rgba>, 4> elements{{{{255, 120, 40}, {160, 30, 10}},
                                                       {{70, 170, 255}, {20, 60, 160}},
                                                       {{110, 230, 110}, {30, 120, 40}},
                                                       {{190, 110, 255}, {80, 20, 140}}}};
  Canvas sheet(kIcon * static_cast<int>(elements.size()), kIcon);
  FrameList list;
  for (size_t index = 0; index < elements.size(); ++index) {
    const auto& [core, rim] = elements[index];
    const int left = static_cast<int>(index) * kIcon;
    list.Add(Format("Resources/UI/Game/UnderUI-Skill%02d.png", static_cast<int>(index) + 1), left, 0, kIcon, kIcon);
    for (int y = 0; y < kIcon; ++y)
      for (int x = 0; x < kIcon; ++x) {
        // Measured from the pixel's centre, so the offsets run evenly from -23.5 to 23.5 and the
        // orb is symmetrical.
        const double dx = x + 0.5 - kIcon / 2.0, dy = y + 0.5 - kIcon / 2.0;
        const double r = std::hypot(dx, dy) / (kIcon / 2.0);
        // Pixels outside the circle are never set and keep the new canvas's initial value.
        if (r > 1.0) continue;
        // The highlight is centred 7 pixels up and left of the middle and fades to nothing 21.6
        // pixels away from there.
        const double light = std::max(0.0, 1.0 - std::hypot(dx + 7, dy + 7) / (kIcon * 0.45));
        // Squaring keeps the core colour wide: halfway out only a quarter of the rim colour is
        // mixed in.
        const double mix = std::min(1.0, r * r);
        // Mixes core and rim, then moves the result up to 80% of the way to white. Fire's green at
        // r = 0.5 is 120 * 0.75 + 30 * 0.25 = 97, and with light at 0.5 it rises to 160.
        const auto channel = [&](int c, int m) {
          const int blend = static_cast<int>(c * (1 - mix) + m * mix);
          return std::min(255, static_cast<int>(blend + (255 - blend) * light * 0.8));
        };
        // The fade covers the outer 0.08 of the radius, just under 2 pixels: r = 0.96 gives an
        // alpha of about 127.
        const int alpha = r < 0.92 ? 255 : static_cast<int>(255 * (1.0 - r) / 0.08);
        sheet.Set(left + x, y, {channel(core.r, rim.r), channel(core.g, rim.g), channel(core.b, rim.b), alpha});
      }
  }
  // The frame list is written only if the image was saved, so a failed save does not go on to
  // update the list.
  return sheet.Save(dir + "/Combine/GameElement.png") && list.SaveSpread(dir, "GameElement");
}

}  // namespace art
