#include "apps/flagshot-solve/solver.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <sstream>
#include <thread>

#include "apps/common/headless_session.h"
#include "content/catalogue.h"
#include "content/pieces.h"
#include "controls/hud.h"
#include "level/cue.h"
#include "level/layout.h"
#include "level/result_panel.h"
#include "level/slider.h"
#include "platform/math/numbers.h"

namespace flagshot {

namespace {

constexpr int kMaxFrames = 1500;  // a shot that has shown no panel by then counts as lost
// The knob heights a finger can drag to, top (full power) to bottom, in fine buttons' steps.
using layout::kKnobBottom, layout::kKnobTop;
constexpr double kKnobStep = layout::kFineStep;
constexpr double kAimStep = 0.05;  // degrees, finer than a pixel at the aim's reach
constexpr double kAimSpan = 30;    // degrees searched to either side of a shot
constexpr int kRefined = 6;        // grid wins whose tolerance is measured
constexpr double kDisplayPerPx = layout::kDisplayPerPower;

// Where the cue stands and what a finger may not aim at, read once from a probe room so that
// the worker threads never touch a shared world.
struct AimGeometry {
  double cueX = 0, cueY = 0;
  double roomWidth = 0, roomHeight = 0;
  std::vector<Shape> slider;  // the knob, the board and the fine buttons

  bool onSlider(int x, int y) const {
    for (const Shape& s : slider)
      if (containsPoint(s, {static_cast<double>(x), static_cast<double>(y)})) return true;
    return false;
  }
  // The aim point: far along the direction from the cue, inside the room, above the banner
  // (on a phone an ad takes the touches there) and off the slider. The reach is cut at the
  // edge (not the point clamped to it), so that different directions stay different points.
  // A blind blast is a direction, not a place a finger picks: it may reach to the room's foot.
  std::optional<std::pair<int, int>> aimPoint(double direction, bool aboveBanner = true) const {
    double dx = degCos(direction), dy = -degSin(direction);
    double edge = 1e9;
    if (dx > 0) edge = std::min(edge, (roomWidth - 1 - cueX) / dx);
    if (dx < 0) edge = std::min(edge, -cueX / dx);
    double foot = aboveBanner ? hud::kBannerArea.top - 1 : roomHeight - 1;
    if (dy > 0) edge = std::min(edge, (foot - cueY) / dy);
    if (dy < 0) edge = std::min(edge, -cueY / dy);
    for (double reach : {700.0, 450.0, 250.0, 120.0}) {
      double r = std::min(reach, edge);
      int x = static_cast<int>(std::floor(cueX + r * dx));
      int y = static_cast<int>(std::floor(cueY + r * dy));
      if (r >= 40 && !onSlider(x, y)) return std::pair{x, y};
    }
    return std::nullopt;
  }
  double directionOf(const Shot& s) const { return pointDirection(cueX, cueY, s.aimX, s.aimY); }
};

std::vector<ShotOutcome> playAll(int level, const std::vector<Shot>& shots, int threads) {
  std::vector<ShotOutcome> out(shots.size());
  parallelFor(shots.size(), threads, [&](size_t i) { out[i] = playShot(level, shots[i]); });
  return out;
}

// The frames of one cycle of the slowest mover: a path's length at its speed, or a full turn.
int cycleFrames(const World& w) {
  return static_cast<int>(std::ceil(slowestCycle(w)));
}

// One point of the search grid and its place in it, for finding its neighbours.
struct GridShot {
  Shot shot;
  int release, power, aim;
};

struct Measured {
  Shot shot;
  long long frames = 0;
  Tolerance tolerance;
};

// How a shot compares with what a level must allow; the smallest ratio decides.
double fairness(const Tolerance& t, bool moving) {
  double s = std::min(t.aimDegrees / kMinAimDegrees, t.powerPoints / kMinPowerPoints);
  if (moving) s = std::min(s, static_cast<double>(t.releaseFrames) / kMinReleaseFrames);
  return s;
}

class Search {
 public:
  Search(int level, const SolveOptions& options, const AimGeometry& aim, LevelReport& report)
      : level_(level), options_(options), aim_(aim), report_(report) {}

