#include "platform/audio/sound_bank.h"

namespace flagshot {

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

const std::vector<float>& SoundBank::samples(const std::string& name) const {
  static const std::vector<float> silence;
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return silence;
  const Entry& e = it->second;
  if (!e.samples) {
    e.samples = std::make_unique<std::vector<float>>(e.synth ? e.synth() : std::vector<float>());
    e.samples->resize(e.length, 0.0f);  // the declared length is the one every backend times
  }
  return *e.samples;
}

std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : sounds_) out.push_back(name);
  return out;
}

}  // namespace flagshot
