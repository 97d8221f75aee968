// The main menu's own behaviour: the menu ball, which rolls at a constant 7 px a frame, rebounds
// off the walls and takes a new random direction and look when tapped, and starts the music.
#pragma once

#include <array>

#include "platform/runtime/kind.h"
#include "platform/runtime/world.h"

namespace flagshot {

struct MenuBall : Instance {
  static constexpr const char* kName = "obj_ortatop";
  double look = 0;                // spr: the look picked at random in this frame
  double touchX = 0, touchY = 0;  // xx, yy
  static std::vector<FieldDef> fields() {
    return {field("spr", &MenuBall::look), field("xx", &MenuBall::touchX),
            field("yy", &MenuBall::touchY)};
  }
  void create(World& w) override;
  void step(World& w) override;
  void touchWall(World& w, Instance& wall);

 private:
  std::array<const Sprite*, 2> looks_{};
};

// The menu's title, drawn as it is.
using Logo = PlainKind<"obj_logo">;

}  // namespace flagshot
