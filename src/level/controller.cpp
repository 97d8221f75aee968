/*
 * Runs an attempt from release to result. Each step reads the touch, fires if a shot is due, tests
 * for failure and then shows a panel if an outcome is in. The balls write their outcomes here
 * through `reportFlag` and `reportZone`, and read `isShotFired` back. Two latches hold the
 * sequence together: `shotFired` stops a second shot, `panelShown` a second panel and a second
 * payment.
 */
#include "level/controller.h"

#include <cmath>

#include "controls/hud.h"
#include "level/balls.h"
#include "level/cue.h"
#include "level/layout.h"
#include "level/result_panel.h"
#include "level/slider.h"
#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot {

namespace {
constexpr double kMinLaunch = 6;  // a weak shot still leaves at this speed
constexpr double kMaxLaunch = 56;
constexpr double kNoLaunch = 0.01;  // at or below this the ball is not raised to kMinLaunch
constexpr double kButtonRow = layout::kPanelButtonRow;
}  // namespace

std::vector<FieldDef> LevelController::fields() {
  const auto outcomes = {Outcome::pending, Outcome::success, Outcome::failure};
  return {field("xx", &LevelController::touchX),
          field("yy", &LevelController::touchY),
          field("dir", &LevelController::shotDirection),
          field("basmahakki", &LevelController::shotFired),
          field("basardi", &LevelController::flagOutcome, outcomes),
          field("yesilde", &LevelController::zoneOutcome, outcomes),
          field("birpanel", &LevelController::panelShown),
          field("odanumarasi", &LevelController::levelNumber),
          field("yesilkutumode", &LevelController::greenZoneMode),
          field("siyahtopmode", &LevelController::blackBallMode)};
}

double levelOf(const World& w) {
  const LevelController* c = w.first<LevelController>();
  return c ? c->levelNumber : 0;
}

bool isShotFired(const World& w) {
  const LevelController* c = w.first<LevelController>();
  return c && c->shotFired;
}

void reportFlag(World& w, Outcome flagOutcome) {
  for (LevelController& c : w.all<LevelController>()) c.flagOutcome = flagOutcome;
}

void reportZone(World& w, Outcome zoneOutcome) {
  for (LevelController& c : w.all<LevelController>()) c.zoneOutcome = zoneOutcome;
}

void LevelController::create(World& w) {
  w.create<FineUpButton>(layout::kFineUp.x, layout::kFineUp.y);
  w.create<FineDownButton>(layout::kFineDown.x, layout::kFineDown.y);
}

void LevelController::step(World& w) {
  touchX = w.touch().x(0);
  touchY = w.touch().y(0);
  // Firing comes before the failure test, so a launched ball already has its speed when that test
  // asks whether it is at rest. A shot at zero power can fail in the same step.
  if (w.touch().released(0) && !shotFired) fire(w);
  failureTest(w);
  Globals& g = globals(w);
  // Clearing the last level raises this to kLevelCount + 1 in `showOutcome`; the next step brings
  // it back.
  if (definitelyGreater(g.level, kLevelCount)) g.level = kLevelCount;
  // In green-zone mode the flag's outcome, a failure from `failureTest` included, opens no panel;
  // the zone decides alone.
  if (!greenZoneMode) showOutcome(w, flagOutcome, true);
  showOutcome(w, zoneOutcome, false);
}

