#include "content/catalogue.h"

#include <cmath>
#include <string>

#include "content/level_tables.h"
#include "level/controller.h"

namespace flagshot {

void levelStartCode(World& w, int level) {
  LevelMode mode = levelMode(level);
  for (ObjControl& c : w.all<ObjControl>()) {
    c.odanumarasi = level;
    if (mode == LevelMode::greenZone) c.yesilkutumode = 1;
    if (mode == LevelMode::blackBall) c.siyahtopmode = 1;
  }
}

std::string levelRoomName(int level) {
  return "level" + std::to_string(level);
}

void ObjLeveller::step(World& w) {
  long long n = std::llround(levelNumber(w));
  sprite = w.sprite("spr_level" + std::to_string(n));
  xscale = yscale = 0.55;
}

}  // namespace flagshot
