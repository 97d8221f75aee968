// The device's own mix: voices placed by their frames' times, whatever the device's buffers and
// however late its thread wakes. Times are made up, so every case is exact.
#include "platform/audio/device_mix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/sound_bank.h"

namespace flagshot {
namespace {

using std::chrono::nanoseconds;
using Time = DeviceMix::Time;

constexpr nanoseconds kLatency{50'000'000};
constexpr nanoseconds kFrame{1'000'000'000 / 60};
constexpr Sample kHigh = 8000;
constexpr Sample kLow = 2000;
const Time kStart{std::chrono::seconds(1000)};

nanoseconds durationOf(int64_t samples) {
  return nanoseconds(samples * 1'000'000'000 / kSampleRate);
}
int64_t samplesIn(nanoseconds span) {
  return (span.count() * kSampleRate + 500'000'000) / 1'000'000'000;
}

class DeviceMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bank.add("high", 200, [] { return std::vector<Sample>(200, kHigh); });
    bank.add("low", 200, [] { return std::vector<Sample>(200, kLow); });
    bank.add("tune", 300, [] { return std::vector<Sample>(300, kLow); });
  }
  // The device taking `total` samples in buffers of `buffer`, each asked for when the one
  // before ends plus `late(n)` for the n-th; `before(n)` runs before the n-th buffer (the frame
  // loop's changes).
  std::vector<Sample> run(
      DeviceMix& mix, size_t total, size_t buffer,
      const std::function<nanoseconds(int)>& late = [](int) { return nanoseconds(0); },
      const std::function<void(int, Time)>& before = {}) {
    std::vector<Sample> out(total);
    int n = 0;
    for (size_t at = 0; at < total; at += buffer, ++n) {
      const Time now = kStart + durationOf(static_cast<int64_t>(at)) + late(n);
      if (before) before(n, now);
      mix.fill(out.data() + at, std::min(buffer, total - at), now, true);
    }
    return out;
  }
  // The first sample from `from` on that holds `value`, or -1.
  static int64_t onset(const std::vector<Sample>& out, Sample value, size_t from = 0) {
    for (size_t n = from; n < out.size(); ++n) {
      if (out[n] == value) return static_cast<int64_t>(n);
    }
    return -1;
  }

  SoundBank bank;
};

TEST_F(DeviceMixTest, VoicesKeepTheirFramesSpacingWhateverTheBuffers) {
  // Frames 3 and 5 after the device's first sample: heard one latency after each.
  const Time first = kStart + 3 * kFrame;
  const Time second = first + 2 * kFrame;
  const int64_t expected = samplesIn(first + kLatency - kStart);
  for (size_t buffer : {256u, 1024u, 2048u, 4096u, 3001u}) {
    SCOPED_TRACE(buffer);
    DeviceMix mix(bank, kLatency);
    mix.play("high", 0, false, first);
    mix.play("low", 0, false, second);
    const std::vector<Sample> out = run(mix, 20000, buffer);
    EXPECT_EQ(onset(out, kHigh), expected) << "one latency after its frame";
    EXPECT_EQ(onset(out, kLow) - onset(out, kHigh), samplesIn(2 * kFrame))
        << "two frames apart, to the sample";
    EXPECT_EQ(out[static_cast<size_t>(expected) - 1], 0) << "nothing before its place";
  }
}

TEST_F(DeviceMixTest, LateWakeUpsDoNotMoveTheVoices) {
  // Each buffer asked for up to 1.9 ms late, unevenly: the device's clock keeps the earliest.
  const auto jitter = [](int n) { return nanoseconds((n * 7919 % 19) * 100'000); };
  const Time first = kStart + 10 * kFrame;
  std::vector<int64_t> onsets;
  for (bool jittery : {false, true}) {
    DeviceMix mix(bank, kLatency);
    const std::vector<Sample> out = run(
        mix, 40000, 1024,
        jittery ? std::function<nanoseconds(int)>(jitter) : [](int) { return nanoseconds(0); },
        [&](int n, Time) {
          if (n == 0) {
            for (int k = 0; k < 6; ++k)
              mix.play(k % 2 ? "low" : "high", 0, false, first + k * kFrame);
          }
        });
    for (size_t from = 0; onsets.size() < (jittery ? 12u : 6u);) {
      const int64_t at = onset(out, onsets.size() % 2 ? kLow : kHigh, from);
      ASSERT_GE(at, 0);
      onsets.push_back(at);
      from = static_cast<size_t>(at) + 200;
    }
  }
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(onsets[k + 6], onsets[k]) << "voice " << k;
}

TEST_F(DeviceMixTest, AVoiceWhosePlaceHasPassedStartsAtOnceAndTheOrderHolds) {
  DeviceMix mix(bank, kLatency);
  std::vector<Sample> out(4096);
  mix.fill(out.data(), 2048, kStart, true);
  // A frame that ran 200 ms late: its voice starts with the next buffer, not dropped.
  const Time late = kStart - std::chrono::milliseconds(200);
  mix.play("high", 0, false, late);
  mix.pauseAll(late);
  mix.resumeAll(late + kFrame);
  mix.fill(out.data() + 2048, 2048, kStart + durationOf(2048), true);
  EXPECT_EQ(onset(out, kHigh), 2048) << "at once, after being paused and resumed in order";
  EXPECT_EQ(out[2048 + 199], kHigh);
  EXPECT_EQ(out[2048 + 200], 0) << "whole, not clipped";
}

TEST_F(DeviceMixTest, APauseInTheSameFrameHoldsTheVoiceUntilTheResumesPlace) {
  DeviceMix mix(bank, kLatency);
  const Time frame = kStart + kFrame;
  const Time resume = frame + 5 * kFrame;
  mix.play("high", 0, false, frame);
  mix.pauseAll(frame);
  mix.resumeAll(resume);
  const std::vector<Sample> out = run(mix, 12000, 2048);
  EXPECT_EQ(onset(out, kHigh), samplesIn(resume + kLatency - kStart));
}

TEST_F(DeviceMixTest, WithoutTheSoundsMadeTheVoicesKeepTimeInSilence) {
  DeviceMix mix(bank, kLatency);
  mix.play("tune", 0, false, kStart);
  std::vector<Sample> out(4096, 1);
  // The tune's place is 2205 samples in; it lasts 300, so by 4096 it has ended unheard.
  mix.fill(out.data(), 4096, kStart, false);
  EXPECT_EQ(onset(out, 1), -1) << "silence, not what the buffer held";
  EXPECT_EQ(onset(out, kLow), -1);
  EXPECT_EQ(mix.voiceCount(), 0) << "the voice ran its length meanwhile";
}

TEST_F(DeviceMixTest, TheClockFollowsADeviceThatRunsSlowWithinItsLag) {
  DeviceClock clock;
  // Each buffer of 1024 asked for 0.5 ms later than its samples' length: a slow device.
  Time first{};
  for (int n = 0; n < 200; ++n) {
    const int64_t position = int64_t{1024} * n;
    const Time now = kStart + durationOf(position) + n * nanoseconds(500'000);
    const Time heard = clock.timeOf(position, now);
    if (n == 0) first = heard;
    EXPECT_LE(heard, now) << "never after the device asked";
    EXPECT_GE(heard, now - DeviceClock::kMaxLag) << "buffer " << n;
  }
  EXPECT_EQ(first, kStart);
  clock.restart();
  EXPECT_EQ(clock.timeOf(0, kStart + std::chrono::seconds(5)), kStart + std::chrono::seconds(5))
      << "a new device starts its clock again";
}

TEST_F(DeviceMixTest, ChangesMadeWhileTheDeviceMixesAreAllHeardInOrder) {
  // The frame loop and the device's thread at once, as in the game: the device mixes the two
  // seconds before the first voice's place while the loop starts them all; none is lost or
  // moved.
  constexpr int kVoices = 200;
  DeviceMix mix(bank, kLatency);
  const Time deviceStart = kStart - std::chrono::seconds(2);
  std::thread loop([&] {
    for (int k = 0; k < kVoices; ++k) mix.play("high", 0, false, kStart + k * kFrame);
  });
  const size_t total =
      static_cast<size_t>(samplesIn(kVoices * kFrame + kLatency) + 2 * kSampleRate);
  std::vector<Sample> out(total);
  const auto fill = [&](size_t at) {
    mix.fill(out.data() + at, std::min<size_t>(512, total - at),
             deviceStart + durationOf(static_cast<int64_t>(at)), true);
  };
  size_t at = 0;
  for (; at < 2 * kSampleRate - 512; at += 512) fill(at);
  loop.join();
  for (; at < total; at += 512) fill(at);
  std::vector<int64_t> onsets;
  for (size_t n = 1; n < total; ++n) {
    if (out[n] == kHigh && out[n - 1] == 0) onsets.push_back(static_cast<int64_t>(n));
  }
  ASSERT_EQ(onsets.size(), size_t{kVoices});
  for (int k = 0; k < kVoices; ++k) {
    EXPECT_EQ(onsets[static_cast<size_t>(k)],
              samplesIn(kStart + k * kFrame + kLatency - deviceStart))
        << "voice " << k;
  }
}

}  // namespace
}  // namespace flagshot
