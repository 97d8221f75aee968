#include "art/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace flagshot::art {
namespace {

constexpr double kPi = std::numbers::pi;

double paintedArea(const Image& image) {
  double sum = 0;
  for (Rgba p : image.pixels) sum += p.a / 255.0;
  return sum;
}

TEST(PainterTest, FilledAreasMatchTheGeometryAndEdgesAreSoft) {
  struct Case {
    std::string name;
    Region region;
    double area;
  };
  // An L: a 60x60 square less its 30x30 upper right quarter (concave).
  std::vector<Vec2> ell = {{10.3, 10.3}, {40.3, 10.3}, {40.3, 40.3},
                           {70.3, 40.3}, {70.3, 70.3}, {10.3, 70.3}};
  const Case cases[] = {
      {"circle", circle({50.3, 49.7}, 30), kPi * 30 * 30},
      {"ellipse", ellipse({50, 50}, 40, 20), kPi * 40 * 20},
      {"round rect", roundRect(10, 20, 90, 70, 12), 80 * 50 - (4 - kPi) * 12 * 12},
      {"concave polygon", polygon(ell), 60 * 60 - 30 * 30},
      {"capsule", capsule({20, 50}, {80, 50}, 16), 60 * 16 + kPi * 8 * 8},
      {"ring", outline(circle({50, 50}, 30), 6), kPi * (33 * 33 - 27 * 27)},
      {"hole", subtract(circle({50, 50}, 30), circle({50, 50}, 10)), kPi * (900 - 100)},
      {"turned box", rotated(roundRect(30, 40, 70, 60, 0), {50, 50}, 30), 40 * 20},
      {"placed box", transformed(roundRect(0, 0, 20, 10, 0), {{10, 5}, {50, 50}, 2, 30}), 40 * 20},
      {"mirrored L", mirrored(polygon(ell), 50), 60 * 60 - 30 * 30},
  };
  for (const Case& c : cases) {
    Painter p(100, 100);
    p.fill(c.region, Colour4{1, 1, 1, 1});
    Image image = p.image();
    EXPECT_NEAR(paintedArea(image), c.area, c.area * 0.004) << c.name;
    int partial = 0;
    for (Rgba px : image.pixels) partial += px.a > 20 && px.a < 235;
    EXPECT_GT(partial, 10) << c.name << ": edges are not anti-aliased";
  }
}

TEST(PainterTest, PlacedDrawingsTurnCounterclockwiseAndScaleTheirEdges) {
  // A dot right of the pivot, turned a quarter, lands above the place: y grows downwards.
  Region dot = circle({30, 20}, 4);
  Transform t{{20, 20}, {50, 50}, 2, 90};
  Region placed = transformed(dot, t);
  EXPECT_LT(placed({50, 30}), 0);  // 10 px right of the pivot, twice as far up
  EXPECT_GT(placed({70, 50}), 0);
  EXPECT_NEAR(placed({50, 30}), -8, 1e-9);  // distances scale too, so edges stay one pixel soft
  Vec2 back = t.toLocal({50, 30});
  EXPECT_NEAR(back.x, 30, 1e-9);
  EXPECT_NEAR(back.y, 20, 1e-9);

  // Through the identity a placed painter paints exactly what the painter would.
  Paint bands = [](Vec2 p) { return Colour4{std::fmod(p.x, 3) / 3, 0.5, 0.2, 1}; };
  Painter direct(40, 40), through(40, 40);
  direct.fill(circle({20, 20}, 15), bands);
  PlacedPainter placedPainter(through);
  placedPainter.fill(circle({20, 20}, 15), bands);
  EXPECT_EQ(direct.image().pixels, through.image().pixels);
}

TEST(PainterTest, OverKeepsStraightAlphaAndBlendsColours) {
  Region all = roundRect(0, 0, 4, 4, 0);
  Painter onEmpty(4, 4);
  onEmpty.fill(all, Colour4{1, 0, 0, 0.5});
  Rgba lone = onEmpty.image().at(1, 1);
  EXPECT_EQ(lone, (Rgba{255, 0, 0, 128}));  // not darkened by the empty pixel under it

  Painter onBlue(4, 4);
  onBlue.fill(all, Colour4{0, 0, 1, 1});
  onBlue.fill(all, Colour4{1, 0, 0, 0.25});
  EXPECT_EQ(onBlue.image().at(2, 2), (Rgba{64, 0, 191, 255}));

  Image start(4, 4);
  start.at(0, 0) = {0, 255, 0, 255};
  Painter from(start);
  from.draw(onEmpty.image(), 0, 0);
  EXPECT_EQ(from.image().at(0, 0), (Rgba{128, 127, 0, 255}));
}

TEST(PainterTest, BlurKeepsCoverageAndDilationGrowsRound) {
  Painter p(120, 120);
  Mask disc = p.mask(circle({60, 60}, 20));
  double before = 0;
  for (float a : disc.a) before += a;

  Mask soft = disc;
  soft.blur(8);
  double after = 0;
  for (float a : soft.a) after += a;
  EXPECT_NEAR(after, before, before * 1e-4);
  EXPECT_EQ(disc.at(60, 78), 1.0f);
  EXPECT_LT(soft.at(60, 78), 0.95f);
  EXPECT_GT(soft.at(60, 84), 0.0f);  // spread past the edge

  Mask grown = disc.dilated(6);
  double area = 0;
  for (float a : grown.a) area += a;
  EXPECT_NEAR(area, kPi * 26 * 26, kPi * 26 * 26 * 0.01);
}

// The outline's growth, by its definition: each pixel the most of its neighbours' coverage
// times the weight of a tap at that distance, every tap at every pixel.
Mask dilatedTapByTap(const Mask& m, double by) {
  Mask out(m.width, m.height);
  const int reach = static_cast<int>(std::ceil(by + 1));
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      float most = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          const double w = std::clamp(by + 1 - std::hypot(dx, dy), 0.0, 1.0);
          if (w > 0) most = std::max(most, m.at(x + dx, y + dy) * static_cast<float>(w));
        }
      }
      out.a[static_cast<size_t>(y) * m.width + x] = most;
    }
  }
  return out;
}