  void grid() {
    int powers = options_.quick ? 6 : report_.moves ? 8 : 16;
    double angleStep = options_.quick ? 6 : report_.moves ? 2 : 1;
    int releases = report_.moves ? (options_.quick ? 4 : 12) : 1;
    int angles = static_cast<int>(std::lround(360 / angleStep));
    for (int r = 0; r < releases; ++r) {
      int frame = report_.cycleFrames * r / releases;
      for (int p = 0; p < powers; ++p) {
        double knob = std::round(kKnobTop + (kKnobBottom - kKnobTop) * p / powers);
        for (int a = 0; a < angles; ++a) {
          auto point = aim_.aimPoint(a * angleStep);
          if (!point) continue;
          grid_.push_back({{knob, point->first, point->second, frame}, r, p, a});
        }
      }
    }
    std::vector<Shot> shots;
    for (const GridShot& g : grid_) shots.push_back(g.shot);
    outcomes_ = playAll(level_, shots, options_.threads);
    report_.tried = static_cast<long long>(shots.size());
    for (const ShotOutcome& o : outcomes_) report_.wins += o.win ? 1 : 0;
    dims_ = {releases, powers, angles};
  }

  // The grid wins with the most winning neighbours (quickest first among equals), each
  // measured closely; the most forgiving becomes the level's best shot.
  void refine(const std::vector<Shot>& hints) {
    std::vector<int> index(static_cast<size_t>(dims_[0] * dims_[1] * dims_[2]), -1);
    auto slot = [&](int r, int p, int a) -> int& {
      a = (a + dims_[2]) % dims_[2];
      return index[static_cast<size_t>((r * dims_[1] + p) * dims_[2] + a)];
    };
    for (size_t i = 0; i < grid_.size(); ++i)
      if (outcomes_[i].win)
        slot(grid_[i].release, grid_[i].power, grid_[i].aim) = static_cast<int>(i);
    struct Ranked {
      size_t i;
      int neighbours;
    };
    std::vector<Ranked> ranked;
    for (size_t i = 0; i < grid_.size(); ++i) {
      if (!outcomes_[i].win) continue;
      const GridShot& g = grid_[i];
      int n =
          (slot(g.release, g.power, g.aim - 1) >= 0) + (slot(g.release, g.power, g.aim + 1) >= 0);
      if (g.power > 0) n += slot(g.release, g.power - 1, g.aim) >= 0;
      if (g.power + 1 < dims_[1]) n += slot(g.release, g.power + 1, g.aim) >= 0;
      if (g.release > 0) n += slot(g.release - 1, g.power, g.aim) >= 0;
      if (g.release + 1 < dims_[0]) n += slot(g.release + 1, g.power, g.aim) >= 0;
      ranked.push_back({i, n});
    }
    std::sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
      if (a.neighbours != b.neighbours) return a.neighbours > b.neighbours;
      return outcomes_[a.i].frames < outcomes_[b.i].frames;
    });
    std::vector<std::pair<Shot, long long>> chosen;
    for (const Shot& h : hints) {
      ShotOutcome o = playShot(level_, h);
      if (o.win) chosen.emplace_back(h, o.frames);
    }
    for (size_t k = 0; k < ranked.size() && k < static_cast<size_t>(kRefined); ++k)
      chosen.emplace_back(grid_[ranked[k].i].shot, outcomes_[ranked[k].i].frames);

    std::optional<Measured> best;
    for (const auto& [shot, frames] : chosen) {
      Measured m{shot, frames, measure(shot)};
      if (!best || fairness(m.tolerance, report_.moves) > fairness(best->tolerance, report_.moves))
        best = m;
    }
    if (!best) return;
    report_.best = best->shot;
    report_.bestFrames = best->frames;
    report_.tolerance = best->tolerance;
  }

  void blast() {
    std::vector<Shot> shots;
    for (int d = 0; d < 360; ++d) {
      auto point = aim_.aimPoint(d, false);
      if (!point) continue;
      int release = report_.moves ? report_.cycleFrames * d / 360 : 0;
      shots.push_back({kKnobTop, point->first, point->second, release});
    }
    auto outcomes = playAll(level_, shots, options_.threads);
    report_.blastTried = static_cast<int>(shots.size());
    for (const ShotOutcome& o : outcomes) report_.blastWins += o.win ? 1 : 0;
  }

