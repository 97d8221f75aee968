// The mix an audio device's own callback pulls, away from the frame loop. The loop only says
// when each voice starts (or all pause) by its frame's time; the device places each such change
// at that time plus one fixed latency, by a clock kept from its own sample count, so that sounds
// keep the frames' spacing whatever the device's buffer size. A change whose place has passed
// (a late frame) is made at once. The loop keeps its own Mixer for what the game asks about.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_bank.h"

namespace flagshot {

// When the device's samples are heard, from when it asks for them: the time it asks, less the
// samples it has taken so far, is the time its first one was heard. Wake-ups come late by some
// jitter, so the earliest such time is kept; a later one is taken only when it is the earliest
// of a whole window of buffers (a device whose clock runs slow), and the kept time never trails
// the latest by more than kMaxLag.
class DeviceClock {
 public:
  using Time = std::chrono::steady_clock::time_point;
  static constexpr int kWindow = 32;
  static constexpr std::chrono::nanoseconds kMaxLag{2'000'000};

  // When sample `position` (counted from the first the device took) is heard; `now` is when
  // the device asks for it.
  Time timeOf(int64_t position, Time now);
  void restart() { started_ = false; }

 private:
  bool started_ = false;
  Time first_{};  // when sample 0 was heard
  Time windowEarliest_{};
  int windowCount_ = 0;
};

class DeviceMix {
 public:
  using Time = DeviceClock::Time;

  DeviceMix(const SoundBank& bank, std::chrono::nanoseconds latency);

  // From the frame loop, in frame order: the frame's time stamps each change.
  void play(const std::string& sound, int priority, bool loop, Time frame);
  void pauseAll(Time frame);
  void resumeAll(Time frame);

  // From the device: `count` samples, asked for at `now`. With `sounds` false the voices only
  // keep time and the samples are silence (the bank is still making them).
  void fill(Sample* out, size_t count, Time now, bool sounds);
  // A device opened again or resumed after a pause: its clock starts again. Only while no
  // fill() runs.
  void restartClock();
  // The device closed: its voices become the frame loop's as they stand, and the changes not
  // yet placed are dropped (the loop's mixer has them). Only while no fill() runs.
  void matchVoices(const Mixer& loop);
  // Voices heard or waiting to start on the device (tests).
  int voiceCount() const { return mixer_.voiceCount(); }

 private:
  struct Change {
    enum class Kind { kPlay, kPause, kResume } kind = Kind::kPlay;
    std::string sound;
    int priority = 0;
    bool loop = false;
    Time at{};
  };
  void push(Change change);
  void apply(const Change& change);
  // Mixes or only advances `count` samples into `out`.
  void render(Sample* out, size_t count, bool sounds);

  const std::chrono::nanoseconds latency_;
  std::mutex lock_;
  std::vector<Change> incoming_;  // from the frame loop, under lock_
  // The device's own, from here on:
  std::vector<Change> waiting_;  // in frame order, not yet placed
  std::vector<Change> taken_;
  Mixer mixer_;
  DeviceClock clock_;
  int64_t position_ = 0;  // samples taken since the clock started
  std::vector<float> mix_;
};

}  // namespace flagshot
