// Every level file is a fair puzzle for a finger on a phone: its designed shot wins, replays
// in flagshot-sim and leaves room to miss a little (a fingertip's width of aim, some power
// and, where something moves, timing), while blind luck at any one power seldom wins. Across
// the levels the windows narrow as a player goes on, without sudden spikes, and power is
// often a real choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "apps/flagshot-solve/solver.h"
#include "controls/hud.h"
#include "tests/solve/sim_replay.h"

namespace flagshot {
namespace {

class LevelFairness : public ::testing::TestWithParam<int> {};

TEST_P(LevelFairness, TheDesignedShotLeavesAFingerRoomAndLuckSeldomWins) {
  int level = GetParam();
  std::optional<Shot> shot = designedShot(level);
  ASSERT_TRUE(shot) << "level" << level << ".tmj names no designed shot (property \"shot\")";
  EXPECT_LT(shot->aimY, hud::kBannerArea.top) << "the designed shot lets go on the banner";
  LevelReport r = checkShot(level, *shot, {availableCpus(), false, LuckRun::sequential});
  ASSERT_TRUE(r.designed) << "the designed shot does not win";
  for (const std::string& problem : r.problems()) ADD_FAILURE() << problem;
  EXPECT_TRUE(replayWins(level, *shot)) << "flagshot-sim does not agree that the shot wins";
}

INSTANTIATE_TEST_SUITE_P(Files, LevelFairness, ::testing::ValuesIn(allLevels()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// What the rules across levels need of every designed shot, measured once for all of them.
struct DesignedFigures {
  double fingerMm = 0;
  bool winsAtFullPower = false;
};

const std::map<int, DesignedFigures>& designedFigures() {
  static const std::map<int, DesignedFigures> figures = [] {
    std::vector<int> levels = allLevels();
    std::map<int, DesignedFigures> out;
    std::mutex m;
    parallelFor(levels.size(), availableCpus(), [&](size_t i) {
      int level = levels[i];
      DesignedFigures f;
      std::optional<Shot> shot = designedShot(level);
      std::optional<LevelSetup> setup = probeLevel(level);
      if (shot && setup) {
        Tolerance t;
        measureAim(*setup, *shot, gamePlayer(level, 1), 4, t);
        f.fingerMm = t.fingerMm;
        Shot full = *shot;
        full.knobY = kFullPowerKnobY;
        f.winsAtFullPower = playShot(level, full).win;
      }
      std::lock_guard lock(m);
      out[level] = f;
    });
    return out;
  }();
  return figures;
}

struct Mode {
  const char* name;
  int first, last;
};
constexpr Mode kModes[] = {{"flag", 1, 45}, {"green zone", 46, 70}, {"black ball", 71, 90}};

TEST(LevelCurve, PowerIsARealChoiceOnManyLevels) {
  struct Case {
    int first, last, atLeast;
  } cases[] = {{6, 45, 14}, {76, 90, 5}};
  for (const Case& c : cases) {
    std::string wins;
    int loses = 0;
    for (int n = c.first; n <= c.last; ++n) {
      if (designedFigures().at(n).winsAtFullPower)
        wins += " " + std::to_string(n);
      else
        ++loses;
    }
    EXPECT_GE(loses, c.atLeast) << "levels " << c.first << "-" << c.last
                                << ": designed shots that also win at full power:" << wins;
  }
}

TEST(LevelCurve, EachBlockOfTenLevelsIsTighterThanTheOneBefore) {
  for (const Mode& mode : kModes) {
    double before = 0;
    for (int first = mode.first; first <= mode.last; first += 10) {
      std::vector<double> windows;
      for (int n = first; n <= std::min(first + 9, mode.last); ++n)
        windows.push_back(designedFigures().at(n).fingerMm);
      std::sort(windows.begin(), windows.end());
      size_t k = windows.size();
      double median = k % 2 ? windows[k / 2] : (windows[k / 2 - 1] + windows[k / 2]) / 2;
      if (first > mode.first) {
        EXPECT_LT(median, before) << mode.name << ": levels " << first << " on, median " << median
                                  << " mm, the ten before " << before << " mm";
      }
      before = median;
    }
  }
}

TEST(LevelCurve, NoLevelIsMuchTighterThanTheFiveAfterIt) {
  for (const Mode& mode : kModes) {
    for (int n = mode.first; n < mode.last; ++n) {
      double next = 1e9;
      for (int k = n + 1; k <= std::min(n + 5, mode.last); ++k)
        next = std::min(next, designedFigures().at(k).fingerMm);
      EXPECT_GE(designedFigures().at(n).fingerMm, next / 2)
          << "level " << n << ": " << designedFigures().at(n).fingerMm
          << " mm, the narrowest of the next five " << next << " mm";
    }
  }
}

}  // namespace
}  // namespace flagshot
