/*
 * Finds and measures winning shots for one level by playing them. solveLevel probes the level,
 * plays a grid of shots in two passes, then measures the strongest grid wins together with the
 * hints and the designed shot, and keeps the most forgiving as the best. checkShot skips the grid
 * and measures the one shot it is given. Both fill a LevelReport, whose problems() turns the
 * measurements into complaints. Search.grid() has to run before refine(), which ranks the cells by
 * the states and frame counts the grid leaves behind.
 */
#include "apps/flagshot-solve/solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "apps/common/headless_session.h"

namespace flagshot {

namespace {

constexpr int kRefined = 6;  // grid wins whose tolerance is measured

// A cell of the search grid: a release moment, a knob height and a direction, by index.
struct Cell {
  int release, power, aim;
};

// Expects a shot already known to win, with `frames` taken from that play. The batch grows with
// the threads, 4 shots for one thread and 16 for eight, so that each batch keeps them busy.
MeasuredShot measured(const LevelSetup& setup, const Shot& shot, long long frames, int threads) {
  MeasuredShot m{
      shot, frames,
      measureTolerance(setup, shot, gamePlayer(setup.level, threads), std::max(4, 2 * threads)),
      false};
  Shot full = shot;
  full.knobY = kFullPowerKnobY;
  // A shot already at the top has won at full power, so the comparison spares it another play.
  m.winsAtFullPower = full.knobY == shot.knobY || playShot(setup.level, full).win;
  return m;
}

class Search {
 public:
  // The three references are kept, not copied, so the caller's objects must outlive the Search.
  Search(const LevelSetup& setup, const SolveOptions& options, LevelReport& report)
      : setup_(setup), options_(options), report_(report) {}

  // A grid of knob heights, directions and (where something moves) release moments, each
  // direction's touch point at the longest reach of a finger along it. Every other cell of each
  // dimension is played first; then only the cells around the wins among them.
  void grid() {
    bool moving = setup_.moves(), quick = options_.quick;
    int releases = !moving ? 1 : quick ? 4 : 12;
    int powers = quick ? 6 : moving ? 8 : 16;
    double degreesApart = quick ? 6 : moving ? 2 : 1;
    // A full search has 1 x 16 x 360 = 5760 cells when nothing moves and 12 x 8 x 180 = 17280 when
    // something does.
    dims_ = {releases, powers, static_cast<int>(std::lround(360 / degreesApart))};
    state_.assign(static_cast<size_t>(dims_[0] * dims_[1] * dims_[2]), kUnplayed);
    frames_.assign(state_.size(), 0);
    std::vector<Cell> coarse;
    for (int r = 0; r < dims_[0]; r += 2)
      for (int p = 0; p < dims_[1]; p += 2)
        for (int a = 0; a < dims_[2]; a += 2) coarse.push_back({r, p, a});
    play(coarse);
    std::vector<Cell> around;
    for (const Cell& c : coarse) {
      if (state_[index(c)] != kWon) continue;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dp = -1; dp <= 1; ++dp)
          for (int da = -1; da <= 1; ++da) {
            // Directions form a circle, so aim 0 less 1 becomes (0 - 1 + 360) % 360 = 359. Adding
            // the count first keeps the remainder from going negative. Release and power do not
            // wrap; inside() drops those off the ends.
            Cell n{c.release + dr, c.power + dp, (c.aim + da + dims_[2]) % dims_[2]};
            if (inside(n) && state_[index(n)] == kUnplayed) {
              // Marking the cell now keeps it from being queued again by another win that borders
              // it.
              state_[index(n)] = kQueued;
              around.push_back(n);
            }
          }
    }
    // This is the last pass: wins found here do not spread to their own neighbours.
    play(around);
  }

