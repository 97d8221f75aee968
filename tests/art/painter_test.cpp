#include "art/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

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

}  // namespace
}  // namespace flagshot::art
