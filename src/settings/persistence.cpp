#include "settings/persistence.h"

#include <cmath>
#include <iostream>

#include "level/layout.h"
#include "level/slider.h"
#include "platform/math/numbers.h"
#include "state/globals.h"

namespace flagshot {

namespace {
constexpr int kBannerType = 1;
}

void SaveController::create(World& w) {
  load(w);
  Globals& g = globals(w);
  if (deviceLanguageToAsk(g)) g.language = w.locale().languageCode() == "tr" ? 1 : 2;
  placeBanner(w);
}

void SaveController::step(World& w) {
  Globals& g = globals(w);
  if (deviceLanguageToAsk(g)) g.askDeviceLanguage = kDeviceLanguageAsked;
  // A turned phone or a resized window: placed where it stood, the banner would cover play.
  if (!(w.canvas().display() == placedFor_)) moveBanner(w);
}

void SaveController::gameStart(World& w) {
  w.canvas().setDirectDrawing(true);
}

// Every load replaces the state in memory, but for one case: a save that failed left the file
// stale, and then the state in memory is the player's progress.
void SaveController::load(World& w) {
  Globals& g = globals(w);
  bool knob = w.exists<PowerKnob>();
  if (!g.saveFailed) {
    IniStorage& file = w.storage();
    file.open(kSaveFile, savedNames());
    for (const SaveEntry& e : saveEntries())
      g.*e.value = e.read(file.readNumber(e.section, e.key, e.fallback)).value_or(e.fallback);
    if (knob) {
      double y = file.readNumber(kKnobSection, kKnobKey, kDefaultKnobY);
      // Where a knob can stand: from the drag band's top down to the board (no power).
      g.knobY = y >= layout::kDragTop && y <= layout::kBoardY ? y : kDefaultKnobY;
    }
    file.close();
  }
  if (knob)
    for (PowerKnob& k : w.all<PowerKnob>()) k.y = g.knobY;
}

void SaveController::save(World& w) {
  Globals& g = globals(w);
  IniStorage& file = w.storage();
  bool opened = file.open(kSaveFile, savedNames());
  for (const SaveEntry& e : saveOrder()) file.writeNumber(e.section, e.key, g.*e.value);
  if (const PowerKnob* k = w.first<PowerKnob>()) {
    g.knobY = k->y;
    file.writeNumber(kKnobSection, kKnobKey, k->y);
  }
  bool saved = file.close() && opened;
  g.saveFailed = !saved;
  if (!saved && !g.saveFailureReported) {
    g.saveFailureReported = true;
    std::cerr << "flagshot: cannot save progress in " << file.folder().string()
              << "; it is kept while the game runs\n";
  }
}

void SaveController::placeBanner(World& w) {
  Globals& g = globals(w);
  g.bannerId = FLAGSHOT_BANNER_ID;
  Ads& ads = w.ads();
  ads.init(g.bannerId);
  ads.addBanner(g.bannerId, kBannerType);
  moveBanner(w);
}

// Centred on the bottom edge of the display (of its safe area, where a notch or a bar would
// hide it).
void SaveController::moveBanner(World& w) {
  Ads& ads = w.ads();
  bannerWidth = ads.bannerWidth();
  bannerHeight = ads.bannerHeight();
  ads.moveBanner(w.canvas().guiWidth() / 2.0 - bannerWidth / 2,
                 w.canvas().displayHeight() - bannerHeight);
  placedFor_ = w.canvas().display();
}

}  // namespace flagshot
