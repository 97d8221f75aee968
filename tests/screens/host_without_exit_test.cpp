// A host that cannot end the game (a browser page): the main menu offers no way out, neither
// its exit button nor the back key, which it hands to the host instead (a page lets the
// browser go back); elsewhere the back key is the game's own; and the game end handlers can run
// without ending the game, for a page that may be closed without another word once hidden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/ini_storage.h"
#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

HeadlessOptions pageHost() {
  HeadlessOptions o;
  o.abilities.canEndItself = false;
  return o;
}

class PageHost : public ScreenTest {
 protected:
  PageHost() : ScreenTest(pageHost()) {}
};

TEST_F(PageHost, TheMainMenuHasEverythingButTheExitButton) {
  enter("room1");
  EXPECT_TRUE(all("obj_exit").empty());
  for (const char* kind : {"obj_play", "obj_buy", "obj_ballbuy", "obj_ayarlar", "obj_ortatop"})
    EXPECT_EQ(all(kind).size(), 1u) << kind;
}

TEST_F(PageHost, HoldingWhereTheExitButtonStandsOnTheDesktopEndsNothing) {
  ScreenTest::enter("room1");
  HeadlessSession desktop;
  desktop.enter("room1");
  const Instance* exit = nullptr;
  for (const Instance* i : desktop.world().liveInstances())
    if (desktop.world().kinds().find(i->kind())->name == "obj_exit") exit = i;
  ASSERT_NE(exit, nullptr) << "the desktop's menu has its exit button";
  touch.queueDown(4, static_cast<int>(exit->x), static_cast<int>(exit->y));
  frames(30);
  EXPECT_FALSE(w.ended());
  EXPECT_EQ(room(), "room1");
}

TEST_F(PageHost, TheBackKeyInTheMainMenuEndsNothingAndGoesToTheHost) {
  enter("room1");
  touch.queueBack();
  frames(2);
  EXPECT_FALSE(w.ended());
  EXPECT_EQ(room(), "room1");
  EXPECT_TRUE(w.takeBackPassed());
  EXPECT_FALSE(w.takeBackPassed()) << "once";
}

TEST_F(PageHost, TheBackKeyElsewhereGoesToTheMenuAndStaysInTheGame) {
  for (const char* from : {"level7", "bolum30", "ballbuy", "ayarlar"}) {
    enter(from);
    touch.queueBack();
    frames(2);
    EXPECT_EQ(room(), "room1") << from;
    EXPECT_FALSE(w.takeBackPassed()) << from;
  }
}

TEST(DesktopHost, TheBackKeyInTheMainMenuEndsTheGame) {
  HeadlessSession desktop;
  desktop.enter("room1");
  desktop.platform().touch.queueBack();
  desktop.frames(2);
  EXPECT_TRUE(desktop.world().ended());
}

TEST(AnnouncedGameEnd, SavesAsTheGameEndDoesAndPlayGoesOn) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "flagshot-announce-XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  HeadlessOptions o = pageHost();
  o.saveDir = folder;
  {
    HeadlessSession page(o);
    page.frames(1);
    page.globals().coins = 1234;
    page.world().announceGameEnd();
    EXPECT_FALSE(page.world().ended());
    auto file = IniStorage::readFile(folder / "save.ini");
    ASSERT_TRUE(file.has_value()) << "nothing saved";
    std::string coins;
    for (const auto& [section, entries] : *file)
      for (const auto& [key, value] : entries)
        if (section == "market" && key == "coin") coins = value;
    EXPECT_EQ(coins, "1234");
    long long before = page.world().frameCount();
    page.frames(3);
    EXPECT_EQ(page.world().frameCount(), before + 3) << "the game stopped";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace flagshot
