/*
 * Derives velocity components from the stored speed and direction, sets up path following and
 * places the collision shape that shape() and bounds() hand out.
 */
#include "platform/runtime/instance.h"

#include <cmath>

#include "platform/draw/sprite.h"
#include "platform/math/numbers.h"
#include "platform/runtime/world.h"

namespace flagshot {

void Instance::draw(World& world) {
  if (!sprite) return;
  world.canvas().drawSprite(*sprite, static_cast<int>(std::floor(frame)), x, y, xscale, yscale,
                            angle, tint, alpha);
}

void Instance::setDirection(double degrees) {
  direction_ = normalizeDegrees(degrees);
}

double Instance::hspeed() const {
  return speed_ * degCos(direction_);
}
double Instance::vspeed() const {
  // Room y grows downwards while angles turn counterclockwise, hence the minus: speed 2 along 90
  // gives vspeed -2.
  return -speed_ * degSin(direction_);
}

void Instance::setVelocity(double h, double v) {
  speed_ = std::hypot(h, v);
  direction_ = pointDirection(0, 0, h, v);
}

void Instance::startPath(const Path& path, double speed, PathEnd end, bool relative) {
  // Only the address is kept, so the path must outlive the following.
  path_ = &path;
  pathSpeed_ = speed;
  pathPos_ = 0;
  pathEnd_ = end;
  if (relative) {
    pathOffset_ = Vec2{x, y} - path.first();
  } else {
    pathOffset_ = {0, 0};
    x = path.first().x;
    y = path.first().y;
  }
}

void Instance::placeShape() const {
  if (sprite) {
    flagshot::placeShape(sprite->shape(), {x, y, xscale, yscale, angle}, shape_);
  } else {
    shape_.parts.clear();
  }
  bounds_ = boundsOf(shape_);
  // Must hold every input of the placement, as shape() compares these to decide whether to place
  // again.
  shapeKey_ = {sprite, x, y, angle, xscale, yscale, true};
}

}  // namespace flagshot
