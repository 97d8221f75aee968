// The places every screen's heads-up display keeps, in room pixels, and the coin count drawn
// there by the level controller and by both shop markers.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/geometry.h"
#include "platform/runtime/world.h"

namespace flagshot::hud {

inline constexpr Vec2 kCoinText{140, 43};  // the count, centred on both axes
inline constexpr Vec2 kCoinIcon{75, 38};   // spr_coink, frame 0
// spr_coink's coin reaches 19 px from its centre. A count wider than the space between the
// icon's right edge (with a gap) and as far right of the centre is drawn smaller, so it never
// runs into the icon, nor off the screen, however many coins there are.
inline constexpr double kCoinTextLeftmost = 100;
// A price label's text ends this far right of its place at most: its coin icon, 56 px right of
// the place, begins 37 px right of it.
inline constexpr double kPriceTextHalfWidth = 32;
inline constexpr Vec2 kLevelBadge{890, 42};
// What the level files keep free of walls, goals and balls.
inline constexpr Box kCoinArea{0, 0, 200, 70};
inline constexpr Box kBadgeArea{846, 0, 934, 86};
inline constexpr Box kSliderColumn{0, 1200, 128, 1620};
inline constexpr Box kBannerArea{0, 1615, 960, 1704};

// The scale, at most 1, at which `text` is at most `width` wide (1 without the font).
double fittingScale(const Font* font, std::string_view text, double width);

// A number's text, made again only when the number changes (they are drawn every frame and
// change now and then).
class NumberText {
 public:
  const std::string& of(double value);

 private:
  bool made_ = false;
  double value_ = 0;
  std::string text_;
};

// The coin count: `para` as a whole number in font `coin`, white, centred on both axes, and
// the coin icon beside it. Leaves those text settings in force. Held by what draws it, so the
// icon is looked up once and the text made and measured only when the count changes.
class CoinCount {
 public:
  void draw(World& w);
  // spr_coink, or nullptr without it; the shop markers draw it beside their prices too.
  const Sprite* icon(World& w);

 private:
  const Sprite* icon_ = nullptr;
  bool lookedUp_ = false;
  NumberText text_;
  bool measured_ = false;
  std::string fittedText_;  // the text and font the scale was found for
  const Font* fittedFont_ = nullptr;
  double scale_ = 1;
};

}  // namespace flagshot::hud
