/*
 * Builds the rooms of the game, levels and plain screens, from layout files plus a fixed template.
 * The load and read functions take a file or its text through the same checks, and a failed check
 * leaves its message in the RoomFile's error. levelRoom and screenRoom wrap the accepted objects
 * in a populate function, which creates them through place and adds the template's own objects.
 * The two screen lists give the rooms that stand before and after the levels in the room order.
 */
#include "game/rooms.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>

#include "content/catalogue.h"
#include "controls/hud.h"
#include "level/controller.h"
#include "level/layout.h"
#include "level/slider.h"
#include "settings/persistence.h"
#include "state/globals.h"

namespace flagshot {

namespace {

// Kinds refused in a level file. The two fine buttons are on the list although levelRoom does not
// create them itself.
const char* const kLevelTemplate[] = {
    LevelController::kName, SliderBoard::kName, PowerKnob::kName,     FineUpButton::kName,
    FineDownButton::kName,  LevelBadge::kName,  SaveController::kName};
const char* const kScreenTemplate[] = {SaveController::kName};

using Objects = std::shared_ptr<const std::vector<PlacedObject>>;

// Creates the objects in the order of the list, then sets scale, angle and properties on each new
// instance. Both lookups are dereferenced untested, so every kind and property name in the list
// must be known to the registry.
void place(World& w, const std::vector<PlacedObject>& objects) {
  for (const PlacedObject& o : objects) {
    const KindInfo& kind = *w.kinds().find(o.kind);
    Instance& i = w.create(kind.id, o.x, o.y);
    i.xscale = o.xscale;
    i.yscale = o.yscale;
    i.angle = o.angle;
    for (const PropertyValue& v : o.properties) {
      const PropertyDef& def = *kind.findProperty(v.name);
      // def.number and def.text are pointers to members of the instance, and a null one means the
      // property has no value of that type. The value goes straight into the field the kind
      // registered for it.
      if (def.number) i.*def.number = v.number;
      if (def.text) i.*def.text = v.text;
    }
  }
}

}  // namespace

namespace {

// Objects the template adds have no place in a room file.
RoomFile checkLayout(RoomFile room, const std::string& fileName, RoomSort sort) {
  if (!room.ok()) return room;
  // A span, because the two templates are arrays of different lengths and one variable has to
  // refer to either.
  std::span<const char* const> added(kScreenTemplate);
  if (sort == RoomSort::level) added = kLevelTemplate;
  for (const PlacedObject& o : room.objects) {
    if (std::any_of(added.begin(), added.end(), [&](const char* t) { return o.kind == t; })) {
      room.error = fileName + ": object " + std::to_string(o.fileId) + " (" + o.kind +
                   "): added by the room template, not placed in a room file";
      return room;
    }
  }
  return room;
}

// The template check comes first, and its error is returned as it stands. The counts after it then
// decide whether the level has the pieces its mode needs.
RoomFile checkLevel(RoomFile room, const std::string& fileName, int level) {
  room = checkLayout(std::move(room), fileName, RoomSort::level);
  if (!room.ok()) return room;
  std::map<std::string, int> counts;
  for (const PlacedObject& o : room.objects) ++counts[o.kind];
  LevelMode mode = levelMode(level);
  // Returns false once it has written the error, so the callers below can return the room at once
  // and keep the first message.
  auto require = [&](const char* kind, bool exactlyOne, const char* why) {
    int n = counts[kind];
    if (n == 0 || (exactlyOne && n > 1)) {
      room.error =
          fileName + ": " + (n == 0 ? "missing " : "more than one ") + kind + " (" + why + ")";
      return false;
    }
    return true;
  };
  if (!require("obj_ball", true, "the player's ball") || !require("obj_atici", true, "the cue"))
    return room;
  if (mode == LevelMode::greenZone && !require("obj_yesilbolge", true, "a green-zone level"))
    return room;
  // A green-zone level may do without a flag; the other modes need one or more. A black-ball level
  // must pass this and the next test.
  if (mode != LevelMode::greenZone && !require("obj_bayrak", false, "the flag")) return room;
  if (mode == LevelMode::blackBall && !require("obj_balldiger", true, "a black-ball level"))
    return room;
  return room;
}

}  // namespace

RoomFile loadRoomLayout(const std::filesystem::path& file, RoomSort sort,
                        const GameDefinition& game) {
  return checkLayout(loadRoomFile(file, game), file.string(), sort);
}

RoomFile loadLevelFile(const std::filesystem::path& file, int level, const GameDefinition& game) {
  return checkLevel(loadRoomFile(file, game), file.string(), level);
}

// The same check as loadRoomLayout for text already in memory; fileName serves the messages.
RoomFile readRoomLayout(std::string_view text, const std::string& fileName, RoomSort sort,
                        const GameDefinition& game) {
  return checkLayout(readRoomFile(text, fileName, game), fileName, sort);
}

RoomFile readLevelFile(std::string_view text, const std::string& fileName, int level,
                       const GameDefinition& game) {
  return checkLevel(readRoomFile(text, fileName, game), fileName, level);
}

RoomDef levelRoom(int level, RoomFile layout) {
  Objects objects = std::make_shared<const std::vector<PlacedObject>>(std::move(layout.objects));
  // The captured pointer keeps the vector alive as long as the room can ask for it. The written
  // return type matters: without it the lambda would return a copy of the vector, not a reference
  // to it.
  return levelRoom(level, [objects]() -> const std::vector<PlacedObject>& { return *objects; });
}

// Takes a function in place of a list, so the objects are asked for when the room is populated.
// That lets buildGame create all level rooms at once and leave a file unread until its room is
// entered.
RoomDef levelRoom(int level, LevelLayout layout) {
  RoomDef room;
  room.name = levelRoomName(level);
  room.backgroundSprite = "bg_table";
  room.background = fromHex(0x1F6F5C);
  room.populate = [layout = std::move(layout)](World& w) {
    place(w, layout());
    // layout:: still means the namespace here, although the captured variable has the same name: a
    // name before :: is looked up without regard to variables.
    w.create<SliderBoard>(layout::kSliderX, layout::kBoardY);
    w.create<PowerKnob>(layout::kSliderX, kDefaultKnobY);
    w.create<LevelController>(0, 0);
    w.create<LevelBadge>(hud::kLevelBadge.x, hud::kLevelBadge.y);
    w.create<SaveController>(0, 0);
  };
  // The level is captured by value, as the function outlives this call.
  room.startCode = [level](World& w) { levelStartCode(w, level); };
  return room;
}

RoomDef screenRoom(std::string name, RoomFile layout) {
  RoomDef room;
  room.name = std::move(name);
  room.backgroundSprite = "bg_menu";
  room.background = fromHex(0x2A8A72);
  Objects objects = std::make_shared<const std::vector<PlacedObject>>(std::move(layout.objects));
  room.populate = [objects](World& w) {
    // Created ahead of the file's objects, whereas in a level it comes last.
    w.create<SaveController>(0, 0);
    place(w, *objects);
  };
  return room;
}

// Each name serves twice in buildGame, as the room's name and as the file screens/NAME.tmj, so an
// entry needs a file of exactly that spelling. The static vector is built at the first call, and
// the returned reference stays valid afterwards.
const std::vector<std::string>& screensBeforeLevels() {
  static const std::vector<std::string> names = {"room1",   "bolum10", "bolum20", "bolum30",
                                                 "bolum40", "bolum50", "bolum60", "bolum70",
                                                 "bolum80", "bolum90"};
  return names;
}

const std::vector<std::string>& screensAfterLevels() {
  static const std::vector<std::string> names = {"ballbuy", "istekabuy", "ayarlar"};
  return names;
}

}  // namespace flagshot
