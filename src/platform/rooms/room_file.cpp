/*
 * Tiled map JSON is turned into a room's placed objects and properties, or into a list of paths.
 * The load functions fetch a file's bytes and pass them to the matching read function, which
 * parses the text within limits, finds the one object layer and converts its objects in file
 * order. Helpers throw Refused at the first fault, callers add where it happened, and guarded()
 * turns it into the result's error. A result is therefore either complete or holds nothing but an
 * error.
 */
#include "platform/rooms/room_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/math/numbers.h"
#include "platform/rooms/json_text.h"
#include "platform/rooms/room_limits.h"
#include "platform/storage/regular_file.h"
#include "platform/text/excerpt.h"

namespace flagshot {

namespace {

using nlohmann::json;

// Thrown inside a reader with what is wrong; the reader adds the file's name.
struct Refused {
  // One piece of the final message, extended on the way out. "is 12, outside 0 .. 10" gains
  // "property 'speed'" in readObjectProperties(), then the object from describe(), then the file's
  // name in guarded().
  std::string what;
};

// Stream formatting keeps six significant digits and drops trailing zeros: 0.5 shows as "0.5",
// where std::to_string would give "0.500000".
std::string shown(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Both bounds are included. A number written as 4.0 passes, since the test is on the value and not
// on how the JSON spells it.
bool isWhole(const json& v, double lo, double hi) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}

// An optional text field: "" when absent, nothing when it is there but not text.
std::optional<std::string> optionalText(const json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end()) return std::string();
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A name the file gives, as a message shows it: plainly when it is a short word (a kind's
// name), quoted as an excerpt otherwise.
std::string nameShown(const std::string& name) {
  bool word = name.size() <= kExcerptBytes && std::all_of(name.begin(), name.end(), [](char c) {
                // The cast matters: std::isalnum is undefined for a negative char, which bytes of
                // UTF-8 text can be.
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
              });
  return word ? name : excerpt(name);
}

// "object 4 'gate' (obj_wall)", from whatever of id, name and class is well formed; an object
// whose id is not is named by its place in the layer.
std::string describe(const json& o, std::size_t index) {
  // This runs while a refusal is being worded, often about this very object, so a field of the
  // wrong type is left out through optionalText() instead of raising a second refusal through
  // text().
  std::ostringstream out;
  if (o.is_object() && o.contains("id") && isWhole(o["id"], 1, limits::kMaxObjectId)) {
    out << "object " << o["id"].get<long long>();
  } else {
    // The index counts from 0, the message from 1.
    out << "the layer's object number " << index + 1;
  }
  if (!o.is_object()) return out.str();
  std::string name = optionalText(o, "name").value_or(""),
              type = optionalText(o, "type").value_or("");
  // The kind is looked for under "type" and then "class", the same order as in placeObject().
  if (type.empty()) type = optionalText(o, "class").value_or("");
  if (!name.empty()) out << " " << excerpt(name);
  if (!type.empty()) out << " (" << nameShown(type) << ")";
  return out.str();
}

// The value of an optional text field, "" when absent.
std::string text(const json& o, const char* key) {
  std::optional<std::string> value = optionalText(o, key);
  if (!value) throw Refused{"'" + std::string(key) + "' is not text"};
  return *value;
}

bool flag(const json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end()) return false;
  if (!it->is_boolean()) throw Refused{"'" + std::string(key) + "' is not true or false"};
  return it->get<bool>();
}

// An optional number, 0 when absent, finite and within [lo, hi].
double number(const json& o, const char* key, double lo, double hi) {
  auto it = o.find(key);
  // The 0 for an absent field is not held against lo and hi; a caller that cannot accept 0 has to
  // test for it, as placeObject() does for width and height.
  if (it == o.end()) return 0;
  if (!it->is_number()) throw Refused{"'" + std::string(key) + "' is not a number"};
  double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) {
    throw Refused{"'" + std::string(key) + "' is " + shown(v) + ", outside " + shown(lo) + " .. " +
                  shown(hi)};
  }
  return v;
}

json readMap(std::string_view text) {
  JsonText read = readJsonText(text, {.nesting = limits::kMaxNesting,
                                      .textBytes = limits::kMaxTextBytes,
                                      .values = limits::kMaxJsonValues});
  if (!read.ok()) throw Refused{read.error};
  if (!read.value.is_object()) throw Refused{"not a Tiled map"};
  // The document is moved out, not copied, as it can be large.
  return std::move(read.value);
}

// A file's objects, each one a room's instance or a path, held to a number a frame can carry.
void checkObjectCount(const json& objects, const char* what) {
  if (objects.size() <= limits::kMaxRoomObjects) return;
  // With more than the limit present, the element at index `past` exists and is the first one too
  // many, so the message names that one.
  std::size_t past = limits::kMaxRoomObjects;
  throw Refused{describe(objects[past], past) + ": more " + what + " than a file may hold (" +
                std::to_string(objects.size()) + ", at most " + std::to_string(past) + ")"};
}

// The single object layer of a map.
const json& objectLayer(const json& map) {
  // The result refers into `map`, so the map must outlive every use of it. The walk goes on after
  // a match so that a second object layer is noticed; only the top-level list is searched, not
  // layers nested in a group.
  const json* found = nullptr;
  auto layers = map.find("layers");
  if (layers == map.end() || !layers->is_array()) throw Refused{"no layers"};
  std::size_t index = 0;
  for (const json& layer : *layers) {
    // Counted before anything is skipped, so the number in a message is the layer's place in the
    // file, from 1.
    ++index;
    if (!layer.is_object()) continue;
    std::string type;
    try {
      type = text(layer, "type");
    } catch (const Refused& r) {
      throw Refused{"layer " + std::to_string(index) + ": " + r.what};
    }
    if (type != "objectgroup") continue;
    if (found) throw Refused{"more than one object layer"};
    found = &layer;
  }
  if (!found || !found->contains("objects") || !(*found)["objects"].is_array())
    throw Refused{"no object layer"};
  return (*found)["objects"];
}

// A map's size in pixels: tile counts and tile sizes are whole numbers.
double mapExtent(const json& map, const char* count, const char* tile) {
  // Two whole factors of at most 1e6 give at most 1e12, which a double holds exactly.
  // readRoomFile() can therefore compare sizes with !=: 30 tiles of 32 px are exactly 960.
  constexpr double kMaxTiles = 1e6;
  for (const char* key : {count, tile}) {
    auto it = map.find(key);
    if (it == map.end()) throw Refused{"the map has no '" + std::string(key) + "'"};
    if (!isWhole(*it, 1, kMaxTiles))
      throw Refused{"the map's '" + std::string(key) + "' is not a whole number from 1 to 1e6"};
  }
  return map[count].get<double>() * map[tile].get<double>();
}

void readProperties(const json& map, std::map<std::string, std::string>& out) {
  auto props = map.find("properties");
  if (props == map.end()) return;
  if (!props->is_array()) throw Refused{"the map's properties are not a list"};
  for (const json& p : *props) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
      throw Refused{"a map property without a name and a value"};
    const json& v = p["value"];
    std::string name = p["name"].get<std::string>();
    if (!v.is_string() && !v.is_number() && !v.is_boolean())
      throw Refused{"the map property " + excerpt(name) + " is not text, a number or true/false"};
    // Text is stored without quotes, other values as their JSON spelling: true becomes "true", 3
    // becomes "3". A name given twice keeps the last value, unlike an object's properties, where
    // that is refused.
    out[name] = v.is_string() ? v.get<std::string>() : v.dump();
  }
}