TEST(PainterTest, DilationIsTheMostOfEveryTapToTheBit) {
  // Soft and hard coverage, a lone pixel, rows with gaps, and shapes against every border,
  // where a run or a tap would reach out of the mask.
  Mask m(61, 37);
  uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      float& v = m.a[static_cast<size_t>(y) * m.width + x];
      const bool blob = std::hypot(x - 20, y - 15) < 9 || (x > 50 && y < 6) || (x < 3 && y > 30);
      if (blob) v = next() % 4 == 0 ? static_cast<float>(next() % 1000) / 1000.0f : 1.0f;
    }
  }
  m.a[static_cast<size_t>(25) * m.width + 40] = 0.37f;
  m.a[static_cast<size_t>(36) * m.width + 60] = 1.0f;
  for (double by : {0.3, 1.0, 2.5, 4.0, 6.2, 10.0}) {
    SCOPED_TRACE(by);
    const Mask fast = m.dilated(by), slow = dilatedTapByTap(m, by);
    for (int y = 0; y < m.height; ++y) {
      for (int x = 0; x < m.width; ++x) {
        ASSERT_EQ(fast.at(x, y), slow.at(x, y)) << x << ", " << y;
      }
    }
  }
  // Nothing covered grows nothing.
  EXPECT_EQ(Mask(9, 7).dilated(3).a, Mask(9, 7).a);
}

TEST(PainterTest, RoundedPolygonStaysInsideItsOutline) {
  std::vector<Vec2> tri = {{10, 90}, {50, 10}, {90, 90}};
  Region sharp = polygon(tri), round = roundPolygon(tri, 8);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      Vec2 q{x + 0.5, y + 0.5};
      if (round(q) < 0) {
        EXPECT_LE(sharp(q), 1e-9) << x << "," << y;
      }
      // Far from the corners the edges are where they were.
      if (std::fabs(sharp(q)) < 0.5 && y > 40 && y < 80 && x > 25 && x < 75) {
        EXPECT_NEAR(round(q), sharp(q), 1e-6);
      }
    }
  }
  EXPECT_GT(round({50, 12}), 0);  // the tip is cut round
}

