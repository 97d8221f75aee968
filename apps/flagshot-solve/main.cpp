// flagshot-solve: proves levels can be won and measures how fair they are. --level N (again
// for more) or --all; one JSON line per level with its most forgiving winning shot and the
// level file's designed shot, the tolerances around each (the finger window among them), the
// size of the search and the luck of blind shots at every power. Exit 1 when a level asked
// for has no winning shot or falls short of what it must allow, 2 on a usage error. With
// --check it searches nothing and measures the level file's designed shot instead.
#include <algorithm>
#include <climits>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/common/command_line.h"
#include "apps/common/headless_session.h"
#include "apps/common/tool_args.h"
#include "apps/flagshot-solve/solver.h"
#include "state/globals.h"

namespace {

constexpr flagshot::ToolText kTool{
    "flagshot-solve",
    "usage: flagshot-solve --level N ... | --all [--threads N] [--quick] [--check] [--report] "
    "[--hint KNOB_Y AIM_X AIM_Y RELEASE_FRAME]",
    "Proves levels can be won and measures how fair they are, with the game's own code: one\n"
    "JSON line per level with its most forgiving winning shot and the level file's designed\n"
    "shot, the tolerances around each (the finger window among them), the size of the search\n"
    "and the luck of blind shots at every power.\n"
    "\n"
    "  --level N   a level to solve, 1 to 90 (again for more)\n"
    "  --all       every level\n"
    "  --threads N the threads to search with, 1 to 1024 (the CPUs)\n"
    "  --quick     a coarse grid and no blind shots, for checking the solver itself\n"
    "  --check     no search: measure the level file's designed shot (or the hint)\n"
    "  --report    sample each share of luck to within half a point, not only until it is\n"
    "              clearly under or over the level's limit\n"
    "  --hint KNOB_Y AIM_X AIM_Y RELEASE_FRAME\n"
    "              a shot measured beside the search's best (again for more)\n"
    "  --help, --version\n"
    "\n"
    "Exit status 0 when every level asked for is won and fair, 1 when one is not, 2 on a usage\n"
    "error.\n"};

int usage(const std::string& problem) {
  return flagshot::refuseArguments(kTool, problem);
}

nlohmann::ordered_json shotJson(const flagshot::Shot& s) {
  return {
      {"knob_y", s.knobY}, {"aim_x", s.aimX}, {"aim_y", s.aimY}, {"release_frame", s.releaseFrame}};
}

nlohmann::ordered_json toleranceJson(const flagshot::Tolerance& t, bool moves) {
  nlohmann::ordered_json out{{"finger_mm", t.fingerMm},
                             {"aim_degrees", t.aimDegrees},
                             {"reach_px", t.reach},
                             {"aim_low", {t.aimLow.x, t.aimLow.y}},
                             {"aim_high", {t.aimHigh.x, t.aimHigh.y}},
                             {"power_points", t.powerPoints}};
  if (moves) out["release_frames"] = t.releaseFrames;
  return out;
}

nlohmann::ordered_json luckJson(const flagshot::Luck& luck) {
  nlohmann::ordered_json powers = nlohmann::ordered_json::array();
  for (const flagshot::PowerLuck& p : luck.powers)
    powers.push_back({{"display", flagshot::displayOfKnob(p.knobY)},
                      {"knob_y", p.knobY},
                      {"shots", p.tally.shots},
                      {"wins", p.tally.wins},
                      {"share", p.tally.share()}});
  const flagshot::PowerLuck* top = luck.largest();
  return {{"largest", top ? top->tally.share() : 0.0},
          {"at_display", top ? flagshot::displayOfKnob(top->knobY) : 0.0},
          {"limit", luck.limit},
          {"shots", luck.shots()},
          {"powers", powers}};
}

nlohmann::ordered_json reportLine(const flagshot::LevelReport& r) {
  nlohmann::ordered_json line{{"level", r.level}, {"room", "level" + std::to_string(r.level)}};
  if (r.best) {
    line["shot"] = shotJson(r.best->shot);
    line["shot"]["won_at_frame"] = r.best->frames;
    line["tolerance"] = toleranceJson(r.best->tolerance, r.moves);
  } else {
    line["shot"] = nullptr;
  }
  if (r.designedShot) {
    nlohmann::ordered_json d{{"shot", shotJson(*r.designedShot)}, {"wins", r.designed.has_value()}};
    if (r.designed) {
      d["shot"]["won_at_frame"] = r.designed->frames;
      d["tolerance"] = toleranceJson(r.designed->tolerance, r.moves);
      d["wins_at_full_power"] = r.designed->winsAtFullPower;
    }
    line["designed"] = d;
  }
  line["tried"] = r.tried;
  line["wins"] = r.wins;
  if (r.moves) line["cycle_frames"] = r.cycleFrames;
  if (!r.luck.powers.empty()) line["luck"] = luckJson(r.luck);
  line["problems"] = r.problems();
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto answered = flagshot::answerHelpOrVersion(kTool, argc, argv)) return *answered;
  std::vector<int> levels;
  std::vector<flagshot::Shot> hints;
  bool all = false;
  bool check = false;
  flagshot::SolveOptions options;
  options.threads = flagshot::availableCpus();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    long long v = 0;
    if (arg == "--all") {
      all = true;
    } else if (arg == "--quick") {
      options.quick = true;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--report") {
      options.luck = flagshot::LuckRun::full;
    } else if (arg == "--level") {
      if (i + 1 >= argc || !flagshot::parseWhole(argv[++i], 1, flagshot::kLevelCount, v))
        return usage("--level takes a whole number from 1 to " +
                     std::to_string(flagshot::kLevelCount));
      levels.push_back(static_cast<int>(v));
    } else if (arg == "--threads") {
      if (i + 1 >= argc || !flagshot::parseWhole(argv[++i], 1, 1024, v))
        return usage("--threads takes a whole number from 1 to 1024");
      options.threads = static_cast<int>(v);
    } else if (arg == "--hint") {
      long long p[4];
      for (long long& n : p)
        if (i + 1 >= argc || !flagshot::parseWhole(argv[++i], INT_MIN, INT_MAX, n))
          return usage("--hint takes four whole numbers: knob y, aim x, aim y, release frame");
      hints.push_back({static_cast<double>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2]),
                       static_cast<int>(p[3])});
    } else {
      return usage("unknown argument " + arg);
    }
  }
  const flagshot::GameBuild& game = flagshot::sharedGame();
  if (all) levels = game.levels;
  if (levels.empty()) return usage("no level to solve");
  // Levels are independent: with several to do, each CPU takes whole levels, one after the
  // other, which scales with the CPUs far better than sharing out the shots of one level (its
  // tolerance runs are short batches). The longest (those that move) go first, so that none is
  // left running alone at the end; the last few share out their shots among the CPUs the
  // finished ones leave. The lines still come out in the order asked for.
  auto solve = [&](int level, const flagshot::SolveOptions& o) {
    flagshot::LevelReport r;
    if (check) {
      std::optional<flagshot::Shot> shot =
          hints.empty() ? flagshot::designedShot(level) : std::optional(hints.front());
      r.level = level;
      if (shot) r = flagshot::checkShot(level, *shot, o);
    } else {
      r = flagshot::solveLevel(level, o, hints);
    }
    return r;
  };
  const size_t workers = std::min(levels.size(), static_cast<size_t>(options.threads));
  std::vector<size_t> order(levels.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (workers > 1) {
    std::vector<bool> moves(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) moves[i] = flagshot::levelMoves(levels[i]);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return moves[a] > moves[b]; });
  }
  std::vector<std::optional<flagshot::LevelReport>> reports(levels.size());
  std::mutex mutex;
  std::condition_variable done;
  auto work = [&](size_t k) {
    flagshot::SolveOptions each = options;
    const size_t running = std::min(workers, levels.size() - k);
    each.threads = std::max(1, options.threads / static_cast<int>(running));
    flagshot::LevelReport r = solve(levels[order[k]], each);
    std::lock_guard lock(mutex);
    reports[order[k]] = std::move(r);
    done.notify_all();
  };
  // The levels are solved on a pool of their own while this thread prints them in order.
  std::thread pool([&] { flagshot::parallelFor(levels.size(), static_cast<int>(workers), work); });
  bool fair = true;
  for (size_t i = 0; i < levels.size(); ++i) {
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return reports[i].has_value(); });
    const flagshot::LevelReport& r = *reports[i];
    if (!r.best || (!options.quick && !r.problems().empty())) fair = false;
    std::cout << reportLine(r).dump() << std::endl;
  }
  pool.join();
  return fair ? 0 : 1;
}
