/*
 * Keeps one table of saved values and derives the rest of the state's handling from it: the
 * constructor takes its defaults, fields() its ranges, savedNames() its section and key pairs, and
 * saveOrder() a reordered copy for writing. The tables are built on first use and then stay
 * unchanged, so references and spans to them remain valid. The functions at the end read the live
 * state for the language, sound and vibration.
 */
#include "state/globals.h"

#include <algorithm>
#include <cmath>

#include "platform/math/numbers.h"

namespace flagshot {

namespace {
// Flags, choices and the level as the game writes them; coins are whole and never below 0, so
// a purchase leaves 0 or more.
constexpr WholeRange kUnlocked{1, kLevelAfterLast};
// Only a lower bound is given, unlike the other ranges.
constexpr WholeRange kCoins{0};
constexpr WholeRange kFlag{0, 1};
constexpr WholeRange kOneOrTwo{1, 2};
// Tied to the count, so a stored choice of 7 is out of range and reads as the default cue 1.
constexpr WholeRange kCue{1, kCueCount};
constexpr WholeRange kBall{1, kBallCount};
}  // namespace

// Sets level 1, 150 coins and language 2, among others. A number added to Globals without a table
// entry would stay 0.
Globals::Globals() {
  for (const SaveEntry& e : saveEntries()) this->*e.value = e.fallback;
}

// Ranges are matched by address: a field takes the range of the entry that points at the same
// member, so istaka2 gets 0 to 1. BANNER_ID has a null number pointer and matches none. The
// pointers lead into this object, which must outlive their use.
std::vector<StateField> Globals::fields() {
  std::vector<StateField> fields = {{"level", &level},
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
  // Each saved value holds what its entry can read back, whoever sets it.
  for (StateField& f : fields)
    for (const SaveEntry& e : saveEntries())
      if (f.number == &(this->*e.value)) f.range = e.range;
  return fields;
}

// Each default must lie within its own range, since it also replaces a stored value that fails the
// range.
const std::vector<SaveEntry>& saveEntries() {
  static const std::vector<SaveEntry> entries = {
      {"osdil", "sorgu", &Globals::askDeviceLanguage, 1, kOneOrTwo},
      {"dil", "nedir", &Globals::language, 2, kOneOrTwo},
      {"oyun", "level", &Globals::level, 1, kUnlocked},
      {"market", "coin", &Globals::coins, 150, kCoins},
      {"istaka", "use", &Globals::cueInUse, 1, kCue},
      {"istaka", "iki", &Globals::ownsCue2, 0, kFlag},
      {"istaka", "uc", &Globals::ownsCue3, 0, kFlag},
      {"top", "kullanma", &Globals::ballInUse, 1, kBall},
      {"topkullanma", "iki", &Globals::ownsBall2, 0, kFlag},
      {"topkullanma", "uc", &Globals::ownsBall3, 0, kFlag},
      {"topkullanma", "dort", &Globals::ownsBall4, 0, kFlag},
      {"topkullanma", "bes", &Globals::ownsBall5, 0, kFlag},
      {"topkullanma", "alti", &Globals::ownsBall6, 0, kFlag},
      {"ses", "acmakapama", &Globals::soundOn, 1, kFlag},
  };
  return entries;
}

// Fifteen names: the fourteen entries and the knob's, which is not in the table because it is read
// and written only where a knob stands.
std::span<const IniName> savedNames() {
  static const std::vector<IniName> names = [] {
    std::vector<IniName> n;
    for (const SaveEntry& e : saveEntries()) n.push_back({e.section, e.key});
    n.push_back({kKnobSection, kKnobKey});
    return n;
  }();
  return names;
}

// Works on a copy, so the reading order stays as it is.
const std::vector<SaveEntry>& saveOrder() {
  static const std::vector<SaveEntry> order = [] {
    std::vector<SaveEntry> e = saveEntries();
    // Both parts are needed: "iki" and "uc" occur under "istaka" and under "topkullanma". The
    // comparison is by text, not by pointer.
    auto at = [&](std::string_view section, std::string_view key) {
      return std::find_if(e.begin(), e.end(),
                          [&](const SaveEntry& s) { return s.section == section && s.key == key; });
    };
    // istaka's "use" moves behind its "uc".
    auto use = at("istaka", "use");
    // Turns use, iki, uc into iki, uc, use and leaves the other entries in place. Both keys must
    // be in the table, with "use" ahead of "uc"; otherwise the range is invalid.
    std::rotate(use, use + 1, at("istaka", "uc") + 1);
    return e;
  }();
  return order;
}

std::optional<int> chosenLanguage(World& world) {
  return choiceIn(globals(world).language, 1, 2);
}

// Returns a view of the caller's own text, not a copy, so that text must outlive the result.
std::string_view inLanguage(World& world, std::string_view turkish, std::string_view english) {
  auto language = chosenLanguage(world);
  if (!language) return {};
  return *language == 1 ? turkish : english;
}

// The flag is tested only at the start; sounds already playing are paused by SoundToggle.
void playSound(World& world, const std::string& name) {
  if (isOn(globals(world).soundOn)) world.audio().play(name, 10, false);
}

// A call made while the flag is off is dropped, not held back for later.
void vibrate(World& world, std::span<const int> pattern) {
  if (nearlyEqual(globals(world).soundOn, 1)) world.haptics().vibrate(pattern);
}

}  // namespace flagshot
