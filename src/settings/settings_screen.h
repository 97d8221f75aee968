// The settings screen's controls: the sound toggle, the two language flags with the square that
// marks the chosen one, and the reset control that opens every level, sets 500 coins and takes
// back every purchase.
#pragma once

#include "controls/button.h"
#include "platform/runtime/kind.h"

namespace flagshot {

// Pressed on point 0, click, press animation, flipping the sound at once: its own latch
// `basildi` is set by the press and cleared by the flip in the same step.
inline constexpr ButtonSpec kToggleTouch{.trigger = Trigger::pressed,
                                         .allPoints = false,
                                         .clicks = true,
                                         .animates = true,
                                         .actionFrame = 0};

struct SoundToggle : Button {
  static constexpr const char* kName = "obj_ses";
  bool pressedOnce = false;  // basildi
  SoundToggle() : Button(kToggleTouch) {}
  static std::vector<FieldDef> fields();
  void create(World& w) override;

 protected:
  bool mayTrigger(World&) const override;
  void act(World&) override { pressedOnce = true; }
  void after(World& w) override;

 private:
  const Sprite* on_ = nullptr;
  const Sprite* off_ = nullptr;
};

// Held on point 0, silent, in every frame it is held.
inline constexpr ButtonSpec kHeldTouch{.trigger = Trigger::held,
                                       .allPoints = false,
                                       .clicks = false,
                                       .animates = false,
                                       .actionFrame = 0};

class LanguageFlag : public Button {
 public:
  explicit LanguageFlag(int language) : Button(kHeldTouch), language_(language) {}
  static std::vector<FieldDef> fields() { return fieldsFor(kHeldTouch); }

 protected:
  void act(World& w) override;

 private:
  int language_;
};
struct TurkishFlag : LanguageFlag {
  static constexpr const char* kName = "obj_turkbayragi";
  TurkishFlag() : LanguageFlag(1) {}
};
struct EnglishFlag : LanguageFlag {
  static constexpr const char* kName = "obj_ingilizbayragi";
  EnglishFlag() : LanguageFlag(2) {}
};

// Where the square stands to mark each flag; the settings screen's file puts the flags there.
inline constexpr Vec2 kTurkishSquare{400, 953}, kEnglishSquare{560, 953};

struct LanguageSquare : Instance {
  static constexpr const char* kName = "obj_dilkaresi";
  void step(World& w) override;
};

// Held on any of the ten points; the values are set again in every frame a point is held.
inline constexpr ButtonSpec kResetTouch{.trigger = Trigger::held,
                                        .allPoints = true,
                                        .clicks = false,
                                        .animates = false,
                                        .actionFrame = 0};

struct ResetControl : Button {
  static constexpr const char* kName = "obj_sifirla";
  ResetControl() : Button(kResetTouch) {}
  static std::vector<FieldDef> fields() { return fieldsFor(kResetTouch); }

 protected:
  void act(World& w) override;
};

}  // namespace flagshot
