// The cue: follows the held touch point while aiming, plays its strike on the release that
// fires the shot (forward 75 px, back to 15 px behind its start), then stands upright.
#pragma once

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

struct ObjAtici : Instance {
  static constexpr const char* kName = "obj_atici";
  double xx = 0, yy = 0;
  static std::vector<FieldDef> fields() {
    return {field("xx", &ObjAtici::xx), field("yy", &ObjAtici::yy)};
  }
  void step(World& w) override;
  void timer(World& w, int index) override;
};

}  // namespace flagshot
