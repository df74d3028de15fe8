// What the drawing program's parts share: the sheets' frame documents, the flat pixel canvas with
// its block letters and PNG writer, and the entry points of the pictures drawn on that canvas.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace art {

/// A sheet's frame document: the texture and, per frame name, its rectangle. `Save` writes each
/// frame on one line; `SaveSpread` writes every member on a line of its own, one space a level.
struct FrameList {
  std::vector<std::pair<std::string, std::array<int, 4>>> frames;
  void Add(const std::string& name, int x, int y, int w, int h) { frames.push_back({name, {x, y, w, h}}); }
  bool Save(const std::string& dir, const std::string& stem) const;
  bool SaveSpread(const std::string& dir, const std::string& stem) const;
};

/// A colour of 0-255 channels; alpha 255 is opaque.
struct Rgba {
  int r, g, b, a = 255;
};

/// An RGBA picture of straight (not premultiplied) channels with the few operations flat pixel
/// art needs. Every operation sets whole pixels, blending by `Put`, so the same calls give the same
/// bytes on every machine.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {}
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  /// Lays `c` over the pixel at (x, y); outside the picture nothing happens.
  void Put(int x, int y, const Rgba& c);
  /// Sets the pixel at (x, y) to `c`, alpha and all.
  void Set(int x, int y, const Rgba& c);
  void Rect(int x, int y, int w, int h, const Rgba& c);
  /// A box whose corners are quarter discs of radius r.
  void Rounded(int x, int y, int w, int h, int r, const Rgba& c);
  /// Every pixel whose centre lies within r of (cx, cy).
  void Disc(double cx, double cy, double r, const Rgba& c);
  void Diamond(double cx, double cy, double rx, double ry, const Rgba& c);
  /// A five-pointed star standing on two points, filled by an even-odd test of its outline.
  void Star(double cx, double cy, double r, const Rgba& c);
  /// A rounded box with an edge colour, its fill and a light band along the top.
  void Framed(int x, int y, int w, int h, int r, const Rgba& edge, const Rgba& fill, int border = 4);
  /// Block letters with their top-left corner at (x, y), a shadow one `scale` down and right.
  void Text(int x, int y, const std::string& words, int scale, const Rgba& c, const Rgba* shadow = nullptr);
  void TextCentred(int cx, int y, const std::string& words, int scale, const Rgba& c, const Rgba* shadow = nullptr);
  /// Copies `other` in with its top-left corner at (x, y), replacing what was there.
  void Blit(const Canvas& other, int x, int y);
  /// Lays every pixel of `other` that is not clear over this picture at (x, y).
  void Overlay(const Canvas& other, int x, int y);
  bool Save(const std::string& path) const;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

/// The width of `words` in block letters at `scale`.
int TextWidth(const std::string& words, int scale);

/// A PNG of 8-bit RGBA rows, each unfiltered, in one IDAT deflated at level 9.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

/// Packs the frames in rows and writes Combine/<stem>.png and Combine/<stem>.json.
bool WriteSheet(const std::string& dir, const std::string& stem,
                const std::vector<std::pair<std::string, Canvas>>& frames);

/// The lobby's flat sheets (item icons and pictures, achievements, skills, shop, ads, stage map).
bool DrawLobbySheets(const std::string& dir);
/// "Combine/GameElement.png": the battle's element orb icons.
bool DrawElementIcons(const std::string& dir);

}  // namespace art
