#include "controls/frontier.h"

#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot {

std::optional<std::string> frontierPage(double level) {
  if (!definitelyGreater(level, 9)) return "bolum10";
  if (definitelyGreater(level, kLevelAfterLast)) return std::nullopt;
  // Level 10 opens the second page, and the last page also takes the last level's follower.
  for (int top = 20; top <= 80; top += 10)
    if (!definitelyGreater(level, top)) return "bolum" + std::to_string(top);
  return "bolum90";
}

}  // namespace flagshot
