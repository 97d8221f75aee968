// flagshot-solve proves every level file can be won; its shots replay in flagshot-sim.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

const std::string kBin = FLAGSHOT_BIN_DIR;

std::string run(const std::string& command, int& status) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  status = pclose(pipe.release());
  return out;
}

std::vector<nlohmann::json> lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

std::vector<int> levelFiles() {
  std::vector<int> levels;
  for (int n = 1; n <= 90; ++n)
    if (std::filesystem::exists(kBin + "/levels/level" + std::to_string(n) + ".tmj"))
      levels.push_back(n);
  return levels;
}

// Plays a shot in the headless runner; true when the success panel shows within `after`
// frames of the release.
bool replay(int level, double knobY, int aimX, int aimY, int release, int after = 1500) {
  std::string script =
      std::filesystem::temp_directory_path() / ("replay-" + std::to_string(level) + ".txt");
  std::ofstream(script) << "set global level " << level << "\ngoto level" << level
                        << "\nset obj_hizayar y " << knobY << "\nframe " << release << "\ndown 0 "
                        << aimX << " " << aimY << "\nframe\nup 0\nframe " << after << "\n"
                        << "print obj_tebriklerpanel count\n";
  int status = 0;
  auto out = lines(run(kBin + "/flagshot-sim " + script, status));
  std::filesystem::remove(script);
  return status == 0 && !out.empty() && out.back()["value"] == 1;
}

// One run of the whole search serves every check.
TEST(SolverTest, EveryLevelFileHasAWinningShotThatReplaysAndLevelThreeIsTimed) {
  int status = 0;
  std::string output = run(kBin + "/flagshot-solve --all", status);
  EXPECT_EQ(status, 0) << output;
  auto reports = lines(output);
  std::vector<int> expected = levelFiles();
  ASSERT_EQ(reports.size(), expected.size());
  for (size_t i = 0; i < reports.size(); ++i) {
    const auto& r = reports[i];
    EXPECT_EQ(r["level"], expected[i]);
    ASSERT_TRUE(r["shot"].is_object()) << r.dump();
    EXPECT_GT(r["wins"].get<int>(), 0);
    EXPECT_GT(r["tried"].get<int>(), r["wins"].get<int>()) << "every shot wins: no puzzle";
    const auto& s = r["shot"];
    EXPECT_TRUE(replay(r["level"], s["knob_y"], s["aim_x"], s["aim_y"], s["release_frame"]))
        << r.dump();
    if (r["level"] == 3) {
      // The flag moves: released at other moments of its sweep, the same shot mostly misses
      // the direct hit it was timed for.
      int release = s["release_frame"], wonAt = s["won_at_frame"];
      int misses = 0;
      for (int shift = 10; shift <= 130; shift += 10)
        misses +=
            replay(3, s["knob_y"], s["aim_x"], s["aim_y"], release + shift, wonAt - release - 1)
                ? 0
                : 1;
      EXPECT_GE(misses, 6) << r.dump();
    }
  }
}

TEST(SolverUsage, AnUnknownArgumentIsAUsageError) {
  int status = 0;
  run(kBin + "/flagshot-solve --bogus 2>/dev/null", status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
