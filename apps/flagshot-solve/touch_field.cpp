/*
 * Converts between touch pixels and polar coordinates around the cue. Searches along a ray start
 * where it leaves a box and step back towards the cue until a pixel passes the checks. ArcWalk
 * asks the field for one arc point after another and keeps only a reference to it, so the field
 * must outlive the walk.
 */
#include "apps/flagshot-solve/touch_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/numbers.h"

namespace flagshot {

namespace {
constexpr double kMinReach = 40;     // px: nearer the cue a finger hides the line it aims
constexpr double kReachStep = 0.25;  // px, when stepping back to the field's edge
constexpr double kArcSteps = 8;      // samples a pixel of arc: none is stepped over
}  // namespace

TouchField::TouchField(Vec2 cue, double roomWidth, double roomHeight, double bannerTop,
                       std::vector<Shape> controls, Shape knob, double knobY)
    : cue_(cue),
      width_(roomWidth),
      height_(roomHeight),
      bannerTop_(bannerTop),
      controls_(std::move(controls)),
      knob_(std::move(knob)),
      knobY_(knobY) {}

TouchField TouchField::withKnobAt(double knobY) const {
  TouchField moved = *this;
  double dy = knobY - knobY_;
  // Part centres and points are room coordinates, so both shift by the same difference.
  for (ConvexPart& part : moved.knob_.parts) {
    part.center.y += dy;
    for (Vec2& p : part.points) p.y += dy;
  }
  moved.knobY_ = knobY;
  return moved;
}

bool TouchField::onSlider(Pixel p) const {
  Vec2 at{static_cast<double>(p.x), static_cast<double>(p.y)};
  if (containsPoint(knob_, at)) return true;
  return std::any_of(controls_.begin(), controls_.end(),
                     [&](const Shape& s) { return containsPoint(s, at); });
}

bool TouchField::touchable(Pixel p) const {
  return p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < bannerTop_ && !onSlider(p);
}

double TouchField::direction(Pixel p) const {
  return pointDirection(cue_.x, cue_.y, p.x, p.y);
}

double TouchField::distance(Pixel p) const {
  return pointDistance(cue_.x, cue_.y, p.x, p.y);
}

Pixel TouchField::pixelAt(double direction, double reach) const {
  // Floor, not truncation: -0.5 becomes -1, which touchable() rejects, where a plain cast would
  // give pixel 0. The sine is subtracted because y grows downwards.
  return {static_cast<int>(std::floor(cue_.x + reach * degCos(direction))),
          static_cast<int>(std::floor(cue_.y - reach * degSin(direction)))};
}

double TouchField::exitReach(double direction, double right, double bottom) const {
  double dx = degCos(direction), dy = -degSin(direction);
  // The nearest side ahead wins; a zero component is skipped, which avoids dividing by zero.
  double r = 1e9;
  if (dx > 0) r = std::min(r, (right - cue_.x) / dx);
  if (dx < 0) r = std::min(r, -cue_.x / dx);
  if (dy > 0) r = std::min(r, (bottom - cue_.y) / dy);
  if (dy < 0) r = std::min(r, -cue_.y / dy);
  return std::max(0.0, r);
}

double TouchField::longestReach(double direction) const {
  // The exit itself can fall just outside: with the cue at x 480, width 960 and direction 0, reach
  // 480 gives pixel 960, refused, and 479.75 gives 959.
  for (double r = exitReach(direction, width_, bannerTop_); r >= kMinReach; r -= kReachStep)
    if (touchable(pixelAt(direction, r))) return r;
  return 0;
}

std::optional<Pixel> TouchField::arcPoint(double direction, double reach) const {
  double r = std::min(reach, longestReach(direction));
  if (r < kMinReach) return std::nullopt;
  Pixel p = pixelAt(direction, r);
  // A nearer pixel can lie on the slider even though a farther one on the same ray is touchable.
  if (!touchable(p)) return std::nullopt;
  return p;
}

std::optional<Pixel> TouchField::blindPoint(double direction) const {
  for (double r = exitReach(direction, width_, height_); r >= kMinReach; r -= kReachStep) {
    Pixel p = pixelAt(direction, r);
    if (p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_ && !onSlider(p)) return p;
  }
  return std::nullopt;
}

ArcWalk::ArcWalk(const TouchField& field, double direction, double reach, int side,
                 double spanDegrees)
    : field_(field),
      start_(direction),
      reach_(reach),
      step_(side * 180 / std::numbers::pi / (kArcSteps * std::max(reach, 1.0))),
      span_(spanDegrees),
      angle_(direction) {}

std::optional<Pixel> ArcWalk::next() {
  while (true) {
    // Multiplied out from the start each time, so rounding errors do not add up.
    double offset = k_ * step_;
    if (std::fabs(offset) > span_) return std::nullopt;
    // Advanced before the point is tested, so a call after a blocked sample would go on beyond it;
    // callers should stop at the first empty result.
    ++k_;
    std::optional<Pixel> p = field_.arcPoint(start_ + offset, reach_);
    if (!p) return std::nullopt;
    if (p != last_) {
      last_ = p;
      angle_ = start_ + offset;
      return p;
    }
  }
}

}  // namespace flagshot
