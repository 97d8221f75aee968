#include "art/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace flagshot {
namespace {

constexpr double kRate = kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

size_t samplesOf(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kRate));
}

double midiHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Seeded xorshift: the same samples on every run and every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
  double next() {  // in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  enum class Kind { kLow, kHigh, kBand };
  static Biquad make(Kind kind, double hz, double q) {
    const double w = kTwoPi * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double n0 = 0, n1 = 0, n2 = 0;
    switch (kind) {
      case Kind::kLow:
        n0 = n2 = (1 - c) / 2;
        n1 = 1 - c;
        break;
      case Kind::kHigh:
        n0 = n2 = (1 + c) / 2;
        n1 = -(1 + c);
        break;
      case Kind::kBand:
        n0 = alpha;
        n2 = -alpha;
        break;
    }
    const double d0 = 1 + alpha;
    Biquad f;
    f.b0 = n0 / d0;
    f.b1 = n1 / d0;
    f.b2 = n2 / d0;
    f.a1 = -2 * c / d0;
    f.a2 = (1 - alpha) / d0;
    return f;
  }
  double step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// A mono buffer; a looping one wraps what runs past its end back to the start, so the loop
// point is seamless by construction. In floats: the tune's track is the largest buffer the
// game makes, and a float holds far more than the 16 bits it is played at.
class Track {
 public:
  Track(size_t length, bool loops) : data_(length, 0.0f), loops_(loops) {}
  size_t size() const { return data_.size(); }
  void add(size_t index, double value) {
    if (index >= data_.size()) {
      if (!loops_) return;
      index %= data_.size();
    }
    data_[index] += static_cast<float>(value);
  }
  // Adds `gain` times `samples` from `start` on.
  void mix(size_t start, const std::vector<float>& samples, double gain) {
    size_t at = start, n = 0;
    while (n < samples.size()) {
      if (at >= data_.size()) {
        if (!loops_) return;
        at %= data_.size();
      }
      const size_t run = std::min(samples.size() - n, data_.size() - at);
      for (size_t k = 0; k < run; ++k) data_[at + k] += static_cast<float>(gain * samples[n + k]);
      n += run;
      at += run;
    }
  }
  const std::vector<float>& raw() const { return data_; }
  // Silence of a new length, keeping the memory.
  void clear(size_t length) { data_.assign(length, 0.0f); }
  // Scales to `peak`, fades the last `fadeSeconds` to silence, converts to samples.
  std::vector<Sample> finish(double peak, double fadeSeconds) const {
    double top = 0;
    for (float v : data_) top = std::max(top, static_cast<double>(std::fabs(v)));
    const double scale = top > 0 ? peak / top : 0.0;
    const size_t fade = std::min(samplesOf(fadeSeconds), data_.size());
    std::vector<Sample> out(data_.size());
    for (size_t n = 0; n < data_.size(); ++n) {
      double v = data_[n] * scale;
      const size_t left = data_.size() - 1 - n;
      if (left < fade) v *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / fade);
      out[n] = static_cast<Sample>(std::lround(std::clamp(v, -1.0, 1.0) * kFullScale));
    }
    return out;
  }

 private:
  std::vector<float> data_;
  bool loops_;
};

struct Partial {
  double ratio;  // of the fundamental
  double amp;
  double decay;  // seconds to fall to 1/e
};

struct NoteShape {
  double attack = 0.005;  // seconds of smooth rise
  double hold = 1.0;      // seconds from the onset until the release starts
  double release = 0.05;  // seconds of smooth fall
};

// Rises and falls along a half cosine so notes start and stop without clicks.
size_t envelopeLength(const NoteShape& s) {
  return std::max(std::max<size_t>(1, samplesOf(s.attack)), samplesOf(s.hold)) +
         std::max<size_t>(1, samplesOf(s.release));
}

std::vector<double> envelope(const NoteShape& s) {
  const size_t attack = std::max<size_t>(1, samplesOf(s.attack));
  const size_t hold = std::max(attack, samplesOf(s.hold));
  const size_t release = std::max<size_t>(1, samplesOf(s.release));
  std::vector<double> env(envelopeLength(s), 1.0);
  // cos(pi n / length) for n = 0, 1, ... by a rotating phasor: cos() per sample is slow.
  auto halfTurn = [](size_t length, auto&& use) {
    const double step = std::numbers::pi / length;
    const double wr = std::cos(step), wi = std::sin(step);
    double zr = 1, zi = 0;
    for (size_t n = 0; n < length; ++n) {
      use(n, zr);
      const double r = zr * wr - zi * wi;
      zi = zr * wi + zi * wr;
      zr = r;
    }
  };
  halfTurn(attack, [&](size_t n, double c) { env[n] = 0.5 - 0.5 * c; });
  halfTurn(release, [&](size_t n, double c) { env[hold + n] *= 0.5 + 0.5 * c; });
  return env;
}