// Shapes of every kind, small and large, inside, across the borders and outside.
std::vector<std::pair<std::string, Region>> variedShapes() {
  Region disc = circle({30, 24}, 17.3);
  return {
      {"dot", circle({5.2, 6.7}, 0.8)},
      {"disc", disc},
      {"disc across the corner", circle({-3, 70}, 26)},
      {"ellipse", ellipse({60, 30}, 28, 11)},
      {"round rect", roundRect(8.5, 40.25, 91, 66, 9)},
      {"concave polygon", polygon({{10, 10}, {80, 14}, {44, 33}, {86, 60}, {6, 58}})},
      {"thin sliver", polygon({{0, 0}, {95, 70}, {93, 71}})},
      {"rounded star", star({50, 38}, 36, 15, 5, 3)},
      {"capsule", capsule({12, 70}, {88, 8}, 7)},
      {"ring", outline(grow(disc, -3), 4)},
      {"bitten", subtract(roundRect(20, 10, 90, 70, 12), circle({70, 30}, 14))},
      {"met", intersect(disc, moved(disc, {9, 5}))},
      {"turned", rotated(roundRect(30, 20, 80, 50, 5), {55, 35}, 33)},
      {"placed small", transformed(star({75, 75}, 60, 25, 6, 4), {{75, 75}, {40, 30}, 0.35, 20})},
      {"placed large", transformed(circle({75, 75}, 20), {{75, 75}, {70, 50}, 2.6, 0})},
      {"mirrored", mirrored(capsule({3, 3}, {40, 30}, 12), 48)},
      {"outside", circle({300, 40}, 20)},
  };
}

// A fill looks at blocks and takes a lone colour once; whatever it skips or takes whole must
// be what a look at every pixel gives, to the bit.
TEST(PainterTest, FillsAndMasksAreEveryPixelsOwnLookToTheBit) {
  const Colour4 colour{0.83, 0.31, 0.17, 0.9};
  const Paint sameColourAsked = [colour](Vec2) { return colour; };
  for (auto [width, height] : {std::pair{97, 74}, std::pair{13, 9}, std::pair{160, 33}}) {
    for (const auto& [name, region] : variedShapes()) {
      SCOPED_TRACE(name + " on " + std::to_string(width) + "x" + std::to_string(height));
      Painter painter(width, height);
      const Mask mask = painter.mask(region);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const double d = region({x + 0.5, y + 0.5});
          const float expected = static_cast<float>(d > 0.5 ? 0 : d < -0.5 ? 1 : 0.5 - d);
          ASSERT_EQ(mask.at(x, y), expected) << x << ", " << y;
        }
      }
      for (double opacity : {1.0, 0.45}) {
        Painter once(width, height), asked(width, height);
        once.fill(region, solid(colour), opacity);
        asked.fill(region, sameColourAsked, opacity);
        ASSERT_EQ(once.image().pixels, asked.image().pixels);
      }
      // Through a transform, a lone colour's averaged samples are taken once.
      for (Transform t :
           {Transform{{20, 20}, {30, 25}, 0.5, 15}, Transform{{0, 0}, {5, 3}, 1.4, 0}}) {
        Painter once(width, height), asked(width, height);
        PlacedPainter placedOnce(once, t), placedAsked(asked, t);
        placedOnce.fill(region, solid(colour));
        placedAsked.fill(region, sameColourAsked);
        ASSERT_EQ(once.image().pixels, asked.image().pixels);
      }
    }
  }
}

// A lone colour's samples, averaged once, are the very values asked at each pixel.
TEST(PainterTest, ATransformedColourIsItsSamplesAveraged) {
  const Colour4 colour{0.83, 0.31, 0.17, 0.9};
  const Paint once = solid(colour), asked = [colour](Vec2) { return colour; };
  const Transform t{{20, 20}, {30, 25}, 0.5, 15};
  for (int samples : {1, 2, 3}) {
    const Paint a = transformed(once, t, samples), b = transformed(asked, t, samples);
    for (Vec2 p : {Vec2{0.5, 0.5}, Vec2{31.5, 7.5}, Vec2{-40, 90.5}}) {
      const Colour4 x = a(p), y = b(p);
      EXPECT_EQ(x.r, y.r);
      EXPECT_EQ(x.g, y.g);
      EXPECT_EQ(x.b, y.b);
      EXPECT_EQ(x.a, y.a);
    }
  }
}

