// The green zone: the ball must come to rest wholly inside it. Its extent is its current
// sprite at its current scale, centred on its position.
#pragma once

#include "platform/runtime/geometry.h"
#include "platform/runtime/world.h"

namespace flagshot {

struct GreenZone : Instance {
  static constexpr const char* kName = "obj_yesilbolge";
  void step(World& w) override;
};

Box zoneBox(const GreenZone& zone);

}  // namespace flagshot
