// Rooms are files plus templates: a room's Tiled file holds what differs (a level's walls and
// goals, a screen's buttons), and the template adds the same furniture to every room of its
// sort in a fixed creation order. Levels: the file's objects, then the slider board, the knob,
// the controller (which adds the fine buttons), the badge and the persistence controller.
// Screens: the persistence controller first, so the state is loaded before anything reads it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rooms/room_file.h"
#include "platform/runtime/world.h"

namespace flagshot {

enum class RoomSort { level, screen };

// Reads and checks a room file; a refused file gives its error, naming file and object.
RoomFile loadRoomLayout(const std::filesystem::path& file, RoomSort sort,
                        const GameDefinition& game);
// A level's file must also hold its ball, cue and goals.
RoomFile loadLevelFile(const std::filesystem::path& file, int level, const GameDefinition& game);
// The same checks on a file's text already read; `fileName` only names it in messages.
RoomFile readRoomLayout(std::string_view text, const std::string& fileName, RoomSort sort,
                        const GameDefinition& game);
RoomFile readLevelFile(std::string_view text, const std::string& fileName, int level,
                       const GameDefinition& game);

RoomDef levelRoom(int level, RoomFile layout);
// A level whose objects come when the room is populated, from a file read by then.
using LevelLayout = std::function<const std::vector<PlacedObject>&()>;
RoomDef levelRoom(int level, LevelLayout layout);
RoomDef screenRoom(std::string name, RoomFile layout);

// The screens in room order around the levels: the main menu and the nine pages before them,
// the shops and the settings after.
const std::vector<std::string>& screensBeforeLevels();
const std::vector<std::string>& screensAfterLevels();

}  // namespace flagshot
