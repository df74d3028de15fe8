// Draws the game's pictures that are not cut from artwork: the logo, the letterbox pads, the
// instruction pages, the lobby's achievement button frames, the pet screens' sheets (rank stars and
// team tabs; skill icons and element orbs; the storehouse's empty place, new-pet badge and sort
// buttons; the talent icons named by the talent table), the settings switches, the monster icons,
// the pet icons and figures (each kind its own creature), the battle screens' sheet and the stage
// fields; and, on the flat pixel canvas
// (FlatArt.cpp), the lobby's item, achievement, shop, advert and stage map sheets and the battle's
// element orb icons. Run by scripts/draw-art, which writes them under Resources/; the output is the
// same on every run.
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Art.h"

namespace {
using art::FrameList;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kNight{0.10, 0.07, 0.20}, kDusk{0.27, 0.16, 0.45}, kGold{1.00, 0.78, 0.25}, kDeepGold{0.72, 0.47, 0.05},
    kCream{1.00, 0.96, 0.86}, kGrass{0.33, 0.62, 0.30}, kGrassDark{0.24, 0.48, 0.22}, kRed{0.86, 0.16, 0.16};
constexpr Rgb kPets[4] = {{0.93, 0.33, 0.20}, {0.22, 0.55, 0.93}, {0.36, 0.80, 0.35}, {0.95, 0.80, 0.22}};
constexpr const char* kFont = "DejaVu Sans";

/// One picture being drawn.
class Picture {
 public:
  Picture(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_)) {}
  ~Picture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  cairo_t* cr() const { return cr_; }
  bool Save(const std::string& path) const {
    cairo_surface_flush(surface_);
    const bool ok = cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void Source(cairo_t* cr, const Rgb& c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedBox(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

/// A text centred on (x, y), filled, with an outline of `outline` pixels when above 0.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& fill,
                 double outline = 0, const Rgb& edge = kNight, bool bold = true) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
  if (outline > 0) {
    Source(cr, edge);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  Source(cr, fill);
  cairo_fill(cr);
}

/// A bold text centred across on x with its capitals centred on y, whatever descenders it has, so
/// titles side by side stand on one baseline.
void CapCentredText(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& fill) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e, capital;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_text_extents(cr, "H", &capital);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y + capital.height / 2);
  cairo_text_path(cr, text.c_str());
  Source(cr, fill);
  cairo_fill(cr);
}

/// Fills the current path with `body` lit from the upper left over radius r around (x, y), its
/// far side darkened to `dark` of the colour; the path stays for an outline.
void ShadedFill(cairo_t* cr, double x, double y, double r, const Rgb& body, double dark) {
  cairo_pattern_t* shade = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r);
  cairo_pattern_add_color_stop_rgb(shade, 0, std::fmin(1, body.r + 0.3), std::fmin(1, body.g + 0.3),
                                   std::fmin(1, body.b + 0.3));
  cairo_pattern_add_color_stop_rgb(shade, 1, body.r * dark, body.g * dark, body.b * dark);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
}