  Tolerance measure(const Shot& shot) {
    Tolerance t;
    double dir0 = aim_.directionOf(shot);
    auto byAim = [&](int k) -> std::optional<Shot> {
      if (std::fabs(k * kAimStep) > kAimSpan) return std::nullopt;
      auto point = aim_.aimPoint(dir0 + k * kAimStep);
      if (!point) return std::nullopt;
      Shot s = shot;
      s.aimX = point->first;
      s.aimY = point->second;
      return s;
    };
    auto [aimLow, aimHigh] = run(byAim);
    // Measured between the directions of the outermost winning points.
    auto signedFrom = [&](const Shot& s) {
      double d = aim_.directionOf(s) - dir0;
      return d - 360 * std::round(d / 360);
    };
    t.aimDegrees = signedFrom(aimHigh) - signedFrom(aimLow);

    auto byPower = [&](int k) -> std::optional<Shot> {
      Shot s = shot;
      s.knobY = shot.knobY + k * kKnobStep;
      if (s.knobY < kKnobTop || s.knobY > kKnobBottom) return std::nullopt;
      return s;
    };
    auto [powerLow, powerHigh] = run(byPower);
    t.powerPoints = (powerHigh.knobY - powerLow.knobY) * kDisplayPerPx;

    if (report_.moves) {
      auto byRelease = [&](int k) -> std::optional<Shot> {
        Shot s = shot;
        s.releaseFrame = shot.releaseFrame + k;
        if (s.releaseFrame < 0 || std::abs(k) > report_.cycleFrames) return std::nullopt;
        return s;
      };
      auto [early, late] = run(byRelease);
      t.releaseFrames = late.releaseFrame - early.releaseFrame + 1;
    }
    return t;
  }

 private:
  // The outermost winning shots of the unbroken run of wins on either side of a winning
  // shot, along one way of varying it (step k of `vary`; none past its range). Steps that
  // give a shot already played are skipped: they end the same way.
  template <class Vary>
  std::pair<Shot, Shot> run(const Vary& vary) {
    Shot ends[2];
    for (int side = 0; side < 2; ++side) {
      int sign = side == 0 ? -1 : 1;
      Shot last = *vary(0);
      ends[side] = last;
      int k = 1;
      bool open = true;
      while (open) {
        std::vector<Shot> batch;
        int chunk = std::max(4, 2 * options_.threads);
        for (; static_cast<int>(batch.size()) < chunk; ++k) {
          auto s = vary(sign * k);
          if (!s) break;
          const Shot& prev = batch.empty() ? last : batch.back();
          if (s->aimX == prev.aimX && s->aimY == prev.aimY && s->knobY == prev.knobY &&
              s->releaseFrame == prev.releaseFrame)
            continue;
          batch.push_back(*s);
        }
        if (batch.empty()) break;
        auto outcomes = playAll(level_, batch, options_.threads);
        for (size_t i = 0; i < batch.size(); ++i) {
          if (!outcomes[i].win) {
            open = false;
            break;
          }
          ends[side] = batch[i];
        }
        last = batch.back();
      }
    }
    return {ends[0], ends[1]};
  }

  int level_;
  const SolveOptions& options_;
  const AimGeometry& aim_;
  LevelReport& report_;
  std::vector<GridShot> grid_;
  std::vector<ShotOutcome> outcomes_;
  std::array<int, 3> dims_{1, 1, 1};
};

}  // namespace

// Runs work(i) for i in [0, count) on `threads` threads.
void parallelFor(size_t count, int threads, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i; (i = next++) < count;) work(i);
  };
  std::vector<std::thread> pool;
  int extra = std::min<int>(threads, static_cast<int>(count)) - 1;
  for (int t = 0; t < extra; ++t) pool.emplace_back(run);
  run();
  for (auto& t : pool) t.join();
}

double maxBlastShare(int level) {
  // The first five levels of each mode still let a bold shot through, less and less.
  int first = levelMode(level) == LevelMode::flag        ? 1
              : levelMode(level) == LevelMode::greenZone ? 46
                                                         : 71;
  int k = level - first;
  return k < 5 ? 0.30 - 0.05 * k : 0.05;
}

double LevelReport::window() const {
  return tried ? static_cast<double>(wins) / static_cast<double>(tried) : 0.0;
}

double LevelReport::blastShare() const {
  return blastTried ? static_cast<double>(blastWins) / blastTried : 0.0;
}