// A polygon's distance by its definition: the nearest edge, and a crossing count for the sign.
double polygonDistance(const std::vector<Vec2>& pts, Vec2 p) {
  double best = std::numeric_limits<double>::infinity();
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Vec2 e = pts[j] - pts[i], w = p - pts[i];
    double ee = dot(e, e);
    double t = ee > 0 ? std::clamp(dot(w, e) / ee, 0.0, 1.0) : 0;
    Vec2 b = w - e * t;
    best = std::min(best, dot(b, b));
    bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return inside ? -std::sqrt(best) : std::sqrt(best);
}

TEST(PainterTest, PolygonDistanceIsTheNearestEdgesToTheBit) {
  const std::vector<std::vector<Vec2>> shapes = {
      {{10, 10}, {80, 14}, {44, 33}, {86, 60}, {6, 58}},
      {{0, 0}, {95, 70}, {93, 71}},
      {{50, 5}, {50, 5}, {90, 50}, {50, 95}, {10, 50}},  // a repeated corner
      {{20, 20}, {70, 20}, {70, 70}, {45, 40}, {20, 70}},
  };
  for (const auto& pts : shapes) {
    const Region region = polygon(pts);
    for (double y = -4.5; y < 100; y += 1.75) {
      for (double x = -4.5; x < 100; x += 1.25) {
        ASSERT_EQ(region({x, y}), polygonDistance(pts, {x, y})) << x << ", " << y;
      }
    }
  }
}

// The blur by its definition: three box passes, each along every row, then down every column.
void boxPassOf(std::vector<float>& line, int radius) {
  const int n = static_cast<int>(line.size());
  std::vector<float> out(line.size());
  double sum = 0;
  for (int i = 0; i <= radius && i < n; ++i) sum += line[static_cast<size_t>(i)];
  for (int i = 0; i < n; ++i) {
    out[static_cast<size_t>(i)] = static_cast<float>(sum * (1.0 / (2 * radius + 1)));
    if (i - radius >= 0) sum -= line[static_cast<size_t>(i - radius)];
    if (i + radius + 1 < n) sum += line[static_cast<size_t>(i + radius + 1)];
  }
  line = out;
}
Mask blurredPassByPass(Mask m, double radius) {
  const int k = std::max(1, static_cast<int>(std::lround(radius / 2)));
  std::vector<float> line;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < m.height; ++y) {
      line.assign(m.a.begin() + y * m.width, m.a.begin() + (y + 1) * m.width);
      boxPassOf(line, k);
      std::copy(line.begin(), line.end(), m.a.begin() + y * m.width);
    }
    for (int x = 0; x < m.width; ++x) {
      line.resize(static_cast<size_t>(m.height));
      for (int y = 0; y < m.height; ++y) line[static_cast<size_t>(y)] = m.at(x, y);
      boxPassOf(line, k);
      for (int y = 0; y < m.height; ++y) {
        m.a[static_cast<size_t>(y) * m.width + x] = line[static_cast<size_t>(y)];
      }
    }
  }
  return m;
}

TEST(PainterTest, BlurIsThreeBoxPassesToTheBit) {
  for (auto [width, height] : {std::pair{97, 74}, std::pair{13, 9}, std::pair{160, 33}}) {
    for (const auto& [name, region] : variedShapes()) {
      for (double radius : {1.0, 4.0, 7.0, 18.0}) {
        SCOPED_TRACE(name + " on " + std::to_string(width) + "x" + std::to_string(height) +
                     ", radius " + std::to_string(radius));
        Mask fast = Painter(width, height).mask(region);
        const Mask slow = blurredPassByPass(fast, radius);
        fast.blur(radius);
        ASSERT_EQ(fast.a, slow.a);
      }
    }
  }
}

}  // namespace
}  // namespace flagshot::art
