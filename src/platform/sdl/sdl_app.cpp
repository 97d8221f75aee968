#include "platform/sdl/sdl_app.h"

#include <SDL.h>

#include <algorithm>

namespace flagshot {

bool SdlApp::tick() {
  if (game_.ended()) return false;
  if (!platform_.pumpEvents()) {
    game_.endGame();
    return false;
  }
  auto now = std::chrono::steady_clock::now();
  int frames = 1;  // the first tick shows the first frame at once
  if (started_) {
    frames = clock_.advance(now - last_);
  } else {
    started_ = true;
    clock_.reset();
  }
  last_ = now;
  for (int i = 0; i < frames; ++i) {
    game_.runFrame();
    if (game_.ended()) return false;
    // A dialog held the frame: the clock starts again from now, with no frames to catch up.
    if (platform_.takeDialogClosed()) {
      clock_.reset();
      last_ = std::chrono::steady_clock::now();
      break;
    }
  }
  // Nothing new to show (no frame due, or one that looks as the last): wait for the next
  // frame's time rather than spin, since no present blocks on the display. A browser calls the
  // tick once a display frame by itself.
  bool shown = (frames > 0 || platform_.needsRedraw()) && platform_.present();
  if (!shown) {
#ifndef __EMSCRIPTEN__
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(clock_.untilNext());
    SDL_Delay(static_cast<Uint32>(std::clamp<int64_t>(wait.count(), 1, 16)));
#endif
  }
  return true;
}

}  // namespace flagshot
