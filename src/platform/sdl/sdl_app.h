// The desktop loop, one tick at a time so that a browser's frame callback can drive it too:
// each tick reads the events, runs the 60 Hz frames that are due and shows the last one.
#pragma once

#include <chrono>
#include <functional>

#include "platform/sdl/frame_clock.h"
#include "platform/sdl/rest_pacing.h"
#include "platform/sdl/sdl_platform.h"

namespace flagshot {

class SdlApp {
 public:
  struct Game {
    std::function<void()> runFrame;  // one frame of the world, drawing into the canvas
    std::function<void()> endGame;   // the window closed or a stop signal came
    std::function<bool()> ended;
  };
  SdlApp(SdlPlatform& platform, Game game) : platform_(platform), game_(std::move(game)) {}

  // False when the game has ended and the loop should stop.
  bool tick();
  // Told how many frames each wake-up now runs, when that changes: the sound must be queued
  // that much further ahead.
  std::function<void(int framesPerWake)> onPacing;

 private:
  SdlPlatform& platform_;
  Game game_;
  FrameClock clock_;
  RestPacing pacing_;
  std::chrono::steady_clock::time_point last_;
  bool started_ = false;
};

}  // namespace flagshot
