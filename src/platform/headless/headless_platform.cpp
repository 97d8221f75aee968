/*
 * Stands in for a device by recording what the game asks of it. Sounds and dialogs go into logs
 * that the take functions hand over and empty, and vibration patterns pile up in a list. Dialogs
 * return at once with a scripted or default answer.
 */
#include "platform/headless/headless_platform.h"

#include "platform/audio/sound_bank.h"

namespace flagshot {

void HeadlessAudio::play(const std::string& sound, int priority, bool loop) {
  played_.push_back({sound, loop, priority});
  mixer_.play(sound, priority, loop);
}

void HeadlessAudio::advanceFrame() {
  // One frame is a sixtieth of a second of samples.
  mixer_.advance(kSampleRate / 60);
}

std::vector<HeadlessAudio::Played> HeadlessAudio::takePlayed() {
  std::vector<Played> out;
  out.swap(played_);
  return out;
}

bool HeadlessDialogs::question(const Question& question) {
  // Queued answers are used up in order; once none are left, the default answers every question.
  bool yes = default_;
  if (!answers_.empty()) {
    yes = answers_.front();
    answers_.pop_front();
  }
  shown_.push_back({"question", question.text, yes ? "yes" : "no", {question.no, question.yes}});
  touch_.cancelAll();  // the finger went to the dialog
  return yes;
}

void HeadlessDialogs::message(const Message& message) {
  shown_.push_back({"message", message.text, "ok", {message.ok}});
  touch_.cancelAll();
}

std::vector<HeadlessDialogs::Shown> HeadlessDialogs::takeShown() {
  std::vector<Shown> out;
  out.swap(shown_);
  return out;
}

HeadlessPlatform::HeadlessPlatform(const SoundBank& sounds, const HeadlessOptions& options)
    : audio(sounds),
      random(options.seed),
      storage(options.saveDir),
      dialogs(touch, options.defaultAnswer),
      locale(options.locale),
      abilities(options.abilities) {
  canvas.setDisplay(options.display);
  ads.setDisplay(canvas.display());
  // The callback keeps this object's address, so the platform must stay where it was built while
  // haptics may call it.
  haptics.setMotor([this](const std::vector<int>& pattern) { vibrations.push_back(pattern); });
  storage.setSynced(options.syncSaves);
}

Platform HeadlessPlatform::platform() {
  return Platform{touch, canvas, audio, random, storage, dialogs, locale, ads, haptics, abilities};
}

}  // namespace flagshot
