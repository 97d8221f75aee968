#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace flagshot {

namespace {

constexpr float kCeiling = 0.95f;
// The gain starts falling this many samples (about 1 ms) before a peak, so loud overlaps are
// turned down without a click.
constexpr size_t kLookahead = 48;
// Back from any reduction to full gain in about 90 ms.
constexpr float kRecover = 1.0f / 4000.0f;

}  // namespace

Mixer::Mixer(const SoundBank& bank) : bank_(bank) {}

void Mixer::play(const std::string& sound, int priority, bool loop) {
  // An empty sound would never finish if looped; it has nothing to play anyway.
  if (!bank_.has(sound) || bank_.length(sound) == 0) return;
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

bool Mixer::audible() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; });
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
    if (v.paused) continue;
    if (!out) {
      v.position =
          v.loop ? (v.position + count) % v.length : std::min(v.length, v.position + count);
      continue;
    }
    // Looked up again on every mix: the bank may have made the samples anew since.
    v.samples = &bank_.samples(v.sound);
    const Sample* src = v.samples->data();
    const size_t length = std::min(v.length, v.samples->size());
    size_t n = 0;
    while (n < count) {
      if (v.position >= length) {
        if (!v.loop || length == 0) {
          v.position = v.length;
          break;
        }
        v.position = 0;
      }
      const size_t chunk = std::min(count - n, length - v.position);
      for (size_t i = 0; i < chunk; ++i) out[n + i] += src[v.position + i] * (1 / kFullScale);
      n += chunk;
      v.position += chunk;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.length; });
  if (!out) return;
  // At full gain and with nothing above the ceiling the limiter below changes nothing: the mix
  // of a quiet moment, nearly every one, is done.
  float peak = 0;
  for (size_t n = 0; n < count; ++n) peak = std::max(peak, std::fabs(out[n]));
  if (gain_ >= 1.0f && peak <= kCeiling) return;
  // Limiter: the gain never lets a sample past the ceiling. Each loud sample asks for a gain
  // that it gets at once and that is eased in over the samples before it; the gain then
  // recovers slowly.
  for (size_t n = 0; n < count; ++n) {
    float gain = std::min(1.0f, gain_ + kRecover);
    const size_t reach = std::min(kLookahead, count - 1 - n);
    for (size_t k = 0; k <= reach; ++k) {
      const float level = std::fabs(out[n + k]);
      if (level * gain <= kCeiling) continue;
      const float wanted = kCeiling / level;
      gain = std::min(gain, wanted + (1.0f - wanted) * static_cast<float>(k) / kLookahead);
    }
    gain_ = gain;
    out[n] *= gain;
  }
}

}  // namespace flagshot