  // The grid wins with the most winning neighbours (quickest first among equals), each
  // measured closely, and the hints; the most forgiving becomes the level's best shot.
  void refine(const std::vector<Shot>& hints) {
    auto won = [&](int r, int p, int a) {
      Cell n{r, p, (a + dims_[2]) % dims_[2]};
      return inside(n) && state_[index(n)] == kWon;
    };
    struct Ranked {
      Cell cell;
      int neighbours;
      long long frames;
    };
    std::vector<Ranked> ranked;
    for (int r = 0; r < dims_[0]; ++r)
      for (int p = 0; p < dims_[1]; ++p)
        for (int a = 0; a < dims_[2]; ++a) {
          if (!won(r, p, a)) continue;
          // Counts only neighbours one step away in a single dimension, so 6 at most, or 4 when
          // there is a single release moment. Unplayed cells count as not winning.
          int n = won(r, p, a - 1) + won(r, p, a + 1) + won(r, p - 1, a) + won(r, p + 1, a) +
                  won(r - 1, p, a) + won(r + 1, p, a);
          ranked.push_back({{r, p, a}, n, frames_[index({r, p, a})]});
        }
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
      if (a.neighbours != b.neighbours) return a.neighbours > b.neighbours;
      return a.frames < b.frames;
    });
    std::vector<std::pair<Shot, long long>> chosen;
    for (const Shot& h : hints) {
      // Hints may lose, and measuring needs a winner, so each is played first. These plays stay
      // out of the tried and wins counts.
      ShotOutcome o = playShot(setup_.level, h);
      if (o.win) chosen.emplace_back(h, o.frames);
    }
    // shotAt always yields a shot here, because a cell is marked won only after its shot was
    // played.
    for (size_t k = 0; k < ranked.size() && k < static_cast<size_t>(kRefined); ++k)
      chosen.emplace_back(*shotAt(ranked[k].cell), ranked[k].frames);

    bool moving = setup_.moves();
    for (const auto& [shot, frames] : chosen) {
      MeasuredShot m = measured(setup_, shot, frames, options_.threads);
      // The strict comparison leaves ties with the earlier candidate, so a winning hint beats an
      // equally forgiving grid win.
      if (!report_.best || fairnessRatio(setup_.level, m.tolerance, moving) >
                               fairnessRatio(setup_.level, report_.best->tolerance, moving))
        report_.best = m;
    }
  }

 private:
  static constexpr signed char kUnplayed = -2, kQueued = -1, kLost = 0, kWon = 1;

  bool inside(const Cell& c) const {
    return c.release >= 0 && c.release < dims_[0] && c.power >= 0 && c.power < dims_[1] &&
           c.aim >= 0 && c.aim < dims_[2];
  }
  size_t index(const Cell& c) const {
    // Aim varies fastest: with 16 powers and 360 directions, release 0, power 2, aim 5 gives 2 *
    // 360 + 5 = 725.
    return static_cast<size_t>((c.release * dims_[1] + c.power) * dims_[2] + c.aim);
  }
  std::optional<Shot> shotAt(const Cell& c) const {
    // Power 0 is full power. The division is by the count, not the count less one, so the last of
    // 16 heights lies 15/16 of the way down before rounding to a whole pixel.
    double knob =
        std::round(kFullPowerKnobY + (kWeakestKnobY - kFullPowerKnobY) * c.power / dims_[1]);
    double direction = 360.0 * c.aim / dims_[2];
    TouchField field = setup_.field.withKnobAt(knob);
    std::optional<Pixel> point = field.arcPoint(direction, field.longestReach(direction));
    if (!point) return std::nullopt;
    // Multiplying before the integer division keeps the moments spread over the cycle: release 5
    // of 12 in 100 frames gives 500 / 12 = 41.
    return Shot{knob, point->x, point->y, setup_.cycleFrames() * c.release / dims_[0]};
  }
  void play(const std::vector<Cell>& cells) {
    std::vector<Shot> shots;
    std::vector<size_t> at;
    for (const Cell& c : cells) {
      // A cell with no touch point stays lost and is not counted as tried. Such gaps are why `at`
      // records which cell each shot came from.
      state_[index(c)] = kLost;
      if (std::optional<Shot> s = shotAt(c)) {
        shots.push_back(*s);
        at.push_back(index(c));
      }
    }
    std::vector<ShotOutcome> outcomes = playShots(setup_.level, shots, options_.threads);
    for (size_t k = 0; k < shots.size(); ++k) {
      state_[at[k]] = outcomes[k].win ? kWon : kLost;
      frames_[at[k]] = outcomes[k].frames;
      report_.wins += outcomes[k].win ? 1 : 0;
    }
    report_.tried += static_cast<long long>(shots.size());
  }

  const LevelSetup& setup_;
  const SolveOptions& options_;
  LevelReport& report_;
  std::array<int, 3> dims_{1, 1, 1};  // release moments, knob heights, directions
  std::vector<signed char> state_;
  std::vector<long long> frames_;
};

