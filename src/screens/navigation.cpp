#include "screens/navigation.h"

#include "controls/frontier.h"
#include "state/globals.h"

namespace flagshot {

template <const NavigationDef& Def>
void NavigationButton<Def>::create(World& w) {
  // Where the game cannot end itself (a browser page) there is no way out to offer: the exit
  // button neither shows nor acts.
  if (Def.route == Route::endGame && !w.abilities().canEndItself) w.destroy(*this);
}

template <const NavigationDef& Def>
void NavigationButton<Def>::act(World& w) {
  switch (Def.route) {
    case Route::room:
      w.gotoRoom(Def.room);
      break;
    case Route::frontierPage:
      // Beyond the last page the press only clicks and animates.
      if (auto page = frontierPage(globals(w).level)) w.gotoRoom(*page);
      break;
    case Route::nextRoom:
      w.nextRoom();
      break;
    case Route::previousRoom:
      w.previousRoom();
      break;
    case Route::endGame:
      w.endGame();
      break;
  }
}

template struct NavigationButton<kPlay>;
template struct NavigationButton<kHome>;
template struct NavigationButton<kSettings>;
template struct NavigationButton<kCueShop>;
template struct NavigationButton<kBallShop>;
template struct NavigationButton<kCueShopLink>;
template struct NavigationButton<kExit>;
template struct NavigationButton<kBack>;
template struct NavigationButton<kNextPage>;
template struct NavigationButton<kPreviousPage>;

}  // namespace flagshot
