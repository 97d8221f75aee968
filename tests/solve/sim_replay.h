// Shared by the solver's tests: the levels, and a shot replayed through the
// headless runner as a player would make it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/flagshot-solve/solver.h"

namespace flagshot {

inline const std::string kBin = FLAGSHOT_BIN_DIR;

inline std::string runCommand(const std::string& command, int& status) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  status = pclose(pipe.release());
  return out;
}

inline std::vector<nlohmann::json> jsonLines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Every level of the game; a missing one fails its test rather than being skipped.
inline std::vector<int> allLevels() {
  std::vector<int> levels;
  for (int n = 1; n <= 90; ++n) levels.push_back(n);
  return levels;
}

// True when the success panel shows within `after` frames of the release.
inline bool replayWins(int level, const Shot& shot, int after = 1500) {
  std::string script = std::filesystem::temp_directory_path() /
                       ("replay-" + std::to_string(level) + "-" + std::to_string(::getpid()));
  std::ofstream(script) << "set global level " << level << "\ngoto level" << level
                        << "\nset obj_hizayar y " << shot.knobY << "\nframe " << shot.releaseFrame
                        << "\ndown 0 " << shot.aimX << " " << shot.aimY << "\nframe\nup 0\nframe "
                        << after << "\n"
                        << "print obj_tebriklerpanel count\n";
  int status = 0;
  auto out = jsonLines(runCommand(kBin + "/flagshot-sim " + script, status));
  std::filesystem::remove(script);
  return status == 0 && !out.empty() && out.back()["value"] == 1;
}

}  // namespace flagshot
