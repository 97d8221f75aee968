/*
 * Opens a level's room in a session of its own and reads from its starting state where the cue,
 * the knob and the controls are and how long each mover's cycle lasts. From those cycles it works
 * out the span of frames over which the blind shots' release moments are spread.
 */
#include "apps/flagshot-solve/level_setup.h"

#include <algorithm>
#include <cmath>

#include "apps/common/headless_session.h"
#include "content/catalogue.h"
#include "content/pieces.h"
#include "controls/hud.h"
#include "level/cue.h"
#include "level/slider.h"

namespace flagshot {

namespace {

constexpr int kMaxCyclesOfSlowest = 24;
constexpr double kWholeCycleSlack = 0.05;  // of a cycle

}  // namespace

int LevelSetup::cycleFrames() const {
  double longest = 0;
  for (double c : moverCycles) longest = std::max(longest, c);
  return static_cast<int>(std::ceil(longest));
}

// Tries 1, 2, 3... cycles of the slowest mover until the span is nearly a whole number of every
// mover's cycles. With cycles of 100 and 150 frames, 150 holds 1.5 of the shorter and fails, while
// 300 holds 3 and 2. If nothing fits, the span is 24 slowest cycles, accepted untested.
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
  // The cue and knob pointers lead into the probe's world, which ends with this function, so their
  // values are read out here.
  LevelSetup setup{level,
                   TouchField({cue->x, cue->y}, w.roomWidth(), w.roomHeight(), hud::kBannerArea.top,
                              std::move(controls), knob->shape(), knob->y),
                   {}};
  setup.moverCycles = moverCycles(w);
  return setup;
}

}  // namespace flagshot
