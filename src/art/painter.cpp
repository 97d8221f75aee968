/*
 * Draws antialiased shapes, soft shadows and text into a float image. A Region is a signed
 * distance, negative inside, with a box that limits where it is looked at; combining or moving
 * regions wraps one distance function in another. Painter turns distances into coverage per pixel,
 * asks the Paint for a colour at the pixel's centre and blends it over premultiplied values, so
 * later calls lie on top. Shadows and text pass through a Mask, which can be blurred or dilated.
 * PlacedPainter sends shapes and paints through a Transform first, and image() converts the result
 * to pixels.
 */
#include "art/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace flagshot::art {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

double clamp01(double v) {
  return v < 0 ? 0 : v > 1 ? 1 : v;
}

Box unionBox(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

Box expand(const Box& b, double by) {
  return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

Box boxOf(const std::vector<Vec2>& pts) {
  // With no points the box stays inverted, and clipSpan makes an empty span of it.
  Box b{kInf, kInf, -kInf, -kInf};
  for (Vec2 p : pts) {
    b.left = std::min(b.left, p.x);
    b.top = std::min(b.top, p.y);
    b.right = std::max(b.right, p.x);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

// Stops must be in ascending order. Before the first and after the last the end colour holds; with
// stops at 0, 0.6 and 1, a t of 0.3 lies halfway between the first two.
Colour4 sampleStops(const std::vector<Stop>& stops, double t) {
  if (stops.empty()) return {0, 0, 0, 0};
  if (t <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      double span = stops[i].at - stops[i - 1].at;
      double u = span > 0 ? (t - stops[i - 1].at) / span : 1;
      return mix(stops[i - 1].colour, stops[i].colour, u);
    }
  }
  return stops.back().colour;
}

// The pixel rectangle of a box clipped to the image.
struct Span {
  int x0, y0, x1, y1;
};
Span clipSpan(const Box& b, int w, int h) {
  auto lo = [](double v, int limit) {
    // The negated test also catches NaN, which must not reach the cast to int. The upper limit
    // does the same, so a broken bound widens the span to the image's edge.
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min<double>(limit, std::floor(v)));
  };
  auto hi = [](double v, int limit) {
    if (!(v < limit)) return limit;
    return static_cast<int>(std::max<double>(0, std::ceil(v)));
  };
  // The extra pixel on each side takes in edge pixels whose centre lies outside the box but which
  // are still partly covered.
  return {lo(b.left - 1, w), lo(b.top - 1, h), hi(b.right + 1, w), hi(b.bottom + 1, h)};
}

// Looks at a block of at most size x size pixels: one look at its centre tells whether it is
// all out or all in, as the distances are (close to) 1-Lipschitz; otherwise its quarters are
// looked at in turn, and the smallest blocks pixel by pixel. Each pixel is visited at most once.
template <typename Visit>
void coverBlock(const Region& region, int x0, int y0, int x1, int y1, int size, Visit& visit) {
  // Half the block's diagonal, with slack for distances that are only nearly exact.
  const double reach = 1.5 * size * 0.7072 + 1;
  // For a block of size 8 the reach is about 9.5, while its corners are at most 5.7 from the
  // centre. Distances may therefore be off by a fair amount before a block is wrongly skipped or
  // filled whole.
  double centre = region({(x0 + x1) / 2.0, (y0 + y1) / 2.0});
  if (centre > reach) return;
  if (centre < -reach) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) visit(x, y, 1.0);
    }
    return;
  }
  constexpr int kSmallest = 4;
  if (size <= kSmallest) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // A centre right on the edge gets 0.5, one half a pixel inside gets 1 and one half a pixel
        // outside gets 0, which makes the edge one pixel wide.
        double coverage = clamp01(0.5 - region({x + 0.5, y + 0.5}));
        if (coverage > 0) visit(x, y, coverage);
      }
    }
    return;
  }
  // Halving needs a size that is a power of two times the smallest. A block clipped by the span
  // may have fewer than four quarters, as the loops stop at its end.
  const int half = size / 2;
  for (int y = y0; y < y1; y += half) {
    for (int x = x0; x < x1; x += half) {
      coverBlock(region, x, y, std::min(x + half, x1), std::min(y + half, y1), half, visit);
    }
  }
}

// Calls visit(x, y, coverage) for every pixel the region covers.
template <typename Visit>
void forCoverage(const Region& region, int w, int h, Visit&& visit) {
  constexpr int kBlock = 8;
  // The region is looked at inside its bounds alone, so bounds that are too tight cut the shape
  // off.
  Span s = clipSpan(region.bounds(), w, h);
  for (int by = s.y0; by < s.y1; by += kBlock) {
    for (int bx = s.x0; bx < s.x1; bx += kBlock) {
      coverBlock(region, bx, by, std::min(bx + kBlock, s.x1), std::min(by + kBlock, s.y1), kBlock,
                 visit);
    }
  }
}

