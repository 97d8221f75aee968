#include "settings/globals.h"

#include "platform/runtime/numbers.h"

namespace flagshot {

std::vector<StateField> Globals::fields() {
  return {{"level", &level},
          {"para", &para},
          {"dil", &dil},
          {"ses", &ses},
          {"istakause", &istakause},
          {"istaka2", &istaka2},
          {"istaka3", &istaka3},
          {"topuse", &topuse},
          {"top2", &top2},
          {"top3", &top3},
          {"top4", &top4},
          {"top5", &top5},
          {"top6", &top6},
          {"osdilsorgu", &osdilsorgu},
          {"BANNER_ID", nullptr, &BANNER_ID}};
}

void playSound(World& world, const std::string& name) {
  if (nearlyEqual(globals(world).ses, 1)) world.audio().play(name, 10, false);
}

}  // namespace flagshot
