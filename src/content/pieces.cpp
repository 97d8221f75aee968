#include "content/pieces.h"

#include <algorithm>
#include <cmath>

#include "level/result_panel.h"
#include "platform/math/numbers.h"

namespace flagshot {

namespace {
// Beyond these a piece is a blur, not a puzzle.
constexpr double kMinPathSpeed = 0.01, kMaxPathSpeed = 100;
constexpr double kMaxTurn = 180;
// Every property of a piece is kind-wide: the rules act on the whole kind.
constexpr auto kKindWide = PropertySharing::kindWide;

bool has(const PropertyValues& values, const char* name) {
  return std::any_of(values.begin(), values.end(),
                     [&](const PropertyValue& v) { return v.name == name; });
}
}  // namespace

std::vector<PropertyDef> LevelPiece::properties() {
  return {
      textProperty("path", PropertyNames::path, &LevelPiece::pathName, kKindWide),
      numberProperty("speed", PropertyType::real, &LevelPiece::pathSpeed, kMinPathSpeed,
                     kMaxPathSpeed, kKindWide),
      numberProperty("turn", PropertyType::real, &LevelPiece::turnStep, -kMaxTurn, kMaxTurn,
                     kKindWide),
      textProperty("sprite", PropertyNames::sprite, &LevelPiece::spriteName, kKindWide),
  };
}

std::string LevelPiece::checkProperties(const PropertyValues& values) {
  bool path = has(values, "path"), speed = has(values, "speed"), turn = has(values, "turn");
  if (path && !speed) return "property 'path' needs a 'speed' to follow it at";
  if (speed && !path) return "property 'speed' needs a 'path' to follow";
  if (path && turn) return "properties 'path' and 'turn': a piece follows a path or turns";
  for (const PropertyValue& v : values)
    if (v.name == "turn" && v.number == 0) return "property 'turn' is 0: leave it out";
  return {};
}

void LevelPiece::lookUp(World& w) {
  if (lookedUp_) return;
  lookedUp_ = true;
  if (!spriteName.empty()) sprite_ = w.sprite(spriteName);
  if (turnStep != 0 && turnSpriteName_) turnSprite_ = w.sprite(turnSpriteName_);
}

void LevelPiece::roomStart(World& w) {
  if (pathName.empty()) return;
  if (const Path* p = w.path(pathName)) startPath(*p, pathSpeed, PathEnd::continue_, true);
}

void LevelPiece::step(World& w) {
  if (resultShown(w)) endPath();
  lookUp(w);
  if (sprite_) sprite = sprite_;
  if (turnStep == 0) return;
  if (turnedInFrame_ != w.frameCount()) turnKind(w);
  angle = turnedAngle_;
  if (turnSprite_) sprite = turnSprite_;
}

// Each turning instance writes its step into the direction of every instance of its kind (a
// kind-wide write) and takes its drawn angle before its own write, after those of the ones that
// stepped before it. One write at a time costs the square of their number, so the first of the
// kind to step in a frame does the frame's writes at once: in step order, each one's angle is
// its direction plus the steps before it, and every direction moves on by all of them.
void LevelPiece::turnKind(World& w) {
  double all = 0;
  for (Instance& other : w.allOf(kind())) all += static_cast<LevelPiece&>(other).turnStep;
  double before = 0;
  for (Instance& other : w.allOf(kind())) {
    auto& piece = static_cast<LevelPiece&>(other);
    piece.turnedInFrame_ = w.frameCount();
    piece.turnedAngle_ = normalizeDegrees(piece.direction() + before);
    before += piece.turnStep;
    piece.setDirection(piece.direction() + all);
  }
}

std::vector<double> moverCycles(const World& w) {
  std::vector<double> cycles;
  for (const Instance* i : w.liveInstances()) {
    const auto* piece = dynamic_cast<const LevelPiece*>(i);
    if (!piece) continue;
    if (const Path* p = piece->pathName.empty() ? nullptr : w.path(piece->pathName))
      cycles.push_back(p->length() / piece->pathSpeed);
    if (piece->turnStep != 0)
      cycles.push_back(360 / (std::fabs(piece->turnStep) * w.count(piece->kind())));
  }
  return cycles;
}

double slowestCycle(const World& w) {
  double longest = 0;
  for (double c : moverCycles(w)) longest = std::max(longest, c);
  return longest;
}

std::vector<PropertyDef> GreenZone::properties() {
  return {textProperty("sprite", PropertyNames::sprite, &GreenZone::spriteName, kKindWide)};
}

void GreenZone::step(World& w) {
  if (!lookedUp_) {
    lookedUp_ = true;
    if (!spriteName.empty()) look_ = w.sprite(spriteName);
  }
  if (look_) sprite = look_;
}

}  // namespace flagshot
