// The persistence controller, in every room: on creation it loads the global state from
// save.ini (and the knob's place, where a knob stands), takes the device's language on the
// first run and places the banner (again whenever the display changes size); it saves on room
// end and game end, and switches the display to direct drawing at game start.
#pragma once

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

inline constexpr const char* kSaveFile = "save.ini";

struct SaveController : Instance {
  static constexpr const char* kName = "obj_iniler";
  double bannerWidth = 0, bannerHeight = 0;  // bw, bh: display pixels, as the ad service says
  static std::vector<FieldDef> fields() {
    return {field("bw", &SaveController::bannerWidth), field("bh", &SaveController::bannerHeight)};
  }
  void create(World& w) override;
  void step(World& w) override;
  void roomEnd(World& w) override { save(w); }
  void gameEnd(World& w) override { save(w); }
  void gameStart(World& w) override;

 private:
  void load(World& w);
  void save(World& w);
  void placeBanner(World& w);
  void moveBanner(World& w);
  DisplayMetrics placedFor_;  // the display the banner was last placed on
};

}  // namespace flagshot
