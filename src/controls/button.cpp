/*
 * Runs one frame of a touch control: step examines the touch points, and a trigger either acts at
 * once or sets a latch whose count calls act later. The animation and after() follow in the same
 * step. Derived controls supply act and can hold a trigger back through mayTrigger.
 */
#include "controls/button.h"

#include "controls/press_animation.h"
#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot {

std::vector<FieldDef> Button::fieldsFor(const ButtonSpec& spec) {
  std::vector<FieldDef> out;
  if (spec.actionFrame > 0) {
    out.push_back(field("gecis", &Button::latched));
    out.push_back(field("gecis1", &Button::framesSinceTrigger));
  }
  if (spec.animates) {
    out.push_back(field("ButtonPressed", &Button::pressAnimating));
    out.push_back(field("InShrinkMode", &Button::pressShrinking));
  }
  out.push_back(field("xx", &Button::touchX));
  out.push_back(field("yy", &Button::touchY));
  return out;
}

bool Button::triggered(World& w, int point) const {
  const TouchInput& touch = w.touch();
  bool down = spec_.trigger == Trigger::pressed ? touch.pressed(point) : touch.held(point);
  return down && mayTrigger(w) && w.pointOn(*this, touchX, touchY);
}

void Button::step(World& w) {
  int points = spec_.allPoints ? TouchInput::kPoints : 1;
  // removed() is tested before each point because act may destroy the control; the remaining
  // points are then skipped.
  for (int point = 0; point < points && !removed(); ++point) {
    // Stored before triggered(), whose hit test reads them.
    touchX = w.touch().x(point);
    touchY = w.touch().y(point);
    if (!triggered(w, point)) continue;
    if (spec_.animates) pressAnimating = true;
    if (spec_.clicks && clickAllowed(w)) playSound(w, "click");
    if (spec_.actionFrame == 0) {
      act(w);
    } else {
      latched = true;
    }
  }
  if (spec_.actionFrame > 0) {
    // The latch stays set and the count runs on, so with actionFrame 10 act runs at count 10 and
    // not again at 11.
    if (latched) framesSinceTrigger += 1;
    if (nearlyEqual(framesSinceTrigger, spec_.actionFrame)) act(w);
  }
  if (spec_.animates) stepPressAnimation(*this, pressAnimating, pressShrinking);
  after(w);
}

}  // namespace flagshot
