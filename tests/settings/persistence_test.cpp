// save.ini: every room loads it when it starts and saves it when it ends; the first run takes
// the device's language; values the game could never write read as their defaults; a folder
// that cannot be written keeps the progress in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/slider.h"
#include "platform/math/numbers.h"
#include "platform/storage/ini_storage.h"
#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

namespace fs = std::filesystem;

class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern = (fs::temp_directory_path() / "flagshot-save-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~SaveFolder() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
  fs::path file() const { return path / "save.ini"; }
  void write(const std::string& text) const { std::ofstream(file()) << text; }
  // section/key -> value, as the file stands.
  std::string value(const std::string& section, const std::string& key) const {
    auto content = IniStorage::readFile(file());
    if (!content) return "";
    for (const auto& [s, entries] : *content)
      if (s == section)
        for (const auto& [k, v] : entries)
          if (k == key) return v;
    return "";
  }
  fs::path path;
};

HeadlessOptions in(const SaveFolder& folder, const std::string& locale = "en") {
  HeadlessOptions o;
  o.saveDir = folder.path;
  o.locale = locale;
  return o;
}

TEST(Persistence, AFirstRunWithATurkishDeviceIsTurkishAndStoresIt) {
  SaveFolder folder;
  HeadlessSession s(in(folder, "tr"));
  Globals& g = s.globals();
  EXPECT_EQ(g.language, 1);
  EXPECT_EQ(g.level, 1);
  EXPECT_EQ(g.coins, 150);
  EXPECT_EQ(g.soundOn, 1);
  s.frames(1);
  EXPECT_EQ(g.askDeviceLanguage, 2) << "the first step closes the query";
  s.enter("ayarlar");
  EXPECT_EQ(folder.value("osdil", "sorgu"), "2");
  EXPECT_EQ(folder.value("dil", "nedir"), "1");
}

TEST(Persistence, EveryOtherDeviceLanguageIsEnglish) {
  for (const char* locale : {"en", "de", ""}) {
    SaveFolder folder;
    HeadlessSession s(in(folder, locale));
    EXPECT_EQ(s.globals().language, 2) << locale;
    s.frames(1);
    s.enter("ayarlar");
    EXPECT_EQ(folder.value("dil", "nedir"), "2") << locale;
  }
}

TEST(Persistence, OnceAskedTheStoredLanguageHoldsWhateverTheDevice) {
  SaveFolder folder;
  folder.write("[osdil]\nsorgu=2\n[dil]\nnedir=1\n");
  EXPECT_EQ(HeadlessSession(in(folder, "en")).globals().language, 1);
  folder.write("[osdil]\nsorgu=1\n[dil]\nnedir=1\n");
  HeadlessSession asked(in(folder, "en"));
  EXPECT_EQ(asked.globals().language, 2) << "still to be asked: the device decides";
  asked.frames(1);
  asked.enter("ayarlar");
  EXPECT_EQ(folder.value("osdil", "sorgu"), "2");
  EXPECT_EQ(folder.value("dil", "nedir"), "2");
}

TEST(Persistence, ProgressCoinsPurchasesAndSoundSurviveRoomsAndRuns) {
  SaveFolder folder;
  {
    HeadlessSession s(in(folder));
    Globals& g = s.globals();
    s.enter("ballbuy");
    g.level = 37;
    g.coins = 1234;
    g.ownsBall3 = 1;
    g.ballInUse = 3;
    g.ownsCue2 = 1;
    g.cueInUse = 2;
    g.soundOn = 0;
    s.enter("room1");
    EXPECT_EQ(g.level, 37) << "the next room loaded what this one saved";
  }
  HeadlessSession next(in(folder));
  Globals& g = next.globals();
  EXPECT_EQ(g.level, 37);
  EXPECT_EQ(g.coins, 1234);
  EXPECT_EQ(g.ownsBall3, 1);
  EXPECT_EQ(g.ballInUse, 3);
  EXPECT_EQ(g.ownsCue2, 1);
  EXPECT_EQ(g.cueInUse, 2);
  EXPECT_EQ(g.soundOn, 0);
}

