#include "level/result_panel.h"

#include "controls/frontier.h"
#include "controls/text_style.h"
#include "level/balls.h"
#include "level/controller.h"
#include "level/slider.h"
#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot {

template <const PanelLook& Look>
void ResultPanel<Look>::create(World& w) {
  for (PlayerBall& ball : w.all<PlayerBall>()) ball.panelShown = true;
  playSound(w, Look.sound);
  vibrate(w, Look.pulse);
  looks_[0] = w.sprite(Look.turkish);
  looks_[1] = w.sprite(Look.english);
}

template <const PanelLook& Look>
void ResultPanel<Look>::draw(World& w) {
  auto language = chosenLanguage(w);
  if (!language) return;
  if (const Sprite* look = looks_[*language - 1])
    w.canvas().drawSprite(*look, static_cast<int>(frame), x, y);
}

template struct ResultPanel<kSuccessLook>;
template struct ResultPanel<kFailureLook>;

bool resultShown(const World& w) {
  return w.exists<SuccessPanel>() || w.exists<FailurePanel>();
}

void CoinBadge::draw(World& w) {
  if (sprite) w.canvas().drawSprite(*sprite, static_cast<int>(frame), x, y);
  // Left-aligned from 100 px to the left; the vertical alignment stays as the controller left
  // it (centred).
  TextStyle{.font = "coin", .colour = kWhite, .halign = HAlign::left, .valign = std::nullopt}.apply(
      w);
  // The badge's text is its own, not the reward's number; this keeps the two in step.
  static_assert(kFirstClearCoins == 25, "the coin badge says 25");
  w.canvas().drawText(x - 100, y, "25");
}

void MenuButton::act(World& w) {
  if (auto page = frontierPage(globals(w).level)) w.gotoRoom(*page);
}

bool NextLevelButton::clickAllowed(World& w) const {
  double display = powerDisplay(w);
  return definitelyGreater(display, 1) && definitelyLess(display, 100);
}

void NextLevelButton::after(World& w) {
  if (nearlyEqual(levelOf(w), kLevelCount)) w.destroy(*this);
}

}  // namespace flagshot
