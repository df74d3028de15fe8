// The flat pixel canvas, its block letters, the PNG writer and the sheets' frame documents.
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "Art.h"

namespace art {
namespace {

// Paints shapes and block text into an RGBA pixel buffer, four bytes a pixel, row by row from the
// top, and turns it into PNG files and JSON frame lists. The shapes, text and Overlay reach the
// pixels through Put, which clips and blends; Blit copies bytes straight across instead. Later
// drawing covers earlier drawing, so call order decides what is seen. WriteSheet ties the parts
// together: it places the pictures, records their rectangles in a FrameList, copies them onto one
// canvas, then saves the image and the list under the same stem.
constexpr double kPi = 3.14159265358979323846;

/// The block letters, seven rows each; '#' is a lit square.
const std::map<char, std::vector<std::string>>& Font() {
  // Glyphs may differ in width, but the rows of one glyph must be equally long, because the text
  // advance is taken from its first row. The space entry must stay: Glyph falls back to it with
  // at(), which throws when the key is absent.
  static const std::map<char, std::vector<std::string>> font{
      {' ', {"...", "...", "...", "...", "...", "...", "..."}},
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
      {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
      {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
      {'!', {"#", "#", "#", "#", "#", ".", "#"}},
      {'%', {"##..#", "##.#.", "..#..", ".#...", "#.##.", "...##", "....."}},
  };
  return font;
}

// Lower case is drawn as upper case, and a character without a glyph, such as '4', becomes a
// space. The unsigned char cast matters because toupper is undefined for negative values.
const std::vector<std::string>& Glyph(char ch) {
  const auto& font = Font();
  const auto found = font.find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  return found != font.end() ? found->second : font.at(' ');
}

// Writes the highest byte first, as PNG requires on every machine: 320 becomes 00 00 01 40.
void Append32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// The length counts the data alone, while the checksum covers the four-letter kind and the data
// together.
void Chunk(std::string& out, const char* kind, const std::string& data) {
  Append32(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(kind, 4) + data;
  out += body;
  Append32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// No folder is created here, so a path in an absent one fails to open, prints FAILED and returns
// false.
bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const bool ok = static_cast<bool>(out);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

}  // namespace

// Writes each rectangle on one line. Names go into the JSON unescaped, so they must hold no quotes
// or backslashes.
bool FrameList::Save(const std::string& dir, const std::string& stem) const {
  std::string text = "{\n \"texture\": \"Combine/" + stem + ".png\",\n \"frames\": {\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    const auto& [name, r] = frames[i];
    text += "  \"" + name + "\": {\"rect\": [" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " +
            std::to_string(r[2]) + ", " + std::to_string(r[3]) + "]}" + (i + 1 < frames.size() ? ",\n" : "\n");
  }
  return WriteBytes(dir + "/Combine/" + stem + ".json", text + " }\n}\n");
}

// Gives the same data as Save, but with each rectangle number on its own line.
bool FrameList::SaveSpread(const std::string& dir, const std::string& stem) const {
  std::string text = "{\n \"texture\": \"Combine/" + stem + ".png\",\n \"frames\": {";
  for (size_t i = 0; i < frames.size(); ++i) {
    const auto& [name, r] = frames[i];
    // The comma goes before every entry except the first, so none trails after the last.
    text += std::string(i ? "," : "") + "\n  \"" + name + "\": {\n   \"rect\": [\n";
    for (size_t k = 0; k < 4; ++k) text += "    " + std::to_string(r[k]) + (k < 3 ? ",\n" : "\n");
    text += "   ]\n  }";
  }
  // With no frames the brace closes on the line that opened it, giving an empty object.
  return WriteBytes(dir + "/Combine/" + stem + ".json", text + (frames.empty() ? "}\n}\n" : "\n }\n}\n"));
}

// Blends c over the pixel with straight, not premultiplied, alpha. White at alpha 128 over opaque
// black gives outA 128 + 255 * 127 / 255 = 255 and channels of 255 * 128 / 255 = 128.
void Canvas::Put(int x, int y, const Rgba& c) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  if (c.a == 255) return Set(x, y, c);
  const int oldA = p[3], outA = c.a + oldA * (255 - c.a) / 255;
  // Two fully transparent colours leave nothing to draw, and outA is the divisor below.
  if (outA == 0) return;
  const int channels[3] = {c.r, c.g, c.b};
  for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((channels[k] * c.a + p[k] * oldA * (255 - c.a) / 255) / outA);
  p[3] = static_cast<uint8_t>(outA);
}

// Replaces all four channels without blending, so a transparent colour erases what was there.
void Canvas::Set(int x, int y, const Rgba& c) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b);
  p[3] = static_cast<uint8_t>(c.a);
}

void Canvas::Rect(int x, int y, int w, int h, const Rgba& c) {
  // Limiting the loops to the canvas avoids visiting pixels Put would reject; a zero or negative
  // size draws nothing.
  for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) Put(xx, yy, c);
}