TEST(Persistence, TheKnobsPlaceSurvivesIntoTheNextLevelAndRunAndOnlyLevelsTouchIt) {
  SaveFolder folder;
  {
    HeadlessSession s(in(folder));
    s.enter("level1");
    EXPECT_EQ(s.world().first<PowerKnob>()->y, 1283) << "the default";
    s.world().first<PowerKnob>()->y = 1283.5;
    s.enter("level2");
    EXPECT_EQ(s.world().first<PowerKnob>()->y, 1283.5);
    s.enter("room1");
  }
  EXPECT_EQ(folder.value("ayar", "y"), "1283.5");
  HeadlessSession next(in(folder));
  next.enter("ayarlar");  // rooms without a knob leave the stored place as it was
  EXPECT_EQ(folder.value("ayar", "y"), "1283.5");
  next.enter("level1");
  EXPECT_EQ(next.world().first<PowerKnob>()->y, 1283.5);
}

TEST(Persistence, ARoomEndAndAGameEndWriteTheSame) {
  SaveFolder folder;
  HeadlessSession s(in(folder));
  s.enter("level1");
  s.enter("ayarlar");
  std::stringstream first;
  first << std::ifstream(folder.file()).rdbuf();
  // Spoilt in between, so that a game end that wrote nothing would show.
  std::string spoilt = first.str();
  const size_t coin = spoilt.find("coin=");
  ASSERT_NE(coin, std::string::npos) << spoilt;
  spoilt.replace(coin, 5, "coin=9");
  folder.write(spoilt);
  s.world().endGameNow();
  std::stringstream second;
  second << std::ifstream(folder.file()).rdbuf();
  EXPECT_EQ(first.str(), second.str());
}

// The game never writes these; a hand-edited one reads as the entry's default.
TEST(Persistence, ValuesOutsideTheirRangeReadAsTheirDefaults) {
  SaveFolder folder;
  folder.write(
      "[osdil]\nsorgu=7\n[dil]\nnedir=3\n[oyun]\nlevel=92\n[market]\ncoin=-5\n"
      "[istaka]\nuse=4\niki=2\nuc=nan\n[top]\nkullanma=6.5\n[topkullanma]\niki=1\nuc=0.5\n"
      "dort=inf\nbes=1\nalti=-1\n[ses]\nacmakapama=2\n[ayar]\ny=inf\n");
  HeadlessSession s(in(folder, "tr"));
  Globals& g = s.globals();
  EXPECT_EQ(g.askDeviceLanguage, 1);
  EXPECT_EQ(g.language, 1) << "the query reads as still open, so the device is asked";
  EXPECT_EQ(g.level, 1);
  EXPECT_EQ(g.coins, 150);
  EXPECT_EQ(g.cueInUse, 1);
  EXPECT_EQ(g.ownsCue2, 0);
  EXPECT_EQ(g.ownsCue3, 0);
  EXPECT_EQ(g.ballInUse, 1);
  EXPECT_EQ(g.ownsBall2, 1) << "a value in range stays";
  EXPECT_EQ(g.ownsBall3, 0);
  EXPECT_EQ(g.ownsBall4, 0);
  EXPECT_EQ(g.ownsBall5, 1);
  EXPECT_EQ(g.ownsBall6, 0);
  EXPECT_EQ(g.soundOn, 1);
  s.enter("level1");
  EXPECT_EQ(s.world().first<PowerKnob>()->y, 1283);
}