void LevelController::fire(World& w) {
  if (!onSliderControls(w, touchX, touchY)) {
    // Measured from the cue, so the ball leaves parallel to the aiming line.
    const Cue* cue = w.first<Cue>();
    const PowerKnob* knob = w.first<PowerKnob>();
    double fromX = cue ? cue->x : x, fromY = cue ? cue->y : y;
    shotDirection = pointDirection(fromX, fromY, touchX, touchY);
    for (PlayerBall& ball : w.all<PlayerBall>()) {
      ball.angle = shotDirection;
      ball.setDirection(shotDirection);
      // A raw power of 275, shown as 100, launches at 50; 11 gives 2, which the limit below raises
      // to 6.
      ball.setSpeed((knob ? knob->rawPower : 0) / 5.5);
    }
    shotFired = true;
  }
  // Runs after a release on the slider too, where a ball at rest keeps its zero speed because it
  // is not above kNoLaunch.
  const PlayerBall* ball = w.first<PlayerBall>();
  if (!ball) return;
  double speed = ball->speed();
  double limited = speed;
  if (definitelyGreater(speed, kNoLaunch) && definitelyLess(speed, kMinLaunch))
    limited = kMinLaunch;
  if (definitelyGreater(speed, kMaxLaunch)) limited = kMaxLaunch;
  if (limited != speed)
    for (PlayerBall& b : w.all<PlayerBall>()) b.setSpeed(limited);
}

// In black-ball mode the attempt stays open until both balls rest, since the black one may still
// roll to the flag. Without a black ball, that mode never fails here.
void LevelController::failureTest(World& w) {
  const PlayerBall* ball = w.first<PlayerBall>();
  if (!ball || !shotFired || flagOutcome != Outcome::pending) return;
  if (!nearlyEqual(ball->speed(), 0)) return;
  const BlackBall* black = w.first<BlackBall>();
  bool blackAtRest = black && nearlyEqual(black->speed(), 0);
  if (!blackBallMode || blackAtRest) flagOutcome = Outcome::failure;
}

// Shows the panel for an outcome once per attempt. At the frontier a success unlocks the next
// level and pays; a failure there offers no next level.
void LevelController::showOutcome(World& w, Outcome outcome, bool coinBadge) {
  if (panelShown) return;
  Globals& g = globals(w);
  double n = levelNumber;
  // With the player's level at 7, level 7 is the frontier and 5 lies below it; 9 is neither, so no
  // panel opens and the latch stays clear.
  bool atFrontier = nearlyEqual(g.level, n);
  bool belowFrontier = definitelyGreater(g.level, n);
  bool success = outcome == Outcome::success, failure = outcome == Outcome::failure;
  if (!(success || failure) || !(atFrontier || belowFrontier)) return;
  panelShown = true;
  double cx = w.roomWidth() / 2, cy = w.roomHeight() / 2, mid = w.roomWidth() / 2;
  if (success) {
    w.create<SuccessPanel>(cx, cy);
  } else {
    w.create<FailurePanel>(cx, cy);
  }
  if (failure && atFrontier) {
    w.create<RetryButton>(610, kButtonRow);
    w.create<MenuButton>(350, kButtonRow);
    return;
  }
  w.create<RetryButton>(mid, kButtonRow);
  w.create<MenuButton>(260, kButtonRow);
  w.create<NextLevelButton>(700, kButtonRow);
  if (success && atFrontier) {
    if (coinBadge) w.create<CoinBadge>(layout::kCoinBadge.x, layout::kCoinBadge.y);
    // Moving the frontier is what makes the reward a single one: after clearing 7 the level is 8,
    // so a replay of 7 falls below the frontier and pays nothing.
    g.level = n + 1;
    g.coins += kFirstClearCoins;
  }
}

void LevelController::draw(World& w) {
  Canvas& canvas = w.canvas();
  // A touch on the knob or a fine button adjusts the power, so it draws no aiming line.
  if (w.touch().held(0) && !shotFired && !w.pointOnAny<PowerKnob>(touchX, touchY) &&
      !w.pointOnAny<FineUpButton>(touchX, touchY) &&
      !w.pointOnAny<FineDownButton>(touchX, touchY)) {
    if (const Cue* cue = w.first<Cue>())
      canvas.drawLine(cue->x, cue->y, touchX, touchY, 8, kDarkGreen, kRed);
  }
  coinCount_.draw(w);
}

}  // namespace flagshot
