// Sounds by name: mono 44.1 kHz samples, signed 16-bit as the device plays them (full scale
// 32767), synthesized on first use.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace flagshot {

inline constexpr int kSampleRate = 44100;

using Sample = int16_t;
inline constexpr float kFullScale = 32767;
// [-1, 1] to samples, clamped and rounded.
std::vector<Sample> toSamples(const std::vector<float>& values);

class SoundBank {
 public:
  using Synth = std::function<std::vector<Sample>()>;
  // `lengthSamples` is known up front so that headless runs can time sounds without samples.
  void add(const std::string& name, size_t lengthSamples, Synth synth);
  bool has(const std::string& name) const { return sounds_.count(name) > 0; }
  size_t length(const std::string& name) const;
  const std::vector<Sample>& samples(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    size_t length = 0;
    Synth synth;
    mutable std::unique_ptr<std::vector<Sample>> samples;
  };
  std::map<std::string, Entry> sounds_;
};

}  // namespace flagshot
