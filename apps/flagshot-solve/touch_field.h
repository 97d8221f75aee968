// Where a finger can touch in a level, seen from the cue: the field above the banner (on a
// phone the ad takes the touches there) and off the power slider, whose knob, board and fine
// buttons take a touch without shooting. Touches are whole room pixels, so each direction a
// finger can aim is a pixel: the farther from the cue, the finer the aim.
#pragma once

#include <optional>
#include <vector>

#include "platform/math/geometry.h"

namespace flagshot {

struct Pixel {
  int x = 0, y = 0;
  friend bool operator==(Pixel, Pixel) = default;
};

// A phone whose 960 room px are 65 mm wide.
inline constexpr double kMmPerRoomPx = 65.0 / 960;

class TouchField {
 public:
  // `knob` is the knob's shape with the knob at `knobY`; `controls` the board and fine buttons.
  TouchField(Vec2 cue, double roomWidth, double roomHeight, double bannerTop,
             std::vector<Shape> controls, Shape knob, double knobY);
  // The same field with the knob moved to another height.
  TouchField withKnobAt(double knobY) const;

  Vec2 cue() const { return cue_; }
  // Whether letting go at the pixel shoots.
  bool touchable(Pixel p) const;
  // The shot's direction for a touch at the pixel, in degrees, as the controller takes it.
  double direction(Pixel p) const;
  double distance(Pixel p) const;
  // How far from the cue the farthest touchable pixel along a direction lies; 0 for none.
  double longestReach(double direction) const;
  // The touch point at `reach` along a direction, or at the field's edge where that comes
  // first; none where the point lies on the slider or too near the cue to aim by.
  std::optional<Pixel> arcPoint(double direction, double reach) const;
  // Where a blind shot in a direction lets go: far along it, anywhere in the room but the slider.
  std::optional<Pixel> blindPoint(double direction) const;

 private:
  bool onSlider(Pixel p) const;
  Pixel pixelAt(double direction, double reach) const;
  // The reach at which a ray leaves the box [0, right) x [0, bottom).
  double exitReach(double direction, double right, double bottom) const;

  Vec2 cue_;
  double width_, height_, bannerTop_;
  std::vector<Shape> controls_;
  Shape knob_;
  double knobY_;
};

// The touch points on an arc around the cue, each pixel the arc passes through once, from a
// direction towards one side (+1 counterclockwise, -1 clockwise). The walk ends where the arc
// point cannot be touched or `spanDegrees` from where it began.
class ArcWalk {
 public:
  ArcWalk(const TouchField& field, double direction, double reach, int side, double spanDegrees);
  std::optional<Pixel> next();
  // The direction along which the last pixel was taken (a walk begun there gives it first).
  double angle() const { return angle_; }

 private:
  const TouchField& field_;
  double start_, reach_, step_, span_;
  int k_ = 0;
  double angle_;
  std::optional<Pixel> last_;
};

}  // namespace flagshot
