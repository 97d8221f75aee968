#include "level/cue.h"

#include <string>

#include "level/controller.h"
#include "level/slider.h"
#include "platform/runtime/numbers.h"
#include "settings/globals.h"

namespace flagshot {

void Cue::step(World& w) {
  touchX = w.touch().x(0);
  touchY = w.touch().y(0);
  bool aiming = !isShotFired(w);
  if (w.touch().held(0) && !w.pointOnAny<PowerKnob>(touchX, touchY) && aiming) {
    double dir = pointDirection(x, y, touchX, touchY);
    setDirection(dir);
    angle = dir;
  }
  if (w.touch().released(0) && aiming && !onSliderControls(w, touchX, touchY)) {
    playSound(w, "tiktik");
    timers = {2, 7, 25, 60};
  }
  int cue = static_cast<int>(globals(w).cueInUse);
  if (nearlyEqual(globals(w).cueInUse, cue) && cue >= 1 && cue <= 3) {
    if (const Sprite* s = w.sprite("spr_istaka" + std::to_string(cue))) sprite = s;
  }
}

void Cue::timer(World& w, int index) {
  static constexpr double kStrikeSpeeds[] = {15, -5, 0};
  if (index < 3) {
    for (Cue& cue : w.all<Cue>()) cue.setSpeed(kStrikeSpeeds[index]);
  } else {
    setDirection(90);
    angle = 90;
  }
}

}  // namespace flagshot
