/*
 * Exposes the global values under their game names and starts sound effects while the sound flag
 * is 1.
 */
#include "settings/globals.h"

#include "platform/runtime/numbers.h"

namespace flagshot {

// BANNER_ID is text: its number pointer is null and the string pointer follows.
std::vector<StateField> Globals::fields() {
  return {{"level", &level},
          {"para", &coins},
          {"dil", &language},
          {"ses", &soundOn},
          {"istakause", &cueInUse},
          {"istaka2", &ownsCue2},
          {"istaka3", &ownsCue3},
          {"topuse", &ballInUse},
          {"top2", &ownsBall2},
          {"top3", &ownsBall3},
          {"top4", &ownsBall4},
          {"top5", &ownsBall5},
          {"top6", &ownsBall6},
          {"osdilsorgu", &askDeviceLanguage},
          {"BANNER_ID", nullptr, &bannerId}};
}

// Compared with a tolerance, since the flag is a double.
void playSound(World& world, const std::string& name) {
  if (nearlyEqual(globals(world).soundOn, 1)) world.audio().play(name, 10, false);
}

}  // namespace flagshot
