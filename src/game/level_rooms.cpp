/*
 * Turns a level file into a room in two steps. loadLevelFile reads the file and refuses one that
 * places template objects or lacks what the level's mode needs, leaving the reason in the room's
 * error. levelRoom then packs the accepted objects into a RoomDef whose populate creates them,
 * followed by the template's furniture. Callers test ok() in between, since a refused file still
 * comes back as a RoomFile.
 */
#include "game/level_rooms.h"

#include <map>
#include <memory>

#include "content/catalogue.h"
#include "content/level_tables.h"
#include "level/controller.h"
#include "level/slider.h"

namespace flagshot {

namespace {
// Template furniture, and the knob's place before any saved position applies.
constexpr double kSliderX = 64, kBoardY = 1558, kKnobY = 1283;
constexpr double kBadgeX = 890, kBadgeY = 42;  // level with the coin counter

// Kinds a level file may not place. A file that did so would put a second copy beside the one the
// template adds.
const char* const kTemplateKinds[] = {"obj_control", "obj_hiztahtasi", "obj_hizayar", "obj_hassasy",
                                      "obj_hassasa", "obj_leveller",   "obj_iniler"};
}  // namespace

RoomFile loadLevelFile(const std::filesystem::path& file, int level, const GameDefinition& game) {
  RoomFile room = loadRoomFile(file, game.kinds, game.sprites, game.roomWidth, game.roomHeight);
  if (!room.ok()) return room;
  std::map<std::string, int> counts;
  for (const PlacedObject& o : room.objects) {
    for (const char* t : kTemplateKinds) {
      if (o.kind == t) {
        room.error = file.string() + ": object " + std::to_string(o.fileId) + " (" + o.kind +
                     "): added by the level template, not placed in a level file";
        return room;
      }
    }
    // Counted after the template check, so the totals cover accepted objects; require reads them
    // below.
    ++counts[o.kind];
  }
  LevelMode mode = levelMode(level);
  // Tests one kind's count and writes the error itself. With exactlyOne, a count of 0 reads
  // "missing obj_ball (the player's ball)" and 2 reads "more than one obj_ball"; without it, 2
  // passes.
  auto require = [&](const char* kind, bool exactlyOne, const char* why) {
    int n = counts[kind];
    if (n == 0 || (exactlyOne && n > 1)) {
      room.error =
          file.string() + ": " + (n == 0 ? "missing " : "more than one ") + kind + " (" + why + ")";
      return false;
    }
    return true;
  };
  // The || stops at the first failure, so a missing ball is reported and the cue's test cannot
  // overwrite that error.
  if (!require("obj_ball", true, "the player's ball") || !require("obj_atici", true, "the cue"))
    return room;
  if (mode == LevelMode::greenZone && !require("obj_yesilbolge", true, "a green-zone level"))
    return room;
  // Several flags are allowed, but at least one is needed. A black-ball level passes this test too
  // before its own.
  if (mode != LevelMode::greenZone && !require("obj_bayrak", false, "the flag")) return room;
  if (mode == LevelMode::blackBall && !require("obj_balldiger", true, "a black-ball level"))
    return room;
  return room;
}

RoomDef levelRoom(int level, RoomFile layout) {
  RoomDef room;
  room.name = levelRoomName(level);
  room.backgroundSprite = "bg_table";
  room.background = fromHex(0x1F6F5C);
  // Shared and const, because populate is a copyable function that can run again on a later entry:
  // copies of it use one list, and no run changes it.
  auto objects = std::make_shared<const std::vector<PlacedObject>>(std::move(layout.objects));
  room.populate = [objects](World& w) {
    for (const PlacedObject& o : *objects) {
      // Used without a null test, so every kind named in the layout must be registered.
      const KindInfo* kind = w.kinds().find(o.kind);
      Instance& i = w.create(kind->id, o.x, o.y);
      i.xscale = o.xscale;
      i.yscale = o.yscale;
      i.angle = o.angle;
    }
    w.create<SliderBoard>(kSliderX, kBoardY);
    w.create<PowerKnob>(kSliderX, kKnobY);
    w.create<LevelController>(0, 0);
    w.create<LevelBadge>(kBadgeX, kBadgeY);
  };
  room.startCode = [level](World& w) { levelStartCode(w, level); };
  return room;
}

}  // namespace flagshot
