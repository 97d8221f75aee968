#include "content/pieces.h"

#include <string>

#include "content/level_tables.h"
#include "level/controller.h"
#include "level/result_panel.h"
#include "platform/runtime/numbers.h"

namespace flagshot {

namespace {
int currentLevel(const World& w) {
  return static_cast<int>(levelOf(w));
}

void takeSprite(World& w, Instance& i, std::string_view name) {
  if (const Sprite* s = w.sprite(std::string(name))) i.sprite = s;
}
}  // namespace

template <KindName Name>
void LevelPiece<Name>::roomStart(World& w) {
  if (auto rule = pathRule(kName, currentLevel(w))) {
    if (const Path* p = w.path(std::string(rule->path)))
      startPath(*p, rule->speed, PathEnd::continue_, true);
  }
}

template <KindName Name>
const typename LevelPiece<Name>::Rules& LevelPiece<Name>::rules(World& w) {
  int level = currentLevel(w);
  if (rules_.level != level) {
    rules_ = {};
    rules_.level = level;
    if (auto name = spriteRule(kName, level)) rules_.sprite = w.sprite(std::string(*name));
    rules_.turn = turnRule(kName, level);
    if (rules_.turn && rules_.turn->sprite)
      rules_.turnSprite = w.sprite(std::string(*rules_.turn->sprite));
  }
  return rules_;
}

template <KindName Name>
void LevelPiece<Name>::step(World& w) {
  if (resultShown(w)) endPath();
  const Rules& r = rules(w);
  if (r.sprite) sprite = r.sprite;
  if (r.turn) {
    if (turnedInFrame_ != w.frameCount()) turnKind(w);
    angle = turnedAngle_;
    if (r.turnSprite) sprite = r.turnSprite;
  }
}

// Each turning instance writes its step into the direction of every instance of its kind (a
// kind-wide write) and takes its drawn angle before its own write, after those of the ones that
// stepped before it. One write at a time costs the square of their number, so the first of the
// kind to step in a frame does the frame's writes at once: in step order, each one's angle is
// its direction plus the steps before it, and every direction moves on by all of them.
template <KindName Name>
void LevelPiece<Name>::turnKind(World& w) {
  double all = 0;
  for (LevelPiece& piece : w.all<LevelPiece>())
    if (const auto& turn = piece.rules(w).turn) all += turn->step;
  double before = 0;
  for (LevelPiece& piece : w.all<LevelPiece>()) {
    piece.turnedInFrame_ = w.frameCount();
    piece.turnedAngle_ = normalizeDegrees(piece.direction() + before);
    if (const auto& turn = piece.rules(w).turn) before += turn->step;
    piece.setDirection(piece.direction() + all);
  }
}

template struct LevelPiece<"obj_bayrak">;
template struct LevelPiece<"obj_engel">;
template struct LevelPiece<"obj_aralikliengel">;
template struct LevelPiece<"obj_engelenkucuk">;
template struct LevelPiece<"obj_engelkucuk">;
template struct LevelPiece<"obj_engeldikey">;
template struct LevelPiece<"obj_catal">;

void GreenZone::step(World& w) {
  if (auto name = zoneSprite(currentLevel(w))) takeSprite(w, *this, *name);
}

}  // namespace flagshot
