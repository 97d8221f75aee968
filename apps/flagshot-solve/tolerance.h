// How far a winning shot can be off and still win, each way of missing measured on its own
// with the others held: aim, as the touch points a finger can reach, power, as the knob's
// half-pixel steps, and the moment of release where something moves.
#pragma once

#include "apps/flagshot-solve/level_setup.h"
#include "apps/flagshot-solve/play.h"

namespace flagshot {

struct Tolerance {
  // Aim: the unbroken run of winning touch points around the shot's line on the arc at the
  // longest reach of a finger along that line (every pixel of the arc tried).
  double reach = 0;       // px, the arc's radius
  double aimDegrees = 0;  // between the run's outermost touch points
  Pixel aimLow, aimHigh;  // those points, clockwise end first
  double fingerMm = 0;    // the run's length on the arc, on a phone 65 mm wide
  // The unbroken runs of winning knob heights (in display points) and release frames.
  double powerPoints = 0;
  int releaseFrames = 0;  // levels where something moves
};

// Measures a shot that wins; `batch` is how many shots `play` is given at a time.
Tolerance measureTolerance(const LevelSetup& level, const Shot& shot, const ShotPlayer& play,
                           int batch);

// The aim alone (reach, aimDegrees, aimLow, aimHigh, fingerMm); all 0 when no touch point on
// or beside the shot's line at that reach wins.
void measureAim(const LevelSetup& level, const Shot& shot, const ShotPlayer& play, int batch,
                Tolerance& out);

}  // namespace flagshot
