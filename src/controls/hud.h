// The places every screen's heads-up display keeps, in room pixels, and the coin count drawn
// there by the level controller and by both shop markers.
#pragma once

#include <string>

#include "platform/math/geometry.h"
#include "platform/runtime/world.h"

namespace flagshot::hud {

inline constexpr Vec2 kCoinText{140, 43};  // the count, centred on both axes
inline constexpr Vec2 kCoinIcon{75, 38};   // spr_coink, frame 0
inline constexpr Vec2 kLevelBadge{890, 42};
// What the level files keep free of walls, goals and balls.
inline constexpr Box kCoinArea{0, 0, 200, 70};
inline constexpr Box kBadgeArea{846, 0, 934, 86};
inline constexpr Box kSliderColumn{0, 1200, 128, 1620};
inline constexpr Box kBannerArea{0, 1615, 960, 1704};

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
// icon is looked up once and the text made only when the count changes.
class CoinCount {
 public:
  void draw(World& w);
  // spr_coink, or nullptr without it; the shop markers draw it beside their prices too.
  const Sprite* icon(World& w);

 private:
  const Sprite* icon_ = nullptr;
  bool lookedUp_ = false;
  NumberText text_;
};

}  // namespace flagshot::hud