// Replaces each value with the mean of the 2 * radius + 1 values around it, by a running sum whose
// cost does not grow with the radius. Places beyond the ends count as zero, so the line fades
// there. tmp must be as long as line.
void boxPass(std::vector<float>& line, std::vector<float>& tmp, int radius) {
  int n = static_cast<int>(line.size());
  double sum = 0;
  double norm = 1.0 / (2 * radius + 1);
  for (int i = -radius; i <= radius; ++i) {
    if (i >= 0 && i < n) sum += line[static_cast<size_t>(i)];
  }
  for (int i = 0; i < n; ++i) {
    tmp[static_cast<size_t>(i)] = static_cast<float>(sum * norm);
    int out = i - radius, in = i + radius + 1;
    if (out >= 0) sum -= line[static_cast<size_t>(out)];
    if (in < n) sum += line[static_cast<size_t>(in)];
  }
  line.swap(tmp);
}

// boxPass down every column of a w x h block at once, a row at a time, so that memory is read
// along its rows: each column's sum takes the very same values in the very same order.
void columnPass(float* top, int stride, int w, int h, int radius, std::vector<float>& block,
                std::vector<double>& sums) {
  const size_t cols = static_cast<size_t>(w);
  // The rows are copied first because results overwrite the source, and a row leaving the window
  // must be subtracted with its old values.
  block.resize(cols * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    std::copy_n(top + static_cast<ptrdiff_t>(y) * stride, w, block.begin() + y * cols);
  }
  auto row = [&](int y) { return &block[static_cast<size_t>(y) * cols]; };
  double norm = 1.0 / (2 * radius + 1);
  sums.assign(cols, 0.0);
  for (int i = -radius; i <= radius; ++i) {
    if (i < 0 || i >= h) continue;
    const float* in = row(i);
    for (size_t c = 0; c < cols; ++c) sums[c] += in[c];
  }
  for (int i = 0; i < h; ++i) {
    float* out = top + static_cast<ptrdiff_t>(i) * stride;
    for (size_t c = 0; c < cols; ++c) out[c] = static_cast<float>(sums[c] * norm);
    int leaving = i - radius, entering = i + radius + 1;
    if (leaving >= 0) {
      const float* gone = row(leaving);
      for (size_t c = 0; c < cols; ++c) sums[c] -= gone[c];
    }
    if (entering < h) {
      const float* in = row(entering);
      for (size_t c = 0; c < cols; ++c) sums[c] += in[c];
    }
  }
}

}  // namespace

