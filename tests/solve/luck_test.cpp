// The luck of blind shots: shares sampled from evenly spread directions and moments, until
// they are clearly on one side of the limit (the fairness test) or known to half a point
// (the report).
#include "apps/flagshot-solve/luck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace flagshot {
namespace {

TEST(Luck, WilsonIntervals) {
  struct Case {
    long long wins, shots;
    double z, low, high;
  } cases[] = {
      {0, 0, 1.96, 0, 1},
      {0, 100, 1.96, 0, 0.03699},
      {50, 100, 1.96, 0.40383, 0.59617},
      {3, 1000, 3.0, 0.00063, 0.01424},
      {100, 100, 1.96, 0.96301, 1},
  };
  for (const Case& c : cases) {
    ShareInterval i = wilsonInterval({c.shots, c.wins}, c.z);
    EXPECT_NEAR(i.low, c.low, 1e-4) << c.wins << " of " << c.shots;
    EXPECT_NEAR(i.high, c.high, 1e-4) << c.wins << " of " << c.shots;
  }
}

// Blind shots spread evenly: every tenth of the turn, and on moving levels every tenth of the
// turn crossed with every tenth of the cycle, takes its share of the first shots.
TEST(Luck, BlindShotsSpreadEvenlyOverDirectionsAndMoments) {
  for (bool moving : {false, true}) {
    const int bins = moving ? 100 : 10, shots = 2000;
    std::vector<int> count(bins, 0);
    for (long long i = 0; i < shots; ++i) {
      BlindShot b = blindShot(12345, moving, i);
      ASSERT_GE(b.direction, 0);
      ASSERT_LT(b.direction, 360);
      ASSERT_GE(b.moment, 0);
      ASSERT_LT(b.moment, 1);
      int bin = static_cast<int>(b.direction / 36);
      if (moving) bin = bin * 10 + static_cast<int>(b.moment * 10);
      ++count[static_cast<size_t>(bin)];
    }
    auto [low, high] = std::minmax_element(count.begin(), count.end());
    double even = static_cast<double>(shots) / bins;
    EXPECT_GT(*low, even * 0.8) << (moving ? "moving" : "still");
    EXPECT_LT(*high, even * 1.2) << (moving ? "moving" : "still");
  }
  EXPECT_NE(blindShot(1, false, 0).direction, blindShot(2, false, 0).direction);
  EXPECT_EQ(blindShot(7, true, 42).moment, blindShot(7, true, 42).moment);
}

// A stand-in game where blind shots win in a wedge of directions (and, where things move, a
// part of the cycle), so that the share at each power is known.
BlindPlayer wedges(std::vector<double> shares, bool moving) {
  return [shares, moving](const std::vector<BlindShot>& shots) {
    std::vector<bool> won;
    for (const BlindShot& b : shots) {
      double s = shares[b.power];
      won.push_back(moving ? b.moment < 0.5 && b.direction < 360 * 2 * s : b.direction < 360 * s);
    }
    return won;
  };
}

TEST(Luck, TheReportKnowsEachShareToHalfAPoint) {
  for (bool moving : {false, true}) {
    std::vector<double> shares{0, 0.004, 0.02, 0.05, 0.12, 0.3};
    std::vector<ShareTally> t =
        sampleShares(shares.size(), 99, moving, 0.03, LuckRun::full, wedges(shares, moving));
    for (size_t p = 0; p < shares.size(); ++p)
      EXPECT_NEAR(t[p].share(), shares[p], 0.005)
          << "share " << shares[p] << (moving ? " moving" : "");
  }
}

TEST(Luck, TheSequentialTestStopsOnceEachShareIsClearlyOnOneSide) {
  struct Case {
    const char* name;
    std::vector<double> shares;
    double limit;
    bool over;            // some share comes out above the limit
    long long mostShots;  // the test takes at most this many shots in all
  } cases[] = {
      {"nothing wins", {0, 0, 0, 0}, 0.03, false, 4 * 400},
      {"well under", {0.005, 0.01, 0, 0.002}, 0.03, false, 4 * 2000},
      {"one power well over", {0, 0.01, 0.09, 0}, 0.03, true, 4 * 1000},
      {"an early level's wide limit", {0.2, 0.1, 0.22, 0}, 0.3, false, 4 * 2000},
      {"just over an early limit", {0.2, 0.36, 0.1, 0}, 0.3, true, 4 * 3000},
  };
  for (const Case& c : cases) {
    std::vector<ShareTally> t = sampleShares(c.shares.size(), 5, false, c.limit,
                                             LuckRun::sequential, wedges(c.shares, false));
    bool over =
        std::any_of(t.begin(), t.end(), [&](const ShareTally& s) { return s.share() > c.limit; });
    long long shots = 0;
    for (const ShareTally& s : t) shots += s.shots;
    EXPECT_EQ(over, c.over) << c.name;
    EXPECT_LE(shots, c.mostShots) << c.name;
  }
}

}  // namespace
}  // namespace flagshot
