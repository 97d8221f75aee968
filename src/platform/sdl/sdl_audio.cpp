#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace flagshot {

namespace {

constexpr size_t kFrameSamples = kSampleRate / 60;
constexpr size_t kQueuedSamples = kFrameSamples * 7 / 2;
// A device that takes nothing for this long is treated as gone: the voices must keep time.
constexpr int kStuckFrames = 30;

// Sound drivers probing for hardware that is not there print a screen of errors of their own;
// while the device opens they go nowhere, and one line of ours says what happened.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, 2);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlAudio::SdlAudio(const SoundBank& bank, bool openNow, DeviceOpener opener)
    : bank_(bank), mixer_(bank), opener_(std::move(opener)) {
  if (!opener_) opener_ = [this](std::string& failure) { return openDevice(failure); };
  if (openNow) start();
}

void SdlAudio::start() {
  if (started_) return;
  started_ = true;
  std::string failure;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else {
      subsystem_ = true;
      device_ = opener_(failure);
    }
  }
  if (device_ == 0) {
    goSilent(failure);
    return;
  }
  // Made now rather than on first play, so no frame stalls while a tune is synthesized; on a
  // thread of its own, so the window shows its first frame meanwhile. The voices keep time
  // while they wait (they are silent until then). A page has no threads.
#ifndef __EMSCRIPTEN__
  synth_ = std::thread([this] {
    for (const std::string& name : bank_.names()) bank_.samples(name);
    ready_ = true;
  });
#else
  for (const std::string& name : bank_.names()) bank_.samples(name);
  ready_ = true;
#endif
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
}

uint32_t SdlAudio::openDevice(std::string& failure) {
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  // The sounds' own format: SDL need not convert what most devices play as it is.
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  // Its thread takes a buffer about 43 times a second; the queue, topped up to 58 ms every
  // frame, keeps ahead of it.
  want.samples = 1024;
  want.callback = nullptr;  // queued from the frame loop
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  const uint32_t device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device == 0) failure = SDL_GetError();
  if (device == 0 && failure.empty()) failure = "unknown reason";
  return device;
}

bool SdlAudio::reopen() {
  std::string failure;
  {
    QuietStderr quiet;
    device_ = opener_(failure);
  }
  if (device_ == 0) {
    goSilent(failure);
    return false;
  }
  quietFrames_ = 0;
  fullFrames_ = 0;
  // The silence the queue would have held had it stayed open: the first voice is heard as
  // long after its frame as every voice is, so the ones in the next frames keep their spacing.
  const std::vector<Sample> lead(kQueuedSamples - kFrameSamples, 0);
  const auto bytes = static_cast<Uint32>(lead.size() * sizeof(Sample));
  if (SDL_QueueAudio(device_, lead.data(), bytes) != 0) {
    goSilent(SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  return true;
}

void SdlAudio::closeDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  quietFrames_ = 0;
}

void SdlAudio::setDevicePaused(bool paused) {
  if (paused != paused_) quietFrames_ = 0;
  paused_ = paused;
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  // Shown again with a voice waiting: heard from this frame's mix on.
  if (!paused && device_ == 0 && started_ && ready_ && !silent_ && mixer_.audible()) reopen();
}

bool SdlAudio::isDevicePlaying() const {
  return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

SdlAudio::~SdlAudio() {
  if (synth_.joinable()) synth_.join();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Said once: from then on the voices only keep time.
void SdlAudio::goSilent(const std::string& why) {
  std::fprintf(stderr, "flagshot: no sound device (%s), playing silently\n",
               why.empty() ? "unknown reason" : why.c_str());
  closeDevice();
  silent_ = true;
}

void SdlAudio::play(const std::string& sound, int priority, bool loop) {
  mixer_.play(sound, priority, loop);
}

void SdlAudio::advanceFrame() {
  if (!started_ || silent_ || !ready_) {
    if (!paused_) mixer_.advance(kFrameSamples);
    return;
  }
#ifndef __EMSCRIPTEN__
  // A page's audio may not start again without a tap, and it costs no thread: it stays open.
  const bool mayClose = true;
#else
  const bool mayClose = false;
#endif
  // Hidden: the voices wait for the window. What the device still held is dropped with it
  // (at most the queue's 58 ms).
  if (paused_) {
    if (mayClose && device_ != 0 && ++quietFrames_ >= kQuietFrames) closeDevice();
    return;
  }
  const bool audible = mixer_.audible();
  if (device_ == 0) {
    // Closed while quiet: opened again in the frame a voice starts, before it is mixed.
    if (!audible || !reopen()) {
      mixer_.advance(kFrameSamples);
      return;
    }
  }
  if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    goSilent("device stopped");
    mixer_.advance(kFrameSamples);
    return;
  }
  const size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(Sample);
  // After kQuietFrames of silence mixed, all the queue holds is silence: nothing heard is lost.
  if (!audible && mayClose && ++quietFrames_ >= kQuietFrames) {
    closeDevice();
    mixer_.advance(kFrameSamples);
    return;
  }
  if (audible) quietFrames_ = 0;
  const size_t target = kQueuedSamples + static_cast<size_t>(framesPerWake_ - 1) * kFrameSamples;
  if (queued >= target) {
    if (++fullFrames_ >= kStuckFrames) mixer_.advance(kFrameSamples);
    return;
  }
  fullFrames_ = 0;
  const size_t count = target - queued;
  buffer_.resize(count);
  samples_.resize(count);
  mixer_.mix(buffer_.data(), count);
  // Rounded half away from zero, as std::lround does, without a call for every sample.
  for (size_t n = 0; n < count; ++n) {
    const float v = std::clamp(buffer_[n], -1.0f, 1.0f) * kFullScale;
    samples_[n] = static_cast<Sample>(v + (v < 0 ? -0.5f : 0.5f));
  }
  if (SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(count * sizeof(Sample))) != 0) {
    goSilent(SDL_GetError());
  }
}

}  // namespace flagshot