// Alpha is mixed like the colours, and t is not clamped.
Colour4 mix(Colour4 a, Colour4 b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Colour4 shade(Colour4 c, double amount) {
  // A positive amount moves towards white and a negative one towards black, with alpha kept: -0.22
  // goes 22% of the way to black. Zero returns the colour unchanged.
  Colour4 target = amount > 0 ? Colour4{1, 1, 1, c.a} : Colour4{0, 0, 0, c.a};
  return mix(c, target, std::fabs(amount));
}

Colour4 withAlpha(Colour4 c, double alpha) {
  c.a = alpha;
  return c;
}

namespace {
// A paint of one colour, known as such to the painter, which then takes it once per fill.
struct SolidPaint {
  Colour4 colour;
  Colour4 operator()(Vec2) const { return colour; }
};
}  // namespace

Region circle(Vec2 centre, double radius) {
  return Region([=](Vec2 p) { return length(p - centre) - radius; },
                {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Region ellipse(Vec2 centre, double rx, double ry) {
  return Region(
      [=](Vec2 p) {
        double x = (p.x - centre.x), y = (p.y - centre.y);
        double k0 = std::hypot(x / rx, y / ry);
        double k1 = std::hypot(x / (rx * rx), y / (ry * ry));
        // At the centre the formula below would be 0 / 0; the true depth there is the shorter
        // radius. Elsewhere it is an estimate that is exact along the axes: with rx 28, a point 30
        // to the right gives 2.
        if (k1 == 0) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
      },
      {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry});
}

Region roundRect(double left, double top, double right, double bottom, double radius) {
  double cx = (left + right) / 2, cy = (top + bottom) / 2;
  double hx = (right - left) / 2, hy = (bottom - top) / 2;
  // A radius above half the shorter side would push the corner circles past each other, so it is
  // cut down; a bar 7 wide gets at most 3.5.
  radius = std::min({radius, hx, hy});
  return Region(
      [=](Vec2 p) {
        // qx and qy measure from the inner rectangle that joins the corner centres. Both are
        // positive only in a corner, where the distance to the corner's circle counts; elsewhere
        // the larger one decides.
        double qx = std::fabs(p.x - cx) - hx + radius;
        double qy = std::fabs(p.y - cy) - hy + radius;
        double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - radius;
      },
      {left, top, right, bottom});
}

Region polygon(std::vector<Vec2> pts) {
  Box bounds = boxOf(pts);
  size_t n = pts.size();
  // Fewer than three points enclose nothing, and an infinite distance gives no coverage.
  if (n < 3) return Region([](Vec2) { return kInf; }, bounds);
  // What each edge's look needs that does not depend on the pixel, worked out once.
  struct Edge {
    Vec2 from, along;
    double squared, toY;
  };
  std::vector<Edge> edges;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec2 e = pts[j] - pts[i];
    edges.push_back({pts[i], e, dot(e, e), pts[j].y});
  }
  return Region(
      [edges = std::move(edges)](Vec2 p) {
        double best = kInf;
        bool inside = false;
        for (const Edge& edge : edges) {
          Vec2 e = edge.along;
          Vec2 w = p - edge.from;
          // Clamping keeps the nearest point on the edge itself; an edge of no length is treated
          // as its starting point.
          double t = edge.squared > 0 ? clamp01(dot(w, e) / edge.squared) : 0;
          Vec2 b = w - e * t;
          // Squared distances are enough for comparing, so a single root is taken after the loop.
          best = std::min(best, dot(b, b));
          // One end of an edge counts as level with the pixel and the other does not, so a corner
          // shared by two edges is not crossed twice. Each crossing flips inside, which works for
          // either winding order.
          bool c1 = p.y >= edge.from.y, c2 = p.y<edge.toY, c3 = e.x * w.y> e.y * w.x;
          if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
        }
        double d = std::sqrt(best);
        return inside ? -d : d;
      },
      bounds);
}

Region roundPolygon(const std::vector<Vec2>& convex, double radius) {
  size_t n = convex.size();
  if (n < 3 || radius <= 0) return polygon(convex);
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = convex[i], b = convex[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign of the area tells the winding order, so the normal points inwards either way. For the
  // square (0,0), (1,0), (1,1), (0,1) it is positive, and the first edge's normal is (0, 1),
  // towards the middle.
  double side = area > 0 ? 1 : -1;
  // Move every edge inwards, meet neighbours, then grow back: the corners come out round.
  auto inward = [&](size_t i) {
    Vec2 a = convex[i], b = convex[(i + 1) % n];
    Vec2 d = b - a;
    // The length divides below, so neighbouring points must differ.
    double len = length(d);
    Vec2 normal{-d.y / len * side, d.x / len * side};
    return std::pair<Vec2, Vec2>{a + normal * radius, d};
  };
  std::vector<Vec2> inset;
  for (size_t i = 0; i < n; ++i) {
    auto [p0, d0] = inward((i + n - 1) % n);
    auto [p1, d1] = inward(i);
    double den = d0.x * d1.y - d0.y * d1.x;
    // Edges in one straight line have no single meeting point, so the shifted corner itself is
    // taken.
    if (std::fabs(den) < 1e-12) {
      inset.push_back(p1);
      continue;
    }
    Vec2 w = p1 - p0;
    double t = (w.x * d1.y - w.y * d1.x) / den;
    inset.push_back(p0 + d0 * t);
  }
  // A square of side 100 with radius 10 becomes one of side 80 grown by 10: straight sides are
  // back in place, corners are arcs. The radius must be small enough for the inset shape not to
  // turn inside out.
  return grow(polygon(std::move(inset)), radius);
}

Region capsule(Vec2 a, Vec2 b, double width) {
  double r = width / 2;
  Box bounds = expand(boxOf({a, b}), r);
  return Region(
      [=](Vec2 p) {
        Vec2 e = b - a, w = p - a;
        double ee = dot(e, e);
        // Clamping t to the segment makes the ends round; if a and b are the same point, the
        // result is a circle.
        double t = ee > 0 ? clamp01(dot(w, e) / ee) : 0;
        return length(w - e * t) - r;
      },
      bounds);
}

Region star(Vec2 centre, double outer, double inner, int points, double roundness) {
  std::vector<Vec2> pts;
  // Pull the tips in so that rounding gives back about the asked size.
  double o = outer - roundness * 1.6, i = inner - roundness * 0.4;
  for (int k = 0; k < points * 2; ++k) {
    // Corners alternate between tip and notch, and the quarter turn subtracted here puts the first
    // tip at the top.
    double angle = std::numbers::pi * k / points - std::numbers::pi / 2;
    double r = k % 2 == 0 ? o : i;
    pts.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  Region shape = polygon(std::move(pts));
  return roundness > 0 ? grow(shape, roundness) : shape;
}

// Inside overlapping shapes the smaller distance is just an estimate of the true depth, but it
// still changes by no more than one per pixel if both inputs do, which coverBlock relies on. The
// same holds for the larger one in intersect and subtract.
Region unite(const Region& a, const Region& b) {
  return Region([=](Vec2 p) { return std::min(a(p), b(p)); }, unionBox(a.bounds(), b.bounds()));
}

Region intersect(const Region& a, const Region& b) {
  const Box &ba = a.bounds(), &bb = b.bounds();
  // Boxes that lie apart give an inverted box, so no pixel of the result is covered.
  Box both{std::max(ba.left, bb.left), std::max(ba.top, bb.top), std::min(ba.right, bb.right),
           std::min(ba.bottom, bb.bottom)};
  return Region([=](Vec2 p) { return std::max(a(p), b(p)); }, both);
}

Region subtract(const Region& a, const Region& b) {
  // Negating b turns its inside out. Cutting cannot enlarge a, so its bounds still hold.
  return Region([=](Vec2 p) { return std::max(a(p), -b(p)); }, a.bounds());
}

Region outline(const Region& a, double width) {
  // The line is centred on the edge: a width of 11 reaches 5.5 inwards and 5.5 outwards.
  return Region([=](Vec2 p) { return std::fabs(a(p)) - width / 2; }, expand(a.bounds(), width));
}

Region grow(const Region& a, double by) {
  // A negative amount shrinks the shape; the old bounds are then kept, as they are merely larger
  // than needed.
  return Region([=](Vec2 p) { return a(p) - by; }, expand(a.bounds(), std::max(by, 0.0)));
}

Region rotated(const Region& a, Vec2 pivot, double degrees) {
  double rad = degrees * std::numbers::pi / 180;
  double c = std::cos(rad), s = std::sin(rad);
  // Counterclockwise on a y-down screen; the distance looks the point up turned back.
  auto back = [=](Vec2 p) {
    double x = p.x - pivot.x, y = p.y - pivot.y;
    return Vec2{pivot.x + x * c - y * s, pivot.y + x * s + y * c};
  };
  // The bounds become a square around the pivot that reaches to the farthest corner, which holds
  // the shape at every angle. Infinite bounds stay infinite.
  const Box& b = a.bounds();
  double reach = 0;
  for (Vec2 corner : {Vec2{b.left, b.top}, Vec2{b.right, b.top}, Vec2{b.left, b.bottom},
                      Vec2{b.right, b.bottom}}) {
    reach = std::max(reach, length(corner - pivot));
  }
  Box bounds = std::isfinite(reach)
                   ? Box{pivot.x - reach, pivot.y - reach, pivot.x + reach, pivot.y + reach}
                   : Box{-kInf, -kInf, kInf, kInf};
  return Region([=](Vec2 p) { return a(back(p)); }, bounds);
}

Region moved(const Region& a, Vec2 by) {
  const Box& b = a.bounds();
  return Region([=](Vec2 p) { return a(p - by); },
                {b.left + by.x, b.top + by.y, b.right + by.x, b.bottom + by.y});
}

Region mirrored(const Region& a, double axis) {
  const Box& b = a.bounds();
  return Region(
      [=](Vec2 p) {
        return a({2 * axis - p.x, p.y});
      },
      {2 * axis - b.right, b.top, 2 * axis - b.left, b.bottom});
}

namespace {
// Transform::toLocal with the angle's cosine and sine worked out once, not for every sample.
struct ToLocal {
  Transform t;
  double c, s;
  explicit ToLocal(const Transform& tr)
      : t(tr),
        c(std::cos(tr.degrees * std::numbers::pi / 180)),
        s(std::sin(tr.degrees * std::numbers::pi / 180)) {}
  Vec2 operator()(Vec2 screen) const {
    // Undoes the placing in reverse: move back, divide by the scale, turn back, then add the
    // pivot. The scale must not be zero.
    double x = (screen.x - t.at.x) / t.scale, y = (screen.y - t.at.y) / t.scale;
    return {t.pivot.x + x * c - y * s, t.pivot.y + x * s + y * c};
  }
};
}  // namespace

Vec2 Transform::toLocal(Vec2 screen) const {
  return ToLocal(*this)(screen);
}

Region transformed(const Region& a, const Transform& t) {
  if (t.identity()) return a;
  ToLocal toLocal(t);
  // The screen box of the local box's corners.
  double c = toLocal.c, s = toLocal.s;
  // The forward direction, inverse of ToLocal, is needed for the bounds alone; the shape itself is
  // looked up by turning pixels back.
  auto toScreen = [&](Vec2 q) {
    double x = (q.x - t.pivot.x) * t.scale, y = (q.y - t.pivot.y) * t.scale;
    return Vec2{t.at.x + x * c + y * s, t.at.y - x * s + y * c};
  };
  const Box& b = a.bounds();
  std::vector<Vec2> corners;
  for (Vec2 q : {Vec2{b.left, b.top}, Vec2{b.right, b.top}, Vec2{b.left, b.bottom},
                 Vec2{b.right, b.bottom}}) {
    corners.push_back(toScreen(q));
  }
  Box bounds = boxOf(corners);
  // One infinite or undefined side makes the whole sum so, and the shape is then looked at across
  // the entire image.
  if (!std::isfinite(bounds.left + bounds.right + bounds.top + bounds.bottom)) {
    bounds = {-kInf, -kInf, kInf, kInf};
  }
  // The inner distance is in local pixels. Scaling it keeps edges one screen pixel wide: at scale
  // 0.5, a point 2 local pixels outside is 1 screen pixel away.
  return Region([=](Vec2 p) { return a(toLocal(p)) * t.scale; }, bounds);
}

Paint transformed(const Paint& paint, const Transform& t, int samples) {
  if (t.identity()) return paint;
  const bool one = paint.target<SolidPaint>() != nullptr;
  if (one && samples <= 1) return paint;
  ToLocal toLocal(t);
  if (samples <= 1) return [=](Vec2 p) { return paint(toLocal(p)); };
  auto averaged = [=](Vec2 p) {
    // Premultiplied, so that clear samples do not darken the colour.
    Colour4 sum{0, 0, 0, 0};
    for (int j = 0; j < samples; ++j) {
      for (int i = 0; i < samples; ++i) {
        // Samples are spread evenly over the pixel: with two a side they lie 0.25 to either side
        // of its centre, with three at -1/3, 0 and 1/3.
        Vec2 q{p.x + (i + 0.5) / samples - 0.5, p.y + (j + 0.5) / samples - 0.5};
        Colour4 c = paint(toLocal(q));
        sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
      }
    }
    if (sum.a <= 0) return Colour4{0, 0, 0, 0};
    // Dividing by the summed alpha returns to the straight colour that blend expects, while alpha
    // is averaged over all samples, clear ones included.
    return Colour4{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (samples * samples)};
  };
  // One colour's samples average to the same colour wherever they are taken.
  if (one) return solid(averaged(Vec2{}));
  return averaged;
}

Paint solid(Colour4 c) {
  // The painter recognises a plain colour by this type. A lambda that returns a constant gives the
  // same pixels but is called for each covered one.
  return SolidPaint{c};
}

Paint linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
  Vec2 d = to - from;
  double dd = dot(d, d);
  return [=, stops = std::move(stops)](Vec2 p) {
    // Places before the start or past the end take the end colours; if both points coincide, the
    // first colour is used throughout.
    return sampleStops(stops, dd > 0 ? dot(p - from, d) / dd : 0);
  };
}

Paint radial(Vec2 centre, double radius, std::vector<Stop> stops) {
  return [=, stops = std::move(stops)](Vec2 p) {
    // The radius divides the distance, so it must not be zero.
    return sampleStops(stops, length(p - centre) / radius);
  };
}

namespace {
// The smallest box holding every covered pixel; x1 < 0 when nothing is covered.
struct PixelBox {
  int x0, y0, x1, y1;
};
PixelBox coveredBox(const Mask& m) {
  // Starting inverted lets the first covered pixel set all sides; untouched, x1 stays -1.
  PixelBox b{m.width, m.height, -1, -1};
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      if (m.a[static_cast<size_t>(y) * m.width + x] > 0) {
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
      }
    }
  }
  return b;
}
}  // namespace

void Mask::blur(double radius) {
  // Three passes of a running mean come close to a Gaussian blur. A radius of 5 gives k = 3, so
  // windows of 7 pixels that together spread 9 pixels. Since k is at least 1, a radius of 0 still
  // softens a little.
  int k = std::max(1, static_cast<int>(std::lround(radius / 2)));
  // Only the covered box, grown by how far three passes spread, can change.
  auto [x0, y0, x1, y1] = coveredBox(*this);
  if (x1 < 0) return;
  x0 = std::max(0, x0 - 3 * k), y0 = std::max(0, y0 - 3 * k);
  x1 = std::min(width - 1, x1 + 3 * k), y1 = std::min(height - 1, y1 + 3 * k);
  int w = x1 - x0 + 1, h = y1 - y0 + 1;
  std::vector<float> line, tmp, block;
  std::vector<double> sums;
  for (int pass = 0; pass < 3; ++pass) {
    line.resize(static_cast<size_t>(w));
    tmp.resize(line.size());
    for (int y = y0; y <= y1; ++y) {
      auto row = a.begin() + static_cast<ptrdiff_t>(y) * width + x0;
      std::copy_n(row, w, line.begin());
      boxPass(line, tmp, k);
      std::copy_n(line.begin(), w, row);
    }
    // The columns work on rows already averaged in this pass, so each pass is a full square mean.
    columnPass(&a[static_cast<size_t>(y0) * width + x0], width, w, h, k, block, sums);
  }
}

namespace {
// dst[x] = max(dst[x], src[x + shift] * weight) over [lo, hi] (no product where the weight is
// one), four at a time: the very products and the very choice std::max makes, lane by lane.
void raiseTo(float* dst, const float* src, int shift, int lo, int hi, float weight = 1) {
  using Four = float __attribute__((vector_size(16)));
  // When lo exceeds hi neither loop runs, which dilated relies on near the image's edges.
  int x = lo;
  for (; x + 3 <= hi; x += 4) {
    Four d, v;
    // memcpy reads and writes the four values without asking for aligned addresses, as x may start
    // anywhere in a row.
    std::memcpy(&d, dst + x, sizeof d);
    std::memcpy(&v, src + x + shift, sizeof v);
    if (weight != 1) v = v * weight;
    d = d < v ? v : d;
    std::memcpy(dst + x, &d, sizeof d);
  }
  for (; x <= hi; ++x) {
    const float v = weight != 1 ? src[x + shift] * weight : src[x + shift];
    dst[x] = std::max(dst[x], v);
  }
}
}  // namespace

Mask Mask::dilated(double by) const {
  struct Tap {
    int dx, dy;
    float weight;
  };
  // A fully covered pixel's centre lies half a pixel inside the edge, hence the +1.
  const int reach = static_cast<int>(std::ceil(by + 1));
  // Each pixel takes the most of its neighbours' coverage times the tap's weight. Where the
  // weight is one (the disc within `by`) the product is the coverage itself, and the taps of a
  // row of the disc reach from -half[dy] to half[dy]: the most of those is the most over a run
  // of the source row, grown one pixel each side at a time. Only the rim's taps, weighing
  // less, are taken one by one. A maximum does not care in which order it is taken: the same
  // values as every tap at every pixel.
  std::vector<Tap> rim;
  std::vector<int> half(static_cast<size_t>(2 * reach + 1), -1);  // by dy + reach
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      // With by = 2, the tap (2, 0) weighs 1 and (2, 1), at distance 2.24, weighs 0.76 and goes to
      // the rim. half is then 2 for dy 0, 1 for dy 1 and 0 for dy 2; for dy 3 it stays -1, which
      // means no full tap.
      double w = clamp01(by + 1 - std::hypot(dx, dy));
      if (w <= 0) continue;
      const float weight = static_cast<float>(w);
      if (weight == 1)
        half[static_cast<size_t>(dy + reach)] =
            std::max(half[static_cast<size_t>(dy + reach)], std::abs(dx));
      else
        rim.push_back({dx, dy, weight});
    }
  }
  const int widest = *std::max_element(half.begin(), half.end());
  // Only rows and columns near something covered can change.
  auto [x0, y0, x1, y1] = coveredBox(*this);
  Mask out(width, height);
  if (x1 < 0) return out;
  // A row with nothing covered keeps last at -1, and the loops below skip it.
  std::vector<int> first(static_cast<size_t>(height), width), last(static_cast<size_t>(height), -1);
  for (int y = y0; y <= y1; ++y) {
    const float* row = &a[static_cast<size_t>(y) * width];
    for (int x = x0; x <= x1; ++x) {
      if (row[x] > 0) {
        first[static_cast<size_t>(y)] = std::min(first[static_cast<size_t>(y)], x);
        last[static_cast<size_t>(y)] = x;
      }
    }
  }
  std::vector<float> run(static_cast<size_t>(width));
  for (int sy = y0; sy <= y1; ++sy) {
    const int from = first[static_cast<size_t>(sy)], to = last[static_cast<size_t>(sy)];
    if (to < 0) continue;
    const float* src = &a[static_cast<size_t>(sy) * width];
    // run[x]: the most of the source row over [x - h, x + h], for h = 0, 1, ... in turn.
    std::fill(run.begin(), run.end(), 0.0f);
    std::copy(src + from, src + to + 1, run.begin() + from);
    for (int h = 0; h <= widest; ++h) {
      const int lo = std::max(0, from - h), hi = std::min(width - 1, to + h);
      if (h > 0) {
        // x - h and x + h within the row.
        raiseTo(run.data(), src, -h, std::max(lo, h), hi);
        raiseTo(run.data(), src, h, lo, std::min(hi, width - 1 - h));
      }
      for (int dy = -reach; dy <= reach; ++dy) {
        // Rows of the disc with exactly this half-width must take the run now, since the next turn
        // widens it.
        if (half[static_cast<size_t>(dy + reach)] != h) continue;
        const int y = sy - dy;
        if (y < 0 || y >= height) continue;
        raiseTo(&out.a[static_cast<size_t>(y) * width], run.data(), 0, lo, hi);
      }
    }
  }
  for (const Tap& t : rim) {
    for (int sy = y0; sy <= y1; ++sy) {
      int y = sy - t.dy;
      int from = first[static_cast<size_t>(sy)], to = last[static_cast<size_t>(sy)];
      if (y < 0 || y >= height || to < 0) continue;
      const float* src = &a[static_cast<size_t>(sy) * width];
      // The source is read at x + dx, so the covered stretch is shifted the other way and then
      // clipped to the image.
      int lo = std::max(0, from - t.dx), hi = std::min(width - 1, to - t.dx);
      raiseTo(&out.a[static_cast<size_t>(y) * width], src, t.dx, lo, hi, t.weight);
    }
  }
  return out;
}

