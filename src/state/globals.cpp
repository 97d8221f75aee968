#include "state/globals.h"

#include <algorithm>
#include <cmath>

#include "platform/math/numbers.h"

namespace flagshot {

namespace {
template <int First, int Last>
bool within(double v) {
  return choiceIn(v, First, Last).has_value();
}
bool coinCount(double v) {
  return std::isfinite(v) && !definitelyLess(v, 0);
}
constexpr auto unlocked = within<1, kLevelAfterLast>;
constexpr auto flag = within<0, 1>;
constexpr auto oneOrTwo = within<1, 2>;
constexpr auto cue = within<1, kCueCount>;
constexpr auto ball = within<1, kBallCount>;
}  // namespace

Globals::Globals() {
  for (const SaveEntry& e : saveEntries()) this->*e.value = e.fallback;
}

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

const std::vector<SaveEntry>& saveEntries() {
  static const std::vector<SaveEntry> entries = {
      {"osdil", "sorgu", &Globals::askDeviceLanguage, 1, oneOrTwo},
      {"dil", "nedir", &Globals::language, 2, oneOrTwo},
      {"oyun", "level", &Globals::level, 1, unlocked},
      {"market", "coin", &Globals::coins, 150, coinCount},
      {"istaka", "use", &Globals::cueInUse, 1, cue},
      {"istaka", "iki", &Globals::ownsCue2, 0, flag},
      {"istaka", "uc", &Globals::ownsCue3, 0, flag},
      {"top", "kullanma", &Globals::ballInUse, 1, ball},
      {"topkullanma", "iki", &Globals::ownsBall2, 0, flag},
      {"topkullanma", "uc", &Globals::ownsBall3, 0, flag},
      {"topkullanma", "dort", &Globals::ownsBall4, 0, flag},
      {"topkullanma", "bes", &Globals::ownsBall5, 0, flag},
      {"topkullanma", "alti", &Globals::ownsBall6, 0, flag},
      {"ses", "acmakapama", &Globals::soundOn, 1, flag},
  };
  return entries;
}

const std::vector<SaveEntry>& saveOrder() {
  static const std::vector<SaveEntry> order = [] {
    std::vector<SaveEntry> e = saveEntries();
    auto at = [&](std::string_view section, std::string_view key) {
      return std::find_if(e.begin(), e.end(),
                          [&](const SaveEntry& s) { return s.section == section && s.key == key; });
    };
    // istaka's "use" moves behind its "uc".
    auto use = at("istaka", "use");
    std::rotate(use, use + 1, at("istaka", "uc") + 1);
    return e;
  }();
  return order;
}

std::optional<int> chosenLanguage(World& world) {
  return choiceIn(globals(world).language, 1, 2);
}

std::string_view inLanguage(World& world, std::string_view turkish, std::string_view english) {
  auto language = chosenLanguage(world);
  if (!language) return {};
  return *language == 1 ? turkish : english;
}

void playSound(World& world, const std::string& name) {
  if (isOn(globals(world).soundOn)) world.audio().play(name, 10, false);
}

}  // namespace flagshot