// These are the type names as Tiled writes them in the file. Text leaves the switch and shares the
// final return.
const char* tiledType(PropertyType type) {
  switch (type) {
    case PropertyType::integer:
      return "int";
    case PropertyType::real:
      return "float";
    case PropertyType::text:
      break;
  }
  return "string";
}

// The value of one of an object's custom properties, checked against its declaration.
void readPropertyValue(const json& p, const PropertyDef& def, const GameDefinition& game,
                       PropertyValue& out) {
  // An absent type reads as "", which matches none of the names from tiledType(), so a property
  // must state its type.
  std::string type = text(p, "type");
  if (type != tiledType(def.type))
    throw Refused{"is of type " + excerpt(type) + ", not " + tiledType(def.type)};
  auto v = p.find("value");
  if (v == p.end()) throw Refused{"has no value"};
  if (def.type == PropertyType::text) {
    if (!v->is_string()) throw Refused{"is not text"};
    out.text = v->get<std::string>();
    // Emptiness is refused first, so the lookups below are never asked for an empty name.
    if (out.text.empty()) throw Refused{"is empty"};
    // The paths and sprites of `game` must be filled in before a room that names them is read, or
    // every such name is refused here.
    if (def.names == PropertyNames::path && !game.paths.find(out.text))
      throw Refused{"names no path: " + excerpt(out.text)};
    if (def.names == PropertyNames::sprite && !game.sprites.find(out.text))
      throw Refused{"names no sprite: " + excerpt(out.text)};
    return;
  }
  if (!v->is_number()) throw Refused{"is not a number"};
  out.number = v->get<double>();
  if (!std::isfinite(out.number) || out.number < def.min || out.number > def.max) {
    throw Refused{"is " + shown(out.number) + ", outside " + shown(def.min) + " .. " +
                  shown(def.max)};
  }
  // Only the value must be whole: an integer property written as 3.0 is accepted.
  if (def.type == PropertyType::integer && out.number != std::floor(out.number))
    throw Refused{"is not a whole number"};
}

