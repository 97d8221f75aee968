#include "game/game.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>

#include "art/art.h"
#include "art/sounds.h"
#include "content/catalogue.h"
#include "game/rooms.h"
#include "platform/rooms/room_file.h"

namespace flagshot {

namespace {

// Before the rooms: a level file names the paths its pieces follow, and the loader looks them
// up.
void loadPaths(GameDefinition& game, const std::filesystem::path& file,
               std::vector<std::string>& problems) {
  PathFile paths = loadPathFile(file, game.roomWidth, game.roomHeight);
  if (!paths.ok()) problems.push_back(paths.error);
  for (Path& p : paths.paths) game.paths.add(std::move(p));
}

std::filesystem::path levelFile(const std::filesystem::path& dataDir, int level) {
  return dataDir / "levels" / ("level" + std::to_string(level) + ".tmj");
}

// The level files are read side by side (reading one only looks things up in the game), and
// the window waits for them before its first frame.
void readLevelsNow(GameBuild& build, const std::filesystem::path& dataDir) {
  GameDefinition& game = *build.game;
  std::vector<std::optional<RoomFile>> layouts(kLevelCount + 1);
  auto read = [&](int level) {
    layouts[static_cast<size_t>(level)] = loadLevelFile(levelFile(dataDir, level), level, game);
  };
#ifndef __EMSCRIPTEN__
  std::atomic<int> next{1};
  auto work = [&] {
    for (int level; (level = next++) <= kLevelCount;) read(level);
  };
  const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1;
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
#else
  for (int level = 1; level <= kLevelCount; ++level) read(level);
#endif
  // Levels stand in ascending order, one after another: a missing one would make the next-level
  // button skip it.
  for (int level = 1; level <= kLevelCount; ++level) {
    RoomFile layout = std::move(*layouts[static_cast<size_t>(level)]);
    if (!layout.ok()) {
      build.problems.push_back(layout.error);
      continue;
    }
    build.levelProperties[level] = layout.properties;
    game.rooms.push_back(levelRoom(level, std::move(layout)));
    build.levels.push_back(level);
  }
}

}  // namespace

// Each level's file is read once, by the first to ask: its room, entered, or readLevels.
struct LevelShelf {
  std::filesystem::path dataDir;
  const GameDefinition* game = nullptr;
  std::vector<std::optional<RoomFile>> files =
      std::vector<std::optional<RoomFile>>(kLevelCount + 1);
  int nextToRead = 1;

  const RoomFile& file(int level) {
    std::optional<RoomFile>& slot = files[static_cast<size_t>(level)];
    if (!slot) slot = loadLevelFile(levelFile(dataDir, level), level, *game);
    return *slot;
  }
  // A refused file places nothing: the game stops on its message once readLevels has it.
  const std::vector<PlacedObject>& objects(int level) {
    static const std::vector<PlacedObject> kNone;
    const RoomFile& f = file(level);
    return f.ok() ? f.objects : kNone;
  }
};

std::filesystem::path programDataDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path dir = exe.parent_path();
    if (std::filesystem::exists(dir / "fonts", ec)) return dir;
    // Installed as Debian keeps games: the program in PREFIX/games, its data in
    // PREFIX/share/games/flagshot.
    std::filesystem::path installed = dir.parent_path() / "share" / "games" / "flagshot";
    if (std::filesystem::exists(installed / "fonts", ec)) return installed;
  }
  return FLAGSHOT_BUILD_DATA_DIR;
}

std::unique_ptr<Globals> newGlobals() {
  return std::make_unique<Globals>();
}

GameBuild buildGame(const std::filesystem::path& dataDir, LevelReading reading) {
  GameBuild build;
  build.game = std::make_unique<GameDefinition>();
  GameDefinition& game = *build.game;
  registerKinds(game.kinds);
  registerFonts(game.fonts, dataDir);
  game.defaultFont = "coin";
  registerSprites(game.sprites, game.fonts);
  registerSounds(game.sounds);
  loadPaths(game, dataDir / "levels" / "paths.tmj", build.problems);

  auto addScreen = [&](const std::string& name) {
    std::filesystem::path file = dataDir / "screens" / (name + ".tmj");
    RoomFile layout = loadRoomLayout(file, RoomSort::screen, game);
    if (!layout.ok()) build.problems.push_back(layout.error);
    game.rooms.push_back(screenRoom(name, std::move(layout)));
  };
  for (const std::string& name : screensBeforeLevels()) addScreen(name);
  if (reading == LevelReading::later) {
    auto shelf = std::make_shared<LevelShelf>();
    shelf->dataDir = dataDir;
    shelf->game = &game;
    for (int level = 1; level <= kLevelCount; ++level) {
      game.rooms.push_back(levelRoom(level, [shelf, level]() -> const std::vector<PlacedObject>& {
        return shelf->objects(level);
      }));
      build.levels.push_back(level);
    }
    build.unread = std::move(shelf);
  } else {
    readLevelsNow(build, dataDir);
  }
  for (const std::string& name : screensAfterLevels()) addScreen(name);
  // Escape (a phone's back) leaves any screen for the main menu, and the menu for good where
  // the game may end itself; elsewhere the host has it (a page lets the browser go back).
  game.onBack = [](World& w) {
    if (w.roomName() == "room1") {
      if (w.abilities().canEndItself)
        w.endGame();
      else
        w.passBackToHost();
    } else {
      w.gotoRoom("room1");
    }
  };
  return build;
}

bool readLevels(GameBuild& build, int count) {
  if (!build.unread) return true;
  LevelShelf& shelf = *build.unread;
  for (; count > 0 && shelf.nextToRead <= kLevelCount; --count) shelf.file(shelf.nextToRead++);
  if (shelf.nextToRead <= kLevelCount) return false;
  for (int level = 1; level <= kLevelCount; ++level) {
    const RoomFile& f = shelf.file(level);
    if (f.ok())
      build.levelProperties[level] = f.properties;
    else
      build.problems.push_back(f.error);
  }
  build.unread.reset();
  return true;
}

}  // namespace flagshot
