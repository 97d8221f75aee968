// The things that stand in a level: walls, the flag, the obstacles (six kinds that move, turn
// or change sprite, and three glass kinds the black ball passes through) and the green zone.
// What a piece does in a level stands on its own object in the level file, as the properties
// `path` and `speed` (px per frame), `turn` (degrees per frame) and `sprite`; the loader holds
// every object of a kind in a file to the same values, so the rules act on the whole kind.
#pragma once

#include <string>
#include <vector>

#include "level/green_zone.h"
#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

// A flag or obstacle: follows its path from room start (placed where it stands, continued from
// where it ends) and stops following it once a result panel is up; takes its sprite; turns
// with its kind, each instance writing its turn step into every instance of the kind each frame
// (k instances turn k steps a frame), drawn at the direction it has before its own write.
class LevelPiece : public Instance {
 public:
  // `turnSprite`: what the kind shows while it turns (obj_engel's long bar), or none.
  explicit LevelPiece(const char* turnSprite = nullptr) : turnSpriteName_(turnSprite) {}
  static std::vector<PropertyDef> properties();
  // A path goes with a speed, and a piece either follows a path or turns.
  static std::string checkProperties(const PropertyValues& values);
  void roomStart(World& w) override;
  void step(World& w) override;

  // From the placed object; empty or 0 where the level gives none.
  std::string pathName;
  double pathSpeed = 0;  // px per frame
  double turnStep = 0;   // degrees per frame and instance of the kind; negative turns clockwise
  std::string spriteName;

 private:
  void lookUp(World& w);
  void turnKind(World& w);
  const char* turnSpriteName_;
  long long turnedInFrame_ = -1;
  double turnedAngle_ = 0;  // the drawn angle this frame's turn gave it
  bool lookedUp_ = false;
  const Sprite* sprite_ = nullptr;
  const Sprite* turnSprite_ = nullptr;
};

// One kind of piece: a name for the behaviour, registered once with its sprite.
template <KindName Name>
struct Piece : LevelPiece {
  static constexpr const char* kName = Name.value;
  using LevelPiece::LevelPiece;
};

using Flag = Piece<"obj_bayrak">;

// The frames of one cycle of each of the room's movers: a path's length at its speed, or a whole
// turn of a turning kind; and of the slowest of them (0 when nothing moves).
std::vector<double> moverCycles(const World& w);
double slowestCycle(const World& w);

// The green zone takes the sprite its object names, and with it its size.
struct GreenZone : Instance {
  static constexpr const char* kName = kGreenZoneKind;
  std::string spriteName;  // "" keeps the sprite it was placed with
  static std::vector<PropertyDef> properties();
  void step(World& w) override;

 private:
  bool lookedUp_ = false;
  const Sprite* look_ = nullptr;
};

using Wall = PlainKind<"obj_wall">;

}  // namespace flagshot
