// PNG of the last drawn frame.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/world.h"

namespace flagshot {

// Empty on success, else what went wrong. A width below the room's, dividing it evenly, averages
// each square of room pixels into one.
std::string writeScreenshot(World& world, const std::string& path, int width);

// One picture of every level room as it first shows, numbered, `columns` to a row, each room
// shrunk to an eighth. The world is left in the last level.
std::string writeContactSheet(World& world, const std::vector<int>& levels, const std::string& path,
                              int columns = 10);

}  // namespace flagshot
