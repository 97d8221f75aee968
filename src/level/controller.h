// The level controller: one attempt at a level. It fires the shot when touch point 0 is let go,
// decides when the attempt has failed, turns the balls' outcome into a result panel, pays for
// a first clear, and draws the aiming line and the coin counter.
#pragma once

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

struct ObjControl : Instance {
  static constexpr const char* kName = "obj_control";
  double xx = 0, yy = 0;
  double dir = 45;
  double basmahakki = 0;   // 1 once the shot is fired
  double basardi = 0;      // flag outcome: 0 pending, 1 success, 2 failure
  double yesilde = 0;      // green-zone outcome: 0 pending, 1 success, 2 failure
  double birpanel = 0;     // 1 once a result panel is shown
  double odanumarasi = 0;  // the level number, written by the room's start code
  double yesilkutumode = 0;
  double siyahtopmode = 0;
  static std::vector<FieldDef> fields();
  void create(World& w) override;
  void step(World& w) override;
  void draw(World& w) override;

 private:
  void fire(World& w);
  void failureTest(World& w);
  void showOutcome(World& w, double outcome, bool coinBadge);
};

// Shared reads of the attempt's state; a room without a controller reads zeros.
double levelNumber(const World& w);
bool shotFired(const World& w);
// Kind-wide writes of the outcomes.
void reportFlag(World& w, double basardi);
void reportZone(World& w, double yesilde);

}  // namespace flagshot
