// The built-in properties of every instance by name, for tools that reach them by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/instance.h"

namespace flagshot {

// The numeric built-ins: x, y, speed, direction, hspeed, vspeed, friction, angle, xscale,
// yscale, tint, id (read only). The sprite is reached by name apart.
const std::vector<std::string>& builtinNames();
bool isBuiltin(const std::string& name);
std::optional<double> readBuiltin(const Instance& instance, const std::string& name);
// False for an unknown or read-only name.
bool writeBuiltin(Instance& instance, const std::string& name, double value);

}  // namespace flagshot
