#include "settings/settings_screen.h"

#include "state/globals.h"

namespace flagshot {

std::vector<FieldDef> SoundToggle::fields() {
  std::vector<FieldDef> out = fieldsFor(kToggleTouch);
  out.push_back(field("basildi", &SoundToggle::pressedOnce));
  return out;
}

void SoundToggle::create(World& w) {
  on_ = w.sprite("spr_sesacik");
  off_ = w.sprite("spr_seskapali");
}

bool SoundToggle::mayTrigger(World&) const {
  return !pressedOnce;
}

// The click of a press that turns the sound off was started before the pause, so it pauses
// with everything else; turning it on resumes every paused sound, the music included.
void SoundToggle::after(World& w) {
  Globals& g = globals(w);
  if (pressedOnce && isOn(g.soundOn)) {
    g.soundOn = 0;
    pressedOnce = false;
    w.audio().pauseAll();
  }
  if (pressedOnce && isOff(g.soundOn)) {
    g.soundOn = 1;
    pressedOnce = false;
    w.audio().resumeAll();
  }
  if (isOn(g.soundOn) && on_) sprite = on_;
  if (isOff(g.soundOn) && off_) sprite = off_;
}

void LanguageFlag::act(World& w) {
  globals(w).language = language_;
}

void LanguageSquare::step(World& w) {
  auto language = chosenLanguage(w);
  if (!language) return;
  const Vec2& place = *language == 1 ? kTurkishSquare : kEnglishSquare;
  x = place.x;
  y = place.y;
}

void ResetControl::act(World& w) {
  Globals& g = globals(w);
  g.level = kLevelCount;
  g.ownsCue2 = g.ownsCue3 = 0;
  g.ownsBall2 = g.ownsBall3 = g.ownsBall4 = g.ownsBall5 = g.ownsBall6 = 0;
  g.coins = 500;
}

}  // namespace flagshot
