// The two balls. obj_ball is the player's: launched by the controller, it spins, slows by
// friction, rebounds off walls and obstacles and reports the flag or the green zone.
// obj_balldiger is the black ball of the last levels: still until knocked; its touch of the
// flag is the one that counts there.
#pragma once

#include <array>

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"
#include "state/globals.h"

namespace flagshot {

inline constexpr double kBallFriction = 0.2;

struct BlackBall;

struct PlayerBall : Instance {
  static constexpr const char* kName = "obj_ball";
  bool flagHandled = false;  // once this ball's touch of the flag has been handled
  bool panelShown = false;   // once a result panel is shown: rebounds stop ticking
  double mass = 1;
  static std::vector<FieldDef> fields() {
    return {field("sesbirkere", &PlayerBall::flagHandled),
            field("panelcikti", &PlayerBall::panelShown), field("m", &PlayerBall::mass)};
  }
  void create(World& w) override;
  void step(World& w) override;
  void touchFlag(World& w, Instance& flag);
  void touchSolid(World& w, Instance& solid);
  void touchBall(World& w, BlackBall& other);

 private:
  std::array<const Sprite*, kBallCount + 1> looks_{};  // spr_ball1..6 by the ball in use
  KindId zoneKind_ = -1;
  void zoneTest(World& w);
};

struct BlackBall : Instance {
  static constexpr const char* kName = "obj_balldiger";
  bool flagHandled = false;
  double mass = 1;
  static std::vector<FieldDef> fields() {
    return {field("sesbirkere", &BlackBall::flagHandled), field("m", &BlackBall::mass)};
  }
  void step(World&) override { friction = kBallFriction; }
  void touchFlag(World& w, Instance& flag);
  void touchSolid(World& w, Instance& solid);
  void touchBall(World& w, PlayerBall& other);
};

}  // namespace flagshot
