// The green-zone test: where the player's ball rests against the zone. The zone's rectangle is
// its current sprite at its current scale, centred on its position (whatever the origin); the
// ball's is the square of side 60 centred on the ball, whatever its sprite.
#pragma once

#include "platform/math/geometry.h"
#include "platform/runtime/instance.h"

namespace flagshot {

// The green zone's kind name; its per-level look belongs to the level content.
inline constexpr const char* kGreenZoneKind = "obj_yesilbolge";

enum class ZoneFit { outside, partly, inside };

Box zoneBox(const Instance& zone);
Box ballZoneBox(const Instance& ball);
// Wholly inside counts with the tolerance of game numbers.
ZoneFit zoneFit(const Instance& ball, const Instance& zone);

}  // namespace flagshot
