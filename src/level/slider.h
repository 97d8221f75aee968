// The power slider: the board, the knob the player drags along it, and the two fine buttons.
// The raw power `tophizi` is the vertical distance between knob and board; the display shows
// tophizi / 2.75 (275 shows 100).
#pragma once

#include <string>

#include "controls/button.h"
#include "controls/hud.h"
#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

using SliderBoard = PlainKind<"obj_hiztahtasi">;

struct PowerKnob : Instance {
  static constexpr const char* kName = "obj_hizayar";
  double touchX = 0, touchY = 0;
  double rawPower = 0;  // tophizi, px
  static std::vector<FieldDef> fields() {
    return {field("xx", &PowerKnob::touchX), field("yy", &PowerKnob::touchY),
            field("tophizi", &PowerKnob::rawPower)};
  }
  void step(World& w) override;
  void draw(World& w) override;

 private:
  // The display's text and the scale that fits it in the column, made again only when the
  // power (or the font) changes.
  hud::NumberText text_;
  std::string fitted_;
  const Font* fittedFont_ = nullptr;
  double scale_ = 1;
};

// The power display the player reads: tophizi / 2.75 of the room's knob, 0 without one.
double powerDisplay(const World& w);

// A fine button moves the knob half a pixel per press, up (more power) while the display is
// below 100, down while it is above 1; a press outside that does nothing at all.
inline constexpr ButtonSpec kFineButton{.trigger = Trigger::pressed,
                                        .allPoints = false,
                                        .clicks = true,
                                        .animates = true,
                                        .actionFrame = 0};

class FineButton : public Button {
 public:
  explicit FineButton(bool up) : Button(kFineButton), up_(up) {}
  static std::vector<FieldDef> fields() { return fieldsFor(kFineButton); }
  void create(World&) override {
    if (up_) angle = 180;  // one arrow sprite, turned for up
  }

 protected:
  bool mayTrigger(World& w) const override;
  void act(World& w) override;

 private:
  bool up_;
};

struct FineUpButton : FineButton {
  static constexpr const char* kName = "obj_hassasy";
  FineUpButton() : FineButton(true) {}
};
struct FineDownButton : FineButton {
  static constexpr const char* kName = "obj_hassasa";
  FineDownButton() : FineButton(false) {}
};

// Whether a point lies on the knob, the board or either fine button.
bool onSliderControls(const World& w, double x, double y);

}  // namespace flagshot
