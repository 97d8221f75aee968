// flagshot-solve's search finds the winning shots that a level's layout offers, measures them
// as a finger would play them, and they replay in flagshot-sim; a shot timed to a moving flag
// misses at other moments.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/solve/sim_replay.h"

namespace flagshot {
namespace {

Shot shotOf(const nlohmann::json& s) {
  return {s["knob_y"], s["aim_x"], s["aim_y"], s["release_frame"]};
}

TEST(SolverSearch, FindsFairShotsThatReplayAndTimesTheMovingFlag) {
  int status = 0;
  std::string output = runCommand(kBin + "/flagshot-solve --level 1 --level 3", status);
  auto reports = jsonLines(output);
  ASSERT_EQ(reports.size(), 2u) << output;
  for (const auto& r : reports) {
    ASSERT_TRUE(r["shot"].is_object()) << r.dump();
    EXPECT_GT(r["tried"].get<int>(), r["wins"].get<int>()) << "every shot wins: no puzzle";
    const auto& t = r["tolerance"];
    EXPECT_GE(t["finger_mm"].get<double>(), minFingerMm(r["level"])) << r.dump();
    EXPECT_GE(t["aim_degrees"].get<double>(), kMinAimDegrees) << r.dump();
    EXPECT_GE(t["power_points"].get<double>(), kMinPowerPoints) << r.dump();
    EXPECT_TRUE(replayWins(r["level"], shotOf(r["shot"]))) << r.dump();
    // Luck is measured at every power a blind player may pick, the largest share named.
    const auto& luck = r["luck"];
    ASSERT_EQ(luck["powers"].size(), luckKnobs().size()) << r.dump();
    double largest = 0;
    for (const auto& p : luck["powers"]) largest = std::max(largest, p["share"].get<double>());
    EXPECT_EQ(luck["largest"].get<double>(), largest);
  }
  EXPECT_EQ(WEXITSTATUS(status),
            reports[0]["problems"].empty() && reports[1]["problems"].empty() ? 0 : 1);
  // Level 3's flag moves: released at other moments of its sweep, the same shot mostly misses
  // the direct hit it was timed for.
  const auto& s = reports[1]["shot"];
  EXPECT_GE(reports[1]["tolerance"]["release_frames"].get<int>(), kMinReleaseFrames);
  Shot timed = shotOf(s);
  int wonAt = s["won_at_frame"];
  int misses = 0;
  for (int shift = 10; shift <= 130; shift += 10) {
    Shot later = timed;
    later.releaseFrame += shift;
    misses += replayWins(3, later, wonAt - timed.releaseFrame - 1) ? 0 : 1;
  }
  EXPECT_GE(misses, 6) << s.dump();
}

TEST(SolverUsage, BadArgumentsAreUsageErrors) {
  for (const char* args :
       {"--bogus", "--level", "--level 0", "--level 91", "--level x", "--level 5x", "--threads 0",
        "--hint 1 2 3", "--hint 1300 400 400 99999999999", "--report", ""}) {
    int status = 0;
    runCommand(kBin + "/flagshot-solve " + args + " 2>/dev/null", status);
    EXPECT_EQ(WEXITSTATUS(status), 2) << args;
  }
}

}  // namespace
}  // namespace flagshot
