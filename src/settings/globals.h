// The global state shared by every screen, and the game's way of starting a sound.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/world.h"

namespace flagshot {

struct Globals : WorldState {
  double level = 1;   // highest unlocked level
  double para = 150;  // coins
  double dil = 2;     // language: 1 Turkish, 2 English
  double ses = 1;     // sound: 1 on, 0 off
  double istakause = 1, istaka2 = 0, istaka3 = 0;
  double topuse = 1, top2 = 0, top3 = 0, top4 = 0, top5 = 0, top6 = 0;
  double osdilsorgu = 1;  // 1 while the device language is still to be consulted
  std::string BANNER_ID;

  std::vector<StateField> fields() override;
};

inline Globals& globals(World& world) {
  return world.state<Globals>();
}

// Starts a sound effect once at priority 10, only while the sound is on.
void playSound(World& world, const std::string& name);

}  // namespace flagshot