Mask textMask(const Font& font, std::string_view utf8, Vec2 at, HAlign halign, VAlign valign,
              double scale, int width, int height) {
  Mask out(width, height);
  // Enlarging by 2.6 spreads a glyph's edge over about 2.6 pixels; steepening the coverage around
  // 0.5 by the same factor narrows it again. At that scale 0.6 becomes 0.76. Reduced text is left
  // as it is.
  double sharpen = std::max(1.0, scale);
  for (const PlacedGlyph& placed : layoutText(font, utf8, at.x, at.y, halign, valign, scale)) {
    const Font::Glyph& g = *placed.glyph;
    auto source = [&](int sx, int sy) -> double {
      // Cells outside the glyph count as empty, so its border fades out instead of repeating.
      if (sx < 0 || sy < 0 || sx >= g.width || sy >= g.height) return 0;
      return g.coverage[static_cast<size_t>(sy) * g.width + sx] / 255.0;
    };
    Box box{placed.x, placed.y, placed.x + g.width * scale, placed.y + g.height * scale};
    Span s = clipSpan(box, width, height);
    for (int y = s.y0; y < s.y1; ++y) {
      // Both halves are needed because pixels and glyph cells are compared by their centres: at
      // scale 1 with the glyph at 0, pixel 0 falls exactly on cell 0.
      double v = (y + 0.5 - placed.y) / scale - 0.5;
      int sy = static_cast<int>(std::floor(v));
      double fy = v - sy;
      for (int x = s.x0; x < s.x1; ++x) {
        double u = (x + 0.5 - placed.x) / scale - 0.5;
        int sx = static_cast<int>(std::floor(u));
        double fx = u - sx;
        double c = (source(sx, sy) * (1 - fx) + source(sx + 1, sy) * fx) * (1 - fy) +
                   (source(sx, sy + 1) * (1 - fx) + source(sx + 1, sy + 1) * fx) * fy;
        c = clamp01((c - 0.5) * sharpen + 0.5);
        float& dst = out.a[static_cast<size_t>(y) * width + x];
        // Taking the larger value keeps a glyph's empty margin from erasing a neighbour it
        // overlaps.
        dst = std::max(dst, static_cast<float>(c));
      }
    }
  }
  return out;
}

