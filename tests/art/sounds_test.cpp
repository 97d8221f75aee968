#include "art/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/sound_bank.h"

namespace flagshot {
namespace {

struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
  double minPeak, maxPeak;
  bool loops;
};

const Expected kExpected[] = {
    {"click", 0.03, 0.05, 0.2, 1.0, false}, {"tiktik", 0.045, 0.075, 0.2, 1.0, false},
    {"girdi", 0.35, 0.45, 0.2, 1.0, false}, {"tebrik", 1.0, 1.4, 0.2, 1.0, false},
    {"fail", 0.8, 1.0, 0.2, 1.0, false},    {"background", 16.0, 24.0, 0.4, 0.6, true},
};

class SoundsTest : public ::testing::Test {
 protected:
  void SetUp() override { registerSounds(bank); }
  SoundBank bank;
};

TEST_F(SoundsTest, EverySoundHasItsLengthLevelAndQuietEnds) {
  ASSERT_EQ(bank.names().size(), std::size(kExpected));
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(bank.has(e.name));
    const double seconds = static_cast<double>(bank.length(e.name)) / kSampleRate;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);
    const std::vector<float>& s = bank.samples(e.name);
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
  const std::vector<float>& s = bank.samples("background");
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

TEST_F(SoundsTest, SynthesisIsDeterministic) {
  SoundBank again;
  registerSounds(again);
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(bank.samples(e.name), again.samples(e.name));
  }
}

}  // namespace
}  // namespace flagshot
