// The luck of a player who picks one power and then shoots blind: at each power a player may
// pick (full power, then 10 to 100 display points in tens), the share of shots in evenly
// spread directions (and, where something moves, at moments spread over every mover's cycle)
// that win. The largest share counts.
//
// A share is sampled until it is settled: in the fairness test until it lies clearly under
// or over the level's limit, for the report until it is known to within half a point.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "apps/flagshot-solve/level_setup.h"

namespace flagshot {

// The knob heights a blind player may pick, full power first.
const std::vector<double>& luckKnobs();

struct ShareTally {
  long long shots = 0, wins = 0;
  double share() const { return shots ? static_cast<double>(wins) / shots : 0.0; }
};

// The Wilson score interval of a share, z standard errors wide on either side.
struct ShareInterval {
  double low = 0, high = 1;
};
ShareInterval wilsonInterval(const ShareTally& tally, double z);

enum class LuckRun {
  sequential,  // until each share is clearly under or over the limit, or one is over
  full,        // until each share is known to within half a point (95% of the time)
};

// One blind shot: the power (an index), a direction in degrees, and the moment of release as
// a share of the span over which moments spread (0 where nothing moves).
struct BlindShot {
  size_t power = 0;
  double direction = 0;
  double moment = 0;
};

// Evenly spread blind shots, the i-th after the first i: directions (and moments) from a
// low-discrepancy sequence, shifted by the seed so that no two powers or levels share one.
BlindShot blindShot(std::uint64_t seed, bool moving, long long i);

// Plays blind shots and says which won.
using BlindPlayer = std::function<std::vector<bool>(const std::vector<BlindShot>& shots)>;

// Samples `powers` shares side by side until each is settled as `run` says; `limit` is the
// most a share may be.
std::vector<ShareTally> sampleShares(size_t powers, std::uint64_t seed, bool moving, double limit,
                                     LuckRun run, const BlindPlayer& play);

struct PowerLuck {
  double knobY = 0;
  ShareTally tally;
};

struct Luck {
  double limit = 0;
  std::vector<PowerLuck> powers;  // in the order of luckKnobs()
  // The power whose share is the largest (none before any shot).
  const PowerLuck* largest() const;
  long long shots() const;
};

Luck measureLuck(const LevelSetup& level, double limit, LuckRun run, int threads);

}  // namespace flagshot
