// Sound through an SDL audio device. On the desktop the device's own callback mixes (DeviceMix)
// and the frame loop only stamps each voice start with its frame's time, so the frame does no
// mix and the device can take larger buffers, waking its thread less often. A page feeds its
// device from the frame loop with SDL_QueueAudio: it has no thread to wake. SDL wakes a thread
// for every buffer, paused or not, so the device is closed while nothing is heard for a while
// and opened again for the next voice. Without a device it stays silent and the mixer keeps
// timing the voices.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/device_mix.h"
#include "platform/audio/mixer.h"

namespace flagshot {

class SdlAudio : public Audio {
 public:
  // Frames with nothing to hear, the queue played out, before the device closes.
  static constexpr int kQuietFrames = 120;
  // The desktop device's buffer. Its thread wakes about 43 times a second; twice the size would
  // halve that but make every sound about 35 ms later on a real device, whose own buffer grows
  // with it.
  static constexpr int kDeviceSamples = 1024;
  // From a voice's frame to its place in the device's mix: one buffer, and a frame's slack for
  // the frame running late and the device's thread waking late.
  static constexpr std::chrono::nanoseconds kLatency{
      int64_t{kDeviceSamples} * 1'000'000'000 / kSampleRate + 8'000'000};
  // Opens a device for `wanted` (its format and callback) and returns it, or 0 with `failure`
  // said.
  using DeviceOpener = std::function<uint32_t(const SDL_AudioSpec& wanted, std::string& failure)>;

  // With `openNow` false there is no device and no sound is made until start(); the voices keep
  // time meanwhile. A browser page shows its first frame sooner so. `opener` stands in for
  // SDL's (tests).
  explicit SdlAudio(const SoundBank& bank, bool openNow = true, DeviceOpener opener = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const std::string& sound, int priority, bool loop) override;
  bool isPlaying(const std::string& sound) const override { return mixer_.isPlaying(sound); }
  void pauseAll() override;
  void resumeAll() override;
  // A page's: tops the device queue up to about 60 ms, so a late frame does not starve it.
  void advanceFrame() override;

  // Opens the device and makes every sound now, so that no frame stalls on one later. Once.
  void start();
  // A device is open now (none while quiet, nor once it failed).
  bool hasDevice() const { return device_ != 0; }
  // A device failed to open or stopped: the game plays silently from then on.
  bool silent() const { return silent_; }
  // Every sound is made: until then the voices only keep time.
  bool soundsReady() const { return ready_; }
  // The device stops and starts again with the window; the voices wait meanwhile.
  void setDevicePaused(bool paused);
  bool isDevicePlaying() const;
  // Voices on the device's side, started or waiting for their place (tests).
  int deviceVoices();

 private:
  static void fill(void* self, Uint8* stream, int bytes);
  uint32_t openDevice(std::string& failure);
  // The time of the frame now running, kept a frame apart from the last and near the clock.
  DeviceMix::Time frameTime();
  void queueFrame();  // a page's
  // Opens the device again for a voice to be heard; false when it would not open.
  bool reopen();
  void closeDevice();
  void goSilent(const std::string& why);
  bool paused_ = false;
  bool started_ = false;
  bool silent_ = false;
  int quietFrames_ = 0;  // frames in a row with nothing to hear (or hidden)

  const SoundBank& bank_;
  Mixer mixer_;
  DeviceOpener opener_;
  bool subsystem_ = false;
  uint32_t device_ = 0;
  int fullFrames_ = 0;           // frames in a row that found the queue full
  std::vector<float> buffer_;    // the mix
  std::vector<Sample> samples_;  // as the device takes it
  DeviceMix deviceMix_;          // the desktop device's mix, on its thread
  DeviceMix::Time frameTime_{};
  bool stamped_ = false;
  std::thread synth_;               // makes every sound's samples once
  std::atomic<bool> ready_{false};  // the mixer reads samples only after that
};

}  // namespace flagshot