// Flags, choices, the level and the coins are whole numbers in the game: a stored value within
// the tolerance of one reads as that one and is saved so; any other as the entry's default.
TEST(Persistence, NearlyWholeValuesReadAsTheWholeNumberAndAreSavedSo) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    double Globals::*value;
    double loaded;
    const char* saved;
  };
  const Case cases[] = {
      {"istaka", "iki", "0.99999", &Globals::ownsCue2, 1, "1"},
      {"ses", "acmakapama", "-1e-06", &Globals::soundOn, 0, "0"},
      {"oyun", "level", "1.000009", &Globals::level, 1, "1"},
      {"oyun", "level", "90.999995", &Globals::level, 91, "91"},
      {"top", "kullanma", "5.999999", &Globals::ballInUse, 6, "6"},
      {"dil", "nedir", "1.000005", &Globals::language, 1, "1"},
      {"market", "coin", "249.999995", &Globals::coins, 250, "250"},
      // 1e-5 below 250 as written, a little more than the tolerance as a double.
      {"market", "coin", "249.99999", &Globals::coins, 150, "150"},
      {"market", "coin", "-1e-06", &Globals::coins, 0, "0"},
      {"market", "coin", "100.5", &Globals::coins, 150, "150"},
      {"market", "coin", "-0.5", &Globals::coins, 150, "150"},
      {"market", "coin", "1e300", &Globals::coins, 150, "150"},
      {"oyun", "level", "1.5", &Globals::level, 1, "1"},
      {"istaka", "uc", "0.9999", &Globals::ownsCue3, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.stored);
    SaveFolder folder;
    folder.write("[osdil]\nsorgu=2\n[dil]\nnedir=2\n[" + std::string(c.section) + "]\n" + c.key +
                 "=" + c.stored + "\n");
    HeadlessSession s(in(folder));
    EXPECT_EQ(s.globals().*c.value, c.loaded);
    s.enter("ayarlar");
    EXPECT_EQ(folder.value(c.section, c.key), c.saved);
  }
}

// The shop's check is 250 or more within the tolerance: coins that read as whole leave 0 or
// more after a purchase, in the game and in the file, never a little below.
TEST(Persistence, CoinsReadWholeSoAPurchaseNeverLeavesThemBelowZero) {
  struct Case {
    const char* stored;
    double owned;  // ball 2 after the touch, answered yes
    double coins;
  };
  for (const Case& c : {Case{"249.999995", 1, 0}, Case{"250.000004", 1, 0},
                        Case{"249.99999", 0, 150}, Case{"-1e-06", 0, 0}}) {
    SCOPED_TRACE(c.stored);
    SaveFolder folder;
    folder.write(std::string("[market]\ncoin=") + c.stored + "\n");
    HeadlessOptions options = in(folder);
    options.defaultAnswer = true;
    HeadlessSession s(options);
    s.enter("ballbuy");
    const Instance* slot = nullptr;
    for (Instance* i : s.world().liveInstances())
      if (s.world().kinds().find(i->kind())->name == "obj_topluk2") slot = i;
    ASSERT_NE(slot, nullptr);
    s.platform().touch.queueDown(0, static_cast<int>(slot->x), static_cast<int>(slot->y));
    s.frames(1);
    EXPECT_EQ(s.globals().ownsBall2, c.owned);
    EXPECT_EQ(s.globals().coins, c.coins);
    s.enter("room1");
    EXPECT_EQ(folder.value("market", "coin"), numberText(c.coins));
  }
}

// A save far larger than any the game writes still holds the player's progress: it is kept
// aside, its entries are read, and the save written in its place is small and sound; the
// knob's place survives a room without a knob too.
TEST(Persistence, ASaveGrownPastAnySizeTheGameWritesKeepsItsProgress) {
  SaveFolder folder;
  std::string text = "[oyun]\nlevel=12\n[unknown]\n";
  for (int n = 0; n < 80000; ++n) text += "key" + std::to_string(n) + "=1\n";
  text += "[market]\ncoin=600\n[ayar]\ny=1300.5\n";
  folder.write(text);
  HeadlessSession s(in(folder));
  EXPECT_EQ(s.globals().level, 12);
  EXPECT_EQ(s.globals().coins, 600);
  s.enter("ayarlar");
  EXPECT_EQ(folder.value("ayar", "y"), "1300.5") << "kept through a room without a knob";
  EXPECT_EQ(folder.value("market", "coin"), "600");
  EXPECT_LE(fs::file_size(folder.file()), ini_limits::kMaxFileBytes);
  EXPECT_EQ(fs::file_size(folder.path / "save.ini.damaged"), text.size());
  s.enter("level1");
  EXPECT_EQ(s.world().first<PowerKnob>()->y, 1300.5);
  s.enter("room1");
  EXPECT_FALSE(fs::exists(folder.path / "save.ini.damaged.2")) << "what the game wrote is sound";
}

