// The global state shared by every screen: its values, their save keys, defaults and the
// ranges a saved value must keep; the language choice; the game's way of starting a sound.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/world.h"

namespace flagshot {

// The cues and the balls a player can own and choose, numbered from 1.
inline constexpr int kCueCount = 3;
inline constexpr int kBallCount = 6;

// The knob's height is kept beside the globals: a value where no knob can stand (above the
// drag band, below the board) reads as the default.
inline constexpr const char* kKnobSection = "ayar";
inline constexpr const char* kKnobKey = "y";
inline constexpr double kDefaultKnobY = 1283;  // shows 100 on the power display

struct Globals : WorldState {
  double level = 1;     // level: the highest unlocked level (91 for one frame after 90)
  double coins = 150;   // para
  double language = 2;  // dil: 1 Turkish, 2 English
  double soundOn = 1;   // ses: 1 on, 0 off
  double cueInUse = 1, ownsCue2 = 0, ownsCue3 = 0;  // istakause, istaka2, istaka3
  double ballInUse = 1, ownsBall2 = 0, ownsBall3 = 0, ownsBall4 = 0, ownsBall5 = 0,
         ownsBall6 = 0;          // topuse, top2 .. top6
  double askDeviceLanguage = 1;  // osdilsorgu: 1 while the device language is to be consulted
  std::string bannerId;          // BANNER_ID, from the build's setting

  // Not game values: what the save keeps across rooms. After a save has failed the file is
  // stale, so the next persistence controller keeps this state instead of reloading it.
  bool saveFailed = false;
  bool saveFailureReported = false;
  double knobY = kDefaultKnobY;  // the knob's place as last loaded or saved

  std::vector<StateField> fields() override;
};

inline Globals& globals(World& world) {
  return world.state<Globals>();
}

// One entry of the save file: where it is kept, what it holds, its default, and how a stored
// value reads: as the value the game itself could have written, or nothing (then the default).
struct SaveEntry {
  const char* section;
  const char* key;
  double Globals::*value;
  double fallback;
  std::optional<double> (*read)(double);
};
// The fourteen entries in the order they are read; the save writes "istaka"'s "iki" and "uc"
// before its "use".
const std::vector<SaveEntry>& saveEntries();
const std::vector<SaveEntry>& saveOrder();
// Every entry the game keeps in the file, the knob's place included: read from a file of any
// size, where other entries are kept only within a bound.
std::span<const IniName> savedNames();

// The chosen language as 1 (Turkish) or 2 (English); nothing for any other value.
std::optional<int> chosenLanguage(World& world);
// The text for the chosen language; empty for any other value.
std::string_view inLanguage(World& world, std::string_view turkish, std::string_view english);

// Starts a sound effect once at priority 10, only while the sound is on.
void playSound(World& world, const std::string& name);

}  // namespace flagshot
