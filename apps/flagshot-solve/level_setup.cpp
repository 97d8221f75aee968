#include "apps/flagshot-solve/level_setup.h"

#include <algorithm>
#include <cmath>

#include "apps/common/headless_session.h"
#include "content/catalogue.h"
#include "controls/hud.h"
#include "level/balls.h"
#include "level/cue.h"
#include "level/slider.h"
#include "platform/runtime/numbers.h"

namespace flagshot {

namespace {

constexpr int kMaxCyclesOfSlowest = 24;
constexpr double kWholeCycleSlack = 0.05;  // of a cycle

// Every mover's cycle, watched over the room's first frame: a path's length at its speed, a
// full turn at the turn it made.
std::vector<double> watchMovers(World& w) {
  std::vector<Instance*> pieces;
  std::vector<double> before;
  for (Instance* i : w.liveInstances()) {
    if (dynamic_cast<PlayerBall*>(i) || dynamic_cast<BlackBall*>(i) || dynamic_cast<Cue*>(i))
      continue;
    pieces.push_back(i);
    before.push_back(i->direction());
  }
  w.setDrawing(false);
  w.runFrame();
  std::vector<double> cycles;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const Instance& i = *pieces[k];
    if (i.removed()) continue;
    if (i.path() && i.pathSpeed() != 0)
      cycles.push_back(i.path()->length() / std::fabs(i.pathSpeed()));
    double turn = normalizeDegrees(i.direction() - before[k] + 180) - 180;
    if (std::fabs(turn) > 1e-9) cycles.push_back(360 / std::fabs(turn));
  }
  return cycles;
}

}  // namespace

int LevelSetup::cycleFrames() const {
  double longest = 0;
  for (double c : moverCycles) longest = std::max(longest, c);
  return static_cast<int>(std::ceil(longest));
}

int LevelSetup::momentFrames() const {
  if (moverCycles.empty()) return 0;
  double slowest = *std::max_element(moverCycles.begin(), moverCycles.end());
  int m = 1;
  for (; m < kMaxCyclesOfSlowest; ++m) {
    double span = m * slowest;
    bool whole = std::all_of(moverCycles.begin(), moverCycles.end(), [&](double c) {
      return std::fabs(span / c - std::round(span / c)) <= kWholeCycleSlack;
    });
    if (whole) break;
  }
  return static_cast<int>(std::ceil(m * slowest));
}

std::optional<LevelSetup> probeLevel(int level) {
  HeadlessSession probe;
  if (!probe.enter(levelRoomName(level))) return std::nullopt;
  World& w = probe.world();
  const Cue* cue = w.first<Cue>();
  const PowerKnob* knob = w.first<PowerKnob>();
  if (!cue || !knob) return std::nullopt;
  std::vector<Shape> controls;
  for (const SliderBoard& i : w.all<SliderBoard>()) controls.push_back(i.shape());
  for (const FineUpButton& i : w.all<FineUpButton>()) controls.push_back(i.shape());
  for (const FineDownButton& i : w.all<FineDownButton>()) controls.push_back(i.shape());
  LevelSetup setup{level,
                   TouchField({cue->x, cue->y}, w.roomWidth(), w.roomHeight(), hud::kBannerArea.top,
                              std::move(controls), knob->shape(), knob->y),
                   {}};
  setup.moverCycles = watchMovers(w);
  return setup;
}

}  // namespace flagshot
