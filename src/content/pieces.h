// The things that stand in a level: walls, the flag, the obstacles (six kinds that move, turn
// or change sprite by level, and three glass kinds the black ball passes through) and the
// green zone. The per-level behaviour is one behaviour over the level tables.
#pragma once

#include <optional>

#include "content/level_tables.h"
#include "level/green_zone.h"
#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

// A flag or obstacle: follows its level's path from room start, stops following it once a
// result panel is up, takes its level's sprite, and turns with its kind where the level says.
template <KindName Name>
struct LevelPiece : Instance {
  static constexpr const char* kName = Name.value;
  void roomStart(World& w) override;
  void step(World& w) override;

 private:
  // The level's rules for this kind, looked up again only when the level number changes.
  struct Rules {
    int level = -1;
    const Sprite* sprite = nullptr;
    std::optional<TurnRule> turn;
    const Sprite* turnSprite = nullptr;
  };
  const Rules& rules(World& w);
  void turnKind(World& w);
  Rules rules_;
  long long turnedInFrame_ = -1;
  double turnedAngle_ = 0;  // the drawn angle this frame's turn gave it
};

using Flag = LevelPiece<"obj_bayrak">;
using Bar = LevelPiece<"obj_engel">;
using GappedBar = LevelPiece<"obj_aralikliengel">;
using SmallestBar = LevelPiece<"obj_engelenkucuk">;
using SmallBar = LevelPiece<"obj_engelkucuk">;
using UprightBar = LevelPiece<"obj_engeldikey">;
using Fork = LevelPiece<"obj_catal">;

// The green zone takes its level's sprite, and with it its size.
struct GreenZone : Instance {
  static constexpr const char* kName = kGreenZoneKind;
  void step(World& w) override;
};

using Wall = PlainKind<"obj_wall">;
using GlassBar = PlainKind<"obj_camengel">;
using SmallGlass = PlainKind<"obj_camkucuk">;
using UprightGlass = PlainKind<"obj_camdikey">;

}  // namespace flagshot
