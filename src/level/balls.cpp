#include "level/balls.h"

#include <string>

#include "content/green_zone.h"
#include "level/ball_collision.h"
#include "level/controller.h"
#include "platform/runtime/numbers.h"
#include "settings/globals.h"

namespace flagshot {

namespace {
constexpr double kReboundLoss = 2;
constexpr double kZoneBoxHalf = 30;  // the ball's box in the green-zone test is 60 x 60

bool ticksAllowed(World& w) {
  const PlayerBall* ball = w.first<PlayerBall>();
  return ball && nearlyEqual(ball->panelShown, 0);
}

void reboundOff(World& w, Instance& ball, Instance& solid) {
  w.rebound(ball, solid);
  if (ticksAllowed(w)) playSound(w, "tiktik");
  if (definitelyGreater(ball.speed(), 0)) ball.setSpeed(ball.speed() - kReboundLoss);
}

bool firstFlagTouch(World& w, double& flagHandled) {
  if (!nearlyEqual(flagHandled, 0)) return false;
  reportFlag(w, 1);
  playSound(w, "girdi");
  flagHandled = 1;
  return true;
}

bool atRest(const Instance& i) {
  return nearlyEqual(i.speed(), 0);
}
}  // namespace

void PlayerBall::step(World& w) {
  if (isShotFired(w)) angle -= speed() / 3;
  int look = static_cast<int>(globals(w).ballInUse);
  if (nearlyEqual(globals(w).ballInUse, look) && look >= 1 && look <= 6) {
    if (const Sprite* s = w.sprite("spr_ball" + std::to_string(look))) sprite = s;
  }
  zoneTest(w);
  friction = kBallFriction;
}

void PlayerBall::zoneTest(World& w) {
  const GreenZone* zone = w.first<GreenZone>();
  if (!zone) return;
  Box ball{x - kZoneBoxHalf, y - kZoneBoxHalf, x + kZoneBoxHalf, y + kZoneBoxHalf};
  Box area = zoneBox(*zone);
  bool overlap = ball.left < area.right && area.left < ball.right && ball.top < area.bottom &&
                 area.top < ball.bottom;
  bool inside = !definitelyLess(ball.left, area.left) &&
                !definitelyGreater(ball.right, area.right) && !definitelyLess(ball.top, area.top) &&
                !definitelyGreater(ball.bottom, area.bottom);
  if (!atRest(*this)) return;
  if (inside) {
    reportZone(w, 1);
    tint = kBlue;
  } else if (isShotFired(w)) {
    reportZone(w, 2);
    tint = overlap ? kOrange : kRed;
  }
}

void PlayerBall::touchFlag(World& w, Instance&) {
  const LevelController* c = w.first<LevelController>();
  if (c && !nearlyEqual(c->blackBallMode, 0)) return;  // the black ball's flag on these levels
  firstFlagTouch(w, flagHandled);
}

void PlayerBall::touchSolid(World& w, Instance& solid) {
  reboundOff(w, *this, solid);
}

void PlayerBall::touchBall(World& w, BlackBall& other) {
  // Only the later-created ball responds, so the response runs once per frame of contact.
  if (id() > other.id()) bounce(*this, other, mass, other.mass);
  if (ticksAllowed(w)) playSound(w, "tiktik");
}

void BlackBall::touchFlag(World& w, Instance&) {
  firstFlagTouch(w, flagHandled);
}

void BlackBall::touchSolid(World& w, Instance& solid) {
  reboundOff(w, *this, solid);
}

void BlackBall::touchBall(World& w, PlayerBall& other) {
  if (id() > other.id()) bounce(*this, other, mass, other.mass);
  if (ticksAllowed(w)) playSound(w, "tiktik");
}

}  // namespace flagshot
