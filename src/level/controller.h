// The level controller: one attempt at a level. It fires the shot when touch point 0 is let go,
// decides when the attempt has failed, turns the balls' outcome into a result panel, pays for
// a first clear, and draws the aiming line and the coin counter.
#pragma once

#include "controls/hud.h"
#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

// What an attempt has come to, as the balls report it; the numbers are the game's.
enum class Outcome { pending = 0, success = 1, failure = 2 };

struct LevelController : Instance {
  static constexpr const char* kName = "obj_control";
  double touchX = 0, touchY = 0;
  double shotDirection = 45;  // degrees, set when the shot is fired
  bool shotFired = false;
  Outcome flagOutcome = Outcome::pending;  // the flag's, or the black ball's on the flag
  Outcome zoneOutcome = Outcome::pending;  // the green zone's
  bool panelShown = false;
  double levelNumber = 0;  // written by the room's start code
  bool greenZoneMode = false;
  bool blackBallMode = false;
  static std::vector<FieldDef> fields();
  void create(World& w) override;
  void step(World& w) override;
  void draw(World& w) override;

 private:
  void fire(World& w);
  void failureTest(World& w);
  void showOutcome(World& w, Outcome outcome, bool coinBadge);
  hud::CoinCount coinCount_;
};

// Shared reads of the attempt's state; a room without a controller reads zeros.
double levelOf(const World& w);
bool isShotFired(const World& w);
// Kind-wide writes of the outcomes.
void reportFlag(World& w, Outcome flagOutcome);
void reportZone(World& w, Outcome zoneOutcome);

}  // namespace flagshot
