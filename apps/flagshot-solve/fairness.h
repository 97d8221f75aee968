// What a level must allow around its designed shot for a person on a phone to repeat it, and
// how seldom blind luck may win it. The first levels of each mode ask less.
#pragma once

#include <string>
#include <vector>

#include "apps/flagshot-solve/luck.h"
#include "apps/flagshot-solve/tolerance.h"

namespace flagshot {

inline constexpr double kMinAimDegrees = 0.5;
inline constexpr double kMinPowerPoints = 2;
inline constexpr int kMinReleaseFrames = 3;

// The length of arc a fingertip needs: more on the first ten levels of each mode.
double minFingerMm(int level);
// The largest share of blind shots at one power that may win: 30% on the first level of each
// mode, 5 points less on each of the next four, 3% from the sixth on.
double maxLuckShare(int level);

// How a shot's tolerances compare with what the level asks: the smallest ratio of any of them
// to its least (1 just meets them).
double fairnessRatio(int level, const Tolerance& t, bool moves);

// What the tolerances of a shot miss, one line each (empty when none).
std::vector<std::string> toleranceProblems(int level, const Tolerance& t, bool moves);
// The share of blind luck above the limit, if one is.
std::vector<std::string> luckProblems(const Luck& luck);

}  // namespace flagshot
