// The first screen until the main menu stands: the title, and a tap anywhere starts level 1.
#pragma once

#include "platform/runtime/world.h"

namespace flagshot {

struct TitleScreen : Instance {
  static constexpr const char* kName = "obj_giris";
  void step(World& w) override;
  void draw(World& w) override;
};

}  // namespace flagshot