Painter::Painter(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

Painter::Painter(const Image& start) : Painter(start.width, start.height) {
  draw(start, 0, 0);
}

// The incoming colour is straight and the stored pixel is premultiplied: white at half coverage
// over a clear pixel stores 0.5 in all four channels. The index is not checked, so callers clip
// first.
void Painter::blend(size_t index, Colour4 c, double coverage) {
  double a = clamp01(c.a * coverage);
  if (a <= 0) return;
  float* d = &px_[index * 4];
  double keep = 1 - a;
  d[0] = static_cast<float>(c.r * a + d[0] * keep);
  d[1] = static_cast<float>(c.g * a + d[1] * keep);
  d[2] = static_cast<float>(c.b * a + d[2] * keep);
  d[3] = static_cast<float>(a + d[3] * keep);
}

void Painter::fill(const Region& region, const Paint& paint, double opacity) {
  if (const SolidPaint* one = paint.target<SolidPaint>()) {
    const Colour4 c = one->colour;
    forCoverage(region, width_, height_, [&](int x, int y, double coverage) {
      blend(static_cast<size_t>(y) * width_ + x, c, coverage * opacity);
    });
    return;
  }
  forCoverage(region, width_, height_, [&](int x, int y, double coverage) {
    blend(static_cast<size_t>(y) * width_ + x, paint({x + 0.5, y + 0.5}), coverage * opacity);
  });
}

void Painter::fill(const Mask& mask, const Paint& paint, double opacity, int dx, int dy) {
  const SolidPaint* one = paint.target<SolidPaint>();
  for (int y = 0; y < mask.height; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < mask.width; ++x) {
      int tx = x + dx;
      float m = mask.a[static_cast<size_t>(y) * mask.width + x];
      if (m <= 0 || tx < 0 || tx >= width_) continue;
      // The paint is asked at the target pixel, not the mask's, so a shift moves the shape but not
      // its gradient.
      blend(static_cast<size_t>(ty) * width_ + tx, one ? one->colour : paint({tx + 0.5, ty + 0.5}),
            m * opacity);
    }
  }
}

