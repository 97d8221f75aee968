// The response between two balls touching: `move` parts them to about one contact distance
// (h - 1, h the first ball's sprite height at its scale), `bounce` then exchanges the velocity
// components along the line of centres as in an elastic collision of two discs.
// Positions in room pixels, velocities in px per frame.
#pragma once

#include "platform/runtime/instance.h"

namespace flagshot {

void move(Instance& a, Instance& b);
void bounce(Instance& a, Instance& b, double aMass, double bMass);

}  // namespace flagshot
