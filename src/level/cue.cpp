/*
 * Aims the cue at the held touch and, on the release that counts as a shot, plays the strike
 * through four timers. `step` only starts them; `timer` then sets the speeds, and the cue's own
 * direction carries the motion.
 */
#include "level/cue.h"

#include <string>

#include "level/controller.h"
#include "level/slider.h"
#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot {

namespace {
constexpr int kStrikePulse[] = {15};  // milliseconds: a tap felt with the strike
}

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
    vibrate(w, kStrikePulse);
    // Speed 15 from frame 2 to 7 covers 75 px, -5 until frame 25 takes back 90, and at 60 the cue
    // turns upright.
    timers = {2, 7, 25, 60};
  }
  if (auto look = choiceIn(globals(w).cueInUse, 1, kCueCount))
    if (looks_[*look]) sprite = looks_[*look];
}

void Cue::create(World& w) {
  for (int look = 1; look <= kCueCount; ++look)
    looks_[look] = w.sprite("spr_istaka" + std::to_string(look));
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
