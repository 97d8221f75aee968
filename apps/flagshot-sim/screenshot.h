// PNG of the last drawn frame.
#pragma once

#include <string>

#include "platform/runtime/world.h"

namespace flagshot {

// Empty on success, else what went wrong. A width below the room's, dividing it evenly, averages
// each square of room pixels into one.
std::string writeScreenshot(World& world, const std::string& path, int width);

}  // namespace flagshot
