#include "apps/common/invariants.h"

#include <cmath>
#include <sstream>

#include "platform/runtime/builtins.h"
#include "state/globals.h"

namespace flagshot {

namespace {

std::string describe(World& w, const Instance& i) {
  std::ostringstream out;
  out << w.roomName() << " frame " << w.frameCount() << ": " << w.kinds().find(i.kind())->name
      << " " << i.id() << " at (" << i.x << ", " << i.y << ")";
  return out.str();
}

std::string checkGlobals(Globals& g, PlayedBy playedBy) {
  for (const StateField& f : g.fields()) {
    if (f.number && !std::isfinite(*f.number)) return "global " + f.name + " is not finite";
  }
  if (playedBy == PlayedBy::script) return {};
  std::ostringstream out;
  if (g.coins < 0) out << "coins below 0: " << g.coins;
  if (g.level < 1 || g.level > 91) out << "level outside 1..91: " << g.level;
  const double Globals::*flags[] = {&Globals::soundOn,   &Globals::ownsCue2,  &Globals::ownsCue3,
                                    &Globals::ownsBall2, &Globals::ownsBall3, &Globals::ownsBall4,
                                    &Globals::ownsBall5, &Globals::ownsBall6};
  for (const double Globals::*flag : flags) {
    if (g.*flag != 0 && g.*flag != 1) out << "a flag neither 0 nor 1: " << g.*flag;
  }
  return out.str();
}

}  // namespace

std::string brokenInvariant(World& w, PlayedBy playedBy) {
  if (std::string broken = checkGlobals(w.state<Globals>(), playedBy); !broken.empty()) {
    std::ostringstream out;
    out << w.roomName() << " frame " << w.frameCount() << ": " << broken;
    return out.str();
  }
  for (Instance* i : w.liveInstances()) {
    const KindInfo& kind = *w.kinds().find(i->kind());
    for (const std::string& name : builtinNames()) {
      if (!std::isfinite(*readBuiltin(*i, name)))
        return describe(w, *i) + ": " + name + " is not finite";
    }
    for (const FieldDef& f : kind.fields) {
      if (!std::isfinite(i->*f.member)) return describe(w, *i) + ": " + f.name + " is not finite";
    }
    if (playedBy == PlayedBy::script || !kind.swept || !i->sprite) continue;
    // A ball: inside its room, clear of every solid it reacts to.
    if (i->x < 0 || i->x > w.roomWidth() || i->y < 0 || i->y > w.roomHeight())
      return describe(w, *i) + ": out of its room";
    for (const CollisionRule& rule : kind.collisions) {
      const KindInfo& other = *w.kinds().find(rule.other);
      if (!other.solid) continue;
      for (Instance* o : w.liveInstances()) {
        if (o->kind() == rule.other && o->sprite && w.touching(*i, *o))
          return describe(w, *i) + ": inside " + other.name + " " + std::to_string(o->id());
      }
    }
  }
  return {};
}

}  // namespace flagshot
