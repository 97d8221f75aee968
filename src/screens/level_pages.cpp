#include "screens/level_pages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/text_style.h"
#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot {

bool LevelButton::unlocked(World& w) const {
  return number_ == 1 || !definitelyLess(globals(w).level, number_);
}

void LevelButton::create(World& w) {
  // The look is chosen once: the unlocked level does not change while a page is shown.
  if (number_ >= 2 && unlocked(w))
    if (const Sprite* look = w.sprite("spr_level" + std::to_string(number_))) sprite = look;
}

void LevelButton::act(World& w) {
  w.gotoRoom("level" + std::to_string(number_));
}

void NextLevelMark::draw(World& w) {
  if (!sprite) return;
  // `level` reads 91 for a frame after the last level's first clear.
  double next = std::clamp(std::round(globals(w).level), 1.0, 90.0);
  const KindInfo* kind = w.kinds().find("obj_level" + std::to_string(static_cast<int>(next)));
  Instance* button = kind ? w.first(kind->id) : nullptr;
  if (!button) return;
  x = button->x;
  y = button->y;
  w.canvas().drawSprite(*sprite, 0, x, y, button->xscale, button->yscale);
}

void ComingSoonCaption::draw(World& w) {
  // Centred on y 800 always, not only once another text has centred the vertical alignment.
  TextStyle{.font = "comic", .colour = kWhite, .halign = HAlign::center, .valign = VAlign::middle}
      .apply(w);
  std::string_view text = inLanguage(w, "YAKINDA", "Coming Soon");
  if (!text.empty()) w.canvas().drawText(480, 800, std::string(text));
}

}  // namespace flagshot
