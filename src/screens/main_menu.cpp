/*
 * Moves a ball around the menu at constant speed, turning it at walls and giving it a random look
 * and heading when tapped; its creation also starts the music.
 */
#include "screens/main_menu.h"

#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot {

namespace {
constexpr double kMenuBallSpeed = 7;
constexpr const char* kLooks[] = {"spr_ball4", "spr_ball5"};
}  // namespace

void MenuBall::create(World& w) {
  setDirection(w.random().uniform(360));
  touchX = touchY = 0;
  for (size_t i = 0; i < looks_.size(); ++i) looks_[i] = w.sprite(kLooks[i]);
  // The music starts here only, once: it plays on over every screen.
  if (!w.audio().isPlaying("background") && isOn(globals(w).soundOn))
    w.audio().play("background", 10, true);
}

void MenuBall::step(World& w) {
  // Drawn on every step, tapped or not: drawing only on a tap would shift all later random values
  // for a given seed.
  int pick = w.random().choose(2);
  look = pick;
  touchX = w.touch().x(0);
  touchY = w.touch().y(0);
  if (w.touch().pressed(0) && w.pointOn(*this, touchX, touchY)) {
    if (looks_[static_cast<size_t>(pick)]) sprite = looks_[static_cast<size_t>(pick)];
    setDirection(w.random().uniform(360));
  }
  setSpeed(kMenuBallSpeed);
}

void MenuBall::touchWall(World& w, Instance& wall) {
  w.rebound(*this, wall);
}

}  // namespace flagshot
