// The game's own mixer: voices over a SoundBank, at most kVoicesPerSound voices of one sound
// (the oldest gives way), and a limiter on the sum so that many ticks at once never clip.
// Single-threaded: the frame loop mixes and hands samples to the device.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/sound_bank.h"

namespace flagshot {

class Mixer {
 public:
  static constexpr int kVoicesPerSound = 4;
  static constexpr int kMaxVoices = 32;

  explicit Mixer(const SoundBank& bank);

  void play(const std::string& sound, int priority, bool loop);
  bool isPlaying(const std::string& sound) const;  // started, not finished (paused counts)
  void pauseAll();
  void resumeAll();
  int voiceCount() const;
  // Some voice is neither paused nor finished: the next mix may not be silence.
  bool audible() const;

  // Mixes `count` mono samples into `out` (overwritten, full scale 1) and advances the voices.
  void mix(float* out, size_t count);
  // Advances the voices without producing sound (headless).
  void advance(size_t count);

 private:
  struct Voice {
    std::string sound;
    const std::vector<Sample>* samples = nullptr;  // null until first mixed
    size_t length = 0;
    size_t position = 0;
    int priority = 0;
    bool loop = false;
    bool paused = false;
    unsigned long long serial = 0;
  };
  void run(float* out, size_t count);

  const SoundBank& bank_;
  std::vector<Voice> voices_;
  unsigned long long nextSerial_ = 0;
  float gain_ = 1.0f;  // limiter state
};

}  // namespace flagshot
