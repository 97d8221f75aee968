// What must hold after every frame whatever the player does, for the soak and the fuzz
// targets: no NaN or infinity in any instance or global and, where only touches changed the
// game, no ball inside a solid or out of its room, and the globals within their ranges.
#pragma once

#include <string>

#include "platform/runtime/world.h"

namespace flagshot {

enum class PlayedBy {
  touches,  // coins >= 0, level 1..91, flags 0 or 1, balls in their rooms and clear of solids
  script    // a script may have set values and places to anything in range: finite only
};

// Empty when every invariant holds, else what broke (the first found).
std::string brokenInvariant(World& world, PlayedBy playedBy);

}  // namespace flagshot