// Decaying sine partials over one envelope. Rotating phasors instead of sin() per sample, all
// partials stepped together, keep the long tune cheap to make.
void addTone(Track& track, double onset, double hz, double gain, const NoteShape& shape,
             const std::vector<Partial>& partials) {
  constexpr size_t kMost = 6;  // no sound here has more
  double wr[kMost], wi[kMost], fall[kMost], zr[kMost], zi[kMost], a[kMost];
  size_t count = 0;
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    if (f >= 0.45 * kRate || count == kMost) continue;
    wr[count] = std::cos(kTwoPi * f / kRate);
    wi[count] = std::sin(kTwoPi * f / kRate);
    fall[count] = std::exp(-1.0 / (p.decay * kRate));
    zr[count] = 1.0;
    zi[count] = 0.0;
    a[count] = gain * p.amp;
    ++count;
  }
  const size_t start = samplesOf(onset);
  const std::vector<double> env = envelope(shape);
  for (size_t n = 0; n < env.size(); ++n) {
    double v = 0;
    for (size_t k = 0; k < count; ++k) {
      v += a[k] * zi[k];
      const double r = zr[k] * wr[k] - zi[k] * wi[k];
      zi[k] = zr[k] * wi[k] + zi[k] * wr[k];
      zr[k] = r;
      a[k] *= fall[k];
    }
    track.add(start + n, env[n] * v);
  }
}

// A filtered noise burst: clicks, thumps, shakers.
void addNoise(Track& track, double onset, double length, double gain, double attack, double decay,
              Biquad filter, Noise& noise) {
  const size_t start = samplesOf(onset);
  const size_t count = samplesOf(length);
  const size_t rise = std::max<size_t>(1, samplesOf(attack));
  const double fall = std::exp(-1.0 / (decay * kRate));
  double a = gain;
  for (size_t n = 0; n < count; ++n) {
    double e = a;
    if (n < rise) e *= static_cast<double>(n) / rise;
    const size_t left = count - n;
    if (left < rise) e *= static_cast<double>(left) / rise;
    track.add(start + n, filter.step(noise.next() * e));
    a *= fall;
  }
}

std::vector<Sample> click() {
  Track t(samplesOf(0.040), false);
  const NoteShape s{0.0004, 0.030, 0.008};
  addTone(t, 0, 1500, 1.0, s, {{1.0, 1.0, 0.004}, {2.76, 0.35, 0.0025}});
  addTone(t, 0, 520, 0.5, s, {{1.0, 1.0, 0.007}});
  Noise noise(0xC11C);
  addNoise(t, 0, 0.004, 0.35, 0.0003, 0.0012, Biquad::make(Biquad::Kind::kBand, 3500, 1.2), noise);
  return t.finish(0.45, 0.004);
}

// A hard ball on wood: a few inharmonic modes, a body thump and a short contact noise.
std::vector<Sample> tiktik() {
  Track t(samplesOf(0.060), false);
  const NoteShape s{0.0003, 0.050, 0.010};
  addTone(t, 0, 640, 1.0, s,
          {{1.0, 1.0, 0.016}, {2.43, 0.55, 0.009}, {4.53, 0.3, 0.005}, {7.1, 0.15, 0.003}});
  addTone(t, 0, 190, 0.45, s, {{1.0, 1.0, 0.010}});
  Noise noise(0x7171);
  addNoise(t, 0, 0.003, 0.6, 0.0002, 0.0008, Biquad::make(Biquad::Kind::kBand, 2600, 1.5), noise);
  return t.finish(0.8, 0.006);
}

