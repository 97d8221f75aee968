// Level rooms: a level's file (what differs per level) plus the template that adds the same
// furniture to every level, in a fixed creation order after the file's objects.
#pragma once

#include <filesystem>
#include <string>

#include "platform/rooms/room_file.h"
#include "platform/runtime/world.h"

namespace flagshot {

// Reads and checks levels/levelN.tmj: a refused file gives its error, naming file and object.
RoomFile loadLevelFile(const std::filesystem::path& file, int level, const GameDefinition& game);
RoomDef levelRoom(int level, RoomFile layout);

}  // namespace flagshot
