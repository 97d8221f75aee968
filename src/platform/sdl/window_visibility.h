// The window events that hide the game or show it again: sound stops with the one and starts
// with the other.
#pragma once

#include <SDL.h>

#include <optional>

namespace flagshot {

// Whether the game is shown after `windowEvent`; nothing for events that do not change it.
inline std::optional<bool> shownAfter(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      return false;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return std::nullopt;
  }
}

}  // namespace flagshot
