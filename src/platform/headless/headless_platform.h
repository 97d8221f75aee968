// The headless backends: scripted touches, a recorded canvas, a silent mixer that logs what
// it is asked to play, scripted dialog answers and a fixed device language. No window, no
// display, no sound device; used by the tests, flagshot-sim and flagshot-solve.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/runtime/world.h"

namespace flagshot {

class HeadlessAudio : public Audio {
 public:
  struct Played {
    std::string name;
    bool loop;
    int priority;
  };
  explicit HeadlessAudio(const SoundBank& bank) : mixer_(bank) {}
  void play(const std::string& sound, int priority, bool loop) override;
  bool isPlaying(const std::string& sound) const override { return mixer_.isPlaying(sound); }
  void pauseAll() override { mixer_.pauseAll(); }
  void resumeAll() override { mixer_.resumeAll(); }
  void advanceFrame() override;
  // Sounds started since the last call.
  std::vector<Played> takePlayed();

 private:
  Mixer mixer_;
  std::vector<Played> played_;
};

class HeadlessDialogs : public Dialogs {
 public:
  struct Shown {
    std::string type;  // "question" or "message"
    std::string text;
    std::string answer;                // "yes", "no" or "ok"
    std::vector<std::string> buttons;  // their words, as a window would show them
  };
  HeadlessDialogs(TouchInput& touch, bool defaultAnswer) : touch_(touch), default_(defaultAnswer) {}
  void queueAnswer(bool yes) { answers_.push_back(yes); }
  bool question(const Question& question) override;
  void message(const Message& message) override;
  std::vector<Shown> takeShown();

 private:
  TouchInput& touch_;
  bool default_;
  std::deque<bool> answers_;
  std::vector<Shown> shown_;
};

// A device whose language is a locale's name ("tr", "tr_TR", "en-GB"), read as the window reads
// the desktop's.
class FixedLocale : public DeviceLocale {
 public:
  explicit FixedLocale(const std::string& name) : code_(flagshot::languageCode(name.c_str())) {}
  std::string languageCode() const override { return code_; }

 private:
  std::string code_;
};

struct HeadlessOptions {
  std::filesystem::path saveDir;
  std::string locale = "en";
  uint64_t seed = 1;
  bool defaultAnswer = false;
  bool syncSaves = true;      // false for a save folder thrown away at exit
  HostAbilities abilities{};  // as the desktop's unless a test plays another host
  DisplayMetrics display{};   // what the banner is placed on
};

// All headless facilities in one place, for building a World.
class HeadlessPlatform {
 public:
  HeadlessPlatform(const SoundBank& sounds, const HeadlessOptions& options);
  Platform platform();

  TouchInput touch;
  Canvas canvas;
  HeadlessAudio audio;
  Random random;
  IniStorage storage;
  HeadlessDialogs dialogs;
  FixedLocale locale;
  Ads ads;
  Haptics haptics;
  std::vector<std::vector<int>> vibrations;  // every pattern the game asked for
  HostAbilities abilities;
};

}  // namespace flagshot
