// What closes an attempt: the success or failure panel (its sound, its sprite by language, and
// the silence of further rebound ticks), the coin badge of a first clear, and the three buttons
// that lead on: retry, the level pages, the next level.
#pragma once

#include <span>

#include "controls/button.h"
#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

struct PanelLook {
  const char* kind;
  const char* sound;
  const char* turkish;  // the sprite for each language
  const char* english;
  std::span<const int> pulse;  // felt with the sound: milliseconds on and off in turn
};
inline constexpr int kSuccessPulse[] = {25, 45, 25, 45, 110};  // two taps and a buzz
inline constexpr int kFailurePulse[] = {90, 110, 140};         // two dull knocks
inline constexpr PanelLook kSuccessLook{"obj_tebriklerpanel", "tebrik", "spr_tebrikpaneltr",
                                        "spr_tebriklerpanel", kSuccessPulse};
inline constexpr PanelLook kFailureLook{"obj_failpanel", "fail", "spr_failpaneltr", "spr_failpanel",
                                        kFailurePulse};

// A panel's existence is the signal that the attempt is over.
template <const PanelLook& Look>
struct ResultPanel : Instance {
  static constexpr const char* kName = Look.kind;
  void create(World& w) override;
  void draw(World& w) override;

 private:
  const Sprite* looks_[2] = {nullptr, nullptr};
};
using SuccessPanel = ResultPanel<kSuccessLook>;
using FailurePanel = ResultPanel<kFailureLook>;

bool resultShown(const World& w);

// "25" beside the spinning coin, on the success panel of a first clear.
struct CoinBadge : Instance {
  static constexpr const char* kName = "obj_panelcoin";
  void draw(World& w) override;
};

struct RetryButton : Button {
  static constexpr const char* kName = "obj_tekrar";
  RetryButton() : Button(kAnimatedButton) {}
  static std::vector<FieldDef> fields() { return fieldsFor(kAnimatedButton); }

 protected:
  void act(World& w) override { w.restartRoom(); }
};

// Goes to the level page of the player's frontier, as the main menu's play button does.
struct MenuButton : Button {
  static constexpr const char* kName = "obj_anamenu";
  MenuButton() : Button(kAnimatedButton) {}
  static std::vector<FieldDef> fields() { return fieldsFor(kAnimatedButton); }

 protected:
  void act(World& w) override;
};

// Clicks only while the power display lies strictly between 1 and 100; never stands in the
// last level.
struct NextLevelButton : Button {
  static constexpr const char* kName = "obj_ilerle";
  NextLevelButton() : Button(kAnimatedButton) {}
  static std::vector<FieldDef> fields() { return fieldsFor(kAnimatedButton); }

 protected:
  bool clickAllowed(World& w) const override;
  void act(World& w) override { w.nextRoom(); }
  void after(World& w) override;
};

}  // namespace flagshot
