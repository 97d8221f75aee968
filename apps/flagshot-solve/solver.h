// Searches shots for a level with the real game code, headless: knob positions, aim points
// and, where something moves, the frame of the release.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace flagshot {

struct Shot {
  double knobY = 0;        // the power: the knob's height on the slider
  int aimX = 0, aimY = 0;  // where the finger goes down and lets go
  int releaseFrame = 0;    // frames waited in the room before the finger goes down
};

struct ShotOutcome {
  bool win = false;
  long long frames = 0;  // frames from the room's start until the panel showed
};

// Plays one shot in a fresh copy of the room.
ShotOutcome playShot(int level, const Shot& shot);

struct LevelReport {
  int level = 0;
  std::optional<Shot> winning;
  long long winningFrames = 0;
  long long tried = 0, wins = 0;
};

// `threads` worlds run side by side; each is independent of the others.
LevelReport solveLevel(int level, int threads);

}  // namespace flagshot
