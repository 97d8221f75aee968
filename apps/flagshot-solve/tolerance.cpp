#include "apps/flagshot-solve/tolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/numbers.h"

namespace flagshot {

namespace {

constexpr double kAimSpan = 30;  // degrees walked to either side of a shot's line
constexpr int kSeedPixels = 2;   // arc pixels either side of the line that may start the run

// The unbroken run of wins that a shot starts, along one way of varying it: next(side) gives
// the next variant outward on that side (-1 or +1), none past its range. Returns how many
// variants won on each side before the first loss.
template <class Next>
std::pair<int, int> unbrokenRun(const ShotPlayer& play, int chunk, Next next,
                                std::vector<Shot>* lows, std::vector<Shot>* highs) {
  int won[2] = {0, 0};
  std::vector<Shot>* kept[2] = {lows, highs};
  for (int s = 0; s < 2; ++s) {
    int side = s == 0 ? -1 : 1;
    bool open = true;
    while (open) {
      std::vector<Shot> batch;
      while (static_cast<int>(batch.size()) < chunk) {
        std::optional<Shot> v = next(side);
        if (!v) break;
        batch.push_back(*v);
      }
      if (batch.empty()) break;
      std::vector<ShotOutcome> outcomes = play(batch);
      for (size_t i = 0; i < batch.size(); ++i) {
        if (!outcomes[i].win) {
          open = false;
          break;
        }
        ++won[s];
        if (kept[s]) kept[s]->push_back(batch[i]);
      }
    }
  }
  return {won[0], won[1]};
}

double signedDegrees(double d) {
  return normalizeDegrees(d + 180) - 180;
}

}  // namespace

void measureAim(const LevelSetup& level, const Shot& shot, const ShotPlayer& play, int batch,
                Tolerance& out) {
  TouchField field = level.field.withKnobAt(shot.knobY);
  double line = field.direction({shot.aimX, shot.aimY});
  out.reach = field.longestReach(line);
  out.aimDegrees = out.fingerMm = 0;
  out.aimLow = out.aimHigh = {shot.aimX, shot.aimY};
  // The run starts at the arc's pixel on the line, or the nearest one beside it that wins.
  struct Seed {
    Pixel pixel;
    double angle;  // the direction it was taken along
  };
  std::vector<Seed> seeds;
  if (auto p = field.arcPoint(line, out.reach)) seeds.push_back({*p, line});
  for (int side : {-1, 1}) {
    ArcWalk walk(field, line, out.reach, side, kAimSpan);
    walk.next();
    for (int k = 0; k < kSeedPixels; ++k)
      if (auto p = walk.next()) seeds.push_back({*p, walk.angle()});
  }
  auto aimedAt = [&](Pixel p) {
    Shot s = shot;
    s.aimX = p.x;
    s.aimY = p.y;
    return s;
  };
  std::vector<Shot> seedShots;
  for (const Seed& s : seeds) seedShots.push_back(aimedAt(s.pixel));
  std::vector<ShotOutcome> seedOutcomes = play(seedShots);
  std::optional<Seed> seed;
  for (size_t k = 0; k < seeds.size() && !seed; ++k)
    if (seedOutcomes[k].win) seed = seeds[k];
  if (!seed) return;
  ArcWalk walks[2] = {ArcWalk(field, seed->angle, out.reach, -1, kAimSpan),
                      ArcWalk(field, seed->angle, out.reach, +1, kAimSpan)};
  walks[0].next();  // the seed itself
  walks[1].next();
  std::vector<Shot> lows, highs;
  unbrokenRun(
      play, batch,
      [&](int side) -> std::optional<Shot> {
        std::optional<Pixel> p = walks[side < 0 ? 0 : 1].next();
        if (!p) return std::nullopt;
        return aimedAt(*p);
      },
      &lows, &highs);
  out.aimLow = lows.empty() ? seed->pixel : Pixel{lows.back().aimX, lows.back().aimY};
  out.aimHigh = highs.empty() ? seed->pixel : Pixel{highs.back().aimX, highs.back().aimY};
  out.aimDegrees = signedDegrees(field.direction(out.aimHigh) - field.direction(out.aimLow));
  out.fingerMm = out.aimDegrees * std::numbers::pi / 180 * out.reach * kMmPerRoomPx;
}

Tolerance measureTolerance(const LevelSetup& level, const Shot& shot, const ShotPlayer& play,
                           int batch) {
  Tolerance t;
  measureAim(level, shot, play, batch, t);

  int knobSteps[2] = {0, 0};
  auto [weaker, stronger] = unbrokenRun(
      play, batch,
      [&](int side) -> std::optional<Shot> {
        int& k = knobSteps[side < 0 ? 0 : 1];
        Shot s = shot;
        s.knobY = shot.knobY - side * kKnobStep * ++k;
        if (s.knobY < kFullPowerKnobY || s.knobY > kWeakestKnobY) return std::nullopt;
        return s;
      },
      nullptr, nullptr);
  t.powerPoints = (weaker + stronger) * kKnobStep * layout::kDisplayPerPower;

  if (level.moves()) {
    int frames[2] = {0, 0};
    auto [early, late] = unbrokenRun(
        play, batch,
        [&](int side) -> std::optional<Shot> {
          int& k = frames[side < 0 ? 0 : 1];
          Shot s = shot;
          s.releaseFrame = shot.releaseFrame + side * ++k;
          if (s.releaseFrame < 0 || k > level.cycleFrames()) return std::nullopt;
          return s;
        },
        nullptr, nullptr);
    t.releaseFrames = early + late + 1;
  }
  return t;
}

}  // namespace flagshot
