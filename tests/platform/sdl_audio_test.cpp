// Sound while the window is hidden or nothing is heard, through SDL's dummy audio driver: no
// sound card needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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

// SDL's threads of this process that feed an audio device (named "SDLAudioP<n>"): one runs
// for every open device, paused or not, and wakes for each buffer.
int audioThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    count += name.rfind("SDLAudio", 0) == 0 ? 1 : 0;
  }
  return count;
}

class QuietDevice : public ::testing::Test {
 protected:
  static constexpr size_t kFrame = kSampleRate / 60;
  static constexpr size_t kTenFrames = 10 * kFrame;

  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    bank.add("tick", kTenFrames, [] { return std::vector<Sample>(kTenFrames, 8192); });
    bank.add("tune", kTenFrames, [] { return std::vector<Sample>(kTenFrames, 4096); });
  }
  // The frames a voice lasts, up to `limit`.
  static int framesPlaying(SdlAudio& audio, const char* sound, int limit = 200) {
    int frames = 0;
    while (frames < limit && audio.isPlaying(sound)) {
      audio.advanceFrame();
      ++frames;
    }
    return frames;
  }
  // The sounds are made on a thread: until then no voice is mixed.
  static void waitUntilReady(SdlAudio& audio) {
    for (int i = 0; i < 2000 && !audio.soundsReady(); ++i) SDL_Delay(1);
    ASSERT_TRUE(audio.soundsReady());
  }
  // The menu's looped tune, on a device that opened, once the sounds are made.
  static void startTheMusic(SdlAudio& audio) {
    ASSERT_TRUE(audio.hasDevice());
    waitUntilReady(audio);
    audio.play("tune", 10, true);
  }
  // One frame past the quiet frames after which the device closes.
  static void advancePastQuiet(SdlAudio& audio) {
    for (int frame = 0; frame < SdlAudio::kQuietFrames + 1; ++frame) audio.advanceFrame();
  }
  // SDL names a device's thread as it starts.
  static int audioThreadsSoon(int expected) {
    int found = audioThreads();
    for (int i = 0; i < 200 && found != expected; ++i) {
      SDL_Delay(1);
      found = audioThreads();
    }
    return found;
  }
  // A device of the game's own format on SDL's dummy driver, as the game's opener makes it.
  static uint32_t openDummyDevice(std::string& failure) {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    const uint32_t device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) failure = SDL_GetError();
    return device;
  }
  // Queued bytes of the open device, as SDL counts them.
  static size_t queuedSamples(uint32_t device) { return SDL_GetQueuedAudioSize(device) / 2; }

  SoundBank bank;
};

TEST_F(QuietDevice, NothingHeardClosesTheDeviceAndItsThreadAndTheNextSoundOpensIt) {
  uint32_t lastDevice = 0;
  int opened = 0;
  SdlAudio audio(bank, true, [&](std::string& failure) {
    ++opened;
    return lastDevice = openDummyDevice(failure);
  });
  ASSERT_TRUE(audio.hasDevice()) << "SDL's dummy audio driver did not open";
  waitUntilReady(audio);
  audio.play("tick", 0, false);
  EXPECT_EQ(audioThreadsSoon(1), 1);
  framesPlaying(audio, "tick");

  for (int frame = 0; frame < SdlAudio::kQuietFrames - 1; ++frame) audio.advanceFrame();
  EXPECT_TRUE(audio.hasDevice()) << "a short pause keeps the device";
  for (int frame = 0; frame < 20; ++frame) audio.advanceFrame();
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audioThreadsSoon(0), 0) << "a closed device's thread ends";
  EXPECT_FALSE(audio.silent()) << "quiet, not gone";

  for (int frame = 0; frame < 600; ++frame) audio.advanceFrame();
  EXPECT_FALSE(audio.hasDevice()) << "no voice, no device";
  EXPECT_EQ(opened, 1);

  // A strike after a long silence: the device is open before the frame's mix, which holds the
  // sound's first samples after the silence the queue always leads by.
  audio.play("tick", 0, false);
  audio.advanceFrame();
  ASSERT_TRUE(audio.hasDevice());
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(audio.isDevicePlaying());
  EXPECT_EQ(audioThreadsSoon(1), 1);
  // Whole and on time: its first frame is mixed, after the silence every voice is queued
  // behind, as if the device had never closed.
  EXPECT_NEAR(static_cast<double>(queuedSamples(lastDevice)), kFrame * 7 / 2, 1024)
      << "the lead of silence and one frame of the sound (less what the device took since)";
  EXPECT_TRUE(audio.isPlaying("tick"));
}

