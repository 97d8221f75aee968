// The cue: follows the held touch point while aiming, plays its strike on the release that
// fires the shot (forward 75 px, back to 15 px behind its start), then stands upright.
#pragma once

#include <array>

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"
#include "state/globals.h"

namespace flagshot {

struct Cue : Instance {
  static constexpr const char* kName = "obj_atici";
  double touchX = 0, touchY = 0;
  static std::vector<FieldDef> fields() {
    return {field("xx", &Cue::touchX), field("yy", &Cue::touchY)};
  }
  void create(World& w) override;
  void step(World& w) override;
  void timer(World& w, int index) override;

 private:
  std::array<const Sprite*, kCueCount + 1> looks_{};  // spr_istaka1..3 by the cue in use
};

}  // namespace flagshot
