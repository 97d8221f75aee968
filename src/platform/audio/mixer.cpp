#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace flagshot {

Mixer::Mixer(const SoundBank& bank) : bank_(bank) {}

void Mixer::play(const std::string& sound, int priority, bool loop) {
  if (!bank_.has(sound)) return;
  // At most kVoicesPerSound of one sound: the oldest gives way.
  int same = 0;
  for (const Voice& v : voices_) same += v.sound == sound ? 1 : 0;
  if (same >= kVoicesPerSound) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.sound == sound; });
    voices_.erase(oldest);
  }
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    // The lowest priority gives way, the oldest among equals; a newcomer below all is dropped.
    auto weakest =
        std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
          return a.priority != b.priority ? a.priority < b.priority : a.serial < b.serial;
        });
    if (weakest->priority > priority) return;
    voices_.erase(weakest);
  }
  Voice v;
  v.sound = sound;
  v.length = bank_.length(sound);
  v.priority = priority;
  v.loop = loop;
  v.serial = nextSerial_++;
  voices_.push_back(std::move(v));
}

bool Mixer::isPlaying(const std::string& sound) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.sound == sound; });
}

void Mixer::pauseAll() {
  for (Voice& v : voices_) v.paused = true;
}

void Mixer::resumeAll() {
  for (Voice& v : voices_) v.paused = false;
}

int Mixer::voiceCount() const {
  return static_cast<int>(voices_.size());
}

void Mixer::mix(float* out, size_t count) {
  std::fill(out, out + count, 0.0f);
  run(out, count);
}

void Mixer::advance(size_t count) {
  run(nullptr, count);
}

void Mixer::run(float* out, size_t count) {
  for (Voice& v : voices_) {
    if (v.paused || v.length == 0) continue;
    if (out && !v.samples) v.samples = &bank_.samples(v.sound);
    for (size_t n = 0; n < count; ++n) {
      if (v.position >= v.length) {
        if (!v.loop) break;
        v.position = 0;
      }
      if (out) out[n] += (*v.samples)[v.position];
      ++v.position;
    }
    if (!out && v.loop && v.length > 0) v.position %= v.length;
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.length; });
  if (!out) return;
  // Limiter: the gain drops at once to keep the peak under the ceiling, recovers slowly.
  constexpr float kCeiling = 0.95f;
  constexpr float kRecover = 1.0f / 4000.0f;
  for (size_t n = 0; n < count; ++n) {
    float peak = std::fabs(out[n]) * gain_;
    if (peak > kCeiling) gain_ = kCeiling / std::fabs(out[n]);
    out[n] *= gain_;
    gain_ = std::min(1.0f, gain_ + kRecover);
  }
}

}  // namespace flagshot