// The ball rattles on the rim, drops with a clunk and the hole answers with a ping.
std::vector<Sample> girdi() {
  Track t(samplesOf(0.400), false);
  Noise noise(0x61D1);
  const double hits[] = {0.0, 0.048, 0.086, 0.114, 0.134, 0.147};
  const double loud[] = {0.55, 0.45, 0.38, 0.3, 0.22, 0.15};
  for (int i = 0; i < 6; ++i) {
    const double hz = 1750 * (1.0 + 0.04 * noise.next());
    addTone(t, hits[i], hz, loud[i], {0.0003, 0.025, 0.005},
            {{1.0, 1.0, 0.006}, {1.72, 0.6, 0.004}, {2.9, 0.35, 0.0025}});
    addNoise(t, hits[i], 0.002, 0.3 * loud[i], 0.0002, 0.0006,
             Biquad::make(Biquad::Kind::kBand, 4000, 1.0), noise);
  }
  addTone(t, 0.165, 120, 1.0, {0.001, 0.2, 0.03},
          {{1.0, 1.0, 0.07}, {2.3, 0.5, 0.04}, {5.2, 0.25, 0.015}});
  addNoise(t, 0.165, 0.02, 0.8, 0.001, 0.006, Biquad::make(Biquad::Kind::kLow, 500, 0.8), noise);
  const NoteShape ring{0.002, 0.19, 0.03};
  addTone(t, 0.18, 1568, 0.55, ring, {{1.0, 1.0, 0.16}, {2.0, 0.3, 0.09}, {3.0, 0.12, 0.05}});
  addTone(t, 0.18, 2349.3, 0.2, ring, {{1.0, 1.0, 0.1}});
  return t.finish(0.8, 0.03);
}

// C major rising: four bell notes, then a bright chord over a soft low fifth and a sparkle.
std::vector<Sample> tebrik() {
  Track t(samplesOf(1.2), false);
  const int arpeggio[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    addTone(t, 0.09 * i, midiHz(arpeggio[i]), 0.5, {0.004, 0.5, 0.15},
            {{1.0, 1.0, 0.45}, {2.0, 0.3, 0.22}, {3.0, 0.12, 0.12}, {4.01, 0.05, 0.07}});
  }
  for (int note : {84, 88, 91}) {
    addTone(t, 0.38, midiHz(note), 0.35, {0.006, 0.6, 0.2},
            {{1.0, 1.0, 0.6}, {2.0, 0.25, 0.3}, {3.0, 0.1, 0.15}});
  }
  for (int note : {60, 67}) {
    addTone(t, 0.38, midiHz(note), 0.25, {0.02, 0.6, 0.2}, {{1.0, 1.0, 0.8}, {2.0, 0.2, 0.4}});
  }
  const int sparkle[] = {96, 100, 103};
  for (int i = 0; i < 3; ++i) {
    addTone(t, 0.42 + 0.06 * i, midiHz(sparkle[i]), 0.12, {0.002, 0.3, 0.1},
            {{1.0, 1.0, 0.15}, {2.0, 0.2, 0.06}});
  }
  return t.finish(0.7, 0.08);
}

// G4 then E-flat4, rounded tones; the second wavers a little and sinks as it fades.
std::vector<Sample> fail() {
  Track t(samplesOf(0.9), false);
  struct Note {
    double onset, length, hz, gain;
    bool sigh;
  };
  const Note notes[] = {{0.0, 0.34, 392.0, 0.8, false}, {0.3, 0.6, 311.13, 1.0, true}};
  for (const Note& note : notes) {
    const NoteShape shape{note.sigh ? 0.03 : 0.02, note.length - (note.sigh ? 0.25 : 0.1),
                          note.sigh ? 0.25 : 0.1};
    const std::vector<double> env = envelope(shape);
    const size_t start = samplesOf(note.onset);
    double phase = 0;
    for (size_t n = 0; n < env.size(); ++n) {
      const double time = n / kRate;
      double hz = note.hz;
      if (note.sigh) {
        const double depth = 0.004 * std::min(1.0, time / 0.15);
        hz *= 1.0 + depth * std::sin(kTwoPi * 5.0 * time);
        const double sink = std::clamp((time - (note.length - 0.35)) / 0.35, 0.0, 1.0);
        hz *= 1.0 - 0.03 * sink * sink * (3 - 2 * sink);
      }
      const double v = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.07 * std::sin(3 * phase);
      t.add(start + n, note.gain * env[n] * std::exp(-time / 0.6) * v);
      phase = std::fmod(phase + kTwoPi * hz / kRate, kTwoPi);
    }
  }
  return t.finish(0.55, 0.02);
}

