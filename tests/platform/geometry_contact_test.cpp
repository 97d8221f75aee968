// A circle's contact with a polygon takes the nearest edge by measured distance; the search
// passes over edges that are plainly farther by their squared distance. It must pick the edge
// that measuring every one would, ties and tiny or huge polygons included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/math/geometry.h"

namespace flagshot {
namespace {

struct Nearest {
  size_t edge = 0;
  double dist = 0;
  Vec2 closest;
};

// Every edge measured, the first of equal ones kept.
Nearest nearestEdgeMeasured(const std::vector<Vec2>& pts, Vec2 center) {
  Nearest best;
  best.dist = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], e = pts[(i + 1) % pts.size()] - a;
    double len2 = dot(e, e);
    double t = len2 > 0 ? std::clamp(dot(center - a, e) / len2, 0.0, 1.0) : 0.0;
    Vec2 closest = a + e * t;
    double dist = length(center - closest);
    if (dist < best.dist) best = {i, dist, closest};
  }
  return best;
}

void expectNearestEdgeTaken(const std::vector<Vec2>& pts, Vec2 center, double radius) {
  const ConvexPart polygon = ConvexPart::polygon(pts);
  const Contact c = circleContact(center, radius, polygon);
  const Nearest n = nearestEdgeMeasured(pts, center);
  const bool in = containsPoint(Shape{{polygon}}, center);
  EXPECT_EQ(c.depth, in ? radius + n.dist : radius - n.dist);
  if (!in && n.dist > 0) {
    EXPECT_EQ(c.normal.x, (center - n.closest).x * (1.0 / n.dist));
    EXPECT_EQ(c.normal.y, (center - n.closest).y * (1.0 / n.dist));
  }
}

TEST(GeometryContact, EdgesTiedForNearestGiveTheFirstOfThem) {
  const std::vector<Vec2> square{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  // On the diagonals and the axes every edge, or two of them, are as near as the nearest.
  for (Vec2 center : {Vec2{0, 0}, Vec2{4, 4}, Vec2{-4, 4}, Vec2{25, 25}, Vec2{-25, -25},
                      Vec2{0, 30}, Vec2{30, 0}, Vec2{10, 10}, Vec2{0, 10}}) {
    SCOPED_TRACE(std::to_string(center.x) + ", " + std::to_string(center.y));
    expectNearestEdgeTaken(square, center, 32);
  }
}

TEST(GeometryContact, RandomPolygonsAtEveryScaleGiveTheMeasuredNearestEdge) {
  std::mt19937 random(18);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  for (double scale : {1e-150, 1e-3, 1.0, 1e3, 1e6, 1e150}) {
    SCOPED_TRACE(scale);
    for (int n = 0; n < 2000; ++n) {
      // A convex polygon: points on a circle in order of angle, some of them nearly one.
      const int corners = 3 + n % 6;
      std::vector<double> angles;
      for (int k = 0; k < corners; ++k) angles.push_back(uniform(0, 2 * std::numbers::pi));
      std::sort(angles.begin(), angles.end());
      std::vector<Vec2> pts;
      for (double a : angles) pts.push_back(Vec2{std::cos(a), std::sin(a)} * (50 * scale));
      const Vec2 center{uniform(-90, 90) * scale, uniform(-90, 90) * scale};
      expectNearestEdgeTaken(pts, center, 32 * scale);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace flagshot
