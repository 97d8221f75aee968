// The touch-button pattern every control of the game is built on. Its pieces:
// - hit test: the touch point lies on the control's sprite as it stands (position and scale);
// - trigger: pressed (the point went down this frame on it) or held (the point is down on it
//   now, wherever it went down), on touch point 0 or on points 0 to 9 in ascending order, each
//   triggering point with the full effect of a trigger;
// - click: `click` on each trigger while the sound is on;
// - latch and delayed action: the trigger sets the latch, the count runs from the trigger frame
//   as frame 1, and the action runs once in the action frame; later triggers change nothing.
//   A control without a delay acts on each trigger instead, with no latch;
// - press animation: a trigger starts it; one step a frame after the press handling.
#pragma once

#include <vector>

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

enum class Trigger { pressed, held };

struct ButtonSpec {
  Trigger trigger = Trigger::pressed;
  bool allPoints = false;  // points 0 to 9; otherwise point 0 only
  bool clicks = true;
  bool animates = true;
  int actionFrame = 25;  // frames from the trigger to the action; 0: act on each trigger
};

// The press-and-go button and its timings, as the navigation buttons use them.
inline constexpr ButtonSpec kAnimatedButton{};  // pressed on 0, click, animation, action in 25
inline constexpr ButtonSpec kPlainButton{.trigger = Trigger::pressed,
                                         .allPoints = false,
                                         .clicks = true,
                                         .animates = false,
                                         .actionFrame = 10};

class Button : public Instance {
 public:
  explicit Button(const ButtonSpec& spec) : spec_(spec) {}

  bool latched = false;           // gecis: from the trigger frame on
  double framesSinceTrigger = 0;  // gecis1: counted in every frame the latch is set
  bool pressAnimating = false;    // ButtonPressed
  bool pressShrinking = true;     // InShrinkMode
  double touchX = 0, touchY = 0;  // xx, yy: the touch point examined last

  // The fields a control of this spec holds, by their game names.
  static std::vector<FieldDef> fieldsFor(const ButtonSpec& spec);

  // Triggers, the latch's count, the action, the animation, then after().
  void step(World& w) override;

 protected:
  // Tested before the hit test: a locked level, a knob already at its end.
  virtual bool mayTrigger(World&) const { return true; }
  // The click's own condition, besides the sound being on.
  virtual bool clickAllowed(World&) const { return true; }
  virtual void act(World& w) = 0;
  // What a control does after the pattern's step (the sound toggle's flip, say).
  virtual void after(World&) {}

 private:
  bool triggered(World& w, int point) const;
  ButtonSpec spec_;
};

}  // namespace flagshot
