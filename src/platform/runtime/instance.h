// An instance of an object kind: its built-in properties and its event handlers.
// Motion: `speed` in px per frame along `direction` (degrees, counterclockwise, 0 right,
// 90 up); hspeed/vspeed are the other view of the same velocity (vspeed > 0 moves down).
// A negative speed moves against the direction and keeps the direction as it is.
#pragma once

#include <array>

#include "platform/draw/image.h"
#include "platform/math/geometry.h"
#include "platform/runtime/path.h"

namespace flagshot {

class World;
class Sprite;
using KindId = int;

class Instance {
 public:
  virtual ~Instance() = default;

  // Event handlers; kinds override the ones they use.
  virtual void create(World&) {}
  virtual void step(World&) {}
  virtual void draw(World& world);  // default: the own sprite at the current frame
  virtual void timer(World&, int /*index*/) {}
  virtual void roomStart(World&) {}
  virtual void roomEnd(World&) {}
  virtual void gameStart(World&) {}
  virtual void gameEnd(World&) {}

  int id() const { return id_; }
  KindId kind() const { return kind_; }
  bool removed() const { return removed_; }

  double speed() const { return speed_; }
  double direction() const { return direction_; }
  void setSpeed(double s) { speed_ = s; }
  void setDirection(double degrees);
  double hspeed() const;
  double vspeed() const;
  // Sets speed to the length of the vector (>= 0) and direction along it (0 for a zero vector).
  void setVelocity(double hspeed, double vspeed);
  void setHspeed(double h) { setVelocity(h, vspeed()); }
  void setVspeed(double v) { setVelocity(hspeed(), v); }

  // Start following a path at `speed` px per frame. Relative placement puts the path's first
  // point at the instance's position; otherwise the path stands where it was drawn.
  void startPath(const Path& path, double speed, PathEnd end, bool relative);
  void endPath() { path_ = nullptr; }
  const Path* path() const { return path_; }

  // Built-in properties.
  double x = 0, y = 0;
  double angle = 0;  // drawn angle, degrees counterclockwise
  double xscale = 1, yscale = 1;
  const Sprite* sprite = nullptr;

 private:
  // Where the collision shape was placed last, beside what it depends on: every pair a frame
  // looks at compares the two.
  mutable struct {
    const Sprite* sprite = nullptr;
    double x = 0, y = 0, angle = 0, xscale = 0, yscale = 0;
    bool valid = false;
  } shapeKey_;
  mutable Box bounds_;

 public:
  double friction = 0;
  Colour tint = kWhite;
  double alpha = 1;
  double frame = 0;                           // frame index
  double frameSpeed = 1;                      // frames per step (sprites with one frame stay at 0)
  std::array<int, 4> timers{-1, -1, -1, -1};  // frames to go; -1 when not set

  // The collision shape where the instance stands now (empty without a sprite). Cached, and
  // placed again only when the sprite or the placement changed.
  const Shape& shape() const {
    const auto& k = shapeKey_;
    // One test of them all rather than a branch for each: this runs for every pair a frame
    // looks at.
    const int stale = int{!k.valid} | int{k.sprite != sprite} | int{k.x != x} | int{k.y != y} |
                      int{k.angle != angle} | int{k.xscale != xscale} | int{k.yscale != yscale};
    if (stale) placeShape();
    return shape_;
  }
  const Box& bounds() const {
    shape();
    return bounds_;
  }

 private:
  friend class World;
  int id_ = 0;
  KindId kind_ = -1;
  bool removed_ = false;
  bool steps_ = true;  // its kind has a step handler of its own
  double speed_ = 0, direction_ = 0;

  const Path* path_ = nullptr;
  double pathSpeed_ = 0, pathPos_ = 0;
  Vec2 pathOffset_;
  PathEnd pathEnd_ = PathEnd::stop;

  double lastFreeX_ = 0, lastFreeY_ = 0;  // swept kinds: where it last stood clear of solids

  void placeShape() const;
  mutable Shape shape_;
};

}  // namespace flagshot
