// Sound through an SDL audio device, fed from the frame loop with SDL_QueueAudio (no callback,
// no thread). Without a device it stays silent and the mixer keeps timing the voices.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"

namespace flagshot {

class SdlAudio : public Audio {
 public:
  // With `openNow` false there is no device and no sound is made until start(); the voices keep
  // time meanwhile. A browser page shows its first frame sooner so.
  explicit SdlAudio(const SoundBank& bank, bool openNow = true);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const std::string& sound, int priority, bool loop) override;
  bool isPlaying(const std::string& sound) const override { return mixer_.isPlaying(sound); }
  void pauseAll() override { mixer_.pauseAll(); }
  void resumeAll() override { mixer_.resumeAll(); }
  // Tops the device queue up to about 60 ms, so a late frame does not starve it.
  void advanceFrame() override;

  // Opens the device and makes every sound now, so that no frame stalls on one later. Once.
  void start();
  bool hasDevice() const { return device_ != 0; }
  // The device stops and starts again with the window; the voices wait meanwhile.
  void setDevicePaused(bool paused);
  bool isDevicePlaying() const;

 private:
  void open(std::string& failure);
  void goSilent(const std::string& why);
  bool paused_ = false;
  bool started_ = false;

  const SoundBank& bank_;
  Mixer mixer_;
  bool subsystem_ = false;
  uint32_t device_ = 0;
  int fullFrames_ = 0;              // frames in a row that found the queue full
  std::vector<float> buffer_;       // the mix
  std::vector<Sample> samples_;     // as the device takes it
  std::thread synth_;               // makes every sound's samples once
  std::atomic<bool> ready_{false};  // the mixer reads samples only after that
};

}  // namespace flagshot
