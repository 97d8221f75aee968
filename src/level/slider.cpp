/*
 * Turns the knob's distance from the board's origin into shot power and shows it as a number. The
 * knob's y is what the drag and the fine buttons change; `PowerKnob::step` derives `rawPower` from
 * it, and the display, the fine buttons' limits and the launch read that value.
 */
#include "level/slider.h"

#include <algorithm>
#include <cmath>

#include "controls/text_style.h"
#include "level/layout.h"
#include "platform/math/numbers.h"

namespace flagshot {

bool onSliderControls(const World& w, double x, double y) {
  return w.pointOnAny<PowerKnob>(x, y) || w.pointOnAny<SliderBoard>(x, y) ||
         w.pointOnAny<FineUpButton>(x, y) || w.pointOnAny<FineDownButton>(x, y);
}

double powerDisplay(const World& w) {
  const PowerKnob* knob = w.first<PowerKnob>();
  return knob ? knob->rawPower * layout::kDisplayPerPower : 0;
}

void PowerKnob::step(World& w) {
  touchX = w.touch().x(0);
  touchY = w.touch().y(0);
  if (w.touch().held(0) && definitelyGreater(touchY, layout::kDragTop) &&
      definitelyLess(touchY, layout::kDragBottom) &&
      (w.pointOnAny<SliderBoard>(touchX, touchY) || w.pointOn(*this, touchX, touchY))) {
    y = touchY;
  }
  const SliderBoard* board = w.first<SliderBoard>();
  // Worked out again on every step, so a fine button's move counts from the knob's next step. With
  // the board at 1558, a knob at 1283 gives 275, shown as 100.
  rawPower = board ? std::fabs(y - board->y) : 0;
}

void PowerKnob::draw(World& w) {
  if (sprite) w.canvas().drawSprite(*sprite, 0, x, y);
  const SliderBoard* board = w.first<SliderBoard>();
  if (!board) return;
  // Centred on its point in every frame, whatever an earlier text left in force, and small
  // enough for the slider's column ("100.36" included).
  kCentredCoinText.apply(w);
  const std::string& text = text_.of(rawPower * layout::kDisplayPerPower);
  const Font* font = w.canvas().textSettings().font;
  // The text is measured only when it or the font changes; a width of 150 gives a scale of 0.8.
  if (text != fitted_ || font != fittedFont_) {
    scale_ = 1;
    if (font) {
      double width = textWidth(*font, text);
      if (width > layout::kPowerDisplayWidth) scale_ = layout::kPowerDisplayWidth / width;
    }
    fitted_ = text;
    fittedFont_ = font;
  }
  w.canvas().drawText(board->x, board->y - layout::kPowerDisplayAbove, text, scale_);
}

bool FineButton::mayTrigger(World& w) const {
  double display = powerDisplay(w);
  return up_ ? definitelyLess(display, 100) : definitelyGreater(display, 1);
}

void FineButton::act(World& w) {
  // Up means a smaller y, farther from the board's origin, so one step up adds 0.5 to the raw
  // power.
  for (PowerKnob& k : w.all<PowerKnob>()) k.y += up_ ? -layout::kFineStep : layout::kFineStep;
}

}  // namespace flagshot