void Canvas::Rounded(int x, int y, int w, int h, int r, const Rgba& c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      // dx and dy tell how far the pixel's centre lies beyond the corner circle's centre, and are
      // 0 along the straight parts. With x = 0 and r = 3, column 0 gives 2.5 and column 1 gives
      // 1.5; in the top row (dy 2.5) the first is left out (12.5 > 9) and the second drawn (8.5).
      const double dx = std::max({x + r - xx - 0.5, 0.0, xx + 0.5 - (x + w - r)});
      const double dy = std::max({y + r - yy - 0.5, 0.0, yy + 0.5 - (y + h - r)});
      if (dx * dx + dy * dy <= r * r) Put(xx, yy, c);
    }
}

// A pixel counts when its centre, half a pixel in from its corner, lies within r. The box is cut
// to whole pixels, with one added so the last partial column and row are tested.
void Canvas::Disc(double cx, double cy, double r, const Rgba& c) {
  for (int yy = static_cast<int>(cy - r); yy < static_cast<int>(cy + r) + 1; ++yy)
    for (int xx = static_cast<int>(cx - r); xx < static_cast<int>(cx + r) + 1; ++xx)
      if (std::pow(xx + 0.5 - cx, 2.0) + std::pow(yy + 0.5 - cy, 2.0) <= r * r) Put(xx, yy, c);
}

// Both radii are divisors and must be above zero.
void Canvas::Diamond(double cx, double cy, double rx, double ry, const Rgba& c) {
  for (int yy = static_cast<int>(cy - ry); yy < static_cast<int>(cy + ry) + 1; ++yy)
    for (int xx = static_cast<int>(cx - rx); xx < static_cast<int>(cx + rx) + 1; ++xx)
      if (std::fabs(xx + 0.5 - cx) / rx + std::fabs(yy + 0.5 - cy) / ry <= 1.0) Put(xx, yy, c);
}

void Canvas::Star(double cx, double cy, double r, const Rgba& c) {
  std::array<std::pair<double, double>, 10> points;
  for (int k = 0; k < 10; ++k) {
    // Ten corners 36 degrees apart alternate between the outer radius and 0.45 of it; starting at
    // -90 degrees puts a tip at the top, since y grows downwards.
    const double radius = k % 2 == 0 ? r : r * 0.45, angle = -kPi / 2 + k * kPi / 5;
    points[static_cast<size_t>(k)] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
  }
  for (int yy = static_cast<int>(cy - r); yy < static_cast<int>(cy + r) + 1; ++yy)
    for (int xx = static_cast<int>(cx - r); xx < static_cast<int>(cx + r) + 1; ++xx) {
      const double px = xx + 0.5, py = yy + 0.5;
      bool inside = false;
      for (size_t i = 0; i < points.size(); ++i) {
        const auto [x1, y1] = points[i];
        const auto [x2, y2] = points[(i + 1) % points.size()];
        // Even-odd test: each edge crossed to the right of the pixel flips inside. The first
        // condition also skips level edges, which keeps y2 - y1 from being zero in the division.
        if ((y1 > py) != (y2 > py) && px < x1 + (py - y1) * (x2 - x1) / (y2 - y1)) inside = !inside;
      }
      if (inside) Put(xx, yy, c);
    }
}

// Paints the edge colour, the inset fill, then a translucent highlight, which must come last to
// tint the fill. For 100 x 64 with r 10 and border 3, the fill is 94 x 58 with radius 7 and the
// highlight 74 x 8.
void Canvas::Framed(int x, int y, int w, int h, int r, const Rgba& edge, const Rgba& fill, int border) {
  Rounded(x, y, w, h, r, edge);
  Rounded(x + border, y + border, w - 2 * border, h - 2 * border, std::max(1, r - border), fill);
  Rect(x + border + r, y + border + 2, w - 2 * (border + r), std::max(2, h / 8), {255, 255, 255, 50});
}

