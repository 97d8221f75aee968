#include "controls/hud.h"

#include <cmath>

#include "controls/text_style.h"
#include "platform/runtime/numbers.h"
#include "state/globals.h"

namespace flagshot::hud {

void drawCoinCount(World& w) {
  kCentredCoinText.apply(w);
  w.canvas().drawText(kCoinText.x, kCoinText.y, numberText(std::round(globals(w).coins)));
  if (const Sprite* coin = w.sprite("spr_coink"))
    w.canvas().drawSprite(*coin, 0, kCoinIcon.x, kCoinIcon.y);
}

}  // namespace flagshot::hud
