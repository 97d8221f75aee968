#include "art/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/sound_bank.h"

namespace flagshot {
namespace {

struct ExpectedSound {
  const char* name;
  double minSeconds, maxSeconds;
  double minPeak, maxPeak;
  bool loops;
};

const ExpectedSound kExpectedSounds[] = {
    {"click", 0.03, 0.05, 0.2, 1.0, false}, {"tiktik", 0.045, 0.075, 0.2, 1.0, false},
    {"girdi", 0.35, 0.45, 0.2, 1.0, false}, {"tebrik", 1.0, 1.4, 0.2, 1.0, false},
    {"fail", 0.8, 1.0, 0.2, 1.0, false},    {"background", 20.0, 40.0, 0.25, 0.5, true},
};

// A sound's samples as values of full scale 1.
std::vector<float> valuesOf(const std::vector<Sample>& samples) {
  std::vector<float> out;
  for (Sample s : samples) out.push_back(s / kFullScale);
  return out;
}

class SoundsTest : public ::testing::Test {
 protected:
  void SetUp() override { registerSounds(bank); }
  SoundBank bank;
};

TEST_F(SoundsTest, EverySoundHasItsLengthLevelAndQuietEnds) {
  ASSERT_EQ(bank.names().size(), std::size(kExpectedSounds));
  for (const ExpectedSound& e : kExpectedSounds) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(bank.has(e.name));
    const double seconds = static_cast<double>(bank.length(e.name)) / kSampleRate;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);
    const std::vector<float> s = valuesOf(bank.samples(e.name));
    float peak = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_LE(std::fabs(v), 1.0f);
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GE(peak, e.minPeak);
    EXPECT_LE(peak, e.maxPeak);
    if (!e.loops) {
      // Starting and being cut off at the declared length must not click.
      EXPECT_LT(std::fabs(s.front()), 1e-3f);
      EXPECT_LT(std::fabs(s.back()), 1e-3f);
    }
  }
}

TEST_F(SoundsTest, BackgroundLoopsWithoutASeam) {
  const std::vector<float> s = valuesOf(bank.samples("background"));
  const size_t n = s.size();
  auto at = [&](size_t i) { return static_cast<double>(s[i % n]); };
  std::vector<double> steps;
  double curve = 0, early = 0, late = 0, all = 0;
  const size_t edge = kSampleRate / 10;
  for (size_t i = 0; i < n; ++i) {
    steps.push_back(std::fabs(at(i + 1) - at(i)));
    const double bend = at(i + 2) - 2 * at(i + 1) + at(i);
    curve += bend * bend;
    all += at(i) * at(i);
    if (i < edge) early += at(i) * at(i);
    if (i >= n - edge) late += at(i) * at(i);
  }
  curve = std::sqrt(curve / n);
  std::nth_element(steps.begin(), steps.begin() + n / 2, steps.end());
  const double median = steps[n / 2];
  // Across the loop point the wave steps and bends like anywhere else...
  EXPECT_LE(std::fabs(at(0) - at(n - 1)), 2 * median);
  EXPECT_LE(std::fabs(at(0) - 2 * at(n - 1) + at(n - 2)), curve);
  EXPECT_LE(std::fabs(at(1) - 2 * at(0) + at(n - 1)), curve);
  // ...and the music goes on through it rather than fading out and in.
  const double rms = std::sqrt(all / n);
  EXPECT_GE(std::sqrt(early / edge), rms / 3);
  EXPECT_GE(std::sqrt(late / edge), rms / 3);
}

// The root mean square of the loudest stretch of `window` samples.
double loudest(const std::vector<float>& s, size_t window) {
  double best = 0, sum = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    if (i + 1 >= window) best = std::max(best, sum / window);
  }
  return std::sqrt(best);
}

TEST_F(SoundsTest, TheTuneStaysUnderEveryEffect) {
  // Even the music's loudest moment is quieter than the peak of the softest effect, so a
  // click or a tick is never drowned.
  const double music = loudest(valuesOf(bank.samples("background")), kSampleRate / 20);
  for (const ExpectedSound& e : kExpectedSounds) {
    if (e.loops) continue;
    SCOPED_TRACE(e.name);
    EXPECT_GT(loudest(valuesOf(bank.samples(e.name)), kSampleRate / 100), music);
  }
}

TEST_F(SoundsTest, TheTuneIsNotAShorterLoopRepeated) {
  // A tune made of one bar or one phrase played over and over matches itself when shifted by
  // that bar or phrase; a tune of several phrases does not.
  const std::vector<float> s = valuesOf(bank.samples("background"));
  const size_t n = s.size();
  double energy = 0;
  for (float v : s) energy += static_cast<double>(v) * v;
  for (size_t parts = 2; parts <= 16; ++parts) {
    SCOPED_TRACE(parts);
    const size_t shift = n / parts;
    double match = 0;
    for (size_t i = 0; i < n; ++i) match += static_cast<double>(s[i]) * s[(i + shift) % n];
    EXPECT_LT(match / energy, 0.6);
  }
}

TEST_F(SoundsTest, SynthesisIsDeterministic) {
  SoundBank again;
  registerSounds(again);
  for (const ExpectedSound& e : kExpectedSounds) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(bank.samples(e.name), again.samples(e.name));
  }
}

}  // namespace
}  // namespace flagshot
