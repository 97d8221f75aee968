/*
 * Keeps each sound's length beside a synthesizer that runs only when samples() first asks for it.
 * The result is cached until add() replaces the sound, so a reference from samples() must not be
 * held across that call.
 */
#include "platform/audio/sound_bank.h"

#include <algorithm>
#include <cmath>

namespace flagshot {

std::vector<Sample> toSamples(const std::vector<float>& values) {
  std::vector<Sample> out(values.size());
  for (size_t n = 0; n < values.size(); ++n)
    out[n] = static_cast<Sample>(std::lround(std::clamp(values[n], -1.0f, 1.0f) * kFullScale));
  return out;
}

void SoundBank::add(const std::string& name, size_t lengthSamples, Synth synth) {
  Entry& e = sounds_[name];
  e.length = lengthSamples;
  e.synth = std::move(synth);
  e.samples.reset();
}

size_t SoundBank::length(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? 0 : it->second.length;
}

const std::vector<Sample>& SoundBank::samples(const std::string& name) const {
  static const std::vector<Sample> silence;
  auto it = sounds_.find(name);
  // Unknown names share one empty vector, so there is still something to refer to.
  if (it == sounds_.end()) return silence;
  const Entry& e = it->second;
  if (!e.samples) {
    e.samples = std::make_unique<std::vector<Sample>>(e.synth ? e.synth() : std::vector<Sample>());
    // A synthesizer that returns fewer samples is padded with silence; one that returns more is
    // cut.
    e.samples->resize(e.length, 0);  // the declared length is the one every backend times
  }
  return *e.samples;
}

std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : sounds_) out.push_back(name);
  return out;
}

}  // namespace flagshot