// An object's custom properties: each one its kind declares, once, then checked together.
PropertyValues readObjectProperties(const json& o, const KindInfo& kind,
                                    const GameDefinition& game) {
  // The values keep the file's order, and a declared property the object leaves out has no entry.
  // Code that looks one up must expect to find nothing, as findValue() does by returning null.
  PropertyValues values;
  auto props = o.find("properties");
  if (props == o.end()) return values;
  if (!props->is_array()) throw Refused{"its properties are not a list"};
  for (const json& p : *props) {
    if (!p.is_object()) throw Refused{"a property is not a JSON object"};
    std::string name = text(p, "name");
    if (name.empty()) throw Refused{"a property has no name"};
    const PropertyDef* def = kind.findProperty(name);
    if (!def) {
      std::string taken;
      // The message lists what the kind does take, so that a misspelled name is easy to put right.
      for (const PropertyDef& d : kind.properties) taken += (taken.empty() ? "" : ", ") + d.name;
      throw Refused{"property " + excerpt(name) + ": " + kind.name + " takes " +
                    (taken.empty() ? "no properties" : taken)};
    }
    for (const PropertyValue& seen : values)
      if (seen.name == name) throw Refused{"property " + excerpt(name) + " is set twice"};
    PropertyValue value{name, 0, {}};
    try {
      readPropertyValue(p, *def, game, value);
    } catch (const Refused& r) {
      // No colon is added, because the messages of readPropertyValue() start with a verb and
      // complete this sentence.
      throw Refused{"property " + excerpt(name) + " " + r.what};
    }
    values.push_back(std::move(value));
  }
  // The kind's own check is optional and sees the whole set at once, so it can judge values
  // against each other. An empty string means it has no objection.
  if (kind.checkProperties) {
    std::string wrong = kind.checkProperties(values);
    if (!wrong.empty()) throw Refused{wrong};
  }
  return values;
}

const PropertyValue* findValue(const PropertyValues& values, const std::string& name) {
  for (const PropertyValue& v : values)
    if (v.name == name) return &v;
  return nullptr;
}

std::string shownValue(const PropertyValue* v, const PropertyDef& def) {
  if (!v) return "not set";
  return def.type == PropertyType::text ? excerpt(v->text) : shown(v->number);
}