void Canvas::Text(int x, int y, const std::string& words, int scale, const Rgba& c, const Rgba* shadow) {
  // The whole shadow is drawn first, one font square down and right, so no letter is covered by
  // its neighbour's shadow.
  if (shadow) Text(x + scale, y + scale, words, scale, *shadow);
  int cx = x;
  for (const char ch : words) {
    const auto& glyph = Glyph(ch);
    for (size_t row = 0; row < glyph.size(); ++row)
      for (size_t col = 0; col < glyph[row].size(); ++col)
        if (glyph[row][col] == '#')
          Rect(cx + static_cast<int>(col) * scale, y + static_cast<int>(row) * scale, scale, scale, c);
    // One empty column follows each glyph: at scale 3, 'A' advances 18 pixels and 'I' 12.
    // TextWidth repeats this sum and must change with it, or centred text shifts.
    cx += (static_cast<int>(glyph[0].size()) + 1) * scale;
  }
}

void Canvas::TextCentred(int cx, int y, const std::string& words, int scale, const Rgba& c, const Rgba* shadow) {
  Text(cx - TextWidth(words, scale) / 2, y, words, scale, c, shadow);
}

// Copies whole rows, alpha included, with no clipping: the other canvas must fit entirely inside
// this one at (x, y).
void Canvas::Blit(const Canvas& other, int x, int y) {
  for (int yy = 0; yy < other.height_; ++yy)
    std::copy_n(&other.pixels_[static_cast<size_t>(yy) * other.width_ * 4], other.width_ * 4,
                &pixels_[(static_cast<size_t>(y + yy) * width_ + x) * 4]);
}

// Unlike Blit, this blends and may hang over the edges, since Put clips each pixel.
void Canvas::Overlay(const Canvas& other, int x, int y) {
  for (int yy = 0; yy < other.height_; ++yy)
    for (int xx = 0; xx < other.width_; ++xx) {
      const uint8_t* p = &other.pixels_[(static_cast<size_t>(yy) * other.width_ + xx) * 4];
      if (p[3]) Put(x + xx, y + yy, {p[0], p[1], p[2], p[3]});
    }
}

bool Canvas::Save(const std::string& path) const { return WriteBytes(path, EncodePng(width_, height_, pixels_)); }

int TextWidth(const std::string& words, int scale) {
  int width = 0;
  for (const char ch : words) width += (static_cast<int>(Glyph(ch)[0].size()) + 1) * scale;
  // Drops the gap after the last glyph: "HI" at scale 2 is (6 + 4) * 2 - 2 = 18. An empty string
  // gives -scale.
  return width - scale;
}

// Expects width * height * 4 bytes in rgba, rows from the top without padding.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  std::string raw;
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // Every PNG row starts with a filter byte; 0 means the row is stored unfiltered.
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(rgba.data()) + y * row, row);
  }
  // compressBound gives the largest possible output; compress2 then sets packedSize to the bytes
  // used, and the resize cuts off the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  packed.resize(packedSize);
  std::string header;
  Append32(header, static_cast<uint32_t>(width));
  Append32(header, static_cast<uint32_t>(height));
  // Eight bits a channel, colour type 6 (RGBA), standard compression and filtering, no interlace.
  // The explicit length keeps the zero bytes, which would otherwise end the string.
  header += std::string("\x08\x06\x00\x00\x00", 5);
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  return png;
}

// Fills rows from left to right in the given order. A first pass records the places, because the
// sheet's height is known only afterwards; the second copies each picture to the place with the
// same index.
bool WriteSheet(const std::string& dir, const std::string& stem,
                const std::vector<std::pair<std::string, Canvas>>& frames) {
  int width = 0;
  for (const auto& [name, frame] : frames) width = std::max(width, frame.width() + 4);
  width = std::max(512, width);
  int x = 0, y = 0, rowHeight = 0;
  FrameList list;
  for (const auto& [name, frame] : frames) {
    // Starts a new row below the tallest picture of the last one. At width 512, pictures of 200 x
    // 100 land at x 0 and 202; the third would end at 604, so it goes to x 0, y 102. The width
    // exceeds every picture's, so a new row always has room for one.
    if (x + frame.width() > width) x = 0, y += rowHeight + 2, rowHeight = 0;
    list.Add(name, x, y, frame.width(), frame.height());
    x += frame.width() + 2;
    rowHeight = std::max(rowHeight, frame.height());
  }
  Canvas sheet(width, y + rowHeight);
  for (size_t i = 0; i < frames.size(); ++i) sheet.Blit(frames[i].second, list.frames[i].second[0], list.frames[i].second[1]);
  // The frame list is written only when the image was saved.
  return sheet.Save(dir + "/Combine/" + stem + ".png") && list.SaveSpread(dir, stem);
}

}  // namespace art
