// The shop: cues and balls bought for coins and chosen for the levels. Slots buy or choose on
// a held touch (a purchase asks first, a shortfall says so), markers show the item in use,
// the prices still to pay and the coin count, and the coin counter shows the coins anywhere.
#pragma once

#include <vector>

#include "controls/button.h"
#include "controls/hud.h"
#include "platform/math/geometry.h"
#include "platform/runtime/kind.h"
#include "state/globals.h"

namespace flagshot {

inline constexpr double kItemPrice = 250;

// One item of a shop: where its marker and price stand, what owns and chooses it.
struct ShopItem {
  int number;
  double Globals::*owned;  // nullptr for the free first item
  Vec2 marker;
  Vec2 price;  // the label "250"; the coin icon stands 56 px to its right
};

struct Shop {
  const char* slotPrefix;  // slots are named slotPrefix + number
  const char* cardPrefix;  // and drawn with sprite cardPrefix + number
  double Globals::*choice;
  bool markerCentresVertically;  // the ball shop's marker also sets the vertical alignment
  std::vector<ShopItem> items;
};
const Shop& cueShop();
const Shop& ballShop();

// A slot: held on touch point 0, no click, no animation, acting in every frame it is held.
inline constexpr ButtonSpec kSlotTouch{.trigger = Trigger::held,
                                       .allPoints = false,
                                       .clicks = false,
                                       .animates = false,
                                       .actionFrame = 0};

class ShopSlot : public Button {
 public:
  ShopSlot(const Shop& shop, int number) : Button(kSlotTouch), shop_(shop), number_(number) {}
  static std::vector<FieldDef> fields() { return fieldsFor(kSlotTouch); }

 protected:
  void act(World& w) override;

 private:
  const Shop& shop_;
  int number_;
};

class ShopMarker : public Instance {
 public:
  explicit ShopMarker(const Shop& shop) : shop_(shop) {}
  void step(World& w) override;
  void draw(World& w) override;

 private:
  const Shop& shop_;
  hud::NumberText price_;
  hud::CoinCount coinCount_;
};

struct CueMarker : ShopMarker {
  static constexpr const char* kName = "obj_istakausetik";
  CueMarker() : ShopMarker(cueShop()) {}
};
struct BallMarker : ShopMarker {
  static constexpr const char* kName = "obj_topusetik";
  BallMarker() : ShopMarker(ballShop()) {}
};

struct CoinCounter : Instance {
  static constexpr const char* kName = "obj_coin";
  void draw(World& w) override;

 private:
  hud::NumberText text_;
};

}  // namespace flagshot
