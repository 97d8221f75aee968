// PNG of the last drawn frame.
#pragma once

#include <string>

#include "platform/runtime/world.h"

namespace flagshot {

// Empty on success, else what went wrong.
std::string writeScreenshot(World& world, const std::string& path);

}  // namespace flagshot
