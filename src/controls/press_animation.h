// The press animation of touch controls: shrink by 0.1 a frame down to 0.7, then grow back to
// 1, both scales kept equal. `animating` (ButtonPressed) is 1 while it runs; `shrinking`
// (InShrinkMode) is 1 while shrinking and at rest. Run once a frame, after the control's press
// handling; a press while it runs changes nothing in it.
#pragma once

#include "platform/runtime/instance.h"
#include "platform/runtime/numbers.h"

namespace flagshot {

inline void stepPressAnimation(Instance& control, double& animating, double& shrinking) {
  if (!nearlyEqual(animating, 1)) return;
  if (nearlyEqual(shrinking, 1)) {
    if (definitelyGreater(control.xscale, 0.7)) {
      control.xscale -= 0.1;
    } else {
      shrinking = 0;
    }
  } else {
    control.xscale += 0.1;
    if (!definitelyLess(control.xscale, 1)) {
      animating = 0;
      shrinking = 1;
    }
  }
  control.yscale = control.xscale;
}

}  // namespace flagshot
