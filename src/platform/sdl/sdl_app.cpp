#include "platform/sdl/sdl_app.h"

#include <SDL.h>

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
  // Nothing new to show: wait a little rather than spin (a vsync that does not block, a
  // display faster than 60 Hz).
  if (frames > 0 || platform_.needsRedraw()) {
    platform_.present();
  } else {
#ifndef __EMSCRIPTEN__
    SDL_Delay(1);  // a browser calls the tick once a display frame by itself
#endif
  }
  return true;
}

}  // namespace flagshot
