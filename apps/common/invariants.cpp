/*
 * Looks through a world and describes the first thing found broken, globals before live instances.
 * Finite numbers are required whoever played; the stricter rules on saved values and swept kinds
 * are skipped when a script played. An empty string means nothing was found.
 */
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
  // Touches keep every saved value among those the game writes itself.
  for (const SaveEntry& e : saveEntries()) {
    // A value passes when the entry's own reader gives it back unchanged; one it refuses or turns
    // into another number is reported.
    if (auto read = e.read(g.*e.value); read && *read == g.*e.value) continue;
    std::ostringstream out;
    out << "saved " << e.section << " " << e.key
        << " holds a value the game never writes: " << g.*e.value;
    return out.str();
  }
  return {};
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
      if (!std::isfinite(f.get(*i))) return describe(w, *i) + ": " + f.name + " is not finite";
    }
    // Comparisons with NaN are false, so the finite checks above must come first: a NaN position
    // would otherwise pass as inside the room.
    if (playedBy == PlayedBy::script || !kind.swept || !i->sprite) continue;
    // A ball: inside its room, clear of every solid it reacts to.
    if (i->x < 0 || i->x > w.roomWidth() || i->y < 0 || i->y > w.roomHeight())
      return describe(w, *i) + ": out of its room";
    // Only kinds this one has a collision rule for are tried, so overlapping a solid it has no
    // rule for is accepted.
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
