/*
 * Estimates how often blind shots win at each power by sampling in batches until each share is
 * settled. measureLuck builds one touch field per power and hands sampleShares a player that turns
 * blind shots into real ones. sampleShares draws the shots from blindShot, has them played, and
 * after each batch asks the Wilson interval whether a power needs more. Fields, knobs and tallies
 * share one index, the order of luckKnobs().
 */
#include "apps/flagshot-solve/luck.h"

#include <cmath>

#include "apps/flagshot-solve/play.h"

namespace flagshot {

namespace {

// Sequential: a share is clearly on one side of its limit once its interval, three standard
// errors either way, lies wholly on that side.
constexpr double kClearZ = 3.0;
constexpr long long kClearMaxShots = 8192;  // then the share as sampled decides
// Full: the 95% interval at most a point wide.
constexpr double kFullZ = 1.96;
constexpr double kFullHalfWidth = 0.005;
constexpr long long kFullMinShots = 256;
constexpr long long kFullMaxShots = 1 << 17;
constexpr long long kBatch = 32;  // shots of each open power between two looks

// The plastic number's powers spread points evenly in two dimensions; the golden ratio in one.
constexpr double kPlastic = 1.32471795724474602596;
constexpr double kGolden = 1.61803398874989484820;

std::uint64_t splitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result lies in [0, 1) and never
// rounds up to 1.
double unit(std::uint64_t bits) {
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

double fraction(double v) {
  return v - std::floor(v);
}

bool settled(const ShareTally& t, double limit, LuckRun run) {
  // A share close to its limit might never clear it, so the cap ends the sampling. With no wins
  // and a limit of 0.03, the interval's top is 9 / (shots + 9), which first falls below the limit
  // at 320 shots, the tenth batch.
  if (run == LuckRun::sequential) {
    if (t.shots >= kClearMaxShots) return true;
    ShareInterval i = wilsonInterval(t, kClearZ);
    return i.high < limit || i.low > limit;
  }
  if (t.shots >= kFullMaxShots) return true;
  if (t.shots < kFullMinShots) return false;
  ShareInterval i = wilsonInterval(t, kFullZ);
  return (i.high - i.low) / 2 <= kFullHalfWidth;
}

bool clearlyOver(const ShareTally& t, double limit) {
  return wilsonInterval(t, kClearZ).low > limit;
}

}  // namespace

const std::vector<double>& luckKnobs() {
  static const std::vector<double> knobs = [] {
    std::vector<double> k{kFullPowerKnobY};
    for (int display = 10; display <= 100; display += 10) k.push_back(knobOfDisplay(display));
    return k;
  }();
  return knobs;
}

// Unlike a plain standard error, the interval keeps its width when no shot or every shot wins: 0
// wins of 32 at z = 3 still reach up to 0.22, so a short losing run does not pass for certainty.
ShareInterval wilsonInterval(const ShareTally& t, double z) {
  if (t.shots == 0) return {0, 1};
  double n = static_cast<double>(t.shots), p = t.share(), z2 = z * z;
  double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// The result depends only on the seed and the index, so sampling can go on batch by batch along
// one sequence. Where nothing moves, each shot turns about 222.5 degrees on from the last: with no
// shift 222.5, 85.0, 307.5. Where something moves, direction and moment advance by different
// steps, so together they fill the plane of both.
BlindShot blindShot(std::uint64_t seed, bool moving, long long i) {
  std::uint64_t state = seed;
  double shiftA = unit(splitMix(state)), shiftB = unit(splitMix(state));
  double n = static_cast<double>(i + 1);
  BlindShot b;
  if (!moving) {
    b.direction = 360 * fraction(shiftA + n / kGolden);
    return b;
  }
  b.direction = 360 * fraction(shiftA + n / kPlastic);
  b.moment = fraction(shiftB + n / (kPlastic * kPlastic));
  return b;
}

std::vector<ShareTally> sampleShares(size_t powers, std::uint64_t seed, bool moving, double limit,
                                     LuckRun run, const BlindPlayer& play) {
  std::vector<ShareTally> tallies(powers);
  std::vector<std::uint64_t> seeds(powers);
  for (size_t p = 0; p < powers; ++p) {
    std::uint64_t state = seed + p;
    seeds[p] = splitMix(state);
  }
  while (true) {
    std::vector<BlindShot> batch;
    for (size_t p = 0; p < powers; ++p) {
      // One power clearly over is enough to fail the level, so the run stops there and the other
      // tallies may rest on few shots.
      if (run == LuckRun::sequential && clearlyOver(tallies[p], limit)) return tallies;
      if (settled(tallies[p], limit, run)) continue;
      for (long long k = 0; k < kBatch; ++k) {
        // The tally grows only after the batch is played, so adding k continues the sequence
        // without repeating or skipping a shot.
        BlindShot b = blindShot(seeds[p], moving, tallies[p].shots + k);
        b.power = p;
        batch.push_back(b);
      }
    }
    if (batch.empty()) return tallies;
    // The player must return one result for each shot, in the same order, since wins are credited
    // by position.
    std::vector<bool> won = play(batch);
    for (size_t k = 0; k < batch.size(); ++k) {
      ShareTally& t = tallies[batch[k].power];
      ++t.shots;
      t.wins += won[k] ? 1 : 0;
    }
  }
}

const PowerLuck* Luck::largest() const {
  const PowerLuck* out = nullptr;
  // Powers without shots are passed over, and on a tie the earlier one stays. The pointer leads
  // into `powers` and lasts only as long as that vector is unchanged.
  for (const PowerLuck& p : powers)
    if (p.tally.shots && (!out || p.tally.share() > out->tally.share())) out = &p;
  return out;
}

long long Luck::shots() const {
  long long n = 0;
  for (const PowerLuck& p : powers) n += p.tally.shots;
  return n;
}

Luck measureLuck(const LevelSetup& level, double limit, LuckRun run, int threads) {
  const std::vector<double>& knobs = luckKnobs();
  int span = level.momentFrames();
  std::vector<TouchField> fields;
  for (double knob : knobs) fields.push_back(level.field.withKnobAt(knob));
  auto play = [&](const std::vector<BlindShot>& blind) {
    std::vector<Shot> shots;
    std::vector<bool> fired;
    for (const BlindShot& b : blind) {
      // A direction may have no point to touch; that shot is not played but still counts as a
      // loss.
      std::optional<Pixel> at = fields[b.power].blindPoint(b.direction);
      fired.push_back(at.has_value());
      // The moment is below 1, so releases run from 0 to span - 1: a moment of 0.57 in a span of
      // 300 gives frame 171.
      int release = static_cast<int>(std::floor(b.moment * span));
      if (at) shots.push_back({knobs[b.power], at->x, at->y, release});
    }
    std::vector<ShotOutcome> outcomes = playShots(level.level, shots, threads);
    std::vector<bool> won;
    size_t k = 0;
    // Outcomes exist only for the shots fired, so k may advance only on those; the short-circuit
    // of && sees to that.
    for (bool f : fired) won.push_back(f && outcomes[k++].win);
    return won;
  };
  std::uint64_t seed = 0x5EEDull * 1000 + static_cast<std::uint64_t>(level.level);
  std::vector<ShareTally> tallies =
      sampleShares(knobs.size(), seed, level.moves(), limit, run, play);
  Luck luck{limit, {}};
  for (size_t p = 0; p < knobs.size(); ++p) luck.powers.push_back({knobs[p], tallies[p]});
  return luck;
}

}  // namespace flagshot
