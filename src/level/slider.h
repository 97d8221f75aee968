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

using ObjHiztahtasi = PlainKind<"obj_hiztahtasi">;

struct ObjHizayar : Instance {
  static constexpr const char* kName = "obj_hizayar";
  double xx = 0, yy = 0;
  double tophizi = 0;
  static std::vector<FieldDef> fields() {
    return {field("xx", &ObjHizayar::xx), field("yy", &ObjHizayar::yy),
            field("tophizi", &ObjHizayar::tophizi)};
  }
  void step(World& w) override;
  void draw(World& w) override;
};

// One behaviour for both fine buttons: `Up` moves the knob up (more power).
template <class Self, bool Up>
struct FineButton : Instance {
  double xx = 0, yy = 0;
  double InShrinkMode = 1, ButtonPressed = 0;
  static std::vector<FieldDef> fields() {
    return {field("xx", &Self::xx), field("yy", &Self::yy),
            field("InShrinkMode", &Self::InShrinkMode),
            field("ButtonPressed", &Self::ButtonPressed)};
  }
  void create(World&) override {
    if (Up) angle = 180;  // one arrow sprite, turned for up
  }
  void step(World& w) override;
};

struct ObjHassasy : FineButton<ObjHassasy, true> {
  static constexpr const char* kName = "obj_hassasy";
};
struct ObjHassasa : FineButton<ObjHassasa, false> {
  static constexpr const char* kName = "obj_hassasa";
};

// Whether a point lies on the knob, the board or either fine button.
bool onSliderControls(const World& w, double x, double y);

}  // namespace flagshot
