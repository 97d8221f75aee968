/*
 * Draws the coin count and its icon, keeping text, scale and sprite between frames: NumberText
 * rebuilds the text when the value changes, and CoinCount measures again when the text or the font
 * does.
 */
#include "controls/hud.h"

#include <cmath>
#include <cstring>

#include "controls/text_style.h"
#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot::hud {

const std::string& NumberText::of(double value) {
  // Compared bit for bit: a NaN or a -0 gets its own text as numberText writes it.
  if (!made_ || std::memcmp(&value, &value_, sizeof value) != 0) {
    text_ = numberText(value);
    value_ = value;
    made_ = true;
  }
  return text_;
}

double fittingScale(const Font* font, std::string_view text, double width) {
  if (!font) return 1;
  double natural = textWidth(*font, text);
  // A text 100 wide in a width of 80 gets 0.8; one 60 wide keeps 1, since texts are not enlarged.
  return natural > width ? width / natural : 1;
}

void CoinCount::draw(World& w) {
  kCentredCoinText.apply(w);
  const std::string& text = text_.of(std::round(globals(w).coins));
  // Read after apply, which has just set the font the text is drawn in.
  const Font* font = w.canvas().textSettings().font;
  if (!measured_ || text != fittedText_ || font != fittedFont_) {
    scale_ = fittingScale(font, text, 2 * (kCoinText.x - kCoinTextLeftmost));
    measured_ = true;
    fittedText_ = text;
    fittedFont_ = font;
  }
  w.canvas().drawText(kCoinText.x, kCoinText.y, text, scale_);
  if (const Sprite* coin = icon(w)) w.canvas().drawSprite(*coin, 0, kCoinIcon.x, kCoinIcon.y);
}

const Sprite* CoinCount::icon(World& w) {
  // A separate flag, because a null icon_ can also be the result of a lookup that found no sprite.
  if (!lookedUp_) {
    icon_ = w.sprite("spr_coink");
    lookedUp_ = true;
  }
  return icon_;
}

}  // namespace flagshot::hud