TEST(Persistence, ASymbolicallyLinkedSaveStaysALink) {
  SaveFolder folder;
  fs::create_directory(folder.path / "kept");
  std::ofstream(folder.path / "kept" / "progress.ini") << "[oyun]\nlevel=12\n[market]\ncoin=600\n";
  fs::create_symlink("kept/progress.ini", folder.file());
  {
    HeadlessSession s(in(folder));
    EXPECT_EQ(s.globals().level, 12);
    s.enter("ballbuy");
    s.globals().coins = 350;
    s.enter("room1");
  }
  ASSERT_TRUE(fs::is_symlink(folder.file()));
  EXPECT_EQ(fs::read_symlink(folder.file()), "kept/progress.ini");
  HeadlessSession next(in(folder));
  EXPECT_EQ(next.globals().coins, 350) << "the file the link leads to took the save";
  EXPECT_EQ(next.globals().level, 12);
}

TEST(Persistence, AKnobPlaceWhereNoKnobCanStandReadsAsTheDefault) {
  struct Case {
    const char* saved;
    double loaded;
  };
  for (const Case& c :
       {Case{"1e308", 1283}, Case{"-1e308", 1283}, Case{"1279.5", 1283}, Case{"1558.5", 1283},
        Case{"1280", 1280}, Case{"1558", 1558}, Case{"1400.25", 1400.25}}) {
    SaveFolder folder;
    folder.write(std::string("[ayar]\ny=") + c.saved + "\n");
    HeadlessSession s(in(folder));
    s.enter("level1");
    EXPECT_EQ(s.world().first<PowerKnob>()->y, c.loaded) << c.saved;
  }
}

TEST(Persistence, TheLevelOf91ThatTheGameCanStoreReadsBack) {
  SaveFolder folder;
  folder.write("[oyun]\nlevel=91\n");
  EXPECT_EQ(HeadlessSession(in(folder)).globals().level, 91);
}

TEST(Persistence, AGarbageFileStartsANewGameAndIsKeptAside) {
  SaveFolder folder;
  folder.write(std::string("\x01\xff garbage [[[ \n=== \0 ;;", 24));
  HeadlessSession s(in(folder));
  EXPECT_EQ(s.globals().level, 1);
  EXPECT_EQ(s.globals().coins, 150);
  s.enter("ayarlar");
  EXPECT_TRUE(fs::exists(folder.path / "save.ini.damaged"));
  EXPECT_EQ(folder.value("market", "coin"), "150") << "the next save replaced it whole";
}

// A save.ini that is a folder stands for any file the game cannot replace (root writes into
// read-only folders, so permissions would not do).
TEST(Persistence, ASaveThatCannotBeWrittenKeepsTheProgressInMemory) {
  SaveFolder folder;
  HeadlessSession s(in(folder));
  fs::remove(folder.file());
  fs::create_directory(folder.file());
  testing::internal::CaptureStderr();
  s.enter("ballbuy");
  s.globals().coins = 999;
  s.globals().level = 12;
  s.enter("room1");
  s.enter("ayarlar");
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(s.globals().coins, 999) << "the stale file was not reloaded";
  EXPECT_EQ(s.globals().level, 12);
  EXPECT_NE(said.find("cannot save"), std::string::npos);
  EXPECT_EQ(said.find("cannot save"), said.rfind("cannot save")) << "said once";
}

}  // namespace
}  // namespace flagshot
