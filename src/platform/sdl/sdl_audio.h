// Sound through an SDL audio device, fed from the frame loop with SDL_QueueAudio (no callback).
// SDL wakes a thread of its own for every buffer, paused or not, so the device is closed while
// nothing is heard for a while and opened again for the next voice. Without a device it stays
// silent and the mixer keeps timing the voices.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"

namespace flagshot {

class SdlAudio : public Audio {
 public:
  // Frames with nothing to hear, the queue played out, before the device closes.
  static constexpr int kQuietFrames = 120;
  // Opens the device for the given format and returns it, or 0 with `failure` said.
  using DeviceOpener = std::function<uint32_t(std::string& failure)>;

  // With `openNow` false there is no device and no sound is made until start(); the voices keep
  // time meanwhile. A browser page shows its first frame sooner so. `opener` stands in for
  // SDL's (tests).
  explicit SdlAudio(const SoundBank& bank, bool openNow = true, DeviceOpener opener = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const std::string& sound, int priority, bool loop) override;
  bool isPlaying(const std::string& sound) const override { return mixer_.isPlaying(sound); }
  void pauseAll() override { mixer_.pauseAll(); }
  void resumeAll() override { mixer_.resumeAll(); }
  // Tops the device queue up to about 60 ms, so a late frame does not starve it.
  void advanceFrame() override;
  // The frame loop wakes once for this many frames: the queue holds as many more frames, so
  // that it does not run dry between two wake-ups.
  void setFramesPerWake(int frames) { framesPerWake_ = std::max(frames, 1); }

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

 private:
  uint32_t openDevice(std::string& failure);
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
  int fullFrames_ = 0;  // frames in a row that found the queue full
  int framesPerWake_ = 1;
  std::vector<float> buffer_;       // the mix
  std::vector<Sample> samples_;     // as the device takes it
  std::thread synth_;               // makes every sound's samples once
  std::atomic<bool> ready_{false};  // the mixer reads samples only after that
};

}  // namespace flagshot
