// The level controller: one attempt at a level. It fires the shot when touch point 0 is let go,
// decides when the attempt has failed, turns the balls' outcome into a result panel, pays for
// a first clear, and draws the aiming line and the coin counter.
#pragma once

#include "controls/hud.h"
#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

struct LevelController : Instance {
  static constexpr const char* kName = "obj_control";
  double touchX = 0, touchY = 0;
  double shotDirection = 45;  // degrees, set when the shot is fired
  double shotFired = 0;       // 1 once the shot is fired
  double flagOutcome = 0;     // flag outcome: 0 pending, 1 success, 2 failure
  double zoneOutcome = 0;     // green-zone outcome: 0 pending, 1 success, 2 failure
  double panelShown = 0;      // 1 once a result panel is shown
  double levelNumber = 0;     // the level number, written by the room's start code
  double greenZoneMode = 0;
  double blackBallMode = 0;
  static std::vector<FieldDef> fields();
  void create(World& w) override;
  void step(World& w) override;
  void draw(World& w) override;

 private:
  void fire(World& w);
  void failureTest(World& w);
  void showOutcome(World& w, double outcome, bool coinBadge);
  hud::CoinCount coinCount_;
};

// Shared reads of the attempt's state; a room without a controller reads zeros.
double levelOf(const World& w);
bool isShotFired(const World& w);
// Kind-wide writes of the outcomes.
void reportFlag(World& w, double flagOutcome);
void reportZone(World& w, double zoneOutcome);

}  // namespace flagshot
