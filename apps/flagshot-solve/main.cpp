// flagshot-solve: proves levels can be won. --level N or --all; one JSON line per level with a
// winning shot, the number of shots tried and the share that win. Exit 1 when a level asked
// for has no winning shot, 2 on a usage error.
#include <iostream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/common/headless_session.h"
#include "apps/flagshot-solve/solver.h"

namespace {
int usage(const std::string& problem) {
  std::cerr << "flagshot-solve: " << problem
            << "\nusage: flagshot-solve --level N | --all [--threads N]\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<int> levels;
  bool all = false;
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--all") {
      all = true;
    } else if ((arg == "--level" || arg == "--threads") && i + 1 < argc) {
      int v = 0;
      try {
        v = std::stoi(argv[++i]);
      } catch (...) {
        return usage(arg + " takes a whole number");
      }
      if (arg == "--level")
        levels.push_back(v);
      else
        threads = std::max(1, v);
    } else {
      return usage("unknown argument " + arg);
    }
  }
  const flagshot::GameBuild& game = flagshot::sharedGame();
  if (all) levels = game.levels;
  if (levels.empty()) return usage("no level to solve");
  bool allWon = true;
  for (int level : levels) {
    flagshot::LevelReport r = flagshot::solveLevel(level, threads);
    nlohmann::ordered_json line{{"level", level}, {"room", "level" + std::to_string(level)}};
    if (r.winning) {
      line["shot"] = {{"knob_y", r.winning->knobY},
                      {"aim_x", r.winning->aimX},
                      {"aim_y", r.winning->aimY},
                      {"release_frame", r.winning->releaseFrame},
                      {"won_at_frame", r.winningFrames}};
    } else {
      line["shot"] = nullptr;
      allWon = false;
    }
    line["tried"] = r.tried;
    line["wins"] = r.wins;
    line["window"] = r.tried ? static_cast<double>(r.wins) / static_cast<double>(r.tried) : 0.0;
    std::cout << line.dump() << std::endl;
  }
  return allWon ? 0 : 1;
}
