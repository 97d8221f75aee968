// Collision shapes in room pixels (y down) and the tests on them: overlap depth, point hits,
// and the closest feature that a precise rebound mirrors about.
// A shape is a union of convex parts: circles and convex polygons (vertices in any winding).
#pragma once

#include <vector>

namespace flagshot {

struct Vec2 {
  double x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};
// Inline: the painters' distance functions call it for every pixel.
inline double dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
double length(Vec2 a);

struct ConvexPart {
  enum class Kind { circle, polygon };
  Kind kind = Kind::polygon;
  Vec2 center;               // circle
  double radius = 0;         // circle
  std::vector<Vec2> points;  // polygon, convex
  static ConvexPart circle(Vec2 center, double radius);
  static ConvexPart polygon(std::vector<Vec2> points);
  static ConvexPart box(double left, double top, double right, double bottom);
};

struct Shape {
  std::vector<ConvexPart> parts;
  bool empty() const { return parts.empty(); }
};

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// Where a local shape (relative to a sprite's origin) lands for an instance.
struct Placement {
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees, counterclockwise on the screen
};
Shape placeShape(const Shape& local, const Placement& where);
// The same into `out`, in the memory it holds: a mover placed again every sub-step allocates
// nothing.
void placeShape(const Shape& local, const Placement& where, Shape& out);
Box boundsOf(const Shape& shape);

// How far two shapes overlap: > 0 when they do (the smallest push that would part them).
double overlapDepth(const ConvexPart& a, const ConvexPart& b);
double overlapDepth(const Shape& a, const Shape& b);
bool containsPoint(const Shape& shape, Vec2 point);

// The contact of a circle with a solid part: the unit normal points from the solid to the
// circle's centre, taken from the solid's closest face or corner; depth > 0 when overlapping.
struct Contact {
  Vec2 normal{1, 0};
  double depth = 0;
  enum class Feature { face, corner, round } feature = Feature::face;
};
Contact circleContact(Vec2 center, double radius, const ConvexPart& solid);
// The deepest contact over the parts of a shape (depth <= 0 when nothing overlaps).
Contact circleContact(Vec2 center, double radius, const Shape& solid);

}  // namespace flagshot
