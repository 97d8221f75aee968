#include "screens/level_pages.h"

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

void ComingSoonCaption::draw(World& w) {
  // Centred on y 800 always, not only once another text has centred the vertical alignment.
  TextStyle{.font = "comic", .colour = kWhite, .halign = HAlign::center, .valign = VAlign::middle}
      .apply(w);
  std::string_view text = inLanguage(w, "YAKINDA", "Coming Soon");
  if (!text.empty()) w.canvas().drawText(480, 800, std::string(text));
}

}  // namespace flagshot
