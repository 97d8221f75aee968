/*
 * Draws the title with a prompt below it and goes to the first level on a press.
 */
#include "screens/entrance.h"

#include "platform/runtime/numbers.h"
#include "state/globals.h"

namespace flagshot {

void TitleScreen::step(World& w) {
  if (w.touch().pressed(0)) w.gotoRoom("level1");
}

void TitleScreen::draw(World& w) {
  Instance::draw(w);
  Canvas& canvas = w.canvas();
  canvas.setFont(w.font("coin"));
  canvas.setColour(kWhite);
  canvas.setHAlign(HAlign::center);
  canvas.setVAlign(VAlign::middle);
  // The language is kept as a real number, hence the tolerant comparison; anything but 1 gets the
  // English prompt.
  bool turkish = nearlyEqual(globals(w).language, 1);
  canvas.drawText(w.roomWidth() / 2, y + 300, turkish ? "Oynamak için dokun" : "Tap to play");
}

}  // namespace flagshot