LevelReport emptyReport(int level, const LevelSetup& setup) {
  LevelReport r;
  r.level = level;
  r.moves = setup.moves();
  r.cycleFrames = setup.cycleFrames();
  r.luck.limit = maxLuckShare(level);
  return r;
}

void measureDesigned(const LevelSetup& setup, const Shot& shot, int threads, LevelReport& r) {
  // Set even when the shot loses, so that problems() can tell a losing designed shot from none at
  // all.
  r.designedShot = shot;
  ShotOutcome o = playShot(setup.level, shot);
  if (o.win) r.designed = measured(setup, shot, o.frames, threads);
}

// A level the probe cannot set up reports its number alone.
LevelReport unplayableReport(int level) {
  LevelReport r;
  r.level = level;
  return r;
}

}  // namespace

std::vector<std::string> LevelReport::problems() const {
  std::vector<std::string> out;
  if (designedShot && !designed) out.push_back("the designed shot does not win");
  if (!designedShot && !best) out.push_back("no winning shot");
  // The assignment discards nothing: whenever a line was added above, the judged shot is empty. A
  // losing designed shot is not replaced by the best one.
  if (const std::optional<MeasuredShot>& judged = designedShot ? designed : best)
    out = toleranceProblems(level, judged->tolerance, moves);
  for (const std::string& p : luckProblems(luck)) out.push_back(p);
  return out;
}

LevelReport solveLevel(int level, const SolveOptions& options, const std::vector<Shot>& hints) {
  std::optional<LevelSetup> setup = probeLevel(level);
  if (!setup) return unplayableReport(level);
  LevelReport report = emptyReport(level, *setup);
  Search search(*setup, options, report);
  search.grid();
  std::vector<Shot> all = hints;
  std::optional<Shot> designed = designedShot(level);
  // Joining the hints lets the designed shot compete for best; it is measured separately below for
  // its own entry.
  if (designed) all.push_back(*designed);
  search.refine(all);
  if (designed) measureDesigned(*setup, *designed, options.threads, report);
  if (!options.quick)
    report.luck = measureLuck(*setup, maxLuckShare(level), options.luck, options.threads);
  return report;
}

LevelReport checkShot(int level, const Shot& shot, const SolveOptions& options) {
  std::optional<LevelSetup> setup = probeLevel(level);
  if (!setup) return unplayableReport(level);
  LevelReport report = emptyReport(level, *setup);
  measureDesigned(*setup, shot, options.threads, report);
  // With no search, the checked shot doubles as the best, and stays empty when it loses.
  report.best = report.designed;
  if (!options.quick)
    report.luck = measureLuck(*setup, maxLuckShare(level), options.luck, options.threads);
  return report;
}

std::optional<Shot> designedShot(int level) {
  const auto& props = sharedGame().levelProperties;
  auto file = props.find(level);
  if (file == props.end()) return std::nullopt;
  auto text = file->second.find("shot");
  if (text == file->second.end()) return std::nullopt;
  std::istringstream in(text->second);
  Shot s;
  // All four numbers must read in this order, or the level counts as having no designed shot.
  if (!(in >> s.knobY >> s.aimX >> s.aimY >> s.releaseFrame)) return std::nullopt;
  return s;
}

bool levelMoves(int level) {
  std::optional<LevelSetup> setup = probeLevel(level);
  return setup && setup->moves();
}

}  // namespace flagshot
