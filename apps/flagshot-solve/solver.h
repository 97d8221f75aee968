// Searches shots for a level with the real game code, headless: knob positions, aim points
// and, where something moves, the frame of the release. Besides proving a level can be won it
// measures how forgiving the level is around its best shot, and how often a blind blast at
// full power wins by luck.
#pragma once

#include <cstddef>
#include <functional>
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

// How far a winning shot can be off and still win, each measured with the others held.
struct Tolerance {
  double aimDegrees = 0;   // the widest run of aim directions that win
  double powerPoints = 0;  // the widest run of power, in points of the power display
  int releaseFrames = 0;   // the widest run of release frames that win (moving levels)
};

// What every level must allow: a shot a person can repeat.
inline constexpr double kMinAimDegrees = 0.5;
inline constexpr double kMinPowerPoints = 2;
inline constexpr int kMinReleaseFrames = 3;
// The most a blind full-power blast may win, by level (it trends down within each mode).
double maxBlastShare(int level);

struct LevelReport {
  int level = 0;
  bool moves = false;   // something follows a path or turns
  int cycleFrames = 0;  // one cycle of the slowest mover (0 when nothing moves)
  std::optional<Shot> best;
  long long bestFrames = 0;
  Tolerance tolerance;
  long long tried = 0, wins = 0;  // the search grid; wins / tried is the level's window
  int blastTried = 0, blastWins = 0;
  double window() const;
  double blastShare() const;
  // What keeps the level from being a fair puzzle, one line each (empty when it is one).
  std::vector<std::string> problems() const;
};

struct SolveOptions {
  int threads = 1;     // worlds run side by side; each is independent of the others
  bool quick = false;  // a coarse grid and no blast test, for checking the solver itself
};

// Searches the level. Besides the grid's best wins it measures `hints` and the level file's
// designed shot (its "shot" property: knob y, aim x, aim y, release frame).
LevelReport solveLevel(int level, const SolveOptions& options, const std::vector<Shot>& hints = {});
// Without a search: whether `shot` wins, the tolerances around it and the blast share.
LevelReport checkShot(int level, const Shot& shot, const SolveOptions& options);
// The level file's designed shot, if it names one.
std::optional<Shot> designedShot(int level);

// Whether something in the level moves (its search then tries every release frame too, and
// takes the longest).
bool levelMoves(int level);

// The CPUs this process may run on (its affinity mask), at least 1.
int availableCpus();

// Runs work(i) for every i below count, taking the next i as each thread is free, on `threads`
// threads counting the caller's.
void parallelFor(size_t count, int threads, const std::function<void(size_t)>& work);

}  // namespace flagshot
