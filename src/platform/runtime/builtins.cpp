/*
 * Gives tools access to an instance's numbers by name, through plain chains of comparisons. The
 * list, the read chain and the write chain are separate, so a new name must be added to each of
 * them, or left out of the write chain if it is read only.
 */
#include "platform/runtime/builtins.h"

namespace flagshot {

const std::vector<std::string>& builtinNames() {
  static const std::vector<std::string> names = {"x",      "y",      "speed",    "direction",
                                                 "hspeed", "vspeed", "friction", "angle",
                                                 "xscale", "yscale", "tint",     "id"};
  return names;
}

bool isBuiltin(const std::string& name) {
  for (const std::string& n : builtinNames())
    if (n == name) return true;
  // The sprite counts as a built-in but is no number, so it is not in the list, and readBuiltin
  // and writeBuiltin turn it down.
  return name == "sprite";
}

std::optional<double> readBuiltin(const Instance& i, const std::string& name) {
  if (name == "x") return i.x;
  if (name == "y") return i.y;
  if (name == "speed") return i.speed();
  if (name == "direction") return i.direction();
  if (name == "hspeed") return i.hspeed();
  if (name == "vspeed") return i.vspeed();
  if (name == "friction") return i.friction;
  if (name == "angle") return i.angle;
  if (name == "xscale") return i.xscale;
  if (name == "yscale") return i.yscale;
  if (name == "tint") return static_cast<double>(i.tint);
  if (name == "id") return i.id();
  return std::nullopt;
}

// Writing hspeed or vspeed recomputes both speed and direction: at speed -3 along 0, writing
// hspeed -3 leaves speed 3 along 180.
bool writeBuiltin(Instance& i, const std::string& name, double v) {
  if (name == "x")
    i.x = v;
  else if (name == "y")
    i.y = v;
  else if (name == "speed")
    i.setSpeed(v);
  else if (name == "direction")
    i.setDirection(v);
  else if (name == "hspeed")
    i.setHspeed(v);
  else if (name == "vspeed")
    i.setVspeed(v);
  else if (name == "friction")
    i.friction = v;
  else if (name == "angle")
    i.angle = v;
  else if (name == "xscale")
    i.xscale = v;
  else if (name == "yscale")
    i.yscale = v;
  else if (name == "tint")
    i.tint = static_cast<Colour>(v);
  else
    return false;
  return true;
}

}  // namespace flagshot
