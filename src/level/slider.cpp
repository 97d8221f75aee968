#include "level/slider.h"

#include <cmath>

#include "platform/runtime/numbers.h"
#include "state/globals.h"
#include "controls/press_animation.h"

namespace flagshot {

bool onSliderControls(const World& w, double x, double y) {
  return w.pointOnAny<PowerKnob>(x, y) || w.pointOnAny<SliderBoard>(x, y) ||
         w.pointOnAny<FineUpButton>(x, y) || w.pointOnAny<FineDownButton>(x, y);
}

void PowerKnob::step(World& w) {
  touchX = w.touch().x(0);
  touchY = w.touch().y(0);
  if (w.touch().held(0) && definitelyGreater(touchY, kDragTop) &&
      definitelyLess(touchY, kDragBottom) &&
      (w.pointOnAny<SliderBoard>(touchX, touchY) || w.pointOn(*this, touchX, touchY))) {
    y = touchY;
  }
  const SliderBoard* board = w.first<SliderBoard>();
  rawPower = board ? std::fabs(y - board->y) : 0;
}

void PowerKnob::draw(World& w) {
  if (sprite) w.canvas().drawSprite(*sprite, 0, x, y);
  // The display takes whatever text settings are in force (the coin counter's, in a level).
  const SliderBoard* board = w.first<SliderBoard>();
  if (board) w.canvas().drawText(board->x, board->y - 350, numberText(rawPower / 2.75));
}

template <class Self, bool Up>
void FineButton<Self, Up>::step(World& w) {
  touchX = w.touch().x(0);
  touchY = w.touch().y(0);
  if (w.touch().pressed(0) && w.pointOn(*this, touchX, touchY)) {
    const PowerKnob* knob = w.first<PowerKnob>();
    double display = knob ? knob->rawPower / 2.75 : 0;
    if (Up ? definitelyLess(display, 100) : definitelyGreater(display, 1)) {
      pressAnimating = 1;
      for (PowerKnob& k : w.all<PowerKnob>()) k.y += Up ? -0.5 : 0.5;
      playSound(w, "click");
    }
  }
  stepPressAnimation(*this, pressAnimating, pressShrinking);
}

template struct FineButton<FineUpButton, true>;
template struct FineButton<FineDownButton, false>;

}  // namespace flagshot
