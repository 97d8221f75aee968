// Game numbers: 64-bit reals compared with a small tolerance, and the one rule for showing them.
// Angles are in degrees, counterclockwise on the screen (0 right, 90 up); y grows downward.
#pragma once

#include <optional>
#include <string>

namespace flagshot {

// Values closer than this count as equal (so 1.0 - 0.1 - 0.1 - 0.1 equals 0.7).
inline constexpr double kTolerance = 1e-5;

bool nearlyEqual(double a, double b);
bool definitelyLess(double a, double b);     // a < b beyond the tolerance
bool definitelyGreater(double a, double b);  // a > b beyond the tolerance

// The whole number a value equals within the tolerance (5.999999 is 6), if it is one.
std::optional<long long> wholeValue(double value);
// A choice counted from `first` (a language, a ball): the whole number in [first, last] the
// value equals within the tolerance, if any.
std::optional<int> choiceIn(double value, int first, int last);

// The whole numbers from `first` to `last` (no bound above by default): what a count, a flag or
// a choice of the game can hold.
struct WholeRange {
  long long first = 0;
  long long last = kNoBound;
  static constexpr long long kNoBound = 9'000'000'000'000'000;  // as far as doubles are whole
  // The whole number in the range the value equals within the tolerance, if any.
  std::optional<double> of(double value) const;
  // "0 or 1", "1, 2 or 3", "a whole number from 1 to 91", "a whole number, 0 or more".
  std::string text() const;
};

// No decimals for a whole number within the tolerance ("100"), two decimal places otherwise
// ("98.91", and "100.00" for 100.004, which is not whole).
std::string numberText(double value);

// Trigonometry in degrees; exact at multiples of 90 so axis-aligned motion stays exact.
double degSin(double degrees);
double degCos(double degrees);
// Direction from (x1, y1) to (x2, y2) in room coordinates, in [0, 360); 0 for equal points.
double pointDirection(double x1, double y1, double x2, double y2);
double pointDistance(double x1, double y1, double x2, double y2);
double normalizeDegrees(double degrees);  // into [0, 360)

}  // namespace flagshot
