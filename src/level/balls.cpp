/*
 * Turns the balls' contacts and resting places into rebounds, sounds and outcomes held by the
 * level controller. Both balls share the rebound and flag helpers; the player's ball alone tests
 * the green zone, on each step. The ticking sounds fall silent once the player's ball has its
 * `panelShown` set.
 */
#include "level/balls.h"

#include <string>

#include "level/ball_collision.h"
#include "level/controller.h"
#include "level/green_zone.h"
#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot {

namespace {
// Taken off the speed as a fixed amount, not a share: a ball at 10 px per frame after the rebound
// goes on at 8.
constexpr double kReboundLoss = 2;

bool ticksAllowed(World& w) {
  const PlayerBall* ball = w.first<PlayerBall>();
  return ball && !ball->panelShown;
}

void reboundOff(World& w, Instance& ball, Instance& solid) {
  w.rebound(ball, solid);
  if (ticksAllowed(w)) playSound(w, "tiktik");
  if (definitelyGreater(ball.speed(), 0)) ball.setSpeed(ball.speed() - kReboundLoss);
}

// A contact can last several frames; the caller's flag lets only the first one report and sound.
bool firstFlagTouch(World& w, bool& flagHandled) {
  if (flagHandled) return false;
  reportFlag(w, Outcome::success);
  playSound(w, "girdi");
  flagHandled = true;
  return true;
}

bool atRest(const Instance& i) {
  return nearlyEqual(i.speed(), 0);
}
}  // namespace

// Looks are kept by their number, so index 0 stays null.
void PlayerBall::create(World& w) {
  for (int look = 1; look <= kBallCount; ++look)
    looks_[look] = w.sprite("spr_ball" + std::to_string(look));
  if (const KindInfo* zone = w.kinds().find(kGreenZoneKind)) zoneKind_ = zone->id;
}

void PlayerBall::step(World& w) {
  if (isShotFired(w)) angle -= speed() / 3;
  if (auto look = choiceIn(globals(w).ballInUse, 1, kBallCount))
    if (looks_[*look]) sprite = looks_[*look];
  zoneTest(w);
  friction = kBallFriction;
}

// Before the shot a ball resting off the zone is merely waiting, so only a rest inside counts
// then. The test repeats on every step at rest, and each result overwrites the last.
void PlayerBall::zoneTest(World& w) {
  const Instance* zone = w.first(zoneKind_);
  if (!zone || !atRest(*this)) return;
  switch (zoneFit(*this, *zone)) {
    case ZoneFit::inside:
      reportZone(w, Outcome::success);
      tint = kBlue;
      break;
    case ZoneFit::partly:
      if (!isShotFired(w)) break;
      reportZone(w, Outcome::failure);
      tint = kOrange;
      break;
    case ZoneFit::outside:
      if (!isShotFired(w)) break;
      reportZone(w, Outcome::failure);
      tint = kRed;
      break;
  }
}

void PlayerBall::touchFlag(World& w, Instance&) {
  const LevelController* c = w.first<LevelController>();
  if (c && c->blackBallMode) return;  // the black ball's flag on these levels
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
