// Where the screens put their controls: a held-trigger control never stands where a button of
// a screen that leads to it stands (a finger still down from that button would trigger it at
// once), and Escape leaves any screen for the main menu and the menu for good.
#include <gtest/gtest.h>

#include <map>

#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

using Placement = ScreenTest;

struct Placed {
  std::string kind;
  Box box;
};

// Buttons that lead to another screen, by kind, and where they lead.
const std::map<std::string, std::vector<std::string>> kLeadsTo = {
    {"obj_home", {"room1"}},
    {"obj_back", {"room1"}},
    {"obj_ayarlar", {"ayarlar"}},
    {"obj_buy", {"istekabuy"}},
    {"obj_istakabuy", {"istekabuy"}},
    {"obj_ballbuy", {"ballbuy"}},
    {"obj_play",
     {"bolum10", "bolum20", "bolum30", "bolum40", "bolum50", "bolum60", "bolum70", "bolum80",
      "bolum90"}},
};
const char* const kHeld[] = {"obj_back", "obj_exit", "obj_sifirla", "obj_bolumilerle",
                             "obj_bolumgeri"};

TEST_F(Placement, HeldControlsStandClearOfTheButtonsThatLeadToTheirScreen) {
  std::vector<std::string> screens = {"room1",   "bolum10",   "bolum20", "bolum30", "bolum40",
                                      "bolum50", "bolum60",   "bolum70", "bolum80", "bolum90",
                                      "ballbuy", "istekabuy", "ayarlar"};
  std::map<std::string, std::vector<Placed>> placed;
  for (const std::string& s : screens) {
    enter(s);
    for (Instance* i : w.liveInstances())
      if (i->sprite) placed[s].push_back({w.kinds().find(i->kind())->name, i->bounds()});
  }
  // The result panel's menu button leads to a page too, from either of its places.
  std::vector<Placed> panel;
  for (double x : {260.0, 350.0}) panel.push_back({"obj_anamenu", {x - 75, 910, x + 75, 1060}});
  int checked = 0;
  for (const auto& [from, controls] : placed) {
    for (const Placed& b : controls) {
      auto targets = kLeadsTo.find(b.kind);
      if (targets == kLeadsTo.end()) continue;
      for (const std::string& to : targets->second) {
        for (const Placed& h : placed[to]) {
          if (std::find(std::begin(kHeld), std::end(kHeld), h.kind) == std::end(kHeld)) continue;
          ++checked;
          EXPECT_FALSE(h.box.overlaps(b.box))
              << h.kind << " on " << to << " stands under " << b.kind << " of " << from;
        }
      }
    }
  }
  for (int k = 10; k <= 90; k += 10)
    for (const Placed& h : placed["bolum" + std::to_string(k)])
      for (const Placed& b : panel) {
        if (std::find(std::begin(kHeld), std::end(kHeld), h.kind) != std::end(kHeld)) {
          EXPECT_FALSE(h.box.overlaps(b.box)) << h.kind << " under the panel's menu button";
        }
      }
  EXPECT_GT(checked, 10);
}

TEST_F(Placement, EscapeLeavesAnyScreenForTheMenuAndTheMenuForGood) {
  for (const char* screen : {"level12", "bolum30", "ballbuy", "ayarlar"}) {
    enter(screen);
    touch.queueBack();
    frames();
    EXPECT_EQ(room(), "room1") << screen;
  }
  touch.queueBack();
  frames();
  EXPECT_TRUE(w.ended());
}

}  // namespace
}  // namespace flagshot
