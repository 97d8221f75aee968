#include "content/pieces.h"

#include <string>

#include "content/level_tables.h"
#include "level/controller.h"
#include "level/result_panel.h"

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
    angle = direction();
    if (r.turnSprite) sprite = r.turnSprite;
    // A kind-wide write: with k instances each turns k steps a frame.
    for (LevelPiece& other : w.all<LevelPiece>())
      other.setDirection(other.direction() + r.turn->step);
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