// Every object of a kind holds the same value of a kind-wide property as the kind's first
// object in the file, or leaves it out as that one does.
void checkKindWide(const json& objects, const std::vector<PlacedObject>& placed,
                   const KindRegistry& kinds) {
  // Maps a kind to the index of its first object. Comparing every later object with that one is
  // enough to make them all equal. The same index is used in `objects` and `placed`, so the two
  // must run in step, one placed object for each JSON object.
  std::map<std::string, std::size_t> firstOfKind;
  for (std::size_t index = 0; index < placed.size(); ++index) {
    const PlacedObject& o = placed[index];
    auto [first, fresh] = firstOfKind.emplace(o.kind, index);
    if (fresh) continue;
    const PlacedObject& model = placed[first->second];
    // The lookup is used without a null test because placeObject() has already refused objects of
    // an unknown kind.
    for (const PropertyDef& def : kinds.find(o.kind)->properties) {
      if (def.sharing != PropertySharing::kindWide) continue;
      const PropertyValue *mine = findValue(o.properties, def.name),
                          *theirs = findValue(model.properties, def.name);
      // Either both leave the property out, or both set it to equal values. Comparing number and
      // text together works for every type, since the one not in use keeps its initial 0 or empty
      // text.
      bool same = !mine == !theirs &&
                  (!mine || (mine->number == theirs->number && mine->text == theirs->text));
      if (same) continue;
      throw Refused{describe(objects[index], index) + ": property '" + def.name + "' is " +
                    shownValue(mine, def) + ", but " + shownValue(theirs, def) + " on " +
                    describe(objects[first->second], first->second) + ": every " + o.kind +
                    " of a room does the same"};
    }
  }
}

// Tiled gives a rectangle's top left corner, its size and a clockwise rotation about that corner.
// The placed object instead holds where the sprite's origin lands, scale factors and a
// counterclockwise angle.
PlacedObject placeObject(const json& o, const GameDefinition& game) {
  const double roomWidth = game.roomWidth, roomHeight = game.roomHeight;
  const double reachX = limits::kRoomsReach * roomWidth, reachY = limits::kRoomsReach * roomHeight;
  const double maxSize = limits::kRoomsReach * std::max(roomWidth, roomHeight);
  // Both fields are read even when the first is enough, so a "class" that is not text is refused
  // in any case.
  std::string kindName = text(o, "type"), className = text(o, "class");
  if (kindName.empty()) kindName = className;
  if (kindName.empty()) throw Refused{"has no class naming its kind"};
  const KindInfo* kind = game.kinds.find(kindName);
  if (!kind) throw Refused{"unknown kind " + excerpt(kindName)};
  // The result is dropped on purpose: the call only refuses a name that is not text.
  text(o, "name");
  PlacedObject placed;
  placed.kind = kindName;
  placed.properties = readObjectProperties(o, *kind, game);
  if (o.contains("id")) {
    if (!isWhole(o["id"], 1, limits::kMaxObjectId))
      throw Refused{"'id' is not a whole number from 1 to " + shown(limits::kMaxObjectId)};
    placed.fileId = o["id"].get<int>();
  }
  double x = number(o, "x", -reachX, reachX), y = number(o, "y", -reachY, reachY);
  double w = number(o, "width", 0, maxSize), h = number(o, "height", 0, maxSize);
  // Any finite angle, reduced to one turn (exactly, so a turn's worth or less is kept as is).
  double rotation = std::fmod(number(o, "rotation", -HUGE_VAL, HUGE_VAL), 360.0);
  // The sign flips with the sense of rotation: 90 clockwise is stored as 270. Zero is handled
  // apart so that it never becomes a negative zero.
  placed.angle = rotation == 0 ? 0 : normalizeDegrees(-rotation);
  const Sprite* sprite = game.sprites.find(kind->sprite);
  // A point, or an object whose kind has no sprite to be found, has no size to scale by and no
  // origin to offset. Its x and y are the position, and its width and height, though checked
  // above, are not used.
  if (flag(o, "point") || !sprite) {
    placed.x = x;
    placed.y = y;
    return placed;
  }
  // This also catches a missing width or height, which number() reads as 0.
  if (w <= 0 || h <= 0) throw Refused{"a rectangle needs a width and a height above 0"};
  // A rectangle 64 px wide over a sprite 32 px wide gives a scale of 2.
  placed.xscale = w / sprite->width();
  placed.yscale = h / sprite->height();
  for (double scale : {placed.xscale, placed.yscale}) {
    if (scale < limits::kMinScale || scale > limits::kMaxScale) {
      throw Refused{"its size " + shown(w) + " x " + shown(h) + " scales its " +
                    std::to_string(sprite->width()) + " x " + std::to_string(sprite->height()) +
                    " sprite by " + shown(scale) + ", outside " + shown(limits::kMinScale) +
                    " .. " + shown(limits::kMaxScale)};
    }
  }
  // The origin, scaled, then turned clockwise about the top left as Tiled does.
  double ox = sprite->originX() * placed.xscale, oy = sprite->originY() * placed.yscale;
  // The file's clockwise rotation is used here, not placed.angle. With y down, an offset of (10,
  // 0) at rotation 90 gives (0, 10), so the origin lands 10 px below the corner.
  double c = degCos(rotation), s = degSin(rotation);
  placed.x = x + ox * c - oy * s;
  placed.y = y + ox * s + oy * c;
  // The corner was within reach, but size and rotation can still carry the origin beyond it.
  if (std::fabs(placed.x) > reachX || std::fabs(placed.y) > reachY)
    throw Refused{"its origin falls at (" + shown(placed.x) + ", " + shown(placed.y) +
                  "), too far outside the room"};
  return placed;
}

