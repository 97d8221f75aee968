// The fixed step of the desktop loop: the world runs 60 frames per second of real time,
// whatever the display's refresh. Pure, so the times can be injected.
#pragma once

#include <chrono>
#include <cstdint>

namespace flagshot {

class FrameClock {
 public:
  static constexpr int kRate = 60;
  static constexpr int kMaxCatchUp = 4;

  // Starts half a frame ahead, so that ticks on a 60 Hz display land between two frames'
  // deadlines and jitter either way still runs one frame per tick.
  FrameClock() { reset(); }
  void reset() { owed_ = kStepUnits / 2; }

  // The real time since the last call; returns how many frames to run now. After a stall
  // only kMaxCatchUp frames run and the rest is dropped, so a slow machine never spirals.
  int advance(std::chrono::nanoseconds elapsed);
  // How long after the last advance() the next frame falls due (rounded up, so that waiting
  // that long does bring it).
  std::chrono::nanoseconds untilNext() const { return untilDue(1); }
  // The same for the frames-th frame from now.
  std::chrono::nanoseconds untilDue(int frames) const {
    return std::chrono::nanoseconds((frames * kStepUnits - owed_ + kRate - 1) / kRate);
  }

 private:
  // Time is kept in 1/(60 * 10^9) s so that one frame is a whole number and nothing drifts.
  static constexpr int64_t kStepUnits = 1'000'000'000;
  int64_t owed_ = 0;
};

}  // namespace flagshot
