// The things that stand in a level: walls, the flag, the obstacles (six kinds that move, turn
// or change sprite by level, and three glass kinds the black ball passes through) and the
// green zone. The per-level behaviour is one behaviour over the level tables.
#pragma once

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

// A flag or obstacle: follows its level's path from room start, stops following it once a
// result panel is up, takes its level's sprite, and turns with its kind where the level says.
template <class Self>
struct LevelPiece : Instance {
  void roomStart(World& w) override;
  void step(World& w) override;
};

struct ObjBayrak : LevelPiece<ObjBayrak> {
  static constexpr const char* kName = "obj_bayrak";
};
struct ObjEngel : LevelPiece<ObjEngel> {
  static constexpr const char* kName = "obj_engel";
};
struct ObjAralikliengel : LevelPiece<ObjAralikliengel> {
  static constexpr const char* kName = "obj_aralikliengel";
};
struct ObjEngelenkucuk : LevelPiece<ObjEngelenkucuk> {
  static constexpr const char* kName = "obj_engelenkucuk";
};
struct ObjEngelkucuk : LevelPiece<ObjEngelkucuk> {
  static constexpr const char* kName = "obj_engelkucuk";
};
struct ObjEngeldikey : LevelPiece<ObjEngeldikey> {
  static constexpr const char* kName = "obj_engeldikey";
};
struct ObjCatal : LevelPiece<ObjCatal> {
  static constexpr const char* kName = "obj_catal";
};

using ObjWall = PlainKind<"obj_wall">;
using ObjCamengel = PlainKind<"obj_camengel">;
using ObjCamkucuk = PlainKind<"obj_camkucuk">;
using ObjCamdikey = PlainKind<"obj_camdikey">;

}  // namespace flagshot
