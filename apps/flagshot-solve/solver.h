// Searches shots for a level with the real game code, headless: knob positions, aim points
// and, where something moves, the frame of the release. Besides proving a level can be won it
// measures how forgiving the level is around its designed shot and around the most forgiving
// shot it finds, and how often a blind shot at one power wins by luck.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/flagshot-solve/fairness.h"
#include "apps/flagshot-solve/level_setup.h"
#include "apps/flagshot-solve/luck.h"
#include "apps/flagshot-solve/play.h"
#include "apps/flagshot-solve/tolerance.h"

namespace flagshot {

// A winning shot and how forgiving it is.
struct MeasuredShot {
  Shot shot;
  long long frames = 0;  // the frame the success panel showed
  Tolerance tolerance;
  bool winsAtFullPower = false;  // with only the knob moved to the top: power was no choice
};

struct LevelReport {
  int level = 0;
  bool moves = false;                    // something follows a path or turns
  int cycleFrames = 0;                   // one cycle of the slowest mover (0 when nothing moves)
  std::optional<Shot> designedShot;      // the level file's, when it names one
  std::optional<MeasuredShot> designed;  // the same, measured, when it wins
  std::optional<MeasuredShot> best;      // the most forgiving shot the search found
  long long tried = 0, wins = 0;         // the search grid
  Luck luck;
  // What keeps the level from being a fair puzzle, one line each (empty when it is one): the
  // tolerances of its designed shot (of the best shot where the file names none) and its luck.
  std::vector<std::string> problems() const;
};

struct SolveOptions {
  int threads = 1;                     // worlds run side by side, each independent
  bool quick = false;                  // a coarse grid and no luck: for checking the solver
  LuckRun luck = LuckRun::sequential;  // how long each share of luck is sampled
};

// Searches the level. Besides the grid's best wins it measures `hints` and the level file's
// designed shot.
LevelReport solveLevel(int level, const SolveOptions& options, const std::vector<Shot>& hints = {});
// Without a search: whether `shot` wins, the tolerances around it and the luck.
LevelReport checkShot(int level, const Shot& shot, const SolveOptions& options);
// The level file's designed shot (its "shot" property: knob y, aim x, aim y, release frame).
std::optional<Shot> designedShot(int level);

// Whether something in the level moves (its search then tries release frames too).
bool levelMoves(int level);

}  // namespace flagshot
