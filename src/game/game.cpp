#include "game/game.h"

#include <unistd.h>

#include <system_error>

#include "art/art.h"
#include "art/sounds.h"
#include "content/catalogue.h"
#include "content/level_tables.h"
#include "game/level_rooms.h"
#include "platform/rooms/room_file.h"
#include "screens/entrance.h"

namespace flagshot {

namespace {

RoomDef firstRoom() {
  RoomDef room;
  room.name = "room1";
  room.backgroundSprite = "bg_menu";
  room.background = fromHex(0x2A8A72);
  room.populate = [](World& w) { w.create<TitleScreen>(w.roomWidth() / 2, 620); };
  return room;
}

void loadPaths(GameDefinition& game, const std::filesystem::path& file,
               std::vector<std::string>& problems) {
  PathFile paths = loadPathFile(file);
  if (!paths.ok()) problems.push_back(paths.error);
  for (Path& p : paths.paths) game.paths.add(std::move(p));
  // Every path the level tables name exists, as a short still stroke until it is drawn.
  for (std::string_view name : pathNames()) {
    if (!game.paths.find(std::string(name)))
      game.paths.add(Path(std::string(name), {{0, 0}, {0, 0}}, true));
  }
}

}  // namespace

std::filesystem::path programDataDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path dir = exe.parent_path();
    if (std::filesystem::exists(dir / "fonts", ec)) return dir;
  }
  return FLAGSHOT_BUILD_DATA_DIR;
}

std::unique_ptr<Globals> newGlobals() {
  auto g = std::make_unique<Globals>();
  g->bannerId = FLAGSHOT_BANNER_ID;
  return g;
}

GameBuild buildGame(const std::filesystem::path& dataDir) {
  GameBuild build;
  build.game = std::make_unique<GameDefinition>();
  GameDefinition& game = *build.game;
  registerKinds(game.kinds);
  registerFonts(game.fonts, dataDir);
  game.defaultFont = "coin";
  registerSprites(game.sprites, game.fonts);
  registerSounds(game.sounds);
  loadPaths(game, dataDir / "levels" / "paths.tmj", build.problems);

  game.rooms.push_back(firstRoom());
  // Levels stand in ascending order, one after another; a refused file leaves its level out.
  for (int level = 1; level <= kLevelCount; ++level) {
    std::filesystem::path file = dataDir / "levels" / ("level" + std::to_string(level) + ".tmj");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    RoomFile layout = loadLevelFile(file, level, game);
    if (!layout.ok()) {
      build.problems.push_back(layout.error);
      continue;
    }
    build.levelProperties[level] = layout.properties;
    game.rooms.push_back(levelRoom(level, std::move(layout)));
    build.levels.push_back(level);
  }
  return build;
}

}  // namespace flagshot
