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

struct GameBuild {
  std::unique_ptr<GameDefinition> game;
  std::vector<std::string> problems;  // level or path files refused, one message each
  std::vector<int> levels;            // the level numbers whose rooms exist, ascending
  std::map<int, std::map<std::string, std::string>> levelProperties;  // each level file's own
};

// `dataDir` holds fonts/ and levels/ (the folder of the binaries).
GameBuild buildGame(const std::filesystem::path& dataDir);
std::unique_ptr<Globals> newGlobals();
// Where fonts/, levels/ and screens/ are: the folder of the running program in the build tree,
// PREFIX/share/games/flagshot when installed.
std::filesystem::path programDataDir();

void registerKinds(KindRegistry& kinds);

}  // namespace flagshot
