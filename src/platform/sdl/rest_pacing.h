// How many frames the desktop loop may let pass between two wake-ups. A wake costs the machine
// more than a frame of a screen that waits for a touch, so once the picture has stayed still for
// a while the loop wakes every second frame and runs both; an event wakes it at once, and the
// first frame that shows something new brings back a wake every frame. Pure, so it can be tested.
#pragma once

#include <algorithm>

namespace flagshot {

class RestPacing {
 public:
  // Half a second of stillness first: a screen between two moves is not at rest.
  static constexpr int kStillTicks = 30;
  // More would let a sound or a change that no touch started come later by that many frames.
  static constexpr int kRestingFramesPerWake = 2;

  // After each tick: whether it showed a new picture or read an event.
  void tick(bool changed) { still_ = changed ? 0 : std::min(still_ + 1, kStillTicks); }
  int framesPerWake() const { return still_ >= kStillTicks ? kRestingFramesPerWake : 1; }

 private:
  int still_ = 0;
};

}  // namespace flagshot
