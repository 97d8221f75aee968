// The power slider: the board, the knob the player drags along it, and the two fine buttons.
// The raw power `tophizi` is the vertical distance between knob and board; the display shows
// tophizi / 2.75 (275 shows 100).
#pragma once

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

// The drag band: the knob follows a held touch strictly between these heights.
inline constexpr double kDragTop = 1280;
inline constexpr double kDragBottom = 1557;

using SliderBoard = PlainKind<"obj_hiztahtasi">;

struct PowerKnob : Instance {
  static constexpr const char* kName = "obj_hizayar";
  double touchX = 0, touchY = 0;
  double rawPower = 0;
  static std::vector<FieldDef> fields() {
    return {field("xx", &PowerKnob::touchX), field("yy", &PowerKnob::touchY),
            field("tophizi", &PowerKnob::rawPower)};
  }
  void step(World& w) override;
  void draw(World& w) override;
};

// One behaviour for both fine buttons: `Up` moves the knob up (more power).
template <class Self, bool Up>
struct FineButton : Instance {
  double touchX = 0, touchY = 0;
  double pressShrinking = 1, pressAnimating = 0;
  static std::vector<FieldDef> fields() {
    return {field("xx", &Self::touchX), field("yy", &Self::touchY),
            field("InShrinkMode", &Self::pressShrinking),
            field("ButtonPressed", &Self::pressAnimating)};
  }
  void create(World&) override {
    if (Up) angle = 180;  // one arrow sprite, turned for up
  }
  void step(World& w) override;
};

struct FineUpButton : FineButton<FineUpButton, true> {
  static constexpr const char* kName = "obj_hassasy";
};
struct FineDownButton : FineButton<FineDownButton, false> {
  static constexpr const char* kName = "obj_hassasa";
};

// Whether a point lies on the knob, the board or either fine button.
bool onSliderControls(const World& w, double x, double y);

}  // namespace flagshot
