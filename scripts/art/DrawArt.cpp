// Draws the game's pictures that are not cut from artwork: the logo, the letterbox pads, the first
// instruction sheet and the lobby's achievement button frames. Run by scripts/draw-art, which
// writes them under Resources/; the output is the same on every run.
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {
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
  cairo_pattern_t* shade = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r);
  cairo_pattern_add_color_stop_rgb(shade, 0, std::fmin(1, body.r + 0.3), std::fmin(1, body.g + 0.3),
                                   std::fmin(1, body.b + 0.3));
  cairo_pattern_add_color_stop_rgb(shade, 1, body.r * 0.7, body.g * 0.7, body.b * 0.7);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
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

/// A rounded card with a title and body lines.
void Card(cairo_t* cr, double x, double y, double w, double h, const std::string& title,
          const std::vector<std::string>& lines) {
  RoundedBox(cr, x, y, w, h, 18);
  Source(cr, kNight, 0.85);
  cairo_fill_preserve(cr);
  Source(cr, kGold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  CentredText(cr, title, x + w / 2, y + 30, 26, kGold, 2);
  for (size_t i = 0; i < lines.size(); ++i)
    CentredText(cr, lines[i], x + w / 2, y + 66 + i * 28.0, 20, kCream, 0, kNight, false);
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

bool DrawInstruction(const std::string& dir) {
  Picture pic(540, 958);
  cairo_t* cr = pic.cr();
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
  // The defence line and the team behind it.
  cairo_rectangle(cr, 40, 500, 460, 10);
  Source(cr, kRed);
  cairo_fill(cr);
  CentredText(cr, "Hold the line!", 140, 482, 24, kCream, 3, kRed);
  for (int i = 0; i < 4; ++i) Pet(cr, 105 + i * 110.0, 565, 32, kPets[i]);
  // A skill shot from the second pet at a monster, and the tap that fired it.
  cairo_move_to(cr, 215, 530);
  cairo_line_to(cr, 355, 425);
  Source(cr, kGold);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  Star(cr, 360, 420, 26, kGold);
  Tap(cr, 215, 575);
  Card(cr, 40, 650, 460, 150, "Fire your pets' skills",
       {"Tap a pet to fire its skill chain.", "Each skill charges again after it fires.",
        "Stop every monster before the line."});
  // The lobby's tool row.
  const char* tools[] = {"Team", "Quests", "Skills", "Summon", "Shop"};
  for (int i = 0; i < 5; ++i) {
    RoundedBox(cr, 44 + i * 92.0, 820, 84, 56, 12);
    Source(cr, kGold);
    cairo_fill(cr);
    CentredText(cr, tools[i], 86 + i * 92.0, 848, 17, kNight);
  }
  CentredText(cr, "Build your team in the lobby below", 270, 900, 20, kCream, 0, kNight, false);
  CentredText(cr, "Tap anywhere to begin", 270, 936, 22, kGold, 2);
  return pic.Save(dir + "/Combine/WaitSetTeaching_UI.png");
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
    cairo_move_to(cr, cx - 12, 10);
    cairo_line_to(cr, cx + 12, 10);
    cairo_curve_to(cr, cx + 12, 26, cx + 4, 28, cx + 3, 30);
    cairo_line_to(cr, cx + 7, 34);
    cairo_line_to(cr, cx - 7, 34);
    cairo_line_to(cr, cx - 3, 30);
    cairo_curve_to(cr, cx - 4, 28, cx - 12, 26, cx - 12, 10);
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
  return ok ? 0 : 1;
}
