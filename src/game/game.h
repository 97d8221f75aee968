// The one place that wires the game: every kind, sprite, sound, font, path and room, and the
// room order. Built once per process and shared by every world.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/world.h"
#include "state/globals.h"

namespace flagshot {

// When the 90 level files are read: all while the game is built, or later, a few at a time
// (readLevels), so that a page shows room1 without waiting for them.
enum class LevelReading { atBuild, later };

struct LevelShelf;  // the level files, read on demand

struct GameBuild {
  std::unique_ptr<GameDefinition> game;
  std::vector<std::string> problems;  // level or path files refused, one message each
  std::vector<int> levels;            // the level numbers whose rooms exist, ascending
  std::map<int, std::map<std::string, std::string>> levelProperties;  // each level file's own
  std::shared_ptr<LevelShelf> unread;  // levels read later: those not all read yet
};

// `dataDir` holds fonts/ and levels/ (the folder of the binaries). Read later, every level's
// room exists at once; one entered first reads its own file then.
GameBuild buildGame(const std::filesystem::path& dataDir,
                    LevelReading reading = LevelReading::atBuild);
// Reads at most `count` of the level files left for later, in order, and once all are read
// adds the refused ones to `problems` and each one's properties to `levelProperties`: true
// then (and at once for a build that read them all).
bool readLevels(GameBuild& build, int count);
std::unique_ptr<Globals> newGlobals();
// Where fonts/, levels/ and screens/ are: the folder of the running program in the build tree,
// PREFIX/share/games/flagshot when installed.
std::filesystem::path programDataDir();

void registerKinds(KindRegistry& kinds);

}  // namespace flagshot
