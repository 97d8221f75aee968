// The press animation of touch controls: shrink by 0.1 a frame down to 0.7, then grow back to
// 1, both scales kept equal. `ButtonPressed` is 1 while it runs; `InShrinkMode` is 1 while
// shrinking and at rest. Run once a frame, after the control's press handling.
#pragma once

#include "platform/runtime/instance.h"
#include "platform/runtime/numbers.h"

namespace flagshot {

inline void stepPressAnimation(Instance& control, double& pressAnimating, double& pressShrinking) {
  if (!nearlyEqual(pressAnimating, 1)) return;
  if (nearlyEqual(pressShrinking, 1)) {
    if (definitelyGreater(control.xscale, 0.7)) {
      control.xscale -= 0.1;
    } else {
      pressShrinking = 0;
    }
  } else {
    control.xscale += 0.1;
    if (!definitelyLess(control.xscale, 1)) {
      pressAnimating = 0;
      pressShrinking = 1;
    }
  }
  control.yscale = control.xscale;
}

}  // namespace flagshot
