/*
 * One tolerance test and one set of degree functions serve the whole file. wholeValue() decides
 * what counts as a whole number for choiceIn(), WholeRange::of() and numberText(), so they cannot
 * disagree. degSin() and degCos() first ask exactQuarter() for a multiple of 90 and call the
 * library functions only for other angles.
 */
#include "platform/math/numbers.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace flagshot {

bool nearlyEqual(double a, double b) {
  return std::fabs(a - b) <= kTolerance;
}
bool definitelyLess(double a, double b) {
  return a < b - kTolerance;
}
bool definitelyGreater(double a, double b) {
  return a > b + kTolerance;
}

std::optional<long long> wholeValue(double value) {
  double r = std::round(value);
  // NaN, infinities and sizes past 9e15 are turned away before the cast, which would be undefined
  // for values a long long cannot hold.
  if (!std::isfinite(r) || std::fabs(r) > 9e15 || !nearlyEqual(value, r)) return std::nullopt;
  return static_cast<long long>(r);
}

std::optional<int> choiceIn(double value, int first, int last) {
  auto whole = wholeValue(value);
  if (!whole || *whole < first || *whole > last) return std::nullopt;
  return static_cast<int>(*whole);
}

std::optional<double> WholeRange::of(double value) const {
  auto whole = wholeValue(value);
  if (!whole || *whole < first || *whole > last) return std::nullopt;
  return static_cast<double>(*whole);
}

std::string WholeRange::text() const {
  constexpr long long kListed = 3;
  std::string out;
  // Up to three numbers are listed: 1 to 3 is spelled out, 1 to 4 takes the "from ... to" form.
  if (last - first < kListed) {
    for (long long n = first; n <= last; ++n)
      out += (n == first ? "" : n == last ? " or " : ", ") + std::to_string(n);
    return out;
  }
  if (last == kNoBound) return "a whole number, " + std::to_string(first) + " or more";
  return "a whole number from " + std::to_string(first) + " to " + std::to_string(last);
}

std::string numberText(double value) {
  if (auto whole = wholeValue(value)) return std::to_string(*whole);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  // A small negative such as -0.004 prints as "-0.00"; the sign is dropped.
  if (s == "-0.00") s = "0.00";
  return s;
}

double normalizeDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which lies outside the
  // half-open range.
  if (d >= 360.0) d -= 360.0;
  return d;
}

namespace {
// Returns the quarter turn (0..3) when degrees is an exact multiple of 90, else -1.
int exactQuarter(double degrees) {
  double d = normalizeDegrees(degrees);
  if (d == 0) return 0;
  if (d == 90) return 1;
  if (d == 180) return 2;
  if (d == 270) return 3;
  return -1;
}
}  // namespace

double degSin(double degrees) {
  // Indexed by quarter turn; std::sin of a rounded pi would give a tiny nonzero value at 180.
  static constexpr double kSin[] = {0, 1, 0, -1};
  if (int q = exactQuarter(degrees); q >= 0) return kSin[q];
  return std::sin(degrees * std::numbers::pi / 180.0);
}

double degCos(double degrees) {
  static constexpr double kCos[] = {1, 0, -1, 0};
  if (int q = exactQuarter(degrees); q >= 0) return kCos[q];
  return std::cos(degrees * std::numbers::pi / 180.0);
}

double pointDirection(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) return 0;
  if (dy == 0) return dx > 0 ? 0 : 180;
  if (dx == 0) return dy < 0 ? 90 : 270;
  // dy is negated because y grows downward: from (0, 0) to (1, 1) the angle is -45, returned as
  // 315.
  return normalizeDegrees(std::atan2(-dy, dx) * 180.0 / std::numbers::pi);
}

double pointDistance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

}  // namespace flagshot
