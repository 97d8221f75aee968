// What the solver needs to know of a level before it plays a shot there, read from the room
// as it starts: where the cue stands and a finger can touch, and what moves and how long one
// cycle of each mover takes.
#pragma once

#include <optional>
#include <vector>

#include "apps/flagshot-solve/touch_field.h"

namespace flagshot {

struct LevelSetup {
  int level = 0;
  TouchField field;                 // with the knob at its default height
  std::vector<double> moverCycles;  // frames of one cycle of each mover (path or turn)

  bool moves() const { return !moverCycles.empty(); }
  // Frames of one cycle of the slowest mover; 0 when nothing moves.
  int cycleFrames() const;
  // The frames over which release moments spread evenly over every mover's cycle: one cycle
  // where one thing moves, or enough of the slowest one's cycles to hold whole cycles of the
  // others too.
  int momentFrames() const;
};

// Reads the level's room; none when it has no room or no cue.
std::optional<LevelSetup> probeLevel(int level);

}  // namespace flagshot
