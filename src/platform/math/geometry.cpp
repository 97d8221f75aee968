/*
 * Local shapes are placed in the room, bounded, and tested against each other and against points.
 * A pair with a circle in it goes through circleContact(), a pair of polygons through
 * polygonDepth(), which compares their projections on every edge normal. For a union of parts the
 * deepest pair counts. Minus infinity is the depth when there is nothing to compare, so the
 * maximum over parts needs no special case.
 */
#include "platform/math/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/numbers.h"

namespace flagshot {

double length(Vec2 a) {
  return std::hypot(a.x, a.y);
}

ConvexPart ConvexPart::circle(Vec2 center, double radius) {
  ConvexPart p;
  p.kind = Kind::circle;
  p.center = center;
  p.radius = radius;
  return p;
}

ConvexPart ConvexPart::polygon(std::vector<Vec2> points) {
  ConvexPart p;
  p.kind = Kind::polygon;
  p.points = std::move(points);
  return p;
}

ConvexPart ConvexPart::box(double left, double top, double right, double bottom) {
  return polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

void placeShape(const Shape& local, const Placement& where, Shape& out) {
  double c = degCos(where.angle), s = degSin(where.angle);
  auto place = [&](Vec2 p) {
    // Scale comes before rotation, so it acts along the shape's own axes. At angle 90 the local
    // point (1, 0) lands at (x, y - 1), straight up on the screen.
    double sx = p.x * where.xscale, sy = p.y * where.yscale;
    // Counterclockwise on a screen whose y grows downward.
    return Vec2{where.x + sx * c + sy * s, where.y - sx * s + sy * c};
  };
  out.parts.resize(local.parts.size());
  for (size_t n = 0; n < local.parts.size(); ++n) {
    const ConvexPart& part = local.parts[n];
    ConvexPart& to = out.parts[n];
    to.kind = part.kind;
    if (part.kind == ConvexPart::Kind::circle) {
      // A circle stays a circle under uneven scales: the larger factor wins, its sign ignored
      // because a negative scale only mirrors. Radius 5 under scales 2 and -3 becomes 15.
      double scale = std::max(std::fabs(where.xscale), std::fabs(where.yscale));
      to.center = place(part.center);
      to.radius = part.radius * scale;
      // Parts are reused between calls, so the fields the other kind uses are reset; otherwise old
      // points or an old radius would remain.
      to.points.clear();
    } else {
      to.center = {};
      to.radius = 0;
      to.points.resize(part.points.size());
      for (size_t k = 0; k < part.points.size(); ++k) to.points[k] = place(part.points[k]);
    }
  }
}

Shape placeShape(const Shape& local, const Placement& where) {
  Shape out;
  placeShape(local, where, out);
  return out;
}

Box boundsOf(const Shape& shape) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // The box starts inside out so that the first part sets all four sides. A shape without points
  // keeps it that way, and overlaps() is then false for it.
  Box b{inf, inf, -inf, -inf};
  for (const ConvexPart& part : shape.parts) {
    if (part.kind == ConvexPart::Kind::circle) {
      b.left = std::min(b.left, part.center.x - part.radius);
      b.right = std::max(b.right, part.center.x + part.radius);
      b.top = std::min(b.top, part.center.y - part.radius);
      b.bottom = std::max(b.bottom, part.center.y + part.radius);
    } else {
      for (Vec2 p : part.points) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y);
        b.bottom = std::max(b.bottom, p.y);
      }
    }
  }
  return b;
}