std::vector<std::string> LevelReport::problems() const {
  std::vector<std::string> out;
  auto say = [&](auto... parts) {
    std::ostringstream line;
    (line << ... << parts);
    out.push_back(line.str());
  };
  if (!best) {
    say("no winning shot");
    return out;
  }
  if (tolerance.aimDegrees < kMinAimDegrees)
    say("aim tolerance ", tolerance.aimDegrees, " degrees, below ", kMinAimDegrees);
  if (tolerance.powerPoints < kMinPowerPoints)
    say("power tolerance ", tolerance.powerPoints, " points, below ", kMinPowerPoints);
  if (moves && tolerance.releaseFrames < kMinReleaseFrames)
    say("release tolerance ", tolerance.releaseFrames, " frames, below ", kMinReleaseFrames);
  if (blastTried && blastShare() > maxBlastShare(level) + 1e-9)
    say("blast share ", blastShare(), ", above ", maxBlastShare(level));
  return out;
}

ShotOutcome playShot(int level, const Shot& shot) {
  HeadlessSession session;
  World& w = session.world();
  w.setDrawing(false);
  ShotOutcome out;
  // Played as the frontier level: a fresh game unlocks level 1 only, and beyond the frontier
  // no outcome shows a panel.
  session.globals().level = level;
  if (!session.enter(levelRoomName(level))) return out;
  for (PowerKnob& knob : w.all<PowerKnob>()) knob.y = shot.knobY;
  TouchInput& touch = session.platform().touch;
  for (long long f = 0; f < kMaxFrames; ++f) {
    if (f == shot.releaseFrame) touch.queueDown(0, shot.aimX, shot.aimY);
    if (f == shot.releaseFrame + 1) touch.queueUp(0);
    w.runFrame();
    if (w.exists<SuccessPanel>()) {
      out.win = true;
      out.frames = w.frameCount();
      return out;
    }
    if (w.exists<FailurePanel>()) break;
  }
  out.frames = w.frameCount();
  return out;
}

namespace {

// Reads the cue's place, the slider and the movers' cycle from a probe room.
bool probeLevel(int level, AimGeometry& aim, LevelReport& report) {
  report.level = level;
  HeadlessSession probe;
  if (!probe.enter(levelRoomName(level))) return false;
  const World& w = probe.world();
  const Cue* cue = w.first<Cue>();
  if (!cue) return false;
  aim.cueX = cue->x;
  aim.cueY = cue->y;
  aim.roomWidth = w.roomWidth();
  aim.roomHeight = w.roomHeight();
  auto keep = [&](const Instance& i) { aim.slider.push_back(i.shape()); };
  for (const PowerKnob& i : w.all<PowerKnob>()) keep(i);
  for (const SliderBoard& i : w.all<SliderBoard>()) keep(i);
  for (const FineUpButton& i : w.all<FineUpButton>()) keep(i);
  for (const FineDownButton& i : w.all<FineDownButton>()) keep(i);
  report.cycleFrames = cycleFrames(w);
  report.moves = report.cycleFrames > 0;
  return true;
}

}  // namespace

bool levelMoves(int level) {
  AimGeometry aim;
  LevelReport report;
  return probeLevel(level, aim, report) && report.moves;
}

LevelReport solveLevel(int level, const SolveOptions& options, const std::vector<Shot>& hints) {
  LevelReport report;
  AimGeometry aim;
  if (!probeLevel(level, aim, report)) return report;
  Search search(level, options, aim, report);
  search.grid();
  std::vector<Shot> all = hints;
  if (auto designed = designedShot(level)) all.push_back(*designed);
  search.refine(all);
  if (!options.quick) search.blast();
  return report;
}

LevelReport checkShot(int level, const Shot& shot, const SolveOptions& options) {
  LevelReport report;
  AimGeometry aim;
  if (!probeLevel(level, aim, report)) return report;
  Search search(level, options, aim, report);
  ShotOutcome o = playShot(level, shot);
  if (o.win) {
    report.best = shot;
    report.bestFrames = o.frames;
    report.tolerance = search.measure(shot);
  }
  search.blast();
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
  if (!(in >> s.knobY >> s.aimX >> s.aimY >> s.releaseFrame)) return std::nullopt;
  return s;
}

int availableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace flagshot
