/*
 * Works out a level's mode from its number, passes both to every controller in the room, and keeps
 * the badge's picture in step with the level being played.
 */
#include "content/catalogue.h"

#include <cmath>
#include <string>

#include "level/controller.h"

namespace flagshot {

LevelMode levelMode(int level) {
  if (level >= 46 && level <= 70) return LevelMode::greenZone;
  if (level >= 71 && level <= kLevelCount) return LevelMode::blackBall;
  return LevelMode::flag;
}

void levelStartCode(World& w, int level) {
  LevelMode mode = levelMode(level);
  for (LevelController& c : w.all<LevelController>()) {
    c.levelNumber = level;
    // The mode flags are only ever raised here; a flag level leaves both as they were.
    if (mode == LevelMode::greenZone) c.greenZoneMode = true;
    if (mode == LevelMode::blackBall) c.blackBallMode = true;
  }
}

std::string levelRoomName(int level) {
  return "level" + std::to_string(level);
}

void LevelBadge::step(World& w) {
  // Rounded to a whole number for the sprite name: 12 gives spr_level12.
  long long n = std::llround(levelOf(w));
  if (n != shownNumber_) {
    shownNumber_ = n;
    shownSprite_ = w.sprite("spr_level" + std::to_string(n));
  }
  sprite = shownSprite_;
  xscale = yscale = 0.55;
}

}  // namespace flagshot