// The notes of a tune, gathered first: a note played more than once (same pitch, shape and
// partials) is made once and mixed in at every onset, which keeps the long loop cheap to make.
class Score {
 public:
  void add(double onset, double hz, double gain, const NoteShape& shape,
           std::vector<Partial> partials) {
    std::vector<double> key = {hz, shape.attack, shape.hold, shape.release};
    for (const Partial& p : partials) key.insert(key.end(), {p.ratio, p.amp, p.decay});
    Note& note = notes_[key];
    note.hz = hz;
    note.shape = shape;
    note.partials = std::move(partials);
    note.plays.push_back({onset, gain});
  }

  void render(Track& track) const {
    Track scratch(0, false);
    for (const auto& [key, note] : notes_) {
      if (note.plays.size() == 1) {
        addTone(track, note.plays[0].onset, note.hz, note.plays[0].gain, note.shape, note.partials);
        continue;
      }
      scratch.clear(envelopeLength(note.shape));
      addTone(scratch, 0, note.hz, 1.0, note.shape, note.partials);
      for (const Play& play : note.plays)
        track.mix(samplesOf(play.onset), scratch.raw(), play.gain);
    }
  }

 private:
  struct Play {
    double onset, gain;
  };
  struct Note {
    double hz = 0;
    NoteShape shape;
    std::vector<Partial> partials;
    std::vector<Play> plays;
  };
  std::map<std::vector<double>, Note> notes_;
};

// The tune: 16 bars at 125 beats a minute (30.72 s) in four phrases, an opening one, its
// answer, a lower middle phrase and a closing one whose last bar leads back to the first:
//   C Am F G | C Em F G | F G Em Am | Dm G C G
// A soft pad, a bass, a music-box broken chord, a bell melody with an echo, a light kick and a
// shaker, all kept low so that the game's sounds stand out over them.
constexpr double kBeatSeconds = 0.48;
constexpr int kBars = 16;

