// The buttons that lead from screen to screen: to the main menu, the frontier level page, the
// shops, the settings, out of the game, and from page to page.
#pragma once

#include "controls/button.h"
#include "platform/runtime/kind.h"

namespace flagshot {

// act() has one case for each value and no default, so a new route without a case there makes a
// press do nothing. Only endGame is also tested in create().
enum class Route { room, frontierPage, nextRoom, previousRoom, endGame };

// Passed to the button template by reference, so a definition must be one object with a fixed
// address; inline constexpr gives that. create() and act() are defined in navigation.cpp, so a new
// definition also needs its explicit instantiation there, or the program does not link.
struct NavigationDef {
  const char* kind;
  ButtonSpec spec;
  Route route;
  // act() hands it to gotoRoom as it is, so a Route::room definition must name one; the other
  // routes never read it.
  const char* room = nullptr;  // for Route::room
};

// A plain button with a held trigger is silent; obj_back acts in the very frame it is held,
// with no latch.
inline constexpr ButtonSpec kHeldPlain{.trigger = Trigger::held,
                                       .allPoints = false,
                                       .clicks = false,
                                       .animates = false,
                                       .actionFrame = 10};
// The target is worked out when the button acts, from the highest unlocked level at that time.
inline constexpr NavigationDef kPlay{"obj_play", kAnimatedButton, Route::frontierPage};
inline constexpr NavigationDef kHome{"obj_home", kAnimatedButton, Route::room, "room1"};
inline constexpr NavigationDef kSettings{"obj_ayarlar", kAnimatedButton, Route::room, "ayarlar"};
inline constexpr NavigationDef kCueShop{"obj_buy", kAnimatedButton, Route::room, "istekabuy"};
inline constexpr NavigationDef kBallShop{"obj_ballbuy", kPlainButton, Route::room, "ballbuy"};
// Opens the same room as kCueShop; this one clicks without animating.
inline constexpr NavigationDef kCueShopLink{"obj_istakabuy",
                                            {.trigger = Trigger::pressed,
                                             .allPoints = true,
                                             .clicks = true,
                                             .animates = false,
                                             .actionFrame = 10},
                                            Route::room,
                                            "istekabuy"};
// create() picks this button out by its route, not its name: a second endGame definition would be
// removed under the same condition.
inline constexpr NavigationDef kExit{"obj_exit",
                                     {.trigger = Trigger::held,
                                      .allPoints = true,
                                      .clicks = false,
                                      .animates = false,
                                      .actionFrame = 10},
                                     Route::endGame};
// The spec differs from the exit button's only in its action frame, 0 against 10.
inline constexpr NavigationDef kBack{"obj_back",
                                     {.trigger = Trigger::held,
                                      .allPoints = true,
                                      .clicks = false,
                                      .animates = false,
                                      .actionFrame = 0},
                                     Route::room,
                                     "room1"};
// The arrows follow the room order, so the level pages must stand next to each other in it.
inline constexpr NavigationDef kNextPage{"obj_bolumilerle", kHeldPlain, Route::nextRoom};
inline constexpr NavigationDef kPreviousPage{"obj_bolumgeri", kHeldPlain, Route::previousRoom};

template <const NavigationDef& Def>
struct NavigationButton : Button {
  static constexpr const char* kName = Def.kind;
  NavigationButton() : Button(Def.spec) {}
  // Built from the same spec as the constructor's, so the fields listed fit the button's
  // behaviour.
  static std::vector<FieldDef> fields() { return fieldsFor(Def.spec); }
  void create(World& w) override;

 protected:
  void act(World& w) override;
};

using PlayButton = NavigationButton<kPlay>;
using HomeButton = NavigationButton<kHome>;
using SettingsButton = NavigationButton<kSettings>;
using CueShopButton = NavigationButton<kCueShop>;
using BallShopButton = NavigationButton<kBallShop>;
using CueShopLink = NavigationButton<kCueShopLink>;
using ExitButton = NavigationButton<kExit>;
using BackButton = NavigationButton<kBack>;
using NextPageArrow = NavigationButton<kNextPage>;
using PreviousPageArrow = NavigationButton<kPreviousPage>;

}  // namespace flagshot
