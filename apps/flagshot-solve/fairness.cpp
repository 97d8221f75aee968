/*
 * Turns a level's number into the least tolerances and the largest share of lucky blind shots it
 * may have, then holds measured values against them. Both limits depend on how far the level lies
 * into its mode. The two problem lists stay empty when a level passes and otherwise carry one
 * readable line for each miss.
 */
#include "apps/flagshot-solve/fairness.h"

#include <algorithm>
#include <sstream>

#include "content/catalogue.h"

namespace flagshot {

namespace {

// Levels since the first of the level's mode: 0 on 1, 46 and 71.
int intoMode(int level) {
  // The levels subtracted must agree with where levelMode starts each mode: one set too high gives
  // a negative count, which lifts the luck limit above 30%.
  switch (levelMode(level)) {
    case LevelMode::flag:
      return level - 1;
    case LevelMode::greenZone:
      return level - 46;
    case LevelMode::blackBall:
      return level - 71;
  }
  return 0;
}

template <class... Parts>
std::string says(const Parts&... parts) {
  std::ostringstream line;
  (line << ... << parts);
  return line.str();
}

}  // namespace

double minFingerMm(int level) {
  return intoMode(level) < 10 ? 4 : 2;
}

double maxLuckShare(int level) {
  int k = intoMode(level);
  // Level 48 is two into its mode: 0.30 - 0.05 * 2 = 0.20.
  return k < 5 ? 0.30 - 0.05 * k : 0.03;
}

double fairnessRatio(int level, const Tolerance& t, bool moves) {
  double r = std::min({t.fingerMm / minFingerMm(level), t.aimDegrees / kMinAimDegrees,
                       t.powerPoints / kMinPowerPoints});
  // Release timing counts only where something moves. The cast keeps 2 frames of 3 at 0.67, where
  // integer division would give 0.
  if (moves) r = std::min(r, static_cast<double>(t.releaseFrames) / kMinReleaseFrames);
  return r;
}

std::vector<std::string> toleranceProblems(int level, const Tolerance& t, bool moves) {
  std::vector<std::string> out;
  if (t.fingerMm < minFingerMm(level))
    out.push_back(says("finger window ", t.fingerMm, " mm, below ", minFingerMm(level)));
  if (t.aimDegrees < kMinAimDegrees)
    out.push_back(says("aim tolerance ", t.aimDegrees, " degrees, below ", kMinAimDegrees));
  if (t.powerPoints < kMinPowerPoints)
    out.push_back(says("power tolerance ", t.powerPoints, " points, below ", kMinPowerPoints));
  if (moves && t.releaseFrames < kMinReleaseFrames)
    out.push_back(
        says("release tolerance ", t.releaseFrames, " frames, below ", kMinReleaseFrames));
  return out;
}

std::vector<std::string> luckProblems(const Luck& luck) {
  std::vector<std::string> out;
  // A share equal to the limit passes, and so does a power without shots, whose share is 0.
  for (const PowerLuck& p : luck.powers)
    if (p.tally.share() > luck.limit)
      out.push_back(says("luck at display ", displayOfKnob(p.knobY), ": ", p.tally.share(),
                         " of blind shots win (", p.tally.wins, " of ", p.tally.shots, "), above ",
                         luck.limit));
  return out;
}

}  // namespace flagshot
