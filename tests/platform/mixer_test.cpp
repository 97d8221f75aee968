/*
 * Drives a Mixer over a small bank of made-up sounds and checks which voices it keeps, what
 * samples it puts out and when voices end. The fixture fills a fresh bank before each test and
 * each test body builds its own mixers on it, so no voice carries over from test to test. Voices
 * move on by the counts the tests pass to mix or advance, so their positions can be worked out to
 * the sample.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/sound_bank.h"

namespace flagshot {
namespace {

// What a sample holds of a value: the nearest of its 16-bit steps.
float stored(float value) {
  return static_cast<float>(std::lround(value * kFullScale)) / kFullScale;
}

// Eight names at Mixer::kVoicesPerSound voices each have to fill the mixer exactly; a longer or
// shorter list fails the count check in the full-mixer test.
const std::vector<std::string> kKnocks = {"tick", "tock", "tuck", "tack",
                                          "tik",  "tok",  "tuk",  "tak"};

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    constant("a", 100, 0.1f);
    constant("hum", 20000, 0.1f);
    std::vector<float> ramp(8);
    for (size_t n = 0; n < ramp.size(); ++n) ramp[n] = 0.01f * static_cast<float>(n + 1);
    // The vector is captured by copy, so the function stays valid after SetUp has returned.
    bank.add("ramp", ramp.size(), [ramp] { return toSamples(ramp); });
    // A loud knock: a decaying 700 Hz sine peaking near 0.9.
    for (const std::string& name : kKnocks) {
      // 2646 samples are 60 ms at 44100 Hz, by which time the decay has brought the sine down to
      // e^-4, about 2 percent of its start.
      bank.add(name, 2646, [] {
        std::vector<float> s(2646);
        for (size_t n = 0; n < s.size(); ++n) {
          const double t = n / 44100.0;
          s[n] = static_cast<float>(0.9 * std::exp(-t / 0.015) *
                                    std::sin(2 * std::numbers::pi * 700 * t));
        }
        return toSamples(s);
      });
    }
    bank.add("empty", 0, [] { return std::vector<Sample>(); });
  }
  void constant(const std::string& name, size_t length, float value) {
    bank.add(name, length,
             [length, value] { return toSamples(std::vector<float>(length, value)); });
  }
  // Mixing also moves the voices on by count samples, so even a call whose result is dropped
  // changes what the next one returns.
  std::vector<float> mix(Mixer& m, size_t count) {
    std::vector<float> out(count);
    m.mix(out.data(), count);
    return out;
  }

  SoundBank bank;
};

TEST_F(MixerTest, FourVoicesOfOneSoundAndTheOldestGivesWay) {
  Mixer m(bank);
  for (int i = 0; i < 4; ++i) {
    m.play("a", 0, false);
    m.advance(10);
  }
  // Voices at 40, 30, 20, 10; the fifth pushes out the one at 40.
  m.play("a", 0, false);
  m.play("hum", 0, false);
  EXPECT_EQ(m.voiceCount(), 5);
  // Four of "a" and the hum, untouched by the limiter.
  EXPECT_FLOAT_EQ(mix(m, 1)[0], 5 * stored(0.1f));
  m.advance(69);
  // The one at 30 has ended; had the newest been refused, the one at 40 would have too.
  EXPECT_EQ(m.voiceCount(), 4);
  // The three left are at 90, 80 and 70 after one mixed and 69 advanced samples. Another 29 end
  // the first two and bring the last to 99 of 100, so a single further sample must finish it.
  m.advance(29);
  EXPECT_TRUE(m.isPlaying("a"));
  m.advance(1);
  EXPECT_FALSE(m.isPlaying("a"));
}

TEST_F(MixerTest, AFullMixerDropsTheOldestOfTheLowestPriority) {
  Mixer m(bank);
  m.play("tick", 1, false);
  // Puts the first tick at 2000 of 2646, so that the 700 samples advanced at the end would carry
  // it past its end if it were still there.
  m.advance(2000);
  for (const std::string& s : kKnocks) {
    // The early tick already takes one of its sound's places, so its name starts from 1; a full
    // set would push that tick out too soon.
    for (int i = s == "tick" ? 1 : 0; i < Mixer::kVoicesPerSound; ++i) m.play(s, 1, false);
  }
  ASSERT_EQ(m.voiceCount(), Mixer::kMaxVoices);
  m.play("a", 0, false);  // below everyone: dropped
  EXPECT_FALSE(m.isPlaying("a"));
  m.play("hum", 2, false);
  EXPECT_TRUE(m.isPlaying("hum"));
  EXPECT_EQ(m.voiceCount(), Mixer::kMaxVoices);
  m.advance(700);
  // Only the first tick was near its end; it gave way, so nothing else has finished.
  EXPECT_EQ(m.voiceCount(), Mixer::kMaxVoices);
}

TEST_F(MixerTest, LimiterKeepsOverlapsUnderOneWithoutMutingThem) {
  struct Case {
    const char* what;
    std::vector<std::string> sounds;
    size_t spacing;  // samples between starts
  };
  std::vector<std::string> knocks;
  for (int i = 0; i < Mixer::kVoicesPerSound; ++i)
    knocks.insert(knocks.end(), kKnocks.begin(), kKnocks.end());
  const Case cases[] = {
      {"20 ticks at once", std::vector<std::string>(20, "tick"), 0},
      {"20 ticks in a rattle", std::vector<std::string>(20, "tick"), 37},
      {"32 voices of 8 knocks", knocks, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer m(bank);
    std::vector<float> heard;
    for (const std::string& s : c.sounds) {
      m.play(s, 0, false);
      // A spacing of 0 mixes nothing and gives an empty part, so those sounds all start on the
      // same sample.
      std::vector<float> part = mix(m, c.spacing);
      heard.insert(heard.end(), part.begin(), part.end());
    }
    // Ends because none of these voices loops.
    while (m.voiceCount() > 0) {
      std::vector<float> part = mix(m, 735);
      heard.insert(heard.end(), part.begin(), part.end());
    }
    float peak = 0;
    for (float v : heard) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f);
    // Four knocks starting together would reach about 3.5 unlimited. The upper bound shows that
    // the limiter holds them; this lower one fails if it turns them down further than it needs to.
    EXPECT_GE(peak, 0.85f);
  }
}

TEST_F(MixerTest, LimiterPassesAQuietSoundAndRecoversAfterABurst) {
  Mixer m(bank);
  m.play("hum", 0, false);
  for (float v : mix(m, 1000)) ASSERT_FLOAT_EQ(v, stored(0.1f));
  for (int i = 0; i < 4; ++i) m.play("tick", 0, false);
  mix(m, 2646);
  // The hum has to outlast the whole test: 1000 + 2646 + 6000 + 1000 samples is 10646 of its
  // 20000.
  mix(m, 6000);  // about 140 ms after the burst
  for (float v : mix(m, 1000)) ASSERT_NEAR(v, stored(0.1f), 1e-6f);
}

TEST_F(MixerTest, PauseAllHoldsAVoiceStartedInTheSameFrame) {
  Mixer m(bank);
  m.play("ramp", 0, false);
  m.pauseAll();
  // 100 samples are far more than the ramp's 8, so a voice that moved on while paused would be
  // gone by the check below.
  for (float v : mix(m, 100)) ASSERT_EQ(v, 0.0f);
  m.advance(100000);
  EXPECT_TRUE(m.isPlaying("ramp"));
  m.resumeAll();
  const std::vector<float> out = mix(m, 10);
  for (size_t n = 0; n < 8; ++n) EXPECT_FLOAT_EQ(out[n], stored(0.01f * (n + 1)));
  EXPECT_EQ(out[8], 0.0f);
  EXPECT_FALSE(m.isPlaying("ramp"));
}

TEST_F(MixerTest, VoicesLastTheirLengthWhetherMixedOrAdvanced) {
  for (bool mixed : {true, false}) {
    SCOPED_TRACE(mixed ? "mixed" : "advanced");
    Mixer m(bank);
    // The cast gives both branches of the conditional the type void, as advance's result has.
    auto step = [&](size_t count) { mixed ? (void)mix(m, count) : m.advance(count); };
    m.play("ramp", 0, false);
    m.play("ramp", 0, true);
    step(7);
    EXPECT_EQ(m.voiceCount(), 2);
    step(1);
    EXPECT_EQ(m.voiceCount(), 1);  // the single one ends after exactly 8 samples
    // 8005 samples are 1000 whole rounds of the ramp and 5 more.
    step(1000 * 8 + 5);
    EXPECT_TRUE(m.isPlaying("ramp"));
    // The loop is at 5: it goes on from there and wraps round.
    const std::vector<float> out = mix(m, 6);
    const float expected[] = {0.06f, 0.07f, 0.08f, 0.01f, 0.02f, 0.03f};
    for (size_t n = 0; n < 6; ++n) EXPECT_FLOAT_EQ(out[n], stored(expected[n]));
  }
}

TEST_F(MixerTest, UnknownAndEmptySoundsPlayNothing) {
  Mixer m(bank);
  m.play("nothing", 0, true);
  m.play("empty", 0, true);
  EXPECT_EQ(m.voiceCount(), 0);
  EXPECT_FALSE(m.isPlaying("empty"));
  for (float v : mix(m, 10)) EXPECT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace flagshot