namespace {

// The mean of the vertices lies within a convex polygon, which is all outwardNormal() needs. An
// empty list gives NaN, which polygonDepth() never uses because it then has no edges to walk.
Vec2 centroid(const std::vector<Vec2>& pts) {
  Vec2 c;
  for (Vec2 p : pts) c = c + p;
  return c * (1.0 / static_cast<double>(pts.size()));
}

// The unit normal of edge a-b that points away from the polygon's inside.
Vec2 outwardNormal(Vec2 a, Vec2 b, Vec2 inside) {
  Vec2 e = b - a;
  double len = length(e);
  // A repeated vertex makes an edge of no length; a fixed unit vector avoids dividing by zero.
  if (len == 0) return {1, 0};
  Vec2 n{e.y / len, -e.x / len};
  // The perpendicular is turned away from the inside point, so vertices may run in either winding.
  if (dot(n, a - inside) < 0) n = n * -1;
  return n;
}

// The point must lie on the same side of every edge, whichever side that is. A zero cross product
// means it is on the edge's line and decides nothing, so points on the border count as inside.
bool insidePolygon(const std::vector<Vec2>& pts, Vec2 p) {
  if (pts.size() < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return true;
}

void project(const ConvexPart& part, Vec2 axis, double& lo, double& hi) {
  if (part.kind == ConvexPart::Kind::circle) {
    double c = dot(part.center, axis);
    lo = c - part.radius;
    hi = c + part.radius;
    return;
  }
  lo = std::numeric_limits<double>::infinity();
  hi = -lo;
  for (Vec2 p : part.points) {
    double d = dot(p, axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// For each edge normal, the smaller of the two pushes that would part the projections is taken,
// and the least over all normals is the depth. Spans 0..10 and 8..20 give min(10 - 8, 20 - 0) = 2.
// One axis with no overlap proves the parts separate, so the search ends there; that result is not
// the distance between them.
double polygonDepth(const ConvexPart& a, const ConvexPart& b) {
  double best = std::numeric_limits<double>::infinity();
  for (const ConvexPart* poly : {&a, &b}) {
    Vec2 inside = centroid(poly->points);
    for (size_t i = 0; i < poly->points.size(); ++i) {
      Vec2 n = outwardNormal(poly->points[i], poly->points[(i + 1) % poly->points.size()], inside);
      double alo, ahi, blo, bhi;
      project(a, n, alo, ahi);
      project(b, n, blo, bhi);
      best = std::min(best, std::min(ahi - blo, bhi - alo));
      if (best <= 0) return best;
    }
  }
  return best;
}

}  // namespace

Contact circleContact(Vec2 center, double radius, const ConvexPart& solid) {
  Contact c;
  if (solid.kind == ConvexPart::Kind::circle) {
    Vec2 d = center - solid.center;
    double dist = length(d);
    // With both centres at one point there is no direction between them, so a fixed normal stands
    // in.
    c.normal = dist > 0 ? d * (1.0 / dist) : Vec2{1, 0};
    c.depth = radius + solid.radius - dist;
    c.feature = Contact::Feature::round;
    return c;
  }
  const auto& pts = solid.points;
  if (pts.empty()) {
    c.depth = -std::numeric_limits<double>::infinity();
    return c;
  }
  Vec2 inside = centroid(pts);
  bool in = insidePolygon(pts, center);
  double bestDist = std::numeric_limits<double>::infinity();
  double bestSquared = bestDist;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    Vec2 e = b - a;
    double len2 = dot(e, e);
    // t is where the centre falls along the edge, held to 0..1 so that the closest point is never
    // beyond an end.
    double t = len2 > 0 ? std::clamp(dot(center - a, e) / len2, 0.0, 1.0) : 0.0;
    Vec2 closest = a + e * t;
    // An edge plainly farther than the nearest so far, by its squared distance, cannot be
    // nearer by its measured one: the margin is millions of times the rounding of either.
    const Vec2 off = center - closest;
    const double squared = dot(off, off);
    if (bestSquared > 1e-200 && squared > bestSquared * (1 + 1e-9)) continue;
    double dist = length(off);
    if (dist < bestDist) {
      bestDist = dist;
      bestSquared = dist * dist;
      Vec2 face = outwardNormal(a, b, inside);
      // From inside, the line from the closest point to the centre points into the solid, and on
      // the border it has no length, so the face's own normal is used.
      if (in || dist == 0) {
        c.normal = face;
        c.feature = Contact::Feature::face;
      } else {
        c.normal = (center - closest) * (1.0 / dist);
        bool corner = t <= 0 || t >= 1;
        // A centre straight out from a face end is still a face contact.
        c.feature = corner && std::fabs(dot(c.normal, face) - 1) > 1e-12 ? Contact::Feature::corner
                                                                         : Contact::Feature::face;
      }
    }
  }
  // A centre inside must first travel to the border. With radius 5, a centre 3 px inside gives
  // depth 8, one 3 px outside gives 2.
  c.depth = in ? radius + bestDist : radius - bestDist;
  return c;
}

Contact circleContact(Vec2 center, double radius, const Shape& solid) {
  Contact best;
  best.depth = -std::numeric_limits<double>::infinity();
  for (const ConvexPart& part : solid.parts) {
    Contact c = circleContact(center, radius, part);
    if (c.depth > best.depth) best = c;
  }
  return best;
}

// The circle is passed first whichever argument it is; depth is the same both ways, and the
// normal, which would flip, is not used.
double overlapDepth(const ConvexPart& a, const ConvexPart& b) {
  if (a.kind == ConvexPart::Kind::circle) return circleContact(a.center, a.radius, b).depth;
  if (b.kind == ConvexPart::Kind::circle) return circleContact(b.center, b.radius, a).depth;
  return polygonDepth(a, b);
}

double overlapDepth(const Shape& a, const Shape& b) {
  double best = -std::numeric_limits<double>::infinity();
  for (const ConvexPart& pa : a.parts)
    for (const ConvexPart& pb : b.parts) best = std::max(best, overlapDepth(pa, pb));
  return best;
}

bool containsPoint(const Shape& shape, Vec2 point) {
  for (const ConvexPart& part : shape.parts) {
    if (part.kind == ConvexPart::Kind::circle) {
      if (length(point - part.center) <= part.radius) return true;
    } else if (insidePolygon(part.points, point)) {
      return true;
    }
  }
  return false;
}

}  // namespace flagshot
