/*
 * Classifies how a ball's fixed square lies on the zone's scaled rectangle, working on positions
 * alone; whether the ball is at rest is for the caller to check.
 */
#include "level/green_zone.h"

#include <cmath>

#include "platform/draw/sprite.h"
#include "platform/math/numbers.h"

namespace flagshot {

namespace {
constexpr double kBallBoxHalf = 30;
}

Box zoneBox(const Instance& zone) {
  // The absolute scale keeps left below right for a mirrored sprite.
  double w = zone.sprite ? zone.sprite->width() * std::abs(zone.xscale) : 0;
  double h = zone.sprite ? zone.sprite->height() * std::abs(zone.yscale) : 0;
  return {zone.x - w / 2, zone.y - h / 2, zone.x + w / 2, zone.y + h / 2};
}

Box ballZoneBox(const Instance& ball) {
  return {ball.x - kBallBoxHalf, ball.y - kBallBoxHalf, ball.x + kBallBoxHalf,
          ball.y + kBallBoxHalf};
}

ZoneFit zoneFit(const Instance& ball, const Instance& zone) {
  Box b = ballZoneBox(ball), area = zoneBox(zone);
  // Shared edges count as inside: a ball at x 100 spans 70 to 130 and fits a zone of just that
  // width.
  bool inside = !definitelyLess(b.left, area.left) && !definitelyGreater(b.right, area.right) &&
                !definitelyLess(b.top, area.top) && !definitelyGreater(b.bottom, area.bottom);
  if (inside) return ZoneFit::inside;
  return b.overlaps(area) ? ZoneFit::partly : ZoneFit::outside;
}

}  // namespace flagshot
