// The global state shared by every screen: its values, their save keys, defaults and the
// ranges a saved value must keep; the language choice; the game's way of starting a sound.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/numbers.h"
#include "platform/runtime/world.h"

namespace flagshot {

// The levels, numbered from 1. After the first clear of the last one, `level` holds its follower
// for one frame (the controller's next step takes it back).
inline constexpr int kLevelCount = 90;
inline constexpr int kLevelAfterLast = kLevelCount + 1;

// The coins a first clear pays (the success panel's badge says "25" in its own words).
inline constexpr double kFirstClearCoins = 25;

// The cues and the balls a player can own and choose, numbered from 1.
inline constexpr int kCueCount = 3;
inline constexpr int kBallCount = 6;

// The knob's height is kept beside the globals: a value where no knob can stand (above the
// drag band, below the board) reads as the default.
inline constexpr const char* kKnobSection = "ayar";
inline constexpr const char* kKnobKey = "y";
inline constexpr double kDefaultKnobY = 1283;  // shows 100 on the power display

struct Globals : WorldState {
  // A new game's values are the save table's defaults (saveEntries()), which a value missing
  // from the file or out of its range reads as.
  Globals();
  double level{};     // level: the highest unlocked level (its follower for one frame)
  double coins{};     // para
  double language{};  // dil: 1 Turkish, 2 English
  double soundOn{};   // ses: 1 on, 0 off
  double cueInUse{}, ownsCue2{}, ownsCue3{};  // istakause, istaka2, istaka3
  double ballInUse{}, ownsBall2{}, ownsBall3{}, ownsBall4{}, ownsBall5{},
      ownsBall6{};             // topuse, top2 .. top6
  double askDeviceLanguage{};  // osdilsorgu: 1 while the device language is to be consulted
  std::string bannerId;        // BANNER_ID, from the build's setting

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

// A global flag as the game reads it (ses, istaka2, top2 .. top6): on at 1, off at 0, within
// the tolerance of game numbers; a number the game never writes is neither.
inline bool isOn(double flag) {
  return nearlyEqual(flag, 1);
}
inline bool isOff(double flag) {
  return nearlyEqual(flag, 0);
}
// osdilsorgu: 1 while the device's language is still to be consulted, 2 once it has been.
inline constexpr double kDeviceLanguageToAsk = 1, kDeviceLanguageAsked = 2;
inline bool deviceLanguageToAsk(const Globals& g) {
  return nearlyEqual(g.askDeviceLanguage, kDeviceLanguageToAsk);
}

// One entry of the save file: where it is kept, what it holds, its default, and the values the
// game itself could have written: a stored value reads as one of them, or as the default.
struct SaveEntry {
  const char* section;
  const char* key;
  double Globals::*value;
  double fallback;
  WholeRange range;
  std::optional<double> read(double stored) const { return range.of(stored); }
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
// Vibrates the device (milliseconds on and off in turn), only while the sound is on: the
// sound switch stands for both.
void vibrate(World& world, std::span<const int> pattern);

}  // namespace flagshot