std::vector<Sample> background() {
  Track t(samplesOf(kBars * 4 * kBeatSeconds), true);
  Score tones;
  const int roots[kBars] = {48, 45, 41, 43, 48, 40, 41, 43, 41, 43, 40, 45, 38, 43, 48, 43};
  const int chords[kBars][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                                {60, 64, 67}, {59, 64, 67}, {57, 60, 65}, {59, 62, 67},
                                {57, 60, 65}, {59, 62, 67}, {59, 64, 67}, {57, 60, 64},
                                {57, 62, 65}, {59, 62, 67}, {60, 64, 67}, {59, 62, 67}};
  auto at = [](int bar, double beat) { return (bar * 4 + beat) * kBeatSeconds; };
  auto middle = [](int bar) { return bar >= 8 && bar < 12; };

  for (int bar = 0; bar < kBars; ++bar) {
    for (int note : chords[bar]) {
      for (double detune : {1.0, 1.003}) {
        tones.add(at(bar, 0), midiHz(note) * detune, 0.06, {0.3, 4 * kBeatSeconds, 0.5},
                  {{1.0, 1.0, 3.0}, {2.0, 0.3, 2.0}, {3.0, 0.1, 1.2}});
      }
    }
    // The music box climbs the chord in the middle phrase and rocks across it elsewhere.
    const int rocking[8] = {0, 2, 1, 2, 0, 2, 1, 2}, climbing[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    const int* order = middle(bar) ? climbing : rocking;
    for (int i = 0; i < 8; ++i) {
      int lift = middle(bar) && i % 4 == 2 ? 24 : 12;
      tones.add(at(bar, 0.5 * i), midiHz(chords[bar][order[i]] + lift), 0.045, {0.003, 0.45, 0.1},
                {{1.0, 1.0, 0.3}, {2.0, 0.2, 0.12}, {3.0, 0.06, 0.06}});
    }
    struct Step {
      double beat, length;
      int interval;
    };
    const Step walk[] = {{0, 1.5, 0}, {1.5, 0.5, 0}, {2, 1, 7}, {3, 1, 12}};
    const Step calm[] = {{0, 2, 0}, {2, 1.5, 7}, {3.5, 0.5, 0}};
    for (const Step& s : middle(bar) ? std::vector<Step>(std::begin(calm), std::end(calm))
                                     : std::vector<Step>(std::begin(walk), std::end(walk))) {
      tones.add(at(bar, s.beat), midiHz(roots[bar] + s.interval), 0.26,
                {0.008, s.length * kBeatSeconds - 0.03, 0.06},
                {{1.0, 1.0, 0.5}, {2.0, 0.5, 0.25}, {3.0, 0.25, 0.12}});
    }
  }

  struct Tune {
    double beat, length;
    int note;
  };
  // Beats within each bar.
  const std::vector<std::vector<Tune>> melody = {
      {{0, 1, 76}, {1, 1, 79}, {2, 1.5, 84}, {3.5, 0.5, 83}},
      {{0, 1, 81}, {1, 1, 76}, {2, 2, 72}},
      {{0, 1, 77}, {1, 0.5, 76}, {1.5, 0.5, 77}, {2, 1, 81}, {3, 1, 77}},
      {{0, 1.5, 79}, {1.5, 0.5, 77}, {2, 1, 74}, {3, 1, 71}},
      {{0, 1, 76}, {1, 1, 79}, {2, 1.5, 84}, {3.5, 0.5, 86}},
      {{0, 1, 83}, {1, 1, 79}, {2, 2, 76}},
      {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 0.5, 83}, {3.5, 0.5, 81}},
      {{0, 3, 79}},
      {{0, 0.5, 72}, {0.5, 0.5, 74}, {1, 1, 77}, {2, 0.5, 76}, {2.5, 0.5, 74}, {3, 1, 72}},
      {{0, 0.5, 71}, {0.5, 0.5, 72}, {1, 1, 74}, {2, 1, 79}, {3, 1, 74}},
      {{0, 0.5, 71}, {0.5, 0.5, 72}, {1, 1, 76}, {2, 0.5, 79}, {2.5, 0.5, 76}, {3, 1, 71}},
      {{0, 1.5, 72}, {1.5, 0.5, 71}, {2, 2, 69}},
      {{0, 1, 77}, {1, 1, 81}, {2, 1.5, 86}, {3.5, 0.5, 84}},
      {{0, 1, 83}, {1, 1, 79}, {2, 1, 77}, {3, 1, 74}},
      {{0, 1, 76}, {1, 1, 72}, {2, 1, 79}, {3, 1, 76}},
      {{0, 1.5, 74}, {1.5, 0.5, 72}, {2, 1, 71}, {3, 1, 74}},
  };
  for (int bar = 0; bar < kBars; ++bar) {
    for (const Tune& m : melody[static_cast<size_t>(bar)]) {
      const NoteShape shape{0.006, m.length * kBeatSeconds * 0.9, 0.12};
      const double onset = at(bar, m.beat);
      for (auto [delay, gain] : {std::pair{0.0, 0.2}, std::pair{0.75, 0.06}}) {
        tones.add(onset + delay * kBeatSeconds, midiHz(m.note), gain, shape,
                  {{1.0, 1.0, 0.7}, {2.0, 0.22, 0.3}, {3.0, 0.08, 0.15}});
      }
    }
  }

  tones.render(t);

  // A soft kick: a sine falling from about 110 Hz to 50 Hz, made once and laid on every other
  // beat (only on the bar's first beat in the middle phrase).
  Track kick(samplesOf(0.3), false);
  double phase = 0;
  for (size_t n = 0; n < kick.size(); ++n) {
    const double time = n / kRate;
    const double rise = std::min(1.0, time / 0.002);
    const double fade = std::min(1.0, (0.3 - time) / 0.03);
    kick.add(n, rise * fade * std::exp(-time / 0.12) * std::sin(phase));
    phase += kTwoPi * (50 + 60 * std::exp(-time / 0.03)) / kRate;
  }
  Noise noise(0xBA5E);
  for (int beat = 0; beat < kBars * 4; ++beat) {
    addNoise(t, (beat + 0.5) * kBeatSeconds, 0.06, 0.1, 0.002, 0.02,
             Biquad::make(Biquad::Kind::kHigh, 5000, 0.7), noise);
    if (beat % 2 != 0 || (middle(beat / 4) && beat % 4 != 0)) continue;
    t.mix(samplesOf(beat * kBeatSeconds), kick.raw(), 0.14);
  }
  return t.finish(0.35, 0);
}

struct Entry {
  const char* name;
  double seconds;
  std::vector<Sample> (*synth)();
};

const Entry kSounds[] = {
    {"click", 0.040, click}, {"tiktik", 0.060, tiktik},
    {"girdi", 0.400, girdi}, {"tebrik", 1.2, tebrik},
    {"fail", 0.9, fail},     {"background", kBars * 4 * kBeatSeconds, background},
};

}  // namespace

void registerSounds(SoundBank& bank) {
  for (const Entry& e : kSounds) bank.add(e.name, samplesOf(e.seconds), e.synth);
}

}  // namespace flagshot
