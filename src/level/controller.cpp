#include "level/controller.h"

#include <cmath>

#include "level/balls.h"
#include "level/cue.h"
#include "level/result_kinds.h"
#include "level/slider.h"
#include "platform/runtime/numbers.h"
#include "settings/globals.h"

namespace flagshot {

namespace {
constexpr double kMinLaunch = 6;  // a weak shot still leaves at this speed
constexpr double kMaxLaunch = 56;
constexpr double kNoLaunch = 0.01;  // at or below this the ball is not raised to kMinLaunch
constexpr double kLastLevel = 90;
constexpr double kFirstClearCoins = 25;
constexpr double kButtonRow = 985;
}  // namespace

std::vector<FieldDef> ObjControl::fields() {
  return {field("xx", &ObjControl::xx),
          field("yy", &ObjControl::yy),
          field("dir", &ObjControl::dir),
          field("basmahakki", &ObjControl::basmahakki),
          field("basardi", &ObjControl::basardi),
          field("yesilde", &ObjControl::yesilde),
          field("birpanel", &ObjControl::birpanel),
          field("odanumarasi", &ObjControl::odanumarasi),
          field("yesilkutumode", &ObjControl::yesilkutumode),
          field("siyahtopmode", &ObjControl::siyahtopmode)};
}

double levelNumber(const World& w) {
  const ObjControl* c = w.first<ObjControl>();
  return c ? c->odanumarasi : 0;
}

bool shotFired(const World& w) {
  const ObjControl* c = w.first<ObjControl>();
  return c && nearlyEqual(c->basmahakki, 1);
}

void reportFlag(World& w, double basardi) {
  for (ObjControl& c : w.all<ObjControl>()) c.basardi = basardi;
}

void reportZone(World& w, double yesilde) {
  for (ObjControl& c : w.all<ObjControl>()) c.yesilde = yesilde;
}

void ObjControl::create(World& w) {
  w.create<ObjHassasy>(64, 1256);
  w.create<ObjHassasa>(64, 1582);
}

void ObjControl::step(World& w) {
  xx = w.touch().x(0);
  yy = w.touch().y(0);
  if (w.touch().released(0) && nearlyEqual(basmahakki, 0)) fire(w);
  failureTest(w);
  Globals& g = globals(w);
  if (definitelyGreater(g.level, kLastLevel)) g.level = kLastLevel;
  if (nearlyEqual(yesilkutumode, 0)) showOutcome(w, basardi, true);
  showOutcome(w, yesilde, false);
}

void ObjControl::fire(World& w) {
  if (!onSliderControls(w, xx, yy)) {
    // Measured from the cue, so the ball leaves parallel to the aiming line.
    const ObjAtici* cue = w.first<ObjAtici>();
    const ObjHizayar* knob = w.first<ObjHizayar>();
    double fromX = cue ? cue->x : x, fromY = cue ? cue->y : y;
    dir = pointDirection(fromX, fromY, xx, yy);
    for (ObjBall& ball : w.all<ObjBall>()) {
      ball.angle = dir;
      ball.setDirection(dir);
      ball.setSpeed((knob ? knob->tophizi : 0) / 5.5);
    }
    basmahakki = 1;
  }
  const ObjBall* ball = w.first<ObjBall>();
  if (!ball) return;
  double speed = ball->speed();
  double limited = speed;
  if (definitelyGreater(speed, kNoLaunch) && definitelyLess(speed, kMinLaunch))
    limited = kMinLaunch;
  if (definitelyGreater(speed, kMaxLaunch)) limited = kMaxLaunch;
  if (limited != speed)
    for (ObjBall& b : w.all<ObjBall>()) b.setSpeed(limited);
}

void ObjControl::failureTest(World& w) {
  const ObjBall* ball = w.first<ObjBall>();
  if (!ball || !nearlyEqual(basmahakki, 1) || !nearlyEqual(basardi, 0)) return;
  if (!nearlyEqual(ball->speed(), 0)) return;
  const ObjBalldiger* black = w.first<ObjBalldiger>();
  bool blackAtRest = black && nearlyEqual(black->speed(), 0);
  if (nearlyEqual(siyahtopmode, 0) || blackAtRest) basardi = 2;
}

// Shows the panel for an outcome (1 success, 2 failure) once per attempt. At the frontier a
// success unlocks the next level and pays; a failure there offers no next level.
void ObjControl::showOutcome(World& w, double outcome, bool coinBadge) {
  if (!nearlyEqual(birpanel, 0)) return;
  Globals& g = globals(w);
  double n = odanumarasi;
  bool atFrontier = nearlyEqual(g.level, n);
  bool belowFrontier = definitelyGreater(g.level, n);
  bool success = nearlyEqual(outcome, 1), failure = nearlyEqual(outcome, 2);
  if (!(success || failure) || !(atFrontier || belowFrontier)) return;
  birpanel = 1;
  double cx = w.roomWidth() / 2, cy = w.roomHeight() / 2, mid = w.roomWidth() / 2;
  if (success) {
    w.create<ObjTebriklerpanel>(cx, cy);
  } else {
    w.create<ObjFailpanel>(cx, cy);
  }
  if (failure && atFrontier) {
    w.create<ObjTekrar>(610, kButtonRow);
    w.create<ObjAnamenu>(350, kButtonRow);
    return;
  }
  w.create<ObjTekrar>(mid, kButtonRow);
  w.create<ObjAnamenu>(260, kButtonRow);
  w.create<ObjIlerle>(700, kButtonRow);
  if (success && atFrontier) {
    if (coinBadge) w.create<ObjPanelcoin>(480, 800);
    g.level = n + 1;
    g.para += kFirstClearCoins;
  }
}

void ObjControl::draw(World& w) {
  Canvas& canvas = w.canvas();
  if (w.touch().held(0) && nearlyEqual(basmahakki, 0) && !w.pointOnAny<ObjHizayar>(xx, yy) &&
      !w.pointOnAny<ObjHassasy>(xx, yy) && !w.pointOnAny<ObjHassasa>(xx, yy)) {
    if (const ObjAtici* cue = w.first<ObjAtici>())
      canvas.drawLine(cue->x, cue->y, xx, yy, 8, kDarkGreen, kRed);
  }
  canvas.setFont(w.font("coin"));
  canvas.setColour(kWhite);
  canvas.setHAlign(HAlign::center);
  canvas.setVAlign(VAlign::middle);
  canvas.drawText(140, 43, numberText(std::round(globals(w).para)));
  if (const Sprite* coin = w.sprite("spr_coink")) canvas.drawSprite(*coin, 0, 75, 38);
}

}  // namespace flagshot