void Painter::shadow(const Region& region, double blur, Vec2 offset, Colour4 colour) {
  // The mask has the painter's size, so parts of the shadow beyond the image are lost. The area
  // under the shape is filled as well, so the shadow has to be drawn before the shape.
  Mask m = mask(moved(region, offset));
  m.blur(blur);
  fill(m, solid(colour));
}

Mask Painter::mask(const Region& region) const {
  Mask m(width_, height_);
  forCoverage(region, width_, height_, [&](int x, int y, double coverage) {
    // Plain assignment is enough, as coverBlock visits a pixel at most once.
    m.a[static_cast<size_t>(y) * width_ + x] = static_cast<float>(coverage);
  });
  return m;
}

void Painter::text(const Font& font, std::string_view utf8, Vec2 at, const TextStyle& style) {
  Mask glyphs = textMask(font, utf8, at, style.halign, style.valign, style.scale, width_, height_);
  Mask rim = style.outlineWidth > 0 ? glyphs.dilated(style.outlineWidth) : glyphs;
  // An offset of zero means no shadow, whatever the blur. Otherwise the shadow is made from the
  // outlined glyphs, so it is as wide as the word with its rim, and it moves by whole pixels.
  if (style.shadowOffset.x != 0 || style.shadowOffset.y != 0) {
    Mask soft = rim;
    soft.blur(style.shadowBlur);
    fill(soft, solid(style.shadow), 1, static_cast<int>(std::lround(style.shadowOffset.x)),
         static_cast<int>(std::lround(style.shadowOffset.y)));
  }
  // The dilated mask covers the glyphs too, so the fill must follow to leave just the rim in the
  // outline's colour.
  if (style.outlineWidth > 0) fill(rim, solid(style.outline));
  fill(glyphs, style.fill);
}

