// The level catalogue: the levels and their modes, the start code every level room runs, and
// the level badge.
#pragma once

#include <string>

#include "platform/runtime/world.h"
#include "state/globals.h"

namespace flagshot {

enum class LevelMode { flag, greenZone, blackBall };
LevelMode levelMode(int level);

// Tells the controller the level's number and mode.
void levelStartCode(World& w, int level);
std::string levelRoomName(int level);

// The badge shows the number of the level being played.
struct LevelBadge : Instance {
  static constexpr const char* kName = "obj_leveller";
  void step(World& w) override;

 private:
  long long shownNumber_ = -1;  // the sprite is looked up again only when the number changes
  const Sprite* shownSprite_ = nullptr;
};

}  // namespace flagshot
