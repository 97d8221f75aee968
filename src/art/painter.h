// A small anti-aliased painter for the procedural sprites. Regions are signed distances in
// pixels (negative inside), so every edge gets exact one-pixel coverage and strokes, growth and
// rounding come from the same function. Pixels are kept premultiplied in floats while painting,
// so layered shading does not band, and leave as an Image once.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/draw/font.h"
#include "platform/draw/image.h"
#include "platform/math/geometry.h"

namespace flagshot::art {

// Straight alpha, each channel 0..1.
struct Colour4 {
  double r = 0, g = 0, b = 0, a = 1;
};
constexpr Colour4 hex(uint32_t rrggbb, double alpha = 1) {
  return {((rrggbb >> 16) & 0xFF) / 255.0, ((rrggbb >> 8) & 0xFF) / 255.0, (rrggbb & 0xFF) / 255.0,
          alpha};
}
Colour4 mix(Colour4 a, Colour4 b, double t);
// amount > 0 goes towards white, < 0 towards black.
Colour4 shade(Colour4 c, double amount);
Colour4 withAlpha(Colour4 c, double alpha);

class Region {
 public:
  using Fn = std::function<double(Vec2)>;
  Region(Fn distance, Box bounds) : fn_(std::move(distance)), bounds_(bounds) {}
  double operator()(Vec2 p) const { return fn_(p); }
  // Outside these bounds the distance is positive (nothing to paint).
  const Box& bounds() const { return bounds_; }

 private:
  Fn fn_;
  Box bounds_;
};

Region circle(Vec2 centre, double radius);
Region ellipse(Vec2 centre, double rx, double ry);
Region roundRect(double left, double top, double right, double bottom, double radius);
// Any simple polygon, concave ones too.
Region polygon(std::vector<Vec2> points);
// A convex polygon with its corners rounded by `radius`, staying inside the given outline.
Region roundPolygon(const std::vector<Vec2>& convex, double radius);
// A thick line with round caps.
Region capsule(Vec2 a, Vec2 b, double width);
// A regular star with `points` tips, the first pointing up.
Region star(Vec2 centre, double outer, double inner, int points, double roundness = 0);

Region unite(const Region& a, const Region& b);
Region intersect(const Region& a, const Region& b);
Region subtract(const Region& a, const Region& b);
// A band of `width` centred on the region's edge.
Region outline(const Region& a, double width);
Region grow(const Region& a, double by);
Region rotated(const Region& a, Vec2 pivot, double degrees);  // counterclockwise on screen
Region moved(const Region& a, Vec2 by);
// Mirrored about the vertical line x = axis.
Region mirrored(const Region& a, double axis);

using Paint = std::function<Colour4(Vec2)>;
Paint solid(Colour4 c);
struct Stop {
  double at;
  Colour4 colour;
};
Paint linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
Paint radial(Vec2 centre, double radius, std::vector<Stop> stops);

// Puts a drawing made in its own coordinates somewhere else: its `pivot` lands on `at`, scaled
// by `scale` and turned counterclockwise on screen by `degrees`.
struct Transform {
  Vec2 pivot, at;
  double scale = 1, degrees = 0;
  bool identity() const { return scale == 1 && degrees == 0 && pivot == at; }
  Vec2 toLocal(Vec2 screen) const;
};
Region transformed(const Region& a, const Transform& t);
// `samples` x `samples` looks per pixel, averaged, so fine patterns drawn smaller stay calm.
Paint transformed(const Paint& paint, const Transform& t, int samples = 1);

// Coverage 0..1 per pixel.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> a;
  Mask() = default;
  Mask(int w, int h) : width(w), height(h), a(static_cast<size_t>(w) * h, 0.0f) {}
  float at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f
                                                       : a[static_cast<size_t>(y) * width + x];
  }
  // Three box passes: close to a gaussian of the given radius.
  void blur(double radius);
  // Round growth by `by` pixels, anti-aliased.
  Mask dilated(double by) const;
};

struct TextStyle {
  double scale = 1;
  HAlign halign = HAlign::center;
  VAlign valign = VAlign::middle;
  Paint fill = solid({1, 1, 1, 1});
  Colour4 outline{0.04, 0.18, 0.15, 1};
  double outlineWidth = 0;  // 0: no outline
  Colour4 shadow{0, 0, 0, 0.35};
  Vec2 shadowOffset{0, 0};  // zero: no shadow
  double shadowBlur = 2;
};

// Glyph coverage of laid-out text; glyphs scaled up keep sharp edges.
Mask textMask(const Font& font, std::string_view utf8, Vec2 at, HAlign halign, VAlign valign,
              double scale, int width, int height);

// A premultiplied float pixel as it leaves a painter: straight, clamped, rounded to bytes.
inline Rgba pixelOf(float r, float g, float b, float a) {
  auto byte = [](double v) {
    return static_cast<uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255 + 0.5);
  };
  if (a <= 0) return {};
  if (a == 1) return {byte(r), byte(g), byte(b), 255};  // dividing by one changes nothing
  double alpha = a;
  return {byte(r / alpha), byte(g / alpha), byte(b / alpha), byte(alpha)};
}

class Painter {
 public:
  Painter(int width, int height);
  explicit Painter(const Image& start);

  int width() const { return width_; }
  int height() const { return height_; }

  void fill(const Region& region, const Paint& paint, double opacity = 1);
  void fill(const Region& region, Colour4 colour) { fill(region, solid(colour)); }
  void stroke(const Region& region, double width, Colour4 colour) {
    fill(outline(region, width), solid(colour));
  }
  // The mask's pixel (x, y) lands on (x + dx, y + dy).
  void fill(const Mask& mask, const Paint& paint, double opacity = 1, int dx = 0, int dy = 0);
  void fill(const Mask& mask, Colour4 colour) { fill(mask, solid(colour)); }
  // A soft drop shadow of the region, drawn under whatever comes next.
  void shadow(const Region& region, double blur, Vec2 offset, Colour4 colour);
  Mask mask(const Region& region) const;
  void text(const Font& font, std::string_view utf8, Vec2 at, const TextStyle& style);
  // Composites an image "over" at (x, y).
  void draw(const Image& image, int x, int y, double opacity = 1);

  Image image() const;

 private:
  void blend(size_t index, Colour4 c, double coverage);
  int width_, height_;
  std::vector<float> px_;  // premultiplied r, g, b, a
};

// A painter seen through a transform, for pieces that one function paints at any place, size
// and angle. Through the identity it paints exactly what the painter itself would.
class PlacedPainter {
 public:
  PlacedPainter(Painter& painter, Transform t = {});
  void fill(const Region& region, const Paint& paint, double opacity = 1);
  void fill(const Region& region, Colour4 colour) { fill(region, solid(colour)); }
  void stroke(const Region& region, double width, Colour4 colour) {
    fill(outline(region, width), solid(colour));
  }
  // The shadow falls straight down on screen, its blur and offset scaled with the piece.
  void shadow(const Region& region, double blur, Vec2 offset, Colour4 colour);

 private:
  Painter& painter_;
  Transform t_;
  int samples_;
};

}  // namespace flagshot::art
