// Sound while the window is hidden, through SDL's dummy audio driver: no sound card needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/audio/sound_bank.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/window_visibility.h"

namespace flagshot {
namespace {

TEST(WindowVisibility, HidingAndMinimisingStopTheGameShowingAndRestoringStartIt) {
  struct Case {
    const char* name;
    Uint8 event;
    std::optional<bool> shown;
  };
  const Case cases[] = {
      {"hidden", SDL_WINDOWEVENT_HIDDEN, false},
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, false},
      {"shown", SDL_WINDOWEVENT_SHOWN, true},
      {"restored", SDL_WINDOWEVENT_RESTORED, true},
      {"focus lost: still in sight", SDL_WINDOWEVENT_FOCUS_LOST, std::nullopt},
      {"exposed", SDL_WINDOWEVENT_EXPOSED, std::nullopt},
      {"resized", SDL_WINDOWEVENT_SIZE_CHANGED, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shownAfter(c.event), c.shown);
  }
}

TEST(SdlAudio, AHiddenWindowStopsTheDeviceAndTheVoicesWaitForIt) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SoundBank bank;
  constexpr size_t kTwoFrames = 2 * kSampleRate / 60;
  bank.add("tick", kTwoFrames, [] { return std::vector<Sample>(kTwoFrames, 8192); });
  SdlAudio audio(bank);
  ASSERT_TRUE(audio.hasDevice()) << "SDL's dummy audio driver did not open";
  EXPECT_TRUE(audio.isDevicePlaying());

  audio.play("tick", 0, false);
  audio.setDevicePaused(true);
  EXPECT_FALSE(audio.isDevicePlaying());
  for (int frame = 0; frame < 120; ++frame) audio.advanceFrame();
  EXPECT_TRUE(audio.isPlaying("tick")) << "a sound started before the window hid resumes with it";

  audio.setDevicePaused(false);
  EXPECT_TRUE(audio.isDevicePlaying());
  for (int frame = 0; frame < 60 && audio.isPlaying("tick"); ++frame) audio.advanceFrame();
  EXPECT_FALSE(audio.isPlaying("tick"));
}

}  // namespace
}  // namespace flagshot