/// A round pet with eyes and ears, of radius r, centred on (x, y).
void Pet(cairo_t* cr, double x, double y, double r, const Rgb& body) {
  Source(cr, body);
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, x + side * r * 0.75, y - r * 0.35);
    cairo_line_to(cr, x + side * r * 0.85, y - r * 1.15);
    cairo_line_to(cr, x + side * r * 0.25, y - r * 0.85);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  ShadedFill(cr, x, y, r, body, 0.7);
  Source(cr, kNight);
  cairo_set_line_width(cr, std::fmax(1.5, r * 0.08));
  cairo_stroke(cr);
  for (const double side : {-1.0, 1.0}) {
    Source(cr, {1, 1, 1});
    cairo_arc(cr, x + side * r * 0.35, y - r * 0.1, r * 0.22, 0, 2 * kPi);
    cairo_fill(cr);
    Source(cr, kNight);
    cairo_arc(cr, x + side * r * 0.32, y - r * 0.06, r * 0.11, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

/// A monster: a spiky dark blob of radius r.
void Monster(cairo_t* cr, double x, double y, double r) {
  const int spikes = 9;
  for (int i = 0; i <= spikes * 2; ++i) {
    const double a = kPi * i / spikes, rr = (i % 2 == 0) ? r * 1.15 : r * 0.85;
    if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
  Source(cr, {0.42, 0.16, 0.46});
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Source(cr, {1.0, 0.85, 0.2});
  for (const double side : {-1.0, 1.0}) {
    cairo_arc(cr, x + side * r * 0.32, y - r * 0.05, r * 0.14, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

/// A sparkle of four points.
void Star(cairo_t* cr, double x, double y, double r, const Rgb& c, double alpha = 1.0) {
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x, y, x, y, x + r, y);
  cairo_curve_to(cr, x, y, x, y, x, y + r);
  cairo_curve_to(cr, x, y, x, y, x - r, y);
  cairo_curve_to(cr, x, y, x, y, x, y - r);
  Source(cr, c, alpha);
  cairo_fill(cr);
}

bool DrawLogo(const std::string& dir) {
  Picture pic(560, 320);
  cairo_t* cr = pic.cr();
  // A banner plate.
  RoundedBox(cr, 20, 70, 520, 170, 40);
  VerticalGradient(cr, 70, 240, kDusk, kNight);
  cairo_fill_preserve(cr);
  Source(cr, kGold);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  RoundedBox(cr, 34, 84, 492, 142, 30);
  Source(cr, kDeepGold, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The four pets peeking over the plate.
  for (int i = 0; i < 4; ++i) Pet(cr, 140 + i * 93.0, 62, 30, kPets[i]);
  CentredText(cr, "TIBOLO", 280, 160, 96, kGold, 7, kNight);
  CentredText(cr, "GUARDIANS OF THE LINE", 280, 270, 22, kCream, 3, kNight);
  const std::array<std::array<double, 3>, 4> stars{{{44, 60, 14}, {520, 58, 18}, {500, 286, 10}, {64, 280, 12}}};
  for (const auto& [x, y, r] : stars) Star(cr, x, y, r, kGold);
  return pic.Save(dir + "/Logo.png");
}

/// A pad: a deep night pattern of diagonal bands and small stars that tiles along `horizontal`.
bool DrawPad(const std::string& path, bool horizontal) {
  const int w = horizontal ? 256 : 64, h = horizontal ? 64 : 256;
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  Source(cr, kNight);
  cairo_paint(cr);
  cairo_set_line_width(cr, 10);
  Source(cr, kDusk, 0.45);
  for (int k = -4; k < 12; ++k) {
    const double o = k * 32.0;
    cairo_move_to(cr, o, 0);
    cairo_line_to(cr, o + 256, 256);
  }
  cairo_stroke(cr);
  const double along = horizontal ? w : h;
  for (int i = 0; i < 4; ++i) {
    const double a = along * (i + 0.5) / 4, b = (i % 2 == 0) ? 20 : 44;
    horizontal ? Star(cr, a, b, 5, kGold, 0.7) : Star(cr, b, a, 5, kGold, 0.7);
  }
  // A gold rim on the side that meets the game.
  Source(cr, kDeepGold);
  if (horizontal) cairo_rectangle(cr, 0, 0, w, 3), cairo_rectangle(cr, 0, h - 3, w, 3);
  else cairo_rectangle(cr, 0, 0, 3, h), cairo_rectangle(cr, w - 3, 0, 3, h);
  cairo_fill(cr);
  return pic.Save(path);
}

/// A rounded card with a title and body lines, `size` high, `step` apart.
void Card(cairo_t* cr, double x, double y, double w, double h, const std::string& title,
          const std::vector<std::string>& lines, double size = 20, double step = 28) {
  RoundedBox(cr, x, y, w, h, 18);
  Source(cr, kNight, 0.85);
  cairo_fill_preserve(cr);
  Source(cr, kGold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  CentredText(cr, title, x + w / 2, y + 30, 26, kGold, 2);
  for (size_t i = 0; i < lines.size(); ++i)
    CentredText(cr, lines[i], x + w / 2, y + 66 + static_cast<double>(i) * step, size, kCream, 0, kNight, false);
}

/// A skill as the skill table tells it to a player: its kind, element code, title and description
/// filled with its first level's value.
struct SkillText {
  int kind = 0, element = 0;
  std::string title, description;
};

/// The value of `"key": ` in the row's line: a number or a string's text.
std::string Member(const std::string& line, const std::string& key) {
  const std::string marker = "\"" + key + "\": ";
  const size_t at = line.find(marker);
  if (at == std::string::npos) return "";
  size_t begin = at + marker.size();
  if (line[begin] == '"') {
    const size_t end = line.find('"', begin + 1);
    return line.substr(begin + 1, end - begin - 1);
  }
  const size_t end = line.find_first_of(",}", begin);
  return line.substr(begin, end - begin);
}

/// The skills of the skill table ("Data/Skill.json", one row a line), their descriptions filled
/// with the first level's value of the skill-level table as the skill screen shows it ("%.0f%%"
/// with the level's hundredths, "%%" a percent sign).
std::vector<SkillText> SkillTexts(const std::string& dir) {
  std::vector<SkillText> skills;
  std::ifstream table(dir + "/Data/Skill.json"), levels(dir + "/Data/SkillLv.json");
  std::vector<std::pair<int, int>> firstLevel;
  for (std::string line; std::getline(levels, line);)
    if (Member(line, "SkillLv_Lv") == "1")
      firstLevel.emplace_back(std::atoi(Member(line, "SkillLv_Kind").c_str()), std::atoi(Member(line, "SkillLv_Atk").c_str()));
  for (std::string line; std::getline(table, line);) {
    if (Member(line, "Skill_Kind").empty()) continue;
    SkillText skill{std::atoi(Member(line, "Skill_Kind").c_str()), std::atoi(Member(line, "Skill_Element").c_str()),
                    Member(line, "Skill_Title"), Member(line, "Skill_Exp")};
    int value = 0;
    for (const auto& [kind, atk] : firstLevel)
      if (kind == skill.kind) value = atk / 100;
    std::string& text = skill.description;
    for (size_t at = text.find("%.0f"); at != std::string::npos; at = text.find("%.0f"))
      text.replace(at, 4, std::to_string(value));
    for (size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at + 1)) text.erase(at, 1);
    skills.push_back(skill);
  }
  return skills;
}

std::vector<SkillText> gSkills;

const SkillText& SkillOfKind(int kind) {
  static const SkillText none;
  for (const SkillText& skill : gSkills)
    if (skill.kind == kind) return skill;
  return none;
}

/// The text cut into lines of at most `width` characters at spaces.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines(1);
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
  }
  return lines;
}

/// A finger tapping at (x, y): a ring and a pointing hand shape.
void Tap(cairo_t* cr, double x, double y) {
  for (int i = 0; i < 2; ++i) {
    cairo_arc(cr, x, y, 16 + i * 12.0, 0, 2 * kPi);
    Source(cr, {1, 1, 1}, 0.8 - i * 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  RoundedBox(cr, x - 6, y + 2, 12, 34, 6);
  RoundedBox(cr, x - 7, y + 24, 30, 30, 10);
  Source(cr, kCream);
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

/// The wall across an instruction page's field box (x 40..500), `h` high from y, in three rows of
/// bricks.
void PageWall(cairo_t* cr, double y, double h) {
  cairo_rectangle(cr, 40, y, 460, h);
  Source(cr, {0.55, 0.52, 0.50});
  cairo_fill(cr);
  Source(cr, {0.35, 0.32, 0.30});
  cairo_set_line_width(cr, 2);
  const double row = h / 3;
  for (int r = 0; r < 3; ++r) {
    const double ry = y + r * row;
    cairo_move_to(cr, 40, ry);
    cairo_line_to(cr, 500, ry);
    for (double x = 40 + (r % 2) * 23.0; x < 500; x += 46) {
      cairo_move_to(cr, x, ry);
      cairo_line_to(cr, x, ry + row);
    }
  }
  cairo_stroke(cr);
}

/// Instruction page 1, the first one a new player sees: the field, the line and the team.
void DrawHowToPlayPage(cairo_t* cr) {
  // The field: meadow stripes from the monsters' side down to the defence line.
  VerticalGradient(cr, 0, 958, kDusk, kNight);
  cairo_paint(cr);
  RoundedBox(cr, 40, 150, 460, 470, 20);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  for (int i = 0; i < 10; ++i) {
    cairo_rectangle(cr, 40, 150 + i * 47.0, 460, 47);
    Source(cr, i % 2 == 0 ? kGrass : kGrassDark);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  RoundedBox(cr, 40, 150, 460, 470, 20);
  Source(cr, kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  CentredText(cr, "How to play", 270, 70, 44, kGold, 4);
  CentredText(cr, "Monsters march down the field", 270, 122, 22, kCream, 2);
  // Monsters walking down, with their trails.
  const double monsters[][3] = {{120, 215, 24}, {270, 260, 30}, {410, 205, 22}, {190, 360, 26}, {360, 395, 28}};
  for (const auto& m : monsters) {
    Source(cr, {1, 1, 1}, 0.25);
    cairo_set_line_width(cr, 4);
    const double dash[] = {6, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, m[0], 160);
    cairo_line_to(cr, m[0], m[1] - m[2]);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    Monster(cr, m[0], m[1], m[2]);
  }
  // The wall at the bottom of the field, and a finger held on the field where a skill bursts.
  PageWall(cr, 520, 56);
  CentredText(cr, "The wall", 270, 550, 24, kCream, 3, kNight);
  Star(cr, 360, 395, 34, kGold, 0.9);
  Tap(cr, 360, 400);
  Card(cr, 40, 640, 460, 166, "Stop them at the wall",
       {"Hold a finger where the monsters walk:", "a skill fires there again and again.",
        "Monsters at the wall strike it; the more", "of the wall stands, the more stars you win."},
       18, 24);
  // The lobby's tool row.
  const char* tools[] = {"Team", "Quests", "Skills", "Summon", "Shop"};
  for (int i = 0; i < 5; ++i) {
    RoundedBox(cr, 44 + i * 92.0, 820, 84, 56, 12);
    Source(cr, kGold);
    cairo_fill(cr);
    CapCentredText(cr, tools[i], 86 + i * 92.0, 848, 15, kNight);
  }
  CentredText(cr, "Build your team in the lobby below", 270, 900, 20, kCream, 0, kNight, false);
  // No call to tap here: the page is also a page of the how-to-play book, where a tap begins
  // nothing; the lobby writes that call under the page when it shows it to a new player.
}

/// The achievement button's frames, 118 x 96 each over its coloured panels: normal, pressed, and
/// normal with the reminder badge.
bool DrawWaitButtons(const std::string& dir) {
  Picture pic(354, 96);
  cairo_t* cr = pic.cr();
  for (int frame = 0; frame < 3; ++frame) {
    const double x = frame * 118.0;
    cairo_save(cr);
    cairo_rectangle(cr, x, 0, 118, 96);
    cairo_clip(cr);
    // A bevel: light on top, shade below; the pressed frame darker.
    RoundedBox(cr, x + 3, 3, 112, 90, 14);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, 0, 0, 96);
    cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 1, 1, frame == 1 ? 0.05 : 0.35);
    cairo_pattern_add_color_stop_rgba(bevel, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(bevel, 1, 0, 0, 0, frame == 1 ? 0.45 : 0.25);
    cairo_set_source(cr, bevel);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bevel);
    Source(cr, kNight, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A small trophy above the title.
    const double cx = x + 59;
    Source(cr, frame == 1 ? kDeepGold : kCream);
    cairo_move_to(cr, cx - 10, 6);
    cairo_line_to(cr, cx + 10, 6);
    cairo_curve_to(cr, cx + 10, 18, cx + 3, 20, cx + 2.5, 21);
    cairo_line_to(cr, cx + 6, 25);
    cairo_line_to(cr, cx - 6, 25);
    cairo_line_to(cr, cx - 2.5, 21);
    cairo_curve_to(cr, cx - 3, 20, cx - 10, 18, cx - 10, 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (frame == 2) {
      // The reminder: a red badge with "!" at the top right.
      cairo_arc(cr, x + 98, 20, 15, 0, 2 * kPi);
      Source(cr, kRed);
      cairo_fill_preserve(cr);
      Source(cr, {1, 1, 1});
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      CentredText(cr, "!", x + 98, 20, 22, {1, 1, 1});
    }
    cairo_restore(cr);
  }
  return pic.Save(dir + "/Combine/Wait_UI.png");
}
/// A five-pointed star centred on (x, y) with outer radius r.
void FivePointStar(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double d = i % 2 == 0 ? r : r * 0.45;
    if (i == 0)
      cairo_move_to(cr, x + d * std::cos(a), y + d * std::sin(a));
    else
      cairo_line_to(cr, x + d * std::cos(a), y + d * std::sin(a));
  }
  cairo_close_path(cr);
}

/// "Combine/Share_UI.png" (frames in Combine/Share_UI.json): the rank stars "friend-08-1" to "-6"
/// (one rank a line, 24 high and at most 76 wide, so that a row of six fits on a storehouse icon:
/// ranks 1 to 3 in stars of 24, ranks 4 to 6 in stars that shrink to fit their count) and the team
/// tabs "ins00" (dark) and "ins00a" (lit), 68 x 48, at x 160.
bool DrawShareSheet(const std::string& dir) {
  Picture pic(240, 160);
  cairo_t* cr = pic.cr();
  FrameList list;
  constexpr double kRankWidth = 76;
  for (int rank = 1; rank <= 6; ++rank) {
    // Points of neighbouring stars just meet: a star is about 1.9 radii wide.
    const double r = rank <= 3 ? 11 : (kRankWidth - 2) / (2 + 1.8 * (rank - 1));
    const double step = rank <= 3 ? 26 : 1.8 * r;
    const double top = (rank - 1) * 26;
    for (int i = 0; i < rank; ++i) {
      const double x = i * step + r + 1, y = top + 12.5;
      FivePointStar(cr, x, y, r);
      cairo_pattern_t* shine = cairo_pattern_create_linear(0, y - r, 0, y + r);
      cairo_pattern_add_color_stop_rgb(shine, 0, 1.0, 0.93, 0.45);
      cairo_pattern_add_color_stop_rgb(shine, 1, kDeepGold.r, kDeepGold.g, kDeepGold.b);
      cairo_set_source(cr, shine);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(shine);
      Source(cr, {0.35, 0.2, 0.0});
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    list.Add("Resources/UI/Share/friend-08-" + std::to_string(rank) + ".png", 0, static_cast<int>(top),
             rank <= 3 ? rank * 26 - 2 : static_cast<int>(kRankWidth), 24);
  }
  list.Add("Resources/UI/Share/ins00.png", 160, 0, 68, 48);
  list.Add("Resources/UI/Share/ins00a.png", 160, 50, 68, 48);
  for (int lit = 0; lit < 2; ++lit) {
    const double y = lit * 50;
    RoundedBox(cr, 161, y + 1, 66, 46, 9);
    VerticalGradient(cr, y, y + 48, lit ? Rgb{1.0, 0.86, 0.35} : Rgb{0.22, 0.36, 0.56},
                     lit ? kDeepGold : Rgb{0.10, 0.17, 0.30});
    cairo_fill_preserve(cr);
    Source(cr, lit ? Rgb{0.45, 0.28, 0.0} : kNight, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  return pic.Save(dir + "/Combine/Share_UI.png") && list.Save(dir, "Share_UI");
}

/// The colours of elements 1 to 5 (fire, water, wind, dark, light): deep and bright.
constexpr Rgb kElementDeep[5] = {{0.75, 0.20, 0.10}, {0.12, 0.35, 0.80}, {0.15, 0.55, 0.25}, {0.38, 0.16, 0.55},
                                 {0.80, 0.62, 0.10}};
constexpr Rgb kElementBright[5] = {{1.0, 0.65, 0.30}, {0.55, 0.82, 1.0}, {0.60, 0.92, 0.55}, {0.78, 0.58, 0.95},
                                   {1.0, 0.95, 0.60}};
/// The element each skill kind 1 to 10 is drawn in.
constexpr int kSkillElement[10] = {5, 1, 2, 4, 1, 2, 3, 4, 5, 3};

/// The white sign of a skill kind inside a 64 x 64 icon at (x, y).
void SkillSign(cairo_t* cr, int kind, double x, double y) {
  const double cx = x + 32, cy = y + 34;
  Source(cr, {1, 1, 1});
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (kind) {
    case 1:  // a strike: a slash
      cairo_move_to(cr, cx - 14, cy + 14);
      cairo_line_to(cr, cx + 14, cy - 14);
      cairo_stroke(cr);
      break;
    case 2:  // a flame: a round foot and tongues that flicker up to one point
      cairo_move_to(cr, cx, cy + 17);
      cairo_curve_to(cr, cx - 16, cy + 17, cx - 19, cy, cx - 9, cy - 10);
      cairo_curve_to(cr, cx - 8, cy - 3, cx - 5, cy - 1, cx - 3, cy - 3);
      cairo_curve_to(cr, cx - 5, cy - 12, cx - 1, cy - 17, cx + 3, cy - 22);
      cairo_curve_to(cr, cx + 5, cy - 12, cx + 17, cy - 6, cx + 15, cy + 5);
      cairo_curve_to(cr, cx + 14, cy + 13, cx + 8, cy + 17, cx, cy + 17);
      cairo_fill(cr);
      break;
    case 3:  // frost: a six-armed flake
      for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3;
        cairo_move_to(cr, cx - 16 * std::cos(a), cy - 16 * std::sin(a));
        cairo_line_to(cr, cx + 16 * std::cos(a), cy + 16 * std::sin(a));
      }
      cairo_stroke(cr);
      break;
    case 4:  // shadow rain: falling drops
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx - 12 + i * 12, cy - 14 + (i % 2) * 8);
        cairo_line_to(cr, cx - 16 + i * 12, cy + 2 + (i % 2) * 8);
      }
      cairo_stroke(cr);
      break;
    case 5:  // a meteor with its tail
      cairo_arc(cr, cx + 6, cy + 6, 9, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_move_to(cr, cx - 2, cy - 2);
      cairo_line_to(cr, cx - 16, cy - 16);
      cairo_stroke(cr);
      break;
    case 6:  // a wave
      cairo_move_to(cr, cx - 18, cy + 4);
      cairo_curve_to(cr, cx - 9, cy - 14, cx, cy + 16, cx + 18, cy - 6);
      cairo_stroke(cr);
      break;
    case 7:  // a cyclone: a spiral
      for (double t = 0; t < 4 * kPi; t += 0.2) {
        const double r = 2 + t * 1.3;
        if (t == 0)
          cairo_move_to(cr, cx + r * std::cos(t), cy + r * std::sin(t));
        else
          cairo_line_to(cr, cx + r * std::cos(t), cy + r * std::sin(t));
      }
      cairo_set_line_width(cr, 3.5);
      cairo_stroke(cr);
      break;
    case 8:  // an abyss: rings closing in
      for (const double r : {16.0, 9.0}) {
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_stroke(cr);
      }
      cairo_arc(cr, cx, cy, 3, 0, 2 * kPi);
      cairo_fill(cr);
      break;
    case 9: {  // a prism that splits a beam into the colours of every element
      cairo_move_to(cr, cx - 2, cy - 17);
      cairo_line_to(cr, cx + 12, cy + 12);
      cairo_line_to(cr, cx - 16, cy + 12);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_set_line_width(cr, 3);
      cairo_move_to(cr, cx - 22, cy + 2);
      cairo_line_to(cr, cx - 8, cy - 1);
      cairo_stroke(cr);
      for (int ray = 0; ray < 4; ++ray) {
        Source(cr, kElementDeep[ray]);
        cairo_move_to(cr, cx + 4, cy - 1 + ray * 2.0);
        cairo_line_to(cr, cx + 22, cy - 8 + ray * 7.0);
        cairo_stroke(cr);
      }
      break;
    }
    default:  // a sentinel: a tower with a spark
      cairo_rectangle(cr, cx - 7, cy - 6, 14, 22);
      cairo_fill(cr);
      Star(cr, cx, cy - 14, 9, {1, 1, 1});
      break;
  }
}

/// "Combine/GameSkill_UI.png" (frames in Combine/GameSkill_UI.json): the skill icons "Skill01" to
/// "Skill10", 64 x 64 in rows of five, and the element orbs "UnderUI-Skill01" to "-05", 32 x 32,
/// from y 134.
bool DrawSkillSheet(const std::string& dir) {
  Picture pic(336, 168);
  cairo_t* cr = pic.cr();
  for (int kind = 1; kind <= 10; ++kind) {
    const double x = (kind - 1) % 5 * 66.0, y = (kind - 1) / 5 * 66.0;
    const int element = kSkillElement[kind - 1] - 1;
    RoundedBox(cr, x + 2, y + 2, 60, 60, 10);
    VerticalGradient(cr, y, y + 64, kElementBright[element], kElementDeep[element]);
    cairo_fill_preserve(cr);
    Source(cr, kNight);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    SkillSign(cr, kind, x, y);
  }
  for (int element = 0; element < 5; ++element) {
    const double cx = element * 34.0 + 16, cy = 150;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx - 5, cy - 5, 2, cx, cy, 15);
    cairo_pattern_add_color_stop_rgb(glow, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(glow, 0.35, kElementBright[element].r, kElementBright[element].g,
                                     kElementBright[element].b);
    cairo_pattern_add_color_stop_rgb(glow, 1, kElementDeep[element].r, kElementDeep[element].g,
                                     kElementDeep[element].b);
    cairo_arc(cr, cx, cy, 14.5, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    Source(cr, kNight, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  return pic.Save(dir + "/Combine/GameSkill_UI.png");
}

/// A monster of the collection: a blob of `spikes` points in its own colours, radius r.
void MonsterOf(cairo_t* cr, double x, double y, double r, const Rgb& body, int spikes, double sharp) {
  for (int i = 0; i <= spikes * 2; ++i) {
    const double a = kPi * i / spikes - kPi / 2, rr = (i % 2 == 0) ? r * (1 + sharp) : r * (1 - sharp);
    if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
  ShadedFill(cr, x, y, r * 1.2, body, 0.6);
  Source(cr, kNight);
  cairo_set_line_width(cr, std::fmax(1.5, r * 0.07));
  cairo_stroke(cr);
  for (const double side : {-1.0, 1.0}) {
    Source(cr, {1.0, 0.92, 0.35});
    cairo_arc(cr, x + side * r * 0.32, y - r * 0.08, r * 0.17, 0, 2 * kPi);
    cairo_fill(cr);
    Source(cr, kNight);
    cairo_arc(cr, x + side * r * 0.30, y - r * 0.05, r * 0.08, 0, 2 * kPi);
    cairo_fill(cr);
  }
  cairo_move_to(cr, x - r * 0.3, y + r * 0.35);
  cairo_curve_to(cr, x - r * 0.1, y + r * 0.5, x + r * 0.1, y + r * 0.5, x + r * 0.3, y + r * 0.35);
  Source(cr, kNight);
  cairo_set_line_width(cr, std::fmax(1.5, r * 0.06));
  cairo_stroke(cr);
}

/// A framed square of an icon sheet, its back in `back`.
void IconPlate(cairo_t* cr, double x, double y, double size, const Rgb& back) {
  RoundedBox(cr, x + 2, y + 2, size - 4, size - 4, size * 0.16);
  VerticalGradient(cr, y, y + size, {std::fmin(1, back.r + 0.2), std::fmin(1, back.g + 0.2), std::fmin(1, back.b + 0.2)},
                   back);
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

/// The monsters of the collection in id order, as their icons and figures show them.
struct MonsterLook {
  int id;
  Rgb body;
  int spikes;
  double sharp;
};
constexpr MonsterLook kMonsterLooks[] = {
    {101, {0.45, 0.80, 0.35}, 12, 0.04}, {102, {0.30, 0.55, 0.25}, 7, 0.22},  {103, {0.55, 0.75, 0.20}, 9, 0.12},
    {104, {0.40, 0.85, 0.60}, 5, 0.10},  {105, {0.30, 0.70, 0.30}, 14, 0.06}, {108, {0.45, 0.35, 0.20}, 8, 0.20},
    {201, {0.90, 0.35, 0.20}, 9, 0.18},  {202, {0.60, 0.25, 0.15}, 6, 0.10},  {203, {0.95, 0.55, 0.20}, 11, 0.15},
    {204, {0.65, 0.62, 0.60}, 13, 0.08}, {205, {0.80, 0.20, 0.25}, 7, 0.25},  {208, {0.50, 0.10, 0.10}, 10, 0.22},
    {10001, {0.95, 0.80, 0.25}, 16, 0.05}};

/// The monster icons: 72 x 72 frames in one row, in id order.
bool DrawMonsterIcons(const std::string& dir) {
  const int count = static_cast<int>(std::size(kMonsterLooks));
  Picture pic(72 * count, 72);
  cairo_t* cr = pic.cr();
  for (int i = 0; i < count; ++i) {
    const MonsterLook& m = kMonsterLooks[i];
    const double x = i * 72.0;
    IconPlate(cr, x, 0, 72, m.id >= 10000 ? Rgb{0.45, 0.35, 0.10} : m.id >= 200 ? Rgb{0.35, 0.14, 0.10} : Rgb{0.14, 0.30, 0.16});
    MonsterOf(cr, x + 36, 38, 23, m.body, m.spikes, m.sharp);
  }
  return pic.Save(dir + "/Combine/MonsterIcon_1.png");
}

/// A long crystal of height h standing on (x, y).
void Crystal(cairo_t* cr, double x, double y, double h, const Rgb& c) {
  const double w = h * 0.42;
  cairo_move_to(cr, x, y - h);
  cairo_line_to(cr, x + w / 2, y - h * 0.7);
  cairo_line_to(cr, x + w / 2, y - h * 0.15);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x - w / 2, y - h * 0.15);
  cairo_line_to(cr, x - w / 2, y - h * 0.7);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, std::fmin(1, c.r + 0.35), std::fmin(1, c.g + 0.35), std::fmin(1, c.b + 0.35));
  cairo_pattern_add_color_stop_rgb(p, 1, c.r * 0.55, c.g * 0.55, c.b * 0.55);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Coin(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  Source(cr, kDeepGold);
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_arc(cr, x - r * 0.08, y - r * 0.08, r * 0.8, 0, 2 * kPi);
  Source(cr, kGold);
  cairo_fill(cr);
  CentredText(cr, "T", x - r * 0.08, y - r * 0.06, r * 1.0, kDeepGold);
}

void Chest(cairo_t* cr, double x, double y, double w) {
  const double h = w * 0.72;
  RoundedBox(cr, x - w / 2, y - h / 2, w, h, w * 0.1);
  Source(cr, {0.62, 0.36, 0.16});
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_rectangle(cr, x - w / 2, y - h * 0.12, w, h * 0.14);
  Source(cr, kGold);
  cairo_fill(cr);
  cairo_rectangle(cr, x - w * 0.08, y - h * 0.2, w * 0.16, h * 0.3);
  Source(cr, kDeepGold);
  cairo_fill(cr);
}

void Ticket(cairo_t* cr, double x, double y, double w, const Rgb& c, bool star) {
  const double h = w * 0.55;
  RoundedBox(cr, x - w / 2, y - h / 2, w, h, 6);
  Source(cr, c);
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const double dash[] = {4, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, x + w * 0.2, y - h / 2 + 3);
  cairo_line_to(cr, x + w * 0.2, y + h / 2 - 3);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  if (star) Star(cr, x - w * 0.12, y, h * 0.42, kCream);
  else Pet(cr, x - w * 0.12, y + 2, h * 0.26, kPets[2]);
}

/// The settings switches, 120 x 120 frames: music on, pressed, off, off pressed; the same for sound.
bool DrawSetSwitches(const std::string& dir) {
  Picture pic(960, 120);
  cairo_t* cr = pic.cr();
  for (int i = 0; i < 8; ++i) {
    const double x = i * 120.0, cx = x + 60, cy = 60;
    const bool sound = i >= 4, off = (i % 4) >= 2, pressed = i % 2 == 1;
    cairo_arc(cr, cx, cy, 54, 0, 2 * kPi);
    const Rgb face = off ? Rgb{0.40, 0.42, 0.50} : sound ? Rgb{0.25, 0.55, 0.90} : Rgb{0.85, 0.45, 0.80};
    VerticalGradient(cr, 6, 114, pressed ? face : Rgb{std::fmin(1, face.r + 0.2), std::fmin(1, face.g + 0.2),
                                                      std::fmin(1, face.b + 0.2)},
                     {face.r * (pressed ? 0.5 : 0.75), face.g * (pressed ? 0.5 : 0.75), face.b * (pressed ? 0.5 : 0.75)});
    cairo_fill_preserve(cr);
    Source(cr, kGold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Source(cr, off ? Rgb{0.78, 0.78, 0.82} : Rgb{1, 1, 1});
    if (!sound) {
      // A pair of notes.
      cairo_arc(cr, cx - 16, cy + 20, 10, 0, 2 * kPi);
      cairo_arc(cr, cx + 18, cy + 14, 10, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_set_line_width(cr, 5);
      cairo_move_to(cr, cx - 8, cy + 20);
      cairo_line_to(cr, cx - 8, cy - 26);
      cairo_line_to(cr, cx + 26, cy - 32);
      cairo_line_to(cr, cx + 26, cy + 14);
      cairo_stroke(cr);
    } else {
      // A speaker with its waves.
      cairo_move_to(cr, cx - 30, cy - 12);
      cairo_line_to(cr, cx - 14, cy - 12);
      cairo_line_to(cr, cx + 4, cy - 28);
      cairo_line_to(cr, cx + 4, cy + 28);
      cairo_line_to(cr, cx - 14, cy + 12);
      cairo_line_to(cr, cx - 30, cy + 12);
      cairo_close_path(cr);
      cairo_fill(cr);
      if (!off) {
        cairo_set_line_width(cr, 4);
        for (const double r : {14.0, 26.0}) {
          cairo_arc(cr, cx + 6, cy, r, -kPi / 4, kPi / 4);
          cairo_stroke(cr);
        }
      }
    }
    if (off) {
      cairo_move_to(cr, cx - 34, cy - 34);
      cairo_line_to(cr, cx + 34, cy + 34);
      Source(cr, kRed);
      cairo_set_line_width(cr, 9);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
  }
  return pic.Save(dir + "/Combine/WaitSetSwitch_UI.png");
}

/// An instruction page's frame: the night backdrop, its title and subtitle and the field box its
/// picture goes in (x 40..500, y 150..620). The page's number is not drawn: the instructions screen
/// shows it under the page, and the battle shows its own prompt there over page 2.
void PageBackdrop(cairo_t* cr, const std::string& title, const std::string& subtitle, const Rgb& field) {
  VerticalGradient(cr, 0, 958, kDusk, kNight);
  cairo_rectangle(cr, 0, 0, 540, 958);
  cairo_fill(cr);
  CentredText(cr, title, 270, 70, 44, kGold, 4);
  CentredText(cr, subtitle, 270, 122, 22, kCream, 2);
  RoundedBox(cr, 40, 150, 460, 470, 20);
  VerticalGradient(cr, 150, 620, field, {field.r * 0.6, field.g * 0.6, field.b * 0.6});
  cairo_fill(cr);
}

void PageFieldEdge(cairo_t* cr) {
  RoundedBox(cr, 40, 150, 460, 470, 20);
  Source(cr, kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

/// A small orb of an element: 1 fire, 2 water, 3 wind, 4 dark.
void Orb(cairo_t* cr, double x, double y, double r, int element) {
  const Rgb colours[] = {{0.95, 0.40, 0.15}, {0.25, 0.60, 1.0}, {0.40, 0.90, 0.40}, {0.70, 0.40, 1.0}};
  const Rgb& c = colours[(element - 1) % 4];
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(p, 0.4, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, c.r * 0.5, c.g * 0.5, c.b * 0.5);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c) {
  const double a = std::atan2(y1 - y0, x1 - x0);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Source(cr, c);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_move_to(cr, x1 + 4 * std::cos(a), y1 + 4 * std::sin(a));
  cairo_line_to(cr, x1 - 18 * std::cos(a - 0.5), y1 - 18 * std::sin(a - 0.5));
  cairo_line_to(cr, x1 - 18 * std::cos(a + 0.5), y1 - 18 * std::sin(a + 0.5));
  cairo_close_path(cr);
  cairo_fill(cr);
}

/// A round skill button of the battle's strip, its skill's title under it; a locked one grey with a
/// padlock.
void SkillButton(cairo_t* cr, double x, double y, const Rgb& colour, const std::string& title, bool locked) {
  cairo_arc(cr, x, y, 30, 0, 2 * kPi);
  ShadedFill(cr, x, y, 30, locked ? Rgb{0.55, 0.55, 0.58} : colour, 0.55);
  Source(cr, kNight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (locked) {
    RoundedBox(cr, x - 11, y - 2, 22, 16, 3);
    Source(cr, kNight);
    cairo_fill(cr);
    cairo_arc(cr, x, y - 4, 7, kPi, 2 * kPi);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  CentredText(cr, title, x, y + 44, 15, kCream, 2);
}

/// Page 2, also the battle's own instruction before a player's first battle: where the finger goes,
/// that the monsters must not reach the wall, where the wall's health shows, and what the four base
/// skills do.
void DrawSkillsPage(cairo_t* cr) {
  PageBackdrop(cr, "Skills", "Hold a finger where the monsters are", kGrassDark);
  const double monsters[3][2] = {{115, 200}, {425, 215}, {270, 220}};
  for (int i = 0; i < 3; ++i) MonsterOf(cr, monsters[i][0], monsters[i][1], 24, kMonsterLooks[i].body, 9, 0.15);
  // The held finger on a monster, with the skill bursting there again and again.
  for (int i = 0; i < 3; ++i) Star(cr, 270 + (i - 1) * 30.0, 220 + (i % 2) * 22.0, 30 - i * 6.0, kGold, 0.9 - i * 0.2);
  Tap(cr, 270, 280);
  CentredText(cr, "held: fires again and again", 270, 358, 17, kCream, 2);
  // The wall at the foot of the field and its health bar right under it, as the battle shows them:
  // green while the wall is whole, yellow, then red as monsters strike it.
  PageWall(cr, 380, 42);
  CentredText(cr, "Keep the monsters off the wall!", 270, 401, 21, kCream, 3, kNight);
  cairo_rectangle(cr, 40, 424, 460, 12);
  Source(cr, {0.16, 0.04, 0.04});
  cairo_fill(cr);
  cairo_rectangle(cr, 40, 425, 460 * 0.7, 10);
  Source(cr, {0.35, 0.86, 0.35});
  cairo_fill(cr);
  CentredText(cr, "the bar under it is the wall's health", 270, 452, 17, kGold, 2);
  // The battle's skill buttons, as the strip under the field shows them.
  const Rgb colours[4] = {kGold, {0.93, 0.33, 0.20}, {0.30, 0.62, 0.95}, {0.55, 0.35, 0.80}};
  for (int k = 1; k <= 4; ++k)
    SkillButton(cr, 100 + (k - 1) * 113.0, 500, colours[k - 1], SkillOfKind(k).title, k >= 3);
  CentredText(cr, "tap a button to pick its skill;", 270, 576, 16, kCream, 2);
  CentredText(cr, "locked ones open as you clear boss stages", 270, 598, 16, kCream, 2);
  PageFieldEdge(cr);
  std::vector<std::string> lines = {"Strike fires again and again while held;",
                                    "a picked skill fires once, then Strike returns."};
  for (int k = 1; k <= 4; ++k) {
    const SkillText& skill = SkillOfKind(k);
    for (const std::string& line : Wrapped(skill.title + ": " + skill.description, 44)) lines.push_back(line);
  }
  // The card ends above the last 60 pixels, where the battle prompts the player to start.
  Card(cr, 40, 632, 460, 262, "Hold to fire", lines, 16, 20);
}

/// Page 3: orbs, the slots they fill, and the combinations the skill table names.
void DrawOrbsPage(cairo_t* cr) {
  PageBackdrop(cr, "Element Orbs", "Hit monsters drop orbs", {0.20, 0.30, 0.45});
  for (int e = 1; e <= 4; ++e) {
    const double x = 110 + (e - 1) * 105.0;
    MonsterOf(cr, x, 205, 20, {0.42, 0.16, 0.46}, 9, 0.15);
    Orb(cr, x, 255, 14, e);
    Arrow(cr, x, 275, x, 320, {1, 1, 1});
  }
  // The twelve slots under the field.
  for (int i = 0; i < 12; ++i) {
    const double x = 62 + i * 36.0;
    RoundedBox(cr, x, 335, 32, 32, 8);
    Source(cr, kNight, 0.8);
    cairo_fill(cr);
    if (i < 6) Orb(cr, x + 16, 351, 12, i % 4 + 1);
  }
  // The combinations: the element code's digits are the orbs in the order tapped.
  int row = 0;
  for (const SkillText& skill : gSkills) {
    if (skill.element <= 0 || row >= 6) continue;
    const double x = 60 + (row % 2) * 225.0, y = 405 + (row / 2) * 62.0;
    const std::string digits = std::to_string(skill.element);
    for (size_t d = 0; d < digits.size(); ++d) Orb(cr, x + 12 + d * 24.0, y, 10, digits[d] - '0');
    const bool slides = skill.description.rfind("Swipe", 0) == 0;
    CentredText(cr, skill.title + (slides ? " (slide)" : ""), x + 112, y + 26, 15, kCream, 2);
    ++row;
  }
  PageFieldEdge(cr);
  Card(cr, 40, 640, 460, 260, "Combine elements",
       {"Orbs fly to the slots under the field.", "Tap up to four in a row: when your team", "has learned that combination, its icon",
        "lights. Then touch the field to fire it;", "a slide skill fires along your slide.", "Tap a picked orb again to drop it."},
       18, 28);
}

// ---- The pet kinds: each drawn as the creature its name says, in its element's colours. ----

/// One pet kind's look: what it is and its colours (body, a deeper shade for ears, wings and
/// feet, and a light one for belly, snout and markings).
enum class Creature { Pup, Sprite, Finch, Kitten, Mole, Frog, Moth, Bat, Hound, Serpent, Hawk, Lynx, Chick,
                      Drake, Roc, Wyrm, Kirin };
struct PetLook {
  Creature creature;
  Rgb body, deep, light;
};
/// In the order of the pet table's ids 1 to 17.
constexpr PetLook kPetLooks[] = {
    {Creature::Pup, {0.93, 0.45, 0.20}, {0.62, 0.22, 0.08}, {1.0, 0.82, 0.60}},
    {Creature::Sprite, {0.30, 0.62, 0.95}, {0.12, 0.35, 0.75}, {0.75, 0.92, 1.0}},
    {Creature::Finch, {0.40, 0.78, 0.35}, {0.20, 0.50, 0.18}, {0.88, 0.96, 0.70}},
    {Creature::Kitten, {0.50, 0.36, 0.70}, {0.30, 0.18, 0.46}, {0.82, 0.72, 0.95}},
    {Creature::Mole, {0.62, 0.38, 0.26}, {0.40, 0.22, 0.14}, {1.0, 0.62, 0.35}},
    {Creature::Frog, {0.30, 0.72, 0.70}, {0.12, 0.46, 0.50}, {0.80, 0.96, 0.85}},
    {Creature::Moth, {0.75, 0.88, 0.45}, {0.36, 0.60, 0.22}, {0.98, 1.0, 0.80}},
    {Creature::Bat, {0.36, 0.26, 0.48}, {0.20, 0.12, 0.30}, {0.70, 0.58, 0.85}},
    {Creature::Hound, {0.70, 0.16, 0.12}, {0.36, 0.06, 0.05}, {1.0, 0.72, 0.20}},
    {Creature::Serpent, {0.22, 0.50, 0.85}, {0.10, 0.25, 0.55}, {1.0, 0.55, 0.55}},
    {Creature::Hawk, {0.55, 0.62, 0.48}, {0.28, 0.36, 0.24}, {0.95, 0.95, 0.85}},
    {Creature::Lynx, {0.28, 0.22, 0.42}, {0.14, 0.10, 0.24}, {0.75, 0.68, 0.90}},
    {Creature::Chick, {1.0, 0.78, 0.28}, {0.90, 0.30, 0.10}, {1.0, 0.95, 0.70}},
    {Creature::Drake, {0.60, 0.85, 0.98}, {0.22, 0.48, 0.80}, {0.95, 1.0, 1.0}},
    {Creature::Roc, {0.30, 0.62, 0.40}, {0.14, 0.36, 0.22}, {1.0, 0.90, 0.30}},
    {Creature::Wyrm, {0.26, 0.14, 0.40}, {0.12, 0.05, 0.22}, {0.80, 0.55, 1.0}},
    {Creature::Kirin, {1.0, 0.88, 0.45}, {0.80, 0.55, 0.12}, {1.0, 1.0, 0.92}},
};
constexpr int kPetKinds = static_cast<int>(std::size(kPetLooks));

/// Fills the current path in `c`, lit from the upper left around (x, y) within r, and outlines it.
void Part(cairo_t* cr, double x, double y, double r, const Rgb& c) {
  ShadedFill(cr, x, y, r, c, 0.72);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void Blob(cairo_t* cr, double x, double y, double rx, double ry, const Rgb& c, double angle = 0) {
  EllipsePath(cr, x, y, rx, ry, angle);
  Part(cr, x, y, std::fmax(rx, ry), c);
}

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  bool first = true;
  for (const auto& [px, py] : points) {
    if (first) cairo_move_to(cr, px, py);
    else cairo_line_to(cr, px, py);
    first = false;
  }
  cairo_close_path(cr);
}

void FlatFill(cairo_t* cr, const Rgb& c, double line = 2.5) {
  Source(cr, c);
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

/// Two frowning brows from `inner` out to `outer` either side of the middle, rising from y.
void Brows(cairo_t* cr, double inner, double outer, double y) {
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, side * inner, y);
    cairo_line_to(cr, side * outer, y - 4);
  }
  Source(cr, kNight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

/// Strokes the current path as a tube: a night outline `outer` wide around a core of `c`.
void Tube(cairo_t* cr, const Rgb& c, double outer, double inner) {
  Source(cr, kNight);
  cairo_set_line_width(cr, outer);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  Source(cr, c);
  cairo_set_line_width(cr, inner);
  cairo_stroke(cr);
}

/// Two eyes `apart` from the middle at height y; `glow` gives coloured eyes with slit pupils.
void PetEyes(cairo_t* cr, double y, double apart, double r, const Rgb* glow = nullptr) {
  for (const double side : {-1.0, 1.0}) {
    EllipsePath(cr, side * apart, y, r, r * 1.15);
    Source(cr, glow != nullptr ? *glow : Rgb{1, 1, 1});
    cairo_fill(cr);
    if (glow != nullptr) EllipsePath(cr, side * apart, y, r * 0.3, r * 0.9);
    else EllipsePath(cr, side * apart * 0.92, y + r * 0.2, r * 0.55, r * 0.65);
    Source(cr, kNight);
    cairo_fill(cr);
    cairo_arc(cr, side * apart - r * 0.3, y - r * 0.35, r * 0.25, 0, 2 * kPi);
    Source(cr, {1, 1, 1});
    cairo_fill(cr);
  }
}

void Smile(cairo_t* cr, double y, double w) {
  cairo_move_to(cr, -w, y);
  cairo_curve_to(cr, -w / 2, y + w * 0.6, w / 2, y + w * 0.6, w, y);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

/// A small flame of height h standing on (x, y), leaning by `lean`.
void Flame(cairo_t* cr, double x, double y, double h, double lean, const Rgb& outer, const Rgb& inner) {
  for (int layer = 0; layer < 2; ++layer) {
    const double s = layer == 0 ? 1.0 : 0.55;
    cairo_move_to(cr, x + lean * s, y - h * s);
    cairo_curve_to(cr, x + h * 0.45 * s, y - h * 0.4 * s, x + h * 0.35 * s, y, x, y);
    cairo_curve_to(cr, x - h * 0.35 * s, y, x - h * 0.45 * s, y - h * 0.4 * s, x + lean * s, y - h * s);
    if (layer == 0) FlatFill(cr, outer, 2);
    else {
      Source(cr, inner);
      cairo_fill(cr);
    }
  }
}

void Whiskers(cairo_t* cr, double y) {
  Source(cr, kNight);
  cairo_set_line_width(cr, 1.5);
  for (const double side : {-1.0, 1.0})
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, side * 10, y + k * 3);
      cairo_line_to(cr, side * 26, y + k * 6);
    }
  cairo_stroke(cr);
}

/// A pointed ear at `side`, its tip at (tx, ty), from a base `w` wide around (bx, by).
void Ear(cairo_t* cr, double side, double bx, double by, double tx, double ty, double w, const Rgb& c,
         const Rgb& inner) {
  Polygon(cr, {{side * (bx - w), by}, {side * tx, ty}, {side * (bx + w), by + w * 0.4}});
  FlatFill(cr, c);
  Polygon(cr, {{side * (bx - w * 0.5), by - 2}, {side * tx, ty + 7}, {side * (bx + w * 0.5), by}});
  Source(cr, inner);
  cairo_fill(cr);
}

/// A feathered wing at `side`, spread out to (reach, rise) from the shoulder (sx, sy).
void FeatherWing(cairo_t* cr, double side, double sx, double sy, double reach, double rise, const Rgb& c) {
  for (int f = 0; f < 4; ++f) {
    const double t = f / 3.0;
    cairo_move_to(cr, side * sx, sy);
    cairo_line_to(cr, side * (sx + reach * (1 - 0.25 * t)), sy - rise + t * rise * 1.4);
    cairo_line_to(cr, side * (sx + reach * (0.7 - 0.25 * t)), sy - rise + t * rise * 1.4 + 12);
    cairo_close_path(cr);
    FlatFill(cr, f % 2 == 0 ? c : Rgb{c.r * 0.85, c.g * 0.85, c.b * 0.85}, 2);
  }
}

/// A membrane wing at `side`: fingers from the shoulder out to `reach`, scalloped below.
void MembraneWing(cairo_t* cr, double side, double sx, double sy, double reach, double rise, const Rgb& c) {
  cairo_move_to(cr, side * sx, sy);
  cairo_line_to(cr, side * (sx + reach * 0.55), sy - rise);
  cairo_line_to(cr, side * (sx + reach), sy - rise * 0.6);
  const int scallops = 3;
  for (int k = 0; k < scallops; ++k) {
    const double x0 = sx + reach * (1 - static_cast<double>(k) / scallops);
    const double x1 = sx + reach * (1 - static_cast<double>(k + 1) / scallops);
    const double y0 = sy - rise * 0.6 + (rise * 0.6 + 14) * k / scallops;
    const double y1 = sy - rise * 0.6 + (rise * 0.6 + 14) * (k + 1) / scallops;
    cairo_curve_to(cr, side * (x0 - 4), y0 + 10, side * (x1 + 4), y1 + 4, side * x1, y1);
  }
  cairo_close_path(cr);
  FlatFill(cr, c);
  Source(cr, kNight, 0.6);
  cairo_set_line_width(cr, 1.5);
  for (int k = 1; k < scallops; ++k) {
    cairo_move_to(cr, side * (sx + reach * 0.55), sy - rise);
    cairo_line_to(cr, side * (sx + reach * (1 - static_cast<double>(k) / scallops)),
                  sy - rise * 0.6 + (rise * 0.6 + 14) * k / scallops);
  }
  cairo_stroke(cr);
}

/// A coiled body: three rings of a tail under the head, widest at the bottom.
void Coil(cairo_t* cr, const PetLook& look) {
  for (int k = 0; k < 3; ++k) Blob(cr, (k % 2 == 0 ? -4 : 6), 34 - k * 12, 34 - k * 7, 11, look.body);
  cairo_move_to(cr, 30, 36);
  cairo_curve_to(cr, 44, 34, 46, 22, 40, 16);
  Tube(cr, look.body, 7, 3.5);
}

/// A pair of horns swept back from the head's top.
void Horns(cairo_t* cr, double y, const Rgb& c) {
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, side * 10, y);
    cairo_curve_to(cr, side * 16, y - 14, side * 26, y - 20, side * 34, y - 22);
    cairo_curve_to(cr, side * 26, y - 12, side * 22, y - 4, side * 20, y + 2);
    cairo_close_path(cr);
    FlatFill(cr, c, 2);
  }
}

void Beak(cairo_t* cr, double y, double size, bool hooked) {
  if (hooked) {
    cairo_move_to(cr, -size, y - size * 0.4);
    cairo_curve_to(cr, -size * 0.2, y - size, size * 1.1, y - size * 0.4, size * 0.2, y + size * 1.2);
    cairo_line_to(cr, 0, y + size * 0.4);
    cairo_close_path(cr);
  } else {
    Polygon(cr, {{-size, y}, {size, y}, {0, y + size * 1.1}});
  }
  FlatFill(cr, {1.0, 0.70, 0.15}, 2);
}

/// A four-legged beast seen from the front: body, legs, head and the features of its kind.
void Beast(cairo_t* cr, const PetLook& look) {
  const Creature c = look.creature;
  const bool cat = c == Creature::Kitten || c == Creature::Lynx;
  // The tail behind.
  cairo_move_to(cr, 18, 30);
  if (cat) cairo_curve_to(cr, 46, 30, 50, 0, 38, -8);
  else cairo_curve_to(cr, 40, 28, 46, 14, 44, 2);
  Tube(cr, c == Creature::Kirin ? look.deep : look.body, c == Creature::Kirin ? 9 : 10, 5);
  if (c == Creature::Pup || c == Creature::Hound) Flame(cr, 44, 4, 20, 4, {1.0, 0.55, 0.10}, {1.0, 0.90, 0.40});
  Blob(cr, 0, 24, 28, 20, look.body);
  for (const double side : {-1.0, 1.0}) Blob(cr, side * 15, 42, 9, 7, c == Creature::Kirin ? look.deep : look.light);
  EllipsePath(cr, 0, 28, 15, 11);
  Source(cr, look.light, 0.8);
  cairo_fill(cr);
  // The head, with what goes behind it first.
  if (c == Creature::Hound)
    for (int k = 0; k < 9; ++k) {
      const double a = kPi * (0.95 + k * 0.14);
      Polygon(cr, {{34 * std::cos(a - 0.16), -10 + 34 * std::sin(a - 0.16) * 0.9},
                   {46 * std::cos(a), -10 + 46 * std::sin(a) * 0.9},
                   {34 * std::cos(a + 0.16), -10 + 34 * std::sin(a + 0.16) * 0.9}});
      FlatFill(cr, look.light, 2);
    }
  if (c == Creature::Kirin)
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 14, -34);
      cairo_curve_to(cr, side * 40, -30, side * 30, -8, side * 40, 6);
      cairo_curve_to(cr, side * 22, -4, side * 26, -22, side * 10, -24);
      cairo_close_path(cr);
      FlatFill(cr, look.deep, 2);
    }
  if (cat || c == Creature::Hound) {
    for (const double side : {-1.0, 1.0}) Ear(cr, side, 20, -26, 26, -50, 9, look.body, look.light);
    if (c == Creature::Lynx)
      for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 26, -50);
        cairo_line_to(cr, side * 29, -60);
        Source(cr, kNight);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
  }
  if (c == Creature::Lynx)
    for (const double side : {-1.0, 1.0}) {
      Polygon(cr, {{side * 20, -16}, {side * 36, -8}, {side * 26, -4}, {side * 38, 2}, {side * 20, 4}});
      FlatFill(cr, look.light, 2);
    }
  Blob(cr, 0, -12, c == Creature::Mole ? 26 : 27, c == Creature::Kirin ? 24 : 23, look.body);
  if (c == Creature::Pup)
    for (const double side : {-1.0, 1.0}) Blob(cr, side * 25, -20, 8, 17, look.deep, side * -0.45);
  if (c == Creature::Kirin) {
    Polygon(cr, {{-5, -32}, {0, -60}, {5, -32}});
    FlatFill(cr, kGold, 2);
    for (const double side : {-1.0, 1.0}) Ear(cr, side, 16, -28, 22, -42, 6, look.body, look.light);
  }
  // The face.
  if (c == Creature::Mole) {
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 16, -18);
      cairo_line_to(cr, side * 7, -16);
      Source(cr, kNight);
      cairo_set_line_width(cr, 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    Blob(cr, 0, -4, 9, 7, {1.0, 0.55, 0.60});
    for (const double side : {-1.0, 1.0})
      for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, side * (15 + k * 4), 44);
        cairo_line_to(cr, side * (15 + k * 5), 52);
      }
    Source(cr, kCream);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (const auto& [sx, sy] : {std::pair{-14.0, 22.0}, {12.0, 16.0}, {4.0, 32.0}}) {
      cairo_arc(cr, sx, sy, 3, 0, 2 * kPi);
      Source(cr, {1.0, 0.60, 0.15});
      cairo_fill(cr);
    }
    return;
  }
  const Rgb glow{1.0, 0.85, 0.25};
  PetEyes(cr, -16, 11, 6.5, c == Creature::Lynx || c == Creature::Hound ? &glow : nullptr);
  if (c == Creature::Hound) {
    Brows(cr, 4, 18, -24);
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 8, 16);
      cairo_line_to(cr, side * 2, 26);
      cairo_line_to(cr, side * 10, 34);
    }
    Source(cr, look.light);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  EllipsePath(cr, 0, -2, 12, 8);
  Source(cr, look.light);
  cairo_fill(cr);
  Polygon(cr, {{-4, -5}, {4, -5}, {0, -1}});
  Source(cr, cat ? Rgb{1.0, 0.55, 0.65} : kNight);
  cairo_fill(cr);
  Smile(cr, 1, 5);
  if (cat) Whiskers(cr, -2);
}

/// A bird: a round body, wings, tail and beak, and the crest of its kind.
void Bird(cairo_t* cr, const PetLook& look) {
  const Creature c = look.creature;
  const bool large = c == Creature::Hawk || c == Creature::Roc;
  if (large)
    for (const double side : {-1.0, 1.0}) FeatherWing(cr, side, 18, 4, 36, c == Creature::Roc ? 34 : 20, look.deep);
  if (c == Creature::Chick)
    for (int k = -1; k <= 1; ++k) Flame(cr, k * 12, 46, 22 - std::abs(k) * 4, k * 6, {0.95, 0.30, 0.10}, {1.0, 0.80, 0.25});
  else
    for (int k = -1; k <= 1; ++k) {
      Polygon(cr, {{k * 6.0, 30}, {k * 16.0 - 5, 52}, {k * 16.0 + 5, 52}});
      FlatFill(cr, look.deep, 2);
    }
  Blob(cr, 0, 8, 30, 32, look.body);
  EllipsePath(cr, 0, 18, 18, 18);
  Source(cr, look.light, 0.85);
  cairo_fill(cr);
  if (!large)
    for (const double side : {-1.0, 1.0}) Blob(cr, side * 28, 12, 9, 16, look.deep, side * -0.4);
  // The crest.
  if (c == Creature::Chick) {
    for (int k = -1; k <= 1; ++k) Flame(cr, k * 8, -20, 20, k * 5, {0.95, 0.30, 0.10}, {1.0, 0.85, 0.30});
  } else if (c == Creature::Roc) {
    Polygon(cr, {{2, -22}, {-8, -38}, {0, -38}, {-6, -54}, {10, -34}, {2, -34}});
    FlatFill(cr, look.light, 2);
  } else {
    for (int k = -1; k <= 1; ++k) {
      Polygon(cr, {{k * 5.0 - 3, -22}, {k * 9.0, -36 + std::abs(k) * 5}, {k * 5.0 + 3, -22}});
      FlatFill(cr, large ? look.deep : look.body, 2);
    }
  }
  if (large) Brows(cr, 3, 19, -16);
  PetEyes(cr, -8, 11, 6);
  Beak(cr, 0, 7, large);
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, side * 8, 38);
    cairo_line_to(cr, side * 8, 46);
    cairo_line_to(cr, side * 13, 48);
    cairo_move_to(cr, side * 8, 46);
    cairo_line_to(cr, side * 3, 48);
  }
  Source(cr, {0.95, 0.60, 0.10});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

/// A creature with wings of its own kind: the moth, the bat and the drake.
void Flier(cairo_t* cr, const PetLook& look) {
  const Creature c = look.creature;
  if (c == Creature::Moth) {
    for (const double side : {-1.0, 1.0}) {
      Blob(cr, side * 26, -8, 24, 18, look.body, side * -0.5);
      Blob(cr, side * 20, 20, 15, 12, look.deep, side * 0.4);
      cairo_arc(cr, side * 28, -10, 6, 0, 2 * kPi);
      Source(cr, look.light);
      cairo_fill_preserve(cr);
      Source(cr, kNight);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    Blob(cr, 0, 8, 11, 26, look.deep);
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 4, -22);
      cairo_curve_to(cr, side * 6, -36, side * 14, -44, side * 20, -44);
      Source(cr, kNight);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      cairo_arc(cr, side * 20, -44, 3.5, 0, 2 * kPi);
      cairo_fill(cr);
    }
    Blob(cr, 0, -14, 13, 12, look.body);
    PetEyes(cr, -16, 6, 4);
    return;
  }
  const bool bat = c == Creature::Bat;
  for (const double side : {-1.0, 1.0})
    MembraneWing(cr, side, bat ? 16 : 20, bat ? 2 : -2, bat ? 34 : 30, bat ? 26 : 30, look.deep);
  if (!bat) {
    // The drake: ice spikes down its back, a tail and its legs.
    cairo_move_to(cr, 16, 34);
    cairo_curve_to(cr, 38, 40, 46, 30, 44, 16);
    Tube(cr, look.body, 10, 5);
    Polygon(cr, {{40, 18}, {50, 6}, {48, 20}});
    FlatFill(cr, look.light, 2);
    Blob(cr, 0, 22, 26, 22, look.body);
    for (const double side : {-1.0, 1.0}) Blob(cr, side * 15, 42, 9, 7, look.deep);
    EllipsePath(cr, 0, 26, 14, 14);
    Source(cr, look.light, 0.85);
    cairo_fill(cr);
    Horns(cr, -26, look.light);
    Blob(cr, 0, -12, 25, 22, look.body);
    for (int k = -1; k <= 1; ++k) {
      Polygon(cr, {{k * 8.0 - 4, -32}, {k * 10.0, -44 + std::abs(k) * 4}, {k * 8.0 + 4, -32}});
      FlatFill(cr, look.light, 2);
    }
    const Rgb ice{0.55, 0.95, 1.0};
    PetEyes(cr, -16, 10, 6, &ice);
    EllipsePath(cr, 0, 0, 14, 8);
    Source(cr, look.light);
    cairo_fill(cr);
    for (const double side : {-1.0, 1.0}) {
      cairo_arc(cr, side * 5, -1, 1.8, 0, 2 * kPi);
      Source(cr, kNight);
      cairo_fill(cr);
    }
    return;
  }
  // The bat: a round body, big pointed ears, yellow eyes and two fangs.
  for (const double side : {-1.0, 1.0}) Ear(cr, side, 14, -22, 24, -50, 9, look.body, look.light);
  Blob(cr, 0, 2, 24, 26, look.body);
  EllipsePath(cr, 0, 14, 13, 12);
  Source(cr, look.light, 0.6);
  cairo_fill(cr);
  const Rgb glow{1.0, 0.85, 0.25};
  PetEyes(cr, -6, 9, 6, &glow);
  Smile(cr, 6, 7);
  for (const double side : {-1.0, 1.0}) {
    Polygon(cr, {{side * 3, 9}, {side * 7, 9}, {side * 5, 16}});
    Source(cr, {1, 1, 1});
    cairo_fill(cr);
  }
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, side * 6, 26);
    cairo_line_to(cr, side * 8, 34);
  }
  Source(cr, kNight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

/// The serpent and the wyrm: a coiled body, a head with its horns or coral branches.
void Snake(cairo_t* cr, const PetLook& look) {
  const bool wyrm = look.creature == Creature::Wyrm;
  Coil(cr, look);
  if (wyrm) {
    Horns(cr, -24, look.light);
  } else {
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 10, -26);
      cairo_line_to(cr, side * 20, -46);
      cairo_move_to(cr, side * 15, -36);
      cairo_line_to(cr, side * 26, -40);
      cairo_move_to(cr, side * 18, -42);
      cairo_line_to(cr, side * 14, -52);
    }
    Tube(cr, look.light, 8, 4.5);
  }
  Blob(cr, 0, -10, 24, 20, look.body);
  const Rgb glow = wyrm ? Rgb{0.85, 0.60, 1.0} : Rgb{1.0, 0.95, 0.55};
  PetEyes(cr, -14, 10, 6, &glow);
  cairo_move_to(cr, 0, 6);
  cairo_line_to(cr, 0, 14);
  cairo_line_to(cr, -4, 18);
  cairo_move_to(cr, 0, 14);
  cairo_line_to(cr, 4, 18);
  Source(cr, {0.90, 0.15, 0.25});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Smile(cr, 2, 8);
  if (wyrm)
    for (const auto& [sx, sy] : {std::pair{-18.0, 36.0}, {14.0, 26.0}, {-4.0, 14.0}, {22.0, 40.0}})
      Star(cr, sx, sy, 4, look.light);
}

/// The water sprite and the frog: round creatures without legs to speak of.
void Drop(cairo_t* cr, const PetLook& look) {
  if (look.creature == Creature::Sprite) {
    for (const double side : {-1.0, 1.0}) {
      Polygon(cr, {{side * 24, 6}, {side * 44, -4}, {side * 36, 18}});
      FlatFill(cr, look.deep, 2);
    }
    cairo_move_to(cr, 0, -50);
    cairo_curve_to(cr, 10, -30, 32, -14, 32, 12);
    cairo_arc(cr, 0, 12, 32, 0, kPi);
    cairo_curve_to(cr, -32, -14, -10, -30, 0, -50);
    cairo_close_path(cr);
    Part(cr, 0, 4, 40, look.body);
    cairo_move_to(cr, -14, -20);
    cairo_curve_to(cr, -10, -30, -4, -34, 0, -38);
    Source(cr, look.light);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    PetEyes(cr, 4, 11, 6.5);
    Smile(cr, 18, 7);
    return;
  }
  // The frog: a wide body, eyes on bumps, a wide smile and its front feet.
  for (const double side : {-1.0, 1.0}) Blob(cr, side * 30, 38, 14, 7, look.deep);
  Blob(cr, 0, 16, 40, 26, look.body);
  for (const double side : {-1.0, 1.0}) Blob(cr, side * 19, -10, 13, 12, look.body);
  EllipsePath(cr, 0, 26, 24, 12);
  Source(cr, look.light, 0.8);
  cairo_fill(cr);
  PetEyes(cr, -11, 19, 7);
  cairo_move_to(cr, -24, 10);
  cairo_curve_to(cr, -10, 22, 10, 22, 24, 10);
  Source(cr, kNight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (const double side : {-1.0, 1.0}) {
    cairo_arc(cr, side * 26, 4, 3, 0, 2 * kPi);
    Source(cr, {1.0, 0.60, 0.65}, 0.8);
    cairo_fill(cr);
  }
}

/// Pet kind `kind` (1 to 17) centred on (x, y), about 2 r across and 2.4 r high (ears and crests
/// reach above).
void PetFigure(cairo_t* cr, int kind, double x, double y, double r) {
  const PetLook& look = kPetLooks[(kind - 1) % kPetKinds];
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, r / 40, r / 40);
  switch (look.creature) {
    case Creature::Pup: case Creature::Kitten: case Creature::Mole: case Creature::Hound: case Creature::Lynx:
    case Creature::Kirin:
      Beast(cr, look);
      break;
    case Creature::Finch: case Creature::Hawk: case Creature::Chick: case Creature::Roc:
      Bird(cr, look);
      break;
    case Creature::Moth: case Creature::Bat: case Creature::Drake:
      Flier(cr, look);
      break;
    case Creature::Serpent: case Creature::Wyrm:
      Snake(cr, look);
      break;
    case Creature::Sprite: case Creature::Frog:
      Drop(cr, look);
      break;
  }
  cairo_restore(cr);
}


/// The pet figures "Demon/Demon_01.png" to "_17.png" (116 x 120 each), the pictures of the role
/// files scripts/layouts/pet_figures.py writes: each kind standing on the picture's foot.
bool DrawPetFigures(const std::string& dir) {
  bool ok = true;
  for (int kind = 1; kind <= kPetKinds; ++kind) {
    Picture pic(116, 120);
    PetFigure(pic.cr(), kind, 58, 62, 40);
    char name[32];
    std::snprintf(name, sizeof name, "/Demon/Demon_%02d.png", kind);
    ok = pic.Save(dir + name) && ok;
  }
  return ok;
}

/// A knight in a red cape with sword and shield, as the lobby's leader stands, of height h on (x, y).
void Knight(cairo_t* cr, double x, double y, double h) {
  cairo_save(cr);
  cairo_translate(cr, x, y - h);
  cairo_scale(cr, h / 220, h / 220);
  RoundedBox(cr, -46, 60, 92, 120, 10);
  FlatFill(cr, {0.70, 0.16, 0.20});
  for (const double side : {-1.0, 1.0}) {
    cairo_rectangle(cr, side * 19 - 11, 164, 22, 50);
    FlatFill(cr, {0.27, 0.27, 0.35});
  }
  RoundedBox(cr, -40, 70, 80, 96, 12);
  Part(cr, 0, 110, 60, {0.75, 0.77, 0.82});
  cairo_rectangle(cr, -40, 140, 80, 12);
  FlatFill(cr, {0.47, 0.31, 0.16}, 2);
  RoundedBox(cr, -30, 14, 60, 56, 16);
  Part(cr, 0, 42, 36, {0.98, 0.84, 0.70});
  cairo_translate(cr, 0, 30);
  PetEyes(cr, 12, 11, 6);
  cairo_translate(cr, 0, -30);
  RoundedBox(cr, -34, 0, 68, 24, 10);
  FlatFill(cr, {0.67, 0.69, 0.77});
  RoundedBox(cr, -8, -26, 16, 30, 6);
  FlatFill(cr, {0.86, 0.20, 0.24}, 2);
  cairo_rectangle(cr, 58, 20, 12, 120);
  FlatFill(cr, {0.86, 0.89, 0.94}, 2);
  cairo_rectangle(cr, 48, 130, 32, 10);
  FlatFill(cr, {0.47, 0.31, 0.16}, 2);
  RoundedBox(cr, -82, 84, 50, 70, 14);
  FlatFill(cr, {0.27, 0.43, 0.78});
  cairo_rectangle(cr, -65, 99, 16, 40);
  Source(cr, kGold);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawTeamPage(cairo_t* cr) {
  PageBackdrop(cr, "Your Team", "Your leader and four pets", kGrass);
  RoundedBox(cr, 190, 170, 160, 220, 24);
  Source(cr, kGold, 0.35);
  cairo_fill(cr);
  Knight(cr, 270, 372, 180);
  CentredText(cr, "Leader", 270, 408, 26, kGold, 3);
  for (int i = 0; i < 4; ++i) {
    const double x = 98 + i * 115.0;
    RoundedBox(cr, x - 52, 440, 104, 150, 18);
    Source(cr, kNight, 0.5);
    cairo_fill(cr);
    PetFigure(cr, i + 1, x, 505, 30);
    CentredText(cr, "Pet", x, 572, 18, kCream, 2);
  }
  PageFieldEdge(cr);
  Card(cr, 40, 650, 460, 240, "Build five teams",
       {"Your pets give the wall its HP and your", "skills their attack; talents unlock", "combined skills. Swipe the pets on the",
        "team screen to change team; in the", "Storehouse hold a pet, drag it to a slot."});
}

void DrawSummonPage(cairo_t* cr) {
  PageBackdrop(cr, "Summoning", "Hatch new pets from eggs", {0.35, 0.22, 0.50});
  for (int i = 0; i < 2; ++i) {
    const double x = 170 + i * 200.0, y = 340;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 1.3);
    cairo_arc(cr, 0, 0, 70, 0, 2 * kPi);
    cairo_restore(cr);
    VerticalGradient(cr, y - 90, y + 90, i == 0 ? kCream : Rgb{0.85, 0.75, 1.0}, i == 0 ? kGrass : kDusk);
    cairo_fill_preserve(cr);
    Source(cr, kNight);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int s = 0; s < 3; ++s) Star(cr, x - 40 + s * 40.0, y - 20 + (s % 2) * 40.0, 10, kGold);
    CentredText(cr, i == 0 ? "Meadow Egg" : "Star Egg", x, 470, 22, kCream, 2);
  }
  for (int s = 0; s < 6; ++s) Star(cr, 70 + s * 80.0, 200 + (s % 2) * 30.0, 12, kGold, 0.8);
  Ticket(cr, 170, 550, 90, {0.45, 0.75, 0.45}, false);
  Ticket(cr, 370, 550, 90, {0.55, 0.40, 0.85}, true);
  PageFieldEdge(cr);
  Card(cr, 40, 650, 460, 240, "One or ten at once",
       {"Pay coins or diamonds to hatch", "one pet, or ten in one go.", "A summon ticket hatches for free.",
        "More pets need more room:", "widen the storehouse in the shop."});
}

void DrawItemsPage(cairo_t* cr) {
  PageBackdrop(cr, "Items & Charms", "Your bag holds more than coins", {0.45, 0.30, 0.15});
  const char* labels[] = {"Coin Charm", "Treasure Charm"};
  for (int i = 0; i < 2; ++i) {
    const double x = 160 + i * 220.0;
    RoundedBox(cr, x - 80, 190, 160, 200, 20);
    Source(cr, kNight, 0.6);
    cairo_fill(cr);
    if (i == 0) Coin(cr, x, 270, 44);
    else Chest(cr, x, 270, 100);
    CentredText(cr, "x2", x + 50, 335, 30, kCream, 3, kRed);
    CentredText(cr, labels[i], x, 370, 18, kCream, 2);
  }
  const Rgb crystals[] = {{0.92, 0.28, 0.22}, {0.28, 0.82, 0.36}};
  for (int i = 0; i < 6; ++i) Crystal(cr, 90 + i * 72.0, 560, 60 + (i % 3) * 12.0, crystals[i / 3]);
  CentredText(cr, "Crystals raise a pet's levels", 270, 595, 18, kCream, 2);
  PageFieldEdge(cr);
  Card(cr, 40, 650, 460, 240, "Use them in Menu > Items",
       {"A Coin Charm doubles the stage coins", "of your next battles.", "A Treasure Charm calls treasure",
        "thieves more often.", "Charms in use show in the lobby."});
}

void DrawRewardsPage(cairo_t* cr) {
  PageBackdrop(cr, "Tasks & Rewards", "Play every day, collect every day", {0.18, 0.36, 0.40});
  const char* tasks[] = {"Win 3 battles", "Use 20 fire orbs", "Defeat a boss"};
  for (int i = 0; i < 3; ++i) {
    const double y = 190 + i * 70.0;
    RoundedBox(cr, 70, y, 270, 56, 12);
    Source(cr, kNight, 0.6);
    cairo_fill(cr);
    RoundedBox(cr, 82, y + 12, 32, 32, 6);
    Source(cr, kCream);
    cairo_fill(cr);
    if (i < 2) {
      cairo_move_to(cr, 88, y + 28);
      cairo_line_to(cr, 97, y + 38);
      cairo_line_to(cr, 110, y + 16);
      Source(cr, kGrassDark);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
    CentredText(cr, tasks[i], 228, y + 28, 18, kCream, 0, kNight, false);
  }
  // The gift box with a bow.
  RoundedBox(cr, 370, 210, 110, 100, 10);
  Source(cr, kRed);
  cairo_fill(cr);
  cairo_rectangle(cr, 418, 210, 14, 100);
  cairo_rectangle(cr, 370, 250, 110, 14);
  Source(cr, kGold);
  cairo_fill(cr);
  for (const double side : {-1.0, 1.0}) {
    cairo_arc(cr, 425 + side * 16, 200, 14, 0, 2 * kPi);
    cairo_fill(cr);
  }
  CentredText(cr, "Gift Box", 425, 340, 20, kCream, 2);
  for (int d = 0; d < 7; ++d) {
    const double x = 75 + d * 57.0;
    RoundedBox(cr, x, 440, 50, 70, 10);
    Source(cr, d < 3 ? kGold : kCream, d < 3 ? 1.0 : 0.5);
    cairo_fill(cr);
    char day[8];
    std::snprintf(day, sizeof day, "%d", d + 1);
    CentredText(cr, day, x + 25, 475, 24, kNight);
  }
  CentredText(cr, "Login days", 270, 560, 20, kCream, 2);
  PageFieldEdge(cr);
  Card(cr, 40, 650, 460, 240, "Rewards wait for you",
       {"Daily tasks renew every day;", "achievements pay once for good.", "Login rewards arrive in the Gift Box:",
        "open it in the Menu and tick", "the gifts to take, or take them all."});
}

/// The instruction pages 1 to 7, 540 x 958 each, four a row.
bool DrawInstruction(const std::string& dir) {
  gSkills = SkillTexts(dir);
  if (gSkills.empty()) {
    std::fprintf(stderr, "no skills in %s/Data/Skill.json\n", dir.c_str());
    return false;
  }
  Picture pic(4 * 540, 2 * 958);
  cairo_t* cr = pic.cr();
  void (*const pages[])(cairo_t*) = {DrawHowToPlayPage, DrawSkillsPage, DrawOrbsPage,   DrawTeamPage,
                                     DrawSummonPage,    DrawItemsPage,  DrawRewardsPage};
  for (int i = 0; i < 7; ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i % 4) * 540.0, (i / 4) * 958.0);
    cairo_rectangle(cr, 0, 0, 540, 958);
    cairo_clip(cr);
    pages[i](cr);
    cairo_restore(cr);
  }
  return pic.Save(dir + "/Combine/WaitSetTeaching_UI.png");
}

/// The pet icons, 96 x 96 each, six to a row in the order of the pet table's ids: a tile in the
/// colour of the pet's element, framed in gold from rank 4, with the pet's figure in front.
/// Combine/DemonIcon.json names the frames.
bool DrawDemonIcons(const std::string& dir) {
  struct Icon {
    int element;  // 0 fire, 1 water, 2 wind, 3 dark, 4 every element
    int rank;
  };
  constexpr Icon kIcons[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 3},
                             {1, 3}, {2, 3}, {3, 3}, {0, 4}, {1, 4}, {2, 5}, {3, 5}, {4, 6}};
  constexpr Rgb kTiles[] = {{0.55, 0.14, 0.10}, {0.10, 0.25, 0.55}, {0.14, 0.42, 0.16}, {0.26, 0.12, 0.40},
                            {0.55, 0.42, 0.10}};
  constexpr int kSide = 96, kPerRow = 6;
  constexpr int kCount = static_cast<int>(sizeof kIcons / sizeof kIcons[0]);
  Picture pic(kSide * kPerRow, kSide * ((kCount + kPerRow - 1) / kPerRow));
  cairo_t* cr = pic.cr();
  for (int i = 0; i < kCount; ++i) {
    const Icon& icon = kIcons[i];
    const double x = (i % kPerRow) * kSide, y = (i / kPerRow) * kSide;
    RoundedBox(cr, x + 3, y + 3, kSide - 6, kSide - 6, 14);
    VerticalGradient(cr, y, y + kSide, kTiles[icon.element], kNight);
    cairo_fill_preserve(cr);
    Source(cr, icon.rank >= 4 ? kGold : kCream, 0.9);
    cairo_set_line_width(cr, icon.rank >= 4 ? 4 : 2.5);
    cairo_stroke(cr);
    PetFigure(cr, i + 1, x + kSide / 2.0, y + kSide / 2.0 + 2, 28);
    if (icon.element == 4)
      for (int k = 0; k < 4; ++k) Star(cr, x + 16 + (k % 2) * 64, y + 16 + (k / 2) * 64, 7, kGold);
  }
  return pic.Save(dir + "/Combine/DemonIcon.png");
}

/// "Combine/WaitTeam_UI.png": the storehouse's empty place "c-13" (80 x 80), the new-pet badge
/// "c-14" (44 x 22), the talent wash's empty slot "c-07a" (80 x 80) and the sort button's faces
/// "c-add-18-0" to "-3" with their pressed faces "c-add-18-0a" to "-3a" (150 x 60).
bool DrawWaitTeamSheet(const std::string& dir) {
  Picture pic(320, 330);
  cairo_t* cr = pic.cr();
  FrameList list;
  RoundedBox(cr, 3, 3, 74, 74, 12);
  Source(cr, {0.05, 0.1, 0.14}, 0.7);
  cairo_fill_preserve(cr);
  const double dash[] = {6, 5};
  cairo_set_dash(cr, dash, 2, 0);
  Source(cr, {0.5, 0.6, 0.65}, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  CentredText(cr, "+", 40, 40, 30, {0.5, 0.6, 0.65});
  list.Add("Resources/UI/WaitTeam/c-13.png", 0, 0, 80, 80);

  RoundedBox(cr, 81, 1, 42, 20, 8);
  Source(cr, kRed);
  cairo_fill_preserve(cr);
  Source(cr, {1, 1, 1});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  CentredText(cr, "NEW", 102, 11, 13, {1, 1, 1});
  list.Add("Resources/UI/WaitTeam/c-14.png", 80, 0, 44, 22);

  RoundedBox(cr, 133, 3, 74, 74, 12);
  Source(cr, {0.25, 0.25, 0.3});
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_arc(cr, 170, 34, 10, kPi, 2 * kPi);  // a padlock
  Source(cr, {0.6, 0.6, 0.65});
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_rectangle(cr, 156, 34, 28, 22);
  cairo_fill(cr);
  list.Add("Resources/UI/WaitTeam/c-07a.png", 130, 0, 80, 80);

  constexpr Rgb kOrders[4] = {{0.30, 0.65, 0.55}, {0.85, 0.65, 0.15}, {0.80, 0.30, 0.22}, {0.30, 0.65, 0.30}};
  for (int order = 0; order < 4; ++order) {
    for (int pressed = 0; pressed < 2; ++pressed) {
      const double x = pressed * 160.0, y = 90.0 + order * 60.0;
      const double dim = pressed ? 0.75 : 1.0;
      const Rgb face{kOrders[order].r * dim, kOrders[order].g * dim, kOrders[order].b * dim};
      RoundedBox(cr, x + 2, y + 2, 146, 56, 12);
      VerticalGradient(cr, y, y + 60, {std::fmin(1, face.r + 0.2), std::fmin(1, face.g + 0.2), std::fmin(1, face.b + 0.2)},
                       face);
      cairo_fill_preserve(cr);
      Source(cr, kNight);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      // The order's sign on the left: a clock, a star, a sword, a heart; the name is the button's text.
      const double cx = x + 24, cy = y + 30;
      Source(cr, {1, 1, 1});
      cairo_set_line_width(cr, 3);
      switch (order) {
        case 0:
          cairo_arc(cr, cx, cy, 11, 0, 2 * kPi);
          cairo_move_to(cr, cx, cy - 7);
          cairo_line_to(cr, cx, cy);
          cairo_line_to(cr, cx + 6, cy + 3);
          cairo_stroke(cr);
          break;
        case 1:
          FivePointStar(cr, cx, cy, 12);
          cairo_fill(cr);
          break;
        case 2:
          cairo_move_to(cr, cx - 9, cy + 9);
          cairo_line_to(cr, cx + 10, cy - 10);
          cairo_move_to(cr, cx - 9, cy + 1);
          cairo_line_to(cr, cx - 1, cy + 9);
          cairo_stroke(cr);
          break;
        default:
          cairo_move_to(cr, cx, cy + 11);
          cairo_curve_to(cr, cx - 18, cy - 2, cx - 6, cy - 16, cx, cy - 5);
          cairo_curve_to(cr, cx + 6, cy - 16, cx + 18, cy - 2, cx, cy + 11);
          cairo_fill(cr);
          break;
      }
      char name[64];
      std::snprintf(name, sizeof name, "Resources/UI/WaitTeam/c-add-18-%d%s.png", order, pressed ? "a" : "");
      list.Add(name, static_cast<int>(x), static_cast<int>(y), 150, 60);
    }
  }
  return pic.Save(dir + "/Combine/WaitTeam_UI.png") && list.Save(dir, "WaitTeam_UI");
}

/// The talent icon names of the talent table ("Talent_Path"), in the table's order, once each.
std::vector<std::string> TalentIconNames(const std::string& dir) {
  std::ifstream in(dir + "/Data/Talent.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::string table = text.str(), key = "\"Talent_Path\": \"";
  std::vector<std::string> names;
  for (size_t at = table.find(key); at != std::string::npos; at = table.find(key, at + 1)) {
    const size_t begin = at + key.size(), end = table.find('"', begin);
    const std::string name = table.substr(begin, end - begin);
    bool known = false;
    for (const std::string& seen : names) known = known || seen == name;
    if (!known) names.push_back(name);
  }
  return names;
}

/// "Combine/WaitTalentIcon.png": one 80 x 80 icon per talent icon name, ten to a row. The name
/// says what is drawn: its element word (fire, water, wind, dark; gold otherwise) the colour, its
/// kind word the sign (a skill's own sign for "skill-NN"), its level suffix as pips.
bool DrawTalentIcons(const std::string& dir) {
  const std::vector<std::string> names = TalentIconNames(dir);
  if (names.empty()) {
    std::fprintf(stderr, "no talent icons named in %s/Data/Talent.json\n", dir.c_str());
    return false;
  }
  constexpr int kSize = 80, kRow = 10;
  Picture pic(kRow * kSize, static_cast<int>((names.size() + kRow - 1) / kRow) * kSize);
  cairo_t* cr = pic.cr();
  FrameList list;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const int x = static_cast<int>(i % kRow) * kSize, y = static_cast<int>(i / kRow) * kSize;
    const std::string stem = name.substr(name.rfind('/') + 1, name.rfind('.') - name.rfind('/') - 1);
    const auto has = [&stem](const char* word) { return stem.find(word) != std::string::npos; };
    int element = 4;
    if (has("fire")) element = 0;
    if (has("water")) element = 1;
    if (has("wind")) element = 2;
    if (has("dark")) element = 3;
    int level = 0;
    if (stem.size() > 2 && stem[stem.size() - 2] == '-' && stem.back() >= '1' && stem.back() <= '9') level = stem.back() - '0';
    RoundedBox(cr, x + 3, y + 3, kSize - 6, kSize - 6, 14);
    VerticalGradient(cr, y, y + kSize, kElementBright[element], kElementDeep[element]);
    cairo_fill_preserve(cr);
    Source(cr, level >= 3 ? kGold : kNight);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double cx = x + 40, cy = y + 36;
    Source(cr, {1, 1, 1});
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (stem.rfind("skill-", 0) == 0) {
      SkillSign(cr, std::atoi(stem.c_str() + 6), x + 8, y + 2);
    } else if (has("attack") || has("might")) {  // a sword
      cairo_move_to(cr, cx - 14, cy + 14);
      cairo_line_to(cr, cx + 14, cy - 14);
      cairo_move_to(cr, cx - 14, cy + 2);
      cairo_line_to(cr, cx - 2, cy + 14);
      cairo_stroke(cr);
    } else if (has("crit") || has("keen")) {  // a target
      cairo_arc(cr, cx, cy, 15, 0, 2 * kPi);
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy, 5, 0, 2 * kPi);
      cairo_fill(cr);
    } else if (has("mastery") || has("spell")) {  // a book of power: a star in a ring
      cairo_arc(cr, cx, cy, 16, 0, 2 * kPi);
      cairo_stroke(cr);
      FivePointStar(cr, cx, cy, 11);
      cairo_fill(cr);
    } else if (has("orb")) {  // an orb with its shine
      cairo_arc(cr, cx, cy, 15, 0, 2 * kPi);
      cairo_fill(cr);
      Source(cr, kElementDeep[element]);
      cairo_arc(cr, cx + 4, cy + 4, 8, 0, 2 * kPi);
      cairo_fill(cr);
    } else if (has("vitality") || has("regeneration")) {  // a heart
      cairo_move_to(cr, cx, cy + 15);
      cairo_curve_to(cr, cx - 24, cy - 2, cx - 8, cy - 20, cx, cy - 7);
      cairo_curve_to(cr, cx + 8, cy - 20, cx + 24, cy - 2, cx, cy + 15);
      cairo_fill(cr);
    } else if (has("ward") || has("binding")) {  // a shield
      cairo_move_to(cr, cx, cy - 17);
      cairo_line_to(cr, cx + 14, cy - 11);
      cairo_curve_to(cr, cx + 14, cy + 6, cx + 6, cy + 13, cx, cy + 17);
      cairo_curve_to(cr, cx - 6, cy + 13, cx - 14, cy + 6, cx - 14, cy - 11);
      cairo_close_path(cr);
      cairo_fill(cr);
    } else if (has("quick")) {  // a bolt
      cairo_move_to(cr, cx + 4, cy - 18);
      cairo_line_to(cr, cx - 10, cy + 2);
      cairo_line_to(cr, cx, cy + 2);
      cairo_line_to(cr, cx - 4, cy + 18);
      cairo_line_to(cr, cx + 10, cy - 4);
      cairo_line_to(cr, cx, cy - 4);
      cairo_close_path(cr);
      cairo_fill(cr);
    } else if (has("lucky")) {  // a paw
      cairo_arc(cr, cx, cy + 6, 9, 0, 2 * kPi);
      cairo_fill(cr);
      for (int toe = 0; toe < 3; ++toe) {
        cairo_arc(cr, cx - 10 + toe * 10, cy - 10 + (toe == 1 ? -3 : 0), 4.5, 0, 2 * kPi);
        cairo_fill(cr);
      }
    } else {  // any other gift: a sparkle
      Star(cr, cx, cy, 18, {1, 1, 1});
    }
    for (int pip = 0; pip < level; ++pip) {
      cairo_arc(cr, cx - (level - 1) * 7 + pip * 14, y + 66, 4.5, 0, 2 * kPi);
      Source(cr, kGold);
      cairo_fill_preserve(cr);
      Source(cr, kNight);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    list.Add(name, x, y, kSize, kSize);
  }
  return pic.Save(dir + "/Combine/WaitTalentIcon.png") && list.Save(dir, "WaitTalentIcon");
}
// --- the battle screens ---------------------------------------------------------------------------

/// A round skill button of 80 x 80 at (x, y): the element's colours, a skill sign; `lit` rings it
/// in gold (pressed and selected), `locked` greys it with a padlock.
void SkillButton(cairo_t* cr, double x, double y, int kind, bool lit, bool locked) {
  const int element = kSkillElement[kind - 1] - 1;
  const Rgb bright = locked ? Rgb{0.55, 0.55, 0.58} : kElementBright[element];
  const Rgb deep = locked ? Rgb{0.25, 0.25, 0.28} : kElementDeep[element];
  cairo_arc(cr, x + 40, y + 40, 37, 0, 2 * kPi);
  cairo_pattern_t* glow = cairo_pattern_create_radial(x + 30, y + 28, 4, x + 40, y + 40, 38);
  cairo_pattern_add_color_stop_rgb(glow, 0, std::fmin(1, bright.r + 0.2), std::fmin(1, bright.g + 0.2),
                                   std::fmin(1, bright.b + 0.2));
  cairo_pattern_add_color_stop_rgb(glow, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, glow);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glow);
  Source(cr, lit ? kGold : kNight);
  cairo_set_line_width(cr, lit ? 6 : 3.5);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, x + 8, y + 6);
  SkillSign(cr, kind == 1 ? 1 : kind, 0, 0);
  cairo_restore(cr);
  if (locked) {
    RoundedBox(cr, x + 28, y + 40, 24, 20, 4);
    Source(cr, kNight, 0.85);
    cairo_fill(cr);
    cairo_arc(cr, x + 40, y + 40, 8, kPi, 2 * kPi);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
}

/// A picked orb of 48 x 48 at (x, y): the orb ringed with a white glow.
void PickedOrb(cairo_t* cr, double x, double y, int element) {
  const double cx = x + 24, cy = y + 24;
  cairo_arc(cr, cx, cy, 23, 0, 2 * kPi);
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 14, cx, cy, 23);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 0.7, 0);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx - 5, cy - 5, 2, cx, cy, 16);
  cairo_pattern_add_color_stop_rgb(glow, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(glow, 0.35, kElementBright[element].r, kElementBright[element].g,
                                   kElementBright[element].b);
  cairo_pattern_add_color_stop_rgb(glow, 1, kElementDeep[element].r, kElementDeep[element].g, kElementDeep[element].b);
  cairo_arc(cr, cx, cy, 16, 0, 2 * kPi);
  cairo_set_source(cr, glow);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glow);
  cairo_pattern_destroy(halo);
  Source(cr, kGold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

/// A stone wall of 640 x 80 at y (the frames shrink it to the 56 the battle shows, so that it is
/// drawn there unscaled): intact, cracked (damage 1) or broken (damage 2). Each state is
/// told apart at a glance along the whole wall, also where monsters stand in front of it: the
/// cracked wall has lost some battlements and bricks and is split by dark cracks from top to foot;
/// the broken one is breached down to its foot, in rubble, and glows red.
void Wall(cairo_t* cr, double y, int damage) {
  VerticalGradient(cr, y, y + 80, {0.62, 0.58, 0.52}, {0.36, 0.32, 0.30});
  cairo_rectangle(cr, 0, y + 14, 640, 66);
  cairo_fill(cr);
  for (int i = 0; i < 16; ++i) {  // battlements
    if (damage == 1 && i % 4 == 2) continue;
    if (damage == 2 && i % 2 == 1) continue;
    cairo_rectangle(cr, i * 40 + 4, y, 28, 18);
    Source(cr, {0.55, 0.52, 0.47});
    cairo_fill(cr);
  }
  Source(cr, {0.25, 0.22, 0.20}, 0.8);
  cairo_set_line_width(cr, 2);
  for (int row = 0; row < 3; ++row) {
    const double ly = y + 14 + row * 22;
    cairo_move_to(cr, 0, ly);
    cairo_line_to(cr, 640, ly);
    for (int i = 0; i < 12; ++i) {
      const double bx = i * 56 + (row % 2) * 28;
      cairo_move_to(cr, bx, ly);
      cairo_line_to(cr, bx, ly + 22);
    }
  }
  cairo_stroke(cr);
  if (damage == 0) return;
  // Bricks knocked out: dark holes in the face.
  const double holes[][2] = {{0, 1}, {1, 4}, {0, 6}, {2, 8}, {1, 10}, {2, 2}};
  for (const auto& h : holes) {
    const double hx = h[1] * 56 + (static_cast<int>(h[0]) % 2) * 28, hy = y + 14 + h[0] * 22;
    cairo_rectangle(cr, hx + 2, hy + 2, 52, 18);
    Source(cr, kNight, 0.75);
    cairo_fill(cr);
  }
  // Cracks from the top to the foot, each with a branch.
  Source(cr, kNight, 0.95);
  cairo_set_line_width(cr, damage == 1 ? 4 : 6);
  for (double cx = 40; cx < 640; cx += 100) {
    cairo_move_to(cr, cx, y + 2);
    cairo_line_to(cr, cx + 14, y + 24);
    cairo_line_to(cr, cx - 8, y + 46);
    cairo_line_to(cr, cx + 10, y + 78);
    cairo_move_to(cr, cx + 14, y + 24);
    cairo_line_to(cr, cx + 34, y + 36);
    cairo_stroke(cr);
  }
  if (damage == 1) return;
  // Breaches down to the foot, with the rubble they left.
  for (double bx = 90; bx < 640; bx += 160) {
    cairo_move_to(cr, bx - 34, y);
    cairo_line_to(cr, bx + 34, y);
    cairo_line_to(cr, bx + 12, y + 70);
    cairo_line_to(cr, bx - 14, y + 70);
    cairo_close_path(cr);
    Source(cr, {0.12, 0.06, 0.08});
    cairo_fill(cr);
  }
  for (int i = 0; i < 14; ++i) {
    cairo_arc(cr, 20 + i * 46.0, y + 72, 8 + (i % 3) * 3, 0, 2 * kPi);
    Source(cr, {0.40, 0.36, 0.32});
    cairo_fill(cr);
  }
  Source(cr, kRed, 0.35);
  cairo_rectangle(cr, 0, y, 640, 80);
  cairo_fill(cr);
}

/// A treasure chest of 150 x 130 at (x, y), shut or open with its glow.
void Chest(cairo_t* cr, double x, double y, bool open) {
  if (open) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(x + 75, y + 60, 5, x + 75, y + 60, 70);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.2, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
  }
  RoundedBox(cr, x + 10, y + 60, 130, 66, 8);
  VerticalGradient(cr, y + 60, y + 126, {0.62, 0.36, 0.14}, {0.38, 0.20, 0.08});
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (open)
    RoundedBox(cr, x + 12, y + 8, 126, 40, 10);
  else
    RoundedBox(cr, x + 10, y + 22, 130, 42, 16);
  VerticalGradient(cr, y + 8, y + 64, {0.72, 0.44, 0.18}, {0.46, 0.26, 0.10});
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_stroke(cr);
  for (const double bx : {30.0, 110.0}) {
    cairo_rectangle(cr, x + bx, y + (open ? 8 : 22), 10, open ? 40 : 104);
    Source(cr, kGold);
    cairo_fill(cr);
    cairo_rectangle(cr, x + bx, y + 60, 10, 66);
    cairo_fill(cr);
  }
  RoundedBox(cr, x + 64, y + 56, 22, 26, 4);
  Source(cr, kGold);
  cairo_fill(cr);
}

/// A wide button face of 200 x 72 at (x, y) in two colours.
void ButtonFace(cairo_t* cr, double x, double y, const Rgb& top, const Rgb& bottom) {
  RoundedBox(cr, x + 2, y + 2, 196, 68, 18);
  VerticalGradient(cr, y, y + 72, top, bottom);
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  RoundedBox(cr, x + 12, y + 8, 176, 20, 10);
  Source(cr, {1, 1, 1}, 0.25);
  cairo_fill(cr);
}

/// "Combine/Game_UI.png" (frames in Combine/Game_UI.json):
/// the base skill buttons, 80 x 80 in a row from x 0 every 82 (01, 01b, 02, 02b, 03, 03b, 03c, 04,
/// 04b, 04c); at y 84 the picked orbs (48 x 48 every 50), the pause button (64 x 64 at x 260), the
/// stars lit and dark (72 x 72 at x 330 and 404), the chest shut and open (150 x 130 at x 480
/// and 634) and the close button (48 x 48 at x 790); at y 220 the boss bar frame (420 x 40), the gold and blue button faces (200 x 72 at x
/// 430 and 634); from y 300 the three walls (640 x 56, every 84); at y 552 the grey face of a
/// disabled wide button (200 x 72).
bool DrawGameSheet(const std::string& dir) {
  constexpr double kWallHeight = 56;  // the life wall's height in the battle's layout
  Picture pic(840, 628);
  cairo_t* cr = pic.cr();
  const int kinds[10] = {1, 1, 2, 2, 3, 3, 3, 4, 4, 4};
  const bool lit[10] = {false, true, false, true, false, true, false, false, true, false};
  const bool locked[10] = {false, false, false, false, false, false, true, false, false, true};
  for (int i = 0; i < 10; ++i) SkillButton(cr, i * 82.0, 0, kinds[i], lit[i], locked[i]);
  for (int element = 0; element < 5; ++element) PickedOrb(cr, element * 50.0, 84, element);
  // The pause button: two bars on a round face.
  cairo_arc(cr, 292, 116, 30, 0, 2 * kPi);
  VerticalGradient(cr, 86, 146, {0.40, 0.50, 0.75}, {0.15, 0.20, 0.40});
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Source(cr, kCream);
  cairo_rectangle(cr, 280, 100, 8, 32);
  cairo_rectangle(cr, 296, 100, 8, 32);
  cairo_fill(cr);
  for (int on = 0; on < 2; ++on) {
    const double cx = on ? 366 : 440, cy = 120;
    FivePointStar(cr, cx, cy, 34);
    if (on)
      VerticalGradient(cr, cy - 34, cy + 34, {1.0, 0.93, 0.45}, kDeepGold);
    else
      Source(cr, {0.25, 0.22, 0.32});
    cairo_fill_preserve(cr);
    Source(cr, kNight);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  Chest(cr, 480, 84, false);
  Chest(cr, 634, 84, true);
  // The close button: a cross on a red face, 48 x 48 at x 790.
  cairo_arc(cr, 814, 108, 22, 0, 2 * kPi);
  VerticalGradient(cr, 86, 130, {0.95, 0.35, 0.30}, {0.60, 0.10, 0.10});
  cairo_fill_preserve(cr);
  Source(cr, kNight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Source(cr, kCream);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 805, 99);
  cairo_line_to(cr, 823, 117);
  cairo_move_to(cr, 823, 99);
  cairo_line_to(cr, 805, 117);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  RoundedBox(cr, 1, 221, 418, 38, 12);
  Source(cr, kNight, 0.9);
  cairo_fill_preserve(cr);
  Source(cr, kRed);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  CentredText(cr, "BOSS", 34, 240, 16, kGold, 1.5);
  ButtonFace(cr, 430, 220, {1.0, 0.86, 0.35}, kDeepGold);
  ButtonFace(cr, 634, 220, {0.45, 0.65, 0.95}, {0.15, 0.28, 0.60});
  for (int damage = 0; damage < 3; ++damage) {
    cairo_save(cr);
    cairo_translate(cr, 0, 300 + damage * 84.0);
    cairo_scale(cr, 1, kWallHeight / 80.0);
    Wall(cr, 0, damage);
    cairo_restore(cr);
  }
  ButtonFace(cr, 0, 552, {0.62, 0.62, 0.64}, {0.38, 0.38, 0.42});
  FrameList list;
  const std::string game = "Resources/UI/Game/";
  const char* buttons[10] = {"01", "01b", "02", "02b", "03", "03b", "03c", "04", "04b", "04c"};
  for (int i = 0; i < 10; ++i) list.Add(game + "UnderUI-" + buttons[i] + ".png", i * 82, 0, 80, 80);
  for (int element = 1; element <= 5; ++element)
    list.Add(game + "UnderUI-Skill0" + std::to_string(element) + "a.png", (element - 1) * 50, 84, 48, 48);
  list.Add(game + "pause.png", 260, 84, 64, 64);
  list.Add(game + "star-on.png", 330, 84, 72, 72);
  list.Add(game + "star-off.png", 404, 84, 72, 72);
  list.Add(game + "chest-shut.png", 480, 84, 150, 130);
  list.Add(game + "chest-open.png", 634, 84, 150, 130);
  list.Add(game + "close.png", 790, 84, 48, 48);
  list.Add(game + "boss-bar.png", 0, 220, 420, 40);
  list.Add(game + "button-gold.png", 430, 220, 200, 72);
  list.Add(game + "button-blue.png", 634, 220, 200, 72);
  list.Add(game + "button-grey.png", 0, 552, 200, 72);
  const char* walls[3] = {"", "a", "b"};
  for (int damage = 0; damage < 3; ++damage) list.Add(game + "0000-1" + walls[damage] + ".png", 0, 300 + damage * 84, 640, kWallHeight);
  return pic.Save(dir + "/Combine/Game_UI.png") && list.SaveSpread(dir, "Game_UI");
}

/// One battle field of 320 x 568 at (x, y), drawn at half the design size: a meadow or a canyon,
/// darker and redder for a boss stage, with `variant` moving its features.
void Field(cairo_t* cr, double x, double y, bool canyon, bool boss, int variant) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, 320, 568);
  cairo_clip(cr);
  const Rgb top = canyon ? Rgb{0.85, 0.55, 0.30} : Rgb{0.45, 0.72, 0.38};
  const Rgb bottom = canyon ? Rgb{0.55, 0.30, 0.15} : Rgb{0.25, 0.50, 0.22};
  VerticalGradient(cr, y, y + 568, top, bottom);
  cairo_paint(cr);
  for (int i = 0; i < 12; ++i) {  // stripes of the field
    cairo_rectangle(cr, x, y + i * 48.0, 320, 24);
    Source(cr, {1, 1, 1}, 0.05);
    cairo_fill(cr);
  }
  // The path the monsters walk.
  cairo_move_to(cr, x + 130 + variant * 10, y);
  cairo_curve_to(cr, x + 90, y + 200, x + 230, y + 350, x + 150, y + 568);
  cairo_line_to(cr, x + 200, y + 568);
  cairo_curve_to(cr, x + 280, y + 350, x + 140, y + 200, x + 190 + variant * 10, y);
  cairo_close_path(cr);
  Source(cr, canyon ? Rgb{0.70, 0.45, 0.25} : Rgb{0.72, 0.62, 0.40}, 0.8);
  cairo_fill(cr);
  for (int i = 0; i < 14; ++i) {  // tufts, rocks
    const double fx = x + std::fmod(37.0 * (i + 1) * (variant + 2), 300.0) + 10;
    const double fy = y + std::fmod(71.0 * (i + 3) * (variant + 1), 520.0) + 20;
    if (canyon) {
      cairo_move_to(cr, fx - 12, fy + 8);
      cairo_line_to(cr, fx - 4, fy - 10);
      cairo_line_to(cr, fx + 10, fy - 6);
      cairo_line_to(cr, fx + 14, fy + 8);
      cairo_close_path(cr);
      Source(cr, {0.45, 0.25, 0.12});
    } else {
      cairo_arc(cr, fx, fy, 7, 0, 2 * kPi);
      Source(cr, i % 4 == 0 ? Rgb{0.95, 0.85, 0.30} : Rgb{0.20, 0.45, 0.18});
    }
    cairo_fill(cr);
  }
  if (boss) {
    cairo_pattern_t* shade = cairo_pattern_create_radial(x + 160, y + 150, 20, x + 160, y + 150, 360);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.6, 0.0, 0.1, 0.15);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.15, 0.0, 0.1, 0.55);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
  }
  cairo_restore(cr);
}

