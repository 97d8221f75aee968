#include "level/cue.h"

#include <string>

#include "level/controller.h"
#include "level/slider.h"
#include "platform/runtime/numbers.h"
#include "settings/globals.h"

namespace flagshot {

void ObjAtici::step(World& w) {
  xx = w.touch().x(0);
  yy = w.touch().y(0);
  bool aiming = !shotFired(w);
  if (w.touch().held(0) && !w.pointOnAny<ObjHizayar>(xx, yy) && aiming) {
    double dir = pointDirection(x, y, xx, yy);
    setDirection(dir);
    angle = dir;
  }
  if (w.touch().released(0) && aiming && !onSliderControls(w, xx, yy)) {
    playSound(w, "tiktik");
    timers = {2, 7, 25, 60};
  }
  int cue = static_cast<int>(globals(w).istakause);
  if (nearlyEqual(globals(w).istakause, cue) && cue >= 1 && cue <= 3) {
    if (const Sprite* s = w.sprite("spr_istaka" + std::to_string(cue))) sprite = s;
  }
}

void ObjAtici::timer(World& w, int index) {
  static constexpr double kStrikeSpeeds[] = {15, -5, 0};
  if (index < 3) {
    for (ObjAtici& cue : w.all<ObjAtici>()) cue.setSpeed(kStrikeSpeeds[index]);
  } else {
    setDirection(90);
    angle = 90;
  }
}

}  // namespace flagshot