TEST_F(QuietDevice, TheMusicKeepsTheDeviceOpenAndSoundOffClosesItUntilSoundOn) {
  SdlAudio audio(bank);
  ASSERT_NO_FATAL_FAILURE(startTheMusic(audio));
  for (int frame = 0; frame < 3 * SdlAudio::kQuietFrames; ++frame) {
    audio.advanceFrame();
    if (frame % 40 == 0) SDL_Delay(5);
  }
  EXPECT_TRUE(audio.hasDevice()) << "the music is heard all along";
  EXPECT_TRUE(audio.isPlaying("tune"));

  audio.pauseAll();  // the sound setting turned off
  advancePastQuiet(audio);
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_TRUE(audio.isPlaying("tune")) << "paused with the device closed, not stopped";

  audio.resumeAll();  // and on again
  audio.advanceFrame();
  EXPECT_TRUE(audio.hasDevice());
  EXPECT_TRUE(audio.isDevicePlaying());
  EXPECT_TRUE(audio.isPlaying("tune"));
}

TEST_F(QuietDevice, AHiddenWindowClosesTheDeviceAndShowingItOpensItForTheWaitingVoice) {
  SdlAudio audio(bank);
  ASSERT_NO_FATAL_FAILURE(startTheMusic(audio));
  audio.setDevicePaused(true);
  advancePastQuiet(audio);
  EXPECT_FALSE(audio.hasDevice());
  audio.setDevicePaused(false);
  EXPECT_TRUE(audio.isDevicePlaying()) << "open again as the window shows";
  EXPECT_TRUE(audio.isPlaying("tune"));
}

// A loop that wakes once for two frames runs both back to back: the queue must last until the
// next wake, so it holds a frame more while that lasts, and no more once the loop wakes every
// frame again. The device is held still (paused by hand) so that nothing drains what is counted.
TEST_F(QuietDevice, AtRestTheQueueHoldsTheFramesUntilTheNextWake) {
  uint32_t device = 0;
  SdlAudio audio(bank, true,
                 [&](std::string& failure) { return device = openDummyDevice(failure); });
  ASSERT_NO_FATAL_FAILURE(startTheMusic(audio));
  SDL_PauseAudioDevice(device, 1);
  SDL_ClearQueuedAudio(device);
  const size_t lead = kFrame * 7 / 2;

  audio.advanceFrame();
  EXPECT_EQ(queuedSamples(device), lead) << "a wake every frame";
  audio.setFramesPerWake(2);
  audio.advanceFrame();
  EXPECT_EQ(queuedSamples(device), lead + kFrame) << "the second frame of each wake covered";
  audio.advanceFrame();
  EXPECT_EQ(queuedSamples(device), lead + kFrame) << "full: the wake's second frame adds nothing";

  audio.setFramesPerWake(1);
  SDL_ClearQueuedAudio(device);
  audio.advanceFrame();
  EXPECT_EQ(queuedSamples(device), lead) << "back to one frame's lead";
  EXPECT_TRUE(audio.isPlaying("tune"));
}

TEST_F(QuietDevice, ADeviceThatDoesNotOpenAgainLeavesTheGameSilentAndSaysSoOnce) {
  int opened = 0;
  SdlAudio audio(bank, false, [&](std::string& failure) -> uint32_t {
    if (++opened > 1) {
      failure = "the sound server went away";
      return 0;
    }
    return openDummyDevice(failure);
  });
  audio.start();
  ASSERT_TRUE(audio.hasDevice());
  waitUntilReady(audio);
  advancePastQuiet(audio);
  ASSERT_FALSE(audio.hasDevice());

  ::testing::internal::CaptureStderr();
  audio.play("tick", 0, false);
  const int frames = framesPlaying(audio, "tick");
  audio.play("tick", 0, false);
  framesPlaying(audio, "tick");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(audio.silent());
  EXPECT_EQ(frames, 10) << "the voices keep time without a device";
  EXPECT_EQ(said, "flagshot: no sound device (the sound server went away), playing silently\n");
  EXPECT_EQ(opened, 2) << "not tried again on every sound";
}

}  // namespace
}  // namespace flagshot
