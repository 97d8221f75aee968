// The level files read after the game is built (a page's room1 does not wait for them): every
// level's room is there at once, a level entered early reads its own file, the rest come a few
// at a time, and a refused file gives the same message as a build that reads them all first.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "apps/common/headless_session.h"
#include "game/game.h"
#include "platform/headless/headless_platform.h"

namespace flagshot {
namespace {

namespace fs = std::filesystem;

using Placed = std::tuple<std::string, double, double, double, double, double>;

// What a level's room holds once entered: each instance's kind, place, scales and angle.
std::vector<Placed> enteredLevel(const GameDefinition& game, int level) {
  HeadlessPlatform platform(game.sounds,
                            HeadlessOptions{.saveDir = ::testing::TempDir(), .syncSaves = false});
  World world(game, platform.platform(), newGlobals());
  world.startGame();
  world.gotoRoom("level" + std::to_string(level));
  world.runFrame();
  EXPECT_EQ(world.roomName(), "level" + std::to_string(level));
  std::vector<Placed> out;
  for (const Instance* i : world.liveInstances())
    out.emplace_back(world.kinds().find(i->kind())->name, i->x, i->y, i->xscale, i->yscale,
                     i->angle);
  return out;
}

std::vector<std::string> roomNames(const GameDefinition& game) {
  std::vector<std::string> names;
  for (const RoomDef& room : game.rooms) names.push_back(room.name);
  return names;
}

TEST(LevelReading, LaterHasEveryRoomAtOnceAndReadsTheFilesTenAtATime) {
  const GameBuild& now = sharedGame();
  GameBuild later = buildGame(programDataDir(), LevelReading::later);
  EXPECT_TRUE(later.problems.empty());
  EXPECT_EQ(later.levels, now.levels);
  EXPECT_EQ(roomNames(*later.game), roomNames(*now.game));
  EXPECT_TRUE(later.levelProperties.empty());
  for (int call = 1; call < 9; ++call) EXPECT_FALSE(readLevels(later, 10)) << "call " << call;
  EXPECT_TRUE(readLevels(later, 10));
  EXPECT_TRUE(later.problems.empty());
  EXPECT_EQ(later.levelProperties, now.levelProperties);
  EXPECT_TRUE(readLevels(later, 10)) << "all read: nothing more to do";
  EXPECT_EQ(later.levelProperties, now.levelProperties);
}

TEST(LevelReading, ALevelEnteredBeforeItsFileIsReadHoldsWhatItWouldHaveHeld) {
  GameBuild later = buildGame(programDataDir(), LevelReading::later);
  for (int level : {1, 33, 90}) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::vector<Placed> early = enteredLevel(*later.game, level);
    EXPECT_GT(early.size(), 7u) << "the file's objects and the template's";
    EXPECT_EQ(early, enteredLevel(*sharedGame().game, level));
  }
  // The files those rooms read count as read: the rest still come, with nothing refused.
  EXPECT_TRUE(readLevels(later, 90));
  EXPECT_TRUE(later.problems.empty());
  EXPECT_EQ(later.levelProperties, sharedGame().levelProperties);
  EXPECT_EQ(enteredLevel(*later.game, 33), enteredLevel(*sharedGame().game, 33));
}

// A copy of the game's data with some level files broken.
class LevelReadingBrokenFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "flagshot-levels-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    for (const char* folder : {"fonts", "levels", "screens"})
      fs::copy(programDataDir() / folder, dir_ / folder, fs::copy_options::recursive);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void write(int level, const std::string& text) {
    std::ofstream(dir_ / "levels" / ("level" + std::to_string(level) + ".tmj")) << text;
  }
  fs::path dir_;
};

TEST_F(LevelReadingBrokenFiles, ARefusedFileGivesTheSameMessagesOnceAllAreRead) {
  write(5, "{\"width\": 60, \"layers\": [");  // cut short
  write(61,
        "{\"width\": 60, \"height\": 107, \"tilewidth\": 16, \"tileheight\": 16, "
        "\"layers\": []}");  // no ball, no cue
  GameBuild now = buildGame(dir_);
  ASSERT_EQ(now.problems.size(), 2u);
  EXPECT_NE(now.problems[0].find("level5.tmj"), std::string::npos) << now.problems[0];
  EXPECT_NE(now.problems[1].find("level61.tmj"), std::string::npos) << now.problems[1];

  GameBuild later = buildGame(dir_, LevelReading::later);
  EXPECT_TRUE(later.problems.empty()) << "nothing read yet";
  // Entered before it is read, a refused level places none of its file's objects (the game
  // stops on its message right after); it does not crash.
  HeadlessPlatform platform(later.game->sounds,
                            HeadlessOptions{.saveDir = ::testing::TempDir(), .syncSaves = false});
  World world(*later.game, platform.platform(), newGlobals());
  world.startGame();
  world.gotoRoom("level5");
  world.runFrame();
  EXPECT_EQ(world.roomName(), "level5");
  EXPECT_EQ(world.first(world.kinds().find("obj_ball")->id), nullptr);

  EXPECT_TRUE(readLevels(later, 90));
  EXPECT_EQ(later.problems, now.problems);
  EXPECT_EQ(later.levelProperties.size(), now.levelProperties.size());
  EXPECT_EQ(later.levelProperties.count(5), 0u);
}

}  // namespace
}  // namespace flagshot
