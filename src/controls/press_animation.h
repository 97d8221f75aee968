// The press animation of touch controls: shrink by 0.1 a frame down to 0.7, then grow back to
// 1, both scales kept equal. `animating` (ButtonPressed) holds while it runs; `shrinking`
// (InShrinkMode) while shrinking and at rest. Run once a frame, after the control's press
// handling; a press while it runs changes nothing in it.
#pragma once

#include "platform/math/numbers.h"
#include "platform/runtime/instance.h"

namespace flagshot {

inline void stepPressAnimation(Instance& control, bool& animating, bool& shrinking) {
  if (!animating) return;
  if (shrinking) {
    if (definitelyGreater(control.xscale, 0.7)) {
      control.xscale -= 0.1;
    } else {
      shrinking = false;
    }
  } else {
    control.xscale += 0.1;
    if (!definitelyLess(control.xscale, 1)) {
      animating = false;
      shrinking = true;
    }
  }
  control.yscale = control.xscale;
}

}  // namespace flagshot
