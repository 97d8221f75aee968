// One shot played in a fresh copy of a level room with the real game code, headless and
// without drawing, and the plumbing that plays many side by side. A shot is what a finger
// does: the knob set, a wait, the finger down at a whole room pixel, up in the next frame.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "level/layout.h"

namespace flagshot {

struct Shot {
  double knobY = 0;        // the power: the knob's height on the slider
  int aimX = 0, aimY = 0;  // where the finger goes down and lets go
  int releaseFrame = 0;    // frames waited in the room before the finger goes down
  friend bool operator==(const Shot&, const Shot&) = default;
};

struct ShotOutcome {
  bool win = false;
  long long frames = 0;  // frames from the room's start until the panel showed
};

// The knob heights a finger can drag to. The top is full power (display 100.73); the default
// knob, display 100, stands 2 px lower.
inline constexpr double kFullPowerKnobY = layout::kKnobTop;
inline constexpr double kWeakestKnobY = layout::kKnobBottom;
inline constexpr double kKnobStep = layout::kFineStep;
inline double displayOfKnob(double knobY) {
  return (layout::kBoardY - knobY) * layout::kDisplayPerPower;
}
inline double knobOfDisplay(double display) {
  return layout::kBoardY - display / layout::kDisplayPerPower;
}

ShotOutcome playShot(int level, const Shot& shot);
// Plays every shot, on `threads` threads; the outcomes in the shots' order.
std::vector<ShotOutcome> playShots(int level, const std::vector<Shot>& shots, int threads);

// Plays a batch of shots in one level and says how each ended: the game itself, or in tests a
// stand-in whose winning shots are known.
using ShotPlayer = std::function<std::vector<ShotOutcome>(const std::vector<Shot>& shots)>;
ShotPlayer gamePlayer(int level, int threads);

// Runs work(i) for every i below count, taking the next i as each thread is free, on `threads`
// threads counting the caller's.
void parallelFor(size_t count, int threads, const std::function<void(size_t)>& work);

// The CPUs this process may run on (its affinity mask), at least 1.
int availableCpus();

}  // namespace flagshot
