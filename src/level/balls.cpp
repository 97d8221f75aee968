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
  const ObjBall* ball = w.first<ObjBall>();
  return ball && nearlyEqual(ball->panelcikti, 0);
}

void reboundOff(World& w, Instance& ball, Instance& solid) {
  w.rebound(ball, solid);
  if (ticksAllowed(w)) playSound(w, "tiktik");
  if (definitelyGreater(ball.speed(), 0)) ball.setSpeed(ball.speed() - kReboundLoss);
}

bool firstFlagTouch(World& w, double& sesbirkere) {
  if (!nearlyEqual(sesbirkere, 0)) return false;
  reportFlag(w, 1);
  playSound(w, "girdi");
  sesbirkere = 1;
  return true;
}

bool atRest(const Instance& i) {
  return nearlyEqual(i.speed(), 0);
}
}  // namespace

void ObjBall::step(World& w) {
  if (shotFired(w)) angle -= speed() / 3;
  int look = static_cast<int>(globals(w).topuse);
  if (nearlyEqual(globals(w).topuse, look) && look >= 1 && look <= 6) {
    if (const Sprite* s = w.sprite("spr_ball" + std::to_string(look))) sprite = s;
  }
  zoneTest(w);
  friction = kBallFriction;
}

void ObjBall::zoneTest(World& w) {
  const ObjYesilbolge* zone = w.first<ObjYesilbolge>();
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
  } else if (shotFired(w)) {
    reportZone(w, 2);
    tint = overlap ? kOrange : kRed;
  }
}

void ObjBall::touchFlag(World& w, Instance&) {
  const ObjControl* c = w.first<ObjControl>();
  if (c && !nearlyEqual(c->siyahtopmode, 0)) return;  // the black ball's flag on these levels
  firstFlagTouch(w, sesbirkere);
}

void ObjBall::touchSolid(World& w, Instance& solid) {
  reboundOff(w, *this, solid);
}

void ObjBall::touchBall(World& w, ObjBalldiger& other) {
  // Only the later-created ball responds, so the response runs once per frame of contact.
  if (id() > other.id()) bounce(*this, other, m, other.m);
  if (ticksAllowed(w)) playSound(w, "tiktik");
}

void ObjBalldiger::touchFlag(World& w, Instance&) {
  firstFlagTouch(w, sesbirkere);
}

void ObjBalldiger::touchSolid(World& w, Instance& solid) {
  reboundOff(w, *this, solid);
}

void ObjBalldiger::touchBall(World& w, ObjBall& other) {
  if (id() > other.id()) bounce(*this, other, m, other.m);
  if (ticksAllowed(w)) playSound(w, "tiktik");
}

}  // namespace flagshot
