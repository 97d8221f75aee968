#include "settings/settings_screen.h"

#include "platform/runtime/numbers.h"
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
  return nearlyEqual(pressedOnce, 0);
}

// The click of a press that turns the sound off was started before the pause, so it pauses
// with everything else; turning it on resumes every paused sound, the music included.
void SoundToggle::after(World& w) {
  Globals& g = globals(w);
  if (nearlyEqual(pressedOnce, 1) && nearlyEqual(g.soundOn, 1)) {
    g.soundOn = 0;
    pressedOnce = 0;
    w.audio().pauseAll();
  }
  if (nearlyEqual(pressedOnce, 1) && nearlyEqual(g.soundOn, 0)) {
    g.soundOn = 1;
    pressedOnce = 0;
    w.audio().resumeAll();
  }
  if (nearlyEqual(g.soundOn, 1) && on_) sprite = on_;
  if (nearlyEqual(g.soundOn, 0) && off_) sprite = off_;
}

void LanguageFlag::act(World& w) {
  globals(w).language = language_;
}

void LanguageSquare::step(World& w) {
  auto language = chosenLanguage(w);
  if (!language) return;
  x = *language == 1 ? 400 : 560;
  y = 953;
}

void ResetControl::act(World& w) {
  Globals& g = globals(w);
  g.level = 90;
  g.ownsCue2 = g.ownsCue3 = 0;
  g.ownsBall2 = g.ownsBall3 = g.ownsBall4 = g.ownsBall5 = g.ownsBall6 = 0;
  g.coins = 500;
}

}  // namespace flagshot
