// The desktop loop on SDL's offscreen video driver: a screen left still makes it rest, two
// frames a wake with the sound told to queue for both, and an event brings back a frame a wake.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_platform.h"

namespace flagshot {
namespace {

TEST(SdlApp, AStillScreenRestsAndAnEventBringsBackAFrameAWake) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlOptions options;
  options.seed = 1;
  options.saveDir = testing::TempDir() + "sdl-app";
  SdlPlatform::Opened opened = SdlPlatform::open(options);
  ASSERT_TRUE(opened.platform) << opened.error;
  int frames = 0;
  std::vector<int> told;
  // A game that draws nothing: after the first picture nothing new is ever shown.
  SdlApp app(*opened.platform, {[&] { ++frames; }, [] {}, [] { return false; }});
  app.onPacing = [&](int framesPerWake) { told.push_back(framesPerWake); };

  int ticks = 0;
  while (told.empty() && ticks < 10 * RestPacing::kStillTicks) {
    ASSERT_TRUE(app.tick());
    ++ticks;
  }
  EXPECT_EQ(told, std::vector<int>{RestPacing::kRestingFramesPerWake});
  EXPECT_GE(ticks, RestPacing::kStillTicks) << "not before the stillness has lasted";

  // Resting: each wake runs the frames that fell due meanwhile, two at least.
  int before = frames;
  ASSERT_TRUE(app.tick());
  EXPECT_GE(frames - before, 2) << "the wait spans two frames and both run";
  EXPECT_EQ(told.size(), 1u);

  SDL_Event poke{};
  poke.type = SDL_USEREVENT;
  ASSERT_EQ(SDL_PushEvent(&poke), 1);
  ASSERT_TRUE(app.tick());
  EXPECT_EQ(told, (std::vector<int>{RestPacing::kRestingFramesPerWake, 1}))
      << "an event ends the rest in its own tick";
}

}  // namespace
}  // namespace flagshot