Path readPath(const json& o, double roomWidth, double roomHeight) {
  const double reachX = limits::kRoomsReach * roomWidth, reachY = limits::kRoomsReach * roomHeight;
  std::string name = text(o, "name");
  // The shape decides whether the path closes: a polygon does, a polyline stays open. If an object
  // has both, the polygon is used.
  bool closed = o.contains("polygon");
  const char* key = closed ? "polygon" : "polyline";
  if (!o.contains(key) || !o[key].is_array() || o[key].size() < 2)
    throw Refused{"a path needs a polyline or polygon of 2 or more points"};
  // Searching backward from position 0 can match only at the very start, so this is a prefix test.
  if (name.rfind("p_", 0) != 0) throw Refused{"a path's name starts with p_"};
  double x0 = number(o, "x", -reachX, reachX), y0 = number(o, "y", -reachY, reachY);
  std::vector<Vec2> points;
  std::size_t index = 0;
  for (const json& p : o[key]) {
    ++index;
    if (!p.is_object() || !p.contains("x") || !p.contains("y"))
      throw Refused{"point " + std::to_string(index) + " is not an x and y pair"};
    try {
      // Points are relative to the object's own position. An object at -reachX may have a point at
      // +reachX, which is an offset of 2 * reachX, hence the doubled range; the sum is then held
      // to the single reach.
      double px = x0 + number(p, "x", -2 * reachX, 2 * reachX);
      double py = y0 + number(p, "y", -2 * reachY, 2 * reachY);
      if (std::fabs(px) > reachX || std::fabs(py) > reachY)
        throw Refused{"lies at (" + shown(px) + ", " + shown(py) + "), too far outside the room"};
      points.push_back({px, py});
    } catch (const Refused& r) {
      throw Refused{"point " + std::to_string(index) + ": " + r.what};
    }
  }
  Path path(name, std::move(points), closed);
  // Points that coincide or nearly so pass the count of 2 but give no length to move along. The
  // negated comparison would refuse a NaN length as well.
  if (!(path.length() >= limits::kMinPathLength))
    throw Refused{"a path " + shown(path.length()) + " px long is too short to follow"};
  return path;
}

// The file's bytes; only a regular file of sensible size is read (a pipe would never end).
std::string readBytes(const std::filesystem::path& file) {
  std::string bytes;
  switch (readRegularFile(file, bytes, limits::kMaxRoomFileBytes)) {
    case FileRead::kRead:
      return bytes;
    case FileRead::kNotRegular:
      throw Refused{"not a regular file"};
    case FileRead::kTooLarge:
      // The shift turns bytes into MiB: 4194304 shows as 4.
      throw Refused{"larger than " + std::to_string(limits::kMaxRoomFileBytes >> 20) + " MiB"};
    // A missing file and a failed read share one message, thrown after the switch.
    case FileRead::kMissing:
    case FileRead::kFailed:
      break;
  }
  throw Refused{"cannot be read"};
}

// Runs a reader; a refusal, or anything else thrown, becomes the result's error, prefixed with
// the file's name. A library's own text names neither object nor line, so it is not shown.
template <typename Result, typename Read>
Result guarded(const std::string& fileName, Read read) {
  // `read` fills the result in place, so a throw can leave it half filled.
  Result result;
  std::string error;
  try {
    read(result);
    return result;
  } catch (const Refused& r) {
    // Caught on its own because Refused does not derive from std::exception. std::bad_alloc does,
    // so its handler has to stand before the general one.
    error = r.what;
  } catch (const std::bad_alloc&) {
    error = "too large to read in the memory there is";
  } catch (const std::exception&) {
    error = "cannot be read: the loader failed on it where it checks nothing";
  }
  // Whatever was read before the fault is thrown away, so a caller never sees part of a room
  // beside an error.
  result = Result{};
  result.error = fileName + ": " + error;
  return result;
}

