// The global state shared by every screen, and the game's way of starting a sound.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/world.h"

namespace flagshot {

struct Globals : WorldState {
  double level = 1;     // highest unlocked level
  double coins = 150;   // coins
  double language = 2;  // language: 1 Turkish, 2 English
  double soundOn = 1;   // sound: 1 on, 0 off
  double cueInUse = 1, ownsCue2 = 0, ownsCue3 = 0;
  double ballInUse = 1, ownsBall2 = 0, ownsBall3 = 0, ownsBall4 = 0, ownsBall5 = 0, ownsBall6 = 0;
  double askDeviceLanguage = 1;  // 1 while the device language is still to be consulted
  std::string bannerId;

  std::vector<StateField> fields() override;
};

inline Globals& globals(World& world) {
  return world.state<Globals>();
}

// Starts a sound effect once at priority 10, only while the sound is on.
void playSound(World& world, const std::string& name);

}  // namespace flagshot
