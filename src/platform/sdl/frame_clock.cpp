#include "platform/sdl/frame_clock.h"

namespace flagshot {

int FrameClock::advance(std::chrono::nanoseconds elapsed) {
  int64_t ns = elapsed.count();
  if (ns <= 0) return 0;
  // Longer than the catch-up allows: no need to count it exactly.
  if (ns > int64_t{1'000'000'000}) ns = 1'000'000'000;
  owed_ += ns * kRate;
  int64_t frames = owed_ / kStepUnits;
  owed_ -= frames * kStepUnits;
  if (frames > kMaxCatchUp) {
    frames = kMaxCatchUp;
    reset();
  }
  return static_cast<int>(frames);
}

}  // namespace flagshot
