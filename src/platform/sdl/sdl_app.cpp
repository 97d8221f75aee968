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
  bool shown = false;
  if (frames > 0 || platform_.needsRedraw()) shown = platform_.present();
  const bool events = platform_.takeEventsRead();
  const int before = pacing_.framesPerWake();
  pacing_.tick(shown || events);
  const int perWake = pacing_.framesPerWake();
  if (perWake != before && onPacing) onPacing(perWake);
#ifndef __EMSCRIPTEN__
  // Then wait until the next frame is due, since no present blocks on the display: one wake-up
  // a frame. Waking before it (a wait cut short of the frame's 16.7 ms) would only read the
  // events and sleep again. At rest the wait spans two frames but ends at the first event. A
  // browser calls the tick once a display frame by itself.
  auto due = last_ + clock_.untilDue(perWake);
  auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
  if (wait.count() > 0) {
    const auto ms = static_cast<Uint32>(std::min<int64_t>(wait.count(), 17 * perWake));
    if (perWake > 1) {
      // SDL times the wait in whole milliseconds from a start it rounds down: one more, so that
      // it does not end just before the second frame is due and run only the first.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(ms) + 1);
      // The wait leaves SDL's end-of-poll marker ahead of the events it woke for, and the next
      // poll would stop there and read them a tick late.
      SDL_FlushEvent(SDL_POLLSENTINEL);
    } else {
      SDL_Delay(ms);
    }
  }
#endif
  return true;
}

}  // namespace flagshot
