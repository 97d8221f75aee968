/*
 * Runs both shops with the same code, driven by a table for each that points at members of
 * Globals. A slot's act() changes the coins, the owned flags and the choice there; the marker
 * reads them back, moving to the chosen item in step() and pricing the unowned ones in draw().
 * Slot and marker never call each other, so the global state is their only link.
 */
#include "shop/shop.h"

#include <cmath>
#include <string>

#include "controls/hud.h"
#include "controls/text_style.h"
#include "platform/math/numbers.h"

namespace flagshot {

namespace {
constexpr double kCoinIconRight = 56;  // from a price label to its coin icon
constexpr double kCounterTextRight = 50;
}  // namespace

// Built on the first call and kept for the whole run, because slots and markers hold references to
// it. Items must stand in number order from 1 without gaps: act() and step() use number - 1 as the
// index. The first item's price place stays empty, as draw() skips items without an owned flag.
const Shop& cueShop() {
  static const Shop shop{.slotPrefix = "obj_istakalik",
                         .cardPrefix = "spr_istakalik",
                         .choice = &Globals::cueInUse,
                         .markerCentresVertically = false,
                         .items = {{1, nullptr, {256, 416}, {}},
                                   {2, &Globals::ownsCue2, {480, 416}, {464, 800}},
                                   {3, &Globals::ownsCue3, {704, 416}, {688, 800}}}};
  return shop;
}

// Two rows of three; each price label stands 16 px left of and 108 px below its marker place, as
// 480, 512 gives 464, 620.
const Shop& ballShop() {
  static const Shop shop{.slotPrefix = "obj_topluk",
                         .cardPrefix = "spr_topluk",
                         .choice = &Globals::ballInUse,
                         .markerCentresVertically = true,
                         .items = {{1, nullptr, {256, 512}, {}},
                                   {2, &Globals::ownsBall2, {480, 512}, {464, 620}},
                                   {3, &Globals::ownsBall3, {704, 512}, {688, 620}},
                                   {4, &Globals::ownsBall4, {256, 832}, {240, 940}},
                                   {5, &Globals::ownsBall5, {480, 832}, {464, 940}},
                                   {6, &Globals::ownsBall6, {704, 832}, {688, 940}}}};
  return shop;
}

void ShopSlot::act(World& w) {
  Globals& g = globals(w);
  // Slot 3 reads index 2; at() throws for a number outside the table.
  const ShopItem& item = shop_.items.at(static_cast<size_t>(number_ - 1));
  // Leaving here also keeps the null member pointer from being applied below.
  if (!item.owned) {
    g.*shop_.choice = number_;
    return;
  }
  // A reference, so the checks after the question see a purchase made in this call.
  double& owned = g.*item.owned;
  // The three checks in one frame: a yes buys and puts the item in use at once.
  if (!definitelyLess(g.coins, kItemPrice) && !isOn(owned)) {
    Question question{
        std::string(inLanguage(w, "Satın almak istiyor musun?", "Do you want to buy?")),
        std::string(inLanguage(w, "Evet", "Yes")), std::string(inLanguage(w, "Hayır", "No"))};
    // A no changes neither the flag nor the coins, and neither check below then fires.
    if (w.dialogs().question(question)) {
      owned = 1;
      g.coins -= kItemPrice;
    }
  }
  if (isOn(owned)) g.*shop_.choice = number_;
  // The flag keeps a fresh purchase from being reported as a shortfall: 300 coins become 50, below
  // the price, but the item is owned by then.
  if (isOff(owned) && definitelyLess(g.coins, kItemPrice)) {
    Message shortfall{
        std::string(inLanguage(w, "Yeterli paran yok", "You do not have enough money")),
        std::string(inLanguage(w, "Tamam", "OK"))};
    w.dialogs().message(shortfall);
  }
}

void ShopMarker::step(World& w) {
  // With a choice outside 1 to the item count the marker stays where it last stood.
  auto chosen = choiceIn(globals(w).*shop_.choice, 1, static_cast<int>(shop_.items.size()));
  if (!chosen) return;
  const ShopItem& item = shop_.items[static_cast<size_t>(*chosen - 1)];
  x = item.marker.x;
  y = item.marker.y;
}

void ShopMarker::draw(World& w) {
  // The cue shop's labels take the vertical alignment the last text left.
  TextStyle style{
      .font = "coin", .colour = kWhite, .halign = HAlign::center, .valign = std::nullopt};
  if (shop_.markerCentresVertically) style.valign = VAlign::middle;
  style.apply(w);
  Canvas& canvas = w.canvas();
  // At the scale the room gives it: the cue shop's stretches the frame to its taller cards.
  if (sprite) canvas.drawSprite(*sprite, 0, x, y, xscale, yscale);
  const Sprite* coin = coinCount_.icon(w);
  Globals& g = globals(w);
  for (const ShopItem& item : shop_.items) {
    // The null test must come first: the free item has no flag to read.
    if (!item.owned || !isOff(g.*item.owned)) continue;
    const std::string& price = price_.of(kItemPrice);
    // The label is centred on its place, so the width allowed is twice the half width. The font is
    // read back after style.apply() has set it.
    canvas.drawText(
        item.price.x, item.price.y, price,
        hud::fittingScale(canvas.textSettings().font, price, 2 * hud::kPriceTextHalfWidth));
    if (coin) canvas.drawSprite(*coin, 0, item.price.x + kCoinIconRight, item.price.y);
  }
  coinCount_.draw(w);
}

void CoinCounter::draw(World& w) {
  if (sprite) w.canvas().drawSprite(*sprite, 0, x, y);
  TextStyle{.font = "coin", .colour = kWhite, .halign = HAlign::left, .valign = VAlign::middle}
      .apply(w);
  // Read from the state at each draw, so a purchase shows without any notice to the counter.
  w.canvas().drawText(x + kCounterTextRight, y, text_.of(std::round(globals(w).coins)));
}

}  // namespace flagshot
