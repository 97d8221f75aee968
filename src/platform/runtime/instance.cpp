#include "platform/runtime/instance.h"

#include <cmath>

#include "platform/runtime/numbers.h"
#include "platform/runtime/sprite.h"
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
  return -speed_ * degSin(direction_);
}

void Instance::setVelocity(double h, double v) {
  speed_ = std::hypot(h, v);
  direction_ = pointDirection(0, 0, h, v);
}

void Instance::startPath(const Path& path, double speed, PathEnd end, bool relative) {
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

const Shape& Instance::shape() const {
  auto& k = shapeKey_;
  if (!k.valid || k.sprite != sprite || k.x != x || k.y != y || k.xscale != xscale ||
      k.yscale != yscale || k.angle != angle) {
    if (sprite) {
      shape_ = placeShape(sprite->shape(), {x, y, xscale, yscale, angle});
    } else {
      shape_.parts.clear();
    }
    bounds_ = boundsOf(shape_);
    k = {sprite, x, y, xscale, yscale, angle, true};
  }
  return shape_;
}

const Box& Instance::bounds() const {
  shape();
  return bounds_;
}

}  // namespace flagshot
