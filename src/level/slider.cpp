#include "level/slider.h"

#include <cmath>

#include "platform/runtime/numbers.h"
#include "settings/globals.h"
#include "ui/press_animation.h"

namespace flagshot {

bool onSliderControls(const World& w, double x, double y) {
  return w.pointOnAny<ObjHizayar>(x, y) || w.pointOnAny<ObjHiztahtasi>(x, y) ||
         w.pointOnAny<ObjHassasy>(x, y) || w.pointOnAny<ObjHassasa>(x, y);
}

void ObjHizayar::step(World& w) {
  xx = w.touch().x(0);
  yy = w.touch().y(0);
  if (w.touch().held(0) && definitelyGreater(yy, kDragTop) && definitelyLess(yy, kDragBottom) &&
      (w.pointOnAny<ObjHiztahtasi>(xx, yy) || w.pointOn(*this, xx, yy))) {
    y = yy;
  }
  const ObjHiztahtasi* board = w.first<ObjHiztahtasi>();
  tophizi = board ? std::fabs(y - board->y) : 0;
}

void ObjHizayar::draw(World& w) {
  if (sprite) w.canvas().drawSprite(*sprite, 0, x, y);
  // The display takes whatever text settings are in force (the coin counter's, in a level).
  const ObjHiztahtasi* board = w.first<ObjHiztahtasi>();
  if (board) w.canvas().drawText(board->x, board->y - 350, numberText(tophizi / 2.75));
}

template <class Self, bool Up>
void FineButton<Self, Up>::step(World& w) {
  xx = w.touch().x(0);
  yy = w.touch().y(0);
  if (w.touch().pressed(0) && w.pointOn(*this, xx, yy)) {
    const ObjHizayar* knob = w.first<ObjHizayar>();
    double display = knob ? knob->tophizi / 2.75 : 0;
    if (Up ? definitelyLess(display, 100) : definitelyGreater(display, 1)) {
      ButtonPressed = 1;
      for (ObjHizayar& k : w.all<ObjHizayar>()) k.y += Up ? -0.5 : 0.5;
      playSound(w, "click");
    }
  }
  stepPressAnimation(*this, ButtonPressed, InShrinkMode);
}

template struct FineButton<ObjHassasy, true>;
template struct FineButton<ObjHassasa, false>;

}  // namespace flagshot