// The file's bytes given to a reader of text; a file that cannot be read is refused first.
template <typename Result, typename ReadText>
Result loaded(const std::filesystem::path& file, ReadText readText) {
  // The bytes stay here while readText works on a view of them. Reading the file has its own
  // guarded() run, whose result serves only to carry an error; faults in the text are caught by
  // the second run inside readText.
  std::string bytes;
  Result unread = guarded<Result>(file.string(), [&](Result&) { bytes = readBytes(file); });
  if (!unread.ok()) return unread;
  return readText(bytes, file.string());
}

}  // namespace

RoomFile readRoomFile(std::string_view text, const std::string& fileName,
                      const GameDefinition& game) {
  return guarded<RoomFile>(fileName, [&](RoomFile& room) {
    json map = readMap(text);
    // The qualified name is needed because the parameter `text` hides the function of that name.
    if (flagshot::text(map, "orientation") != "orthogonal") throw Refused{"not an orthogonal map"};
    double width = mapExtent(map, "width", "tilewidth");
    double height = mapExtent(map, "height", "tileheight");
    if (width != game.roomWidth || height != game.roomHeight) {
      throw Refused{"the map is " + shown(width) + " x " + shown(height) + " px, a room is " +
                    shown(game.roomWidth) + " x " + shown(game.roomHeight)};
    }
    readProperties(map, room.properties);
    // A reference into `map`, which lives until the end of this function; checkKindWide() still
    // uses it after the loop to describe objects.
    const json& objects = objectLayer(map);
    checkObjectCount(objects, "objects");
    for (std::size_t index = 0; index < objects.size(); ++index) {
      const json& o = objects[index];
      if (!o.is_object()) throw Refused{describe(o, index) + " is not a JSON object"};
      try {
        // One object is added for each JSON object, in order. checkKindWide() depends on that to
        // match the two lists by index.
        room.objects.push_back(placeObject(o, game));
      } catch (const Refused& r) {
        throw Refused{describe(o, index) + ": " + r.what};
      }
    }
    // Runs last because it compares objects with one another, so all of them must be placed first.
    checkKindWide(objects, room.objects, game.kinds);
  });
}

RoomFile loadRoomFile(const std::filesystem::path& file, const GameDefinition& game) {
  return loaded<RoomFile>(file, [&](std::string_view text, const std::string& fileName) {
    return readRoomFile(text, fileName, game);
  });
}

PathFile readPathFile(std::string_view text, const std::string& fileName, double roomWidth,
                      double roomHeight) {
  return guarded<PathFile>(fileName, [&](PathFile& out) {
    json map = readMap(text);
    const json& objects = objectLayer(map);
    checkObjectCount(objects, "paths");
    // Names seen so far in this file; the same name in another file is not noticed here.
    std::set<std::string> names;
    for (std::size_t index = 0; index < objects.size(); ++index) {
      const json& o = objects[index];
      if (!o.is_object()) throw Refused{describe(o, index) + " is not a JSON object"};
      try {
        Path path = readPath(o, roomWidth, roomHeight);
        // The name is recorded before the path is moved into the list, since the moved-from path
        // could no longer be relied on to give it.
        if (!names.insert(path.name()).second) throw Refused{"a second path of that name"};
        out.paths.push_back(std::move(path));
      } catch (const Refused& r) {
        throw Refused{describe(o, index) + ": " + r.what};
      }
    }
  });
}

// Takes the room's size alone and not a GameDefinition, so paths can be loaded before the
// definition that will hold them is complete.
PathFile loadPathFile(const std::filesystem::path& file, double roomWidth, double roomHeight) {
  return loaded<PathFile>(file, [&](std::string_view text, const std::string& fileName) {
    return readPathFile(text, fileName, roomWidth, roomHeight);
  });
}

}  // namespace flagshot
