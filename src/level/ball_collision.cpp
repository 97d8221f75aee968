/*
 * Answers a contact between two balls by changing both in place: first their positions, then their
 * velocities. `bounce` runs `move` before it takes the angle of the line of centres, so the
 * velocities are split along the line between the parted balls.
 */
#include "level/ball_collision.h"

#include <cmath>

#include "platform/draw/sprite.h"

namespace flagshot {

namespace {
double contactDistance(const Instance& a) {
  return a.sprite ? a.sprite->height() * a.yscale : 0;
}

// One sub-step of the separation: measures afresh, then moves one coordinate of one ball.
// With coincident centres the line between them points right.
void shift(Instance& mover, const Instance& other, double target, bool alongX) {
  double dx = other.x - mover.x, dy = other.y - mover.y;
  double d = std::hypot(dx, dy);
  double ux = d > 0 ? dx / d : 1, uy = d > 0 ? dy / d : 0;
  double shortfall = d - target;
  if (alongX) {
    mover.x += shortfall * ux;
  } else {
    mover.y += shortfall * uy;
  }
}
}  // namespace

// Each shift sees the result of the one before. With a at (0, 0), b at (30, 40) and a target of
// 59, the shortfall is -9, so a.x becomes -5.4 before the distance is measured again for y.
void move(Instance& a, Instance& b) {
  double target = contactDistance(a) - 1;
  shift(a, b, target, true);
  shift(a, b, target, false);
  shift(b, a, target, true);
  shift(b, a, target, false);
}

void bounce(Instance& a, Instance& b, double aMass, double bMass) {
  move(a, b);
  double c = std::atan2(a.y - b.y, a.x - b.x);
  struct Split {
    double along, across;
  };
  auto split = [c](const Instance& i) {
    double h = i.hspeed(), v = i.vspeed();
    double s = std::hypot(h, v);
    double heading = s > 0 ? std::atan2(v, h) : 0;
    return Split{s * std::cos(heading - c), s * std::sin(heading - c)};
  };
  Split sa = split(a), sb = split(b);
  double total = aMass + bMass;
  // Equal masses simply swap the two along components; the across ones pass through unchanged.
  double newA = ((aMass - bMass) * sa.along + 2 * bMass * sb.along) / total;
  double newB = (2 * aMass * sa.along + (bMass - aMass) * sb.along) / total;
  auto join = [c](Instance& i, double along, double across) {
    i.setVelocity(along * std::cos(c) - across * std::sin(c),
                  along * std::sin(c) + across * std::cos(c));
  };
  join(a, newA, sa.across);
  join(b, newB, sb.across);
}

}  // namespace flagshot