/// "Combine/GameMap.png" (frames in Combine/GameMap.json): the stage fields meadow-1 to -3 and
/// meadow-boss in the upper row, canyon-1 to -3 and canyon-boss in the lower, 320 x 568 each.
bool DrawMapSheet(const std::string& dir) {
  Picture pic(1280, 1136);
  cairo_t* cr = pic.cr();
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) Field(cr, col * 320.0, row * 568.0, row == 1, col == 3, col);
  FrameList list;
  const char* fields[8] = {"meadow-1", "meadow-2", "meadow-3", "meadow-boss",
                           "canyon-1", "canyon-2", "canyon-3", "canyon-boss"};
  for (int i = 0; i < 8; ++i)
    list.Add(std::string("Resources/UI/Game/Map/") + fields[i] + ".jpg", (i % 4) * 320, (i / 4) * 568, 320, 568);
  return pic.Save(dir + "/Combine/GameMap.png") && list.SaveSpread(dir, "GameMap");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = DrawLogo(dir);
  ok = DrawPad(dir + "/PAD01.png", false) && ok;
  ok = DrawPad(dir + "/PAD02.png", true) && ok;
  ok = DrawInstruction(dir) && ok;
  ok = DrawWaitButtons(dir) && ok;
  ok = DrawSetSwitches(dir) && ok;
  ok = DrawMonsterIcons(dir) && ok;
  ok = DrawShareSheet(dir) && ok;
  ok = DrawSkillSheet(dir) && ok;
  ok = DrawDemonIcons(dir) && ok;
  ok = DrawPetFigures(dir) && ok;
  ok = DrawWaitTeamSheet(dir) && ok;
  ok = DrawTalentIcons(dir) && ok;
  ok = DrawGameSheet(dir) && ok;
  ok = DrawMapSheet(dir) && ok;
  ok = art::DrawElementIcons(dir) && ok;
  ok = art::DrawLobbySheets(dir) && ok;
  return ok ? 0 : 1;
}