void Painter::draw(const Image& image, int x, int y, double opacity) {
  for (int sy = 0; sy < image.height; ++sy) {
    int ty = sy + y;
    if (ty < 0 || ty >= height_) continue;
    for (int sx = 0; sx < image.width; ++sx) {
      int tx = sx + x;
      if (tx < 0 || tx >= width_) continue;
      Rgba p = image.at(sx, sy);
      if (p.a == 0) continue;
      // Image pixels are read as straight colour, since blend multiplies by alpha itself.
      blend(static_cast<size_t>(ty) * width_ + tx,
            {p.r / 255.0, p.g / 255.0, p.b / 255.0, p.a / 255.0}, opacity);
    }
  }
}

// Shrinking puts more of the paint under one screen pixel, so it is averaged over more samples: at
// scale 0.5 a pixel spans two local ones and takes 3 x 3. Without a transform one sample is exact.
// The painter is held by reference and must outlive this object.
PlacedPainter::PlacedPainter(Painter& painter, Transform t)
    : painter_(painter),
      t_(t),
      samples_(t.identity()    ? 1
               : t.scale < 0.6 ? 3
                               : 2) {}

void PlacedPainter::fill(const Region& region, const Paint& paint, double opacity) {
  painter_.fill(transformed(region, t_), transformed(paint, t_, samples_), opacity);
}

void PlacedPainter::shadow(const Region& region, double blur, Vec2 offset, Colour4 colour) {
  // Blur and offset follow the scale, but the offset is not turned, so shadows of turned pieces
  // still fall in the same screen direction.
  painter_.shadow(transformed(region, t_), blur * t_.scale, offset * t_.scale, colour);
}

Image Painter::image() const {
  Image out(width_, height_);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const float* s = &px_[i * 4];
    // The values handed over are still premultiplied. The painter's own pixels stay unchanged, so
    // painting can go on afterwards.
    out.pixels[i] = pixelOf(s[0], s[1], s[2], s[3]);
  }
  return out;
}

}  // namespace flagshot::art
