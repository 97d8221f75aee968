#include "platform/rooms/room_file.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/runtime/numbers.h"

namespace flagshot {

namespace {

using nlohmann::json;

std::string describe(const json& object) {
  std::ostringstream out;
  out << "object " << object.value("id", 0);
  std::string name = object.value("name", "");
  std::string type = object.value("type", object.value("class", ""));
  if (!name.empty()) out << " '" << name << "'";
  if (!type.empty()) out << " (" << type << ")";
  return out.str();
}

bool readJson(const std::filesystem::path& file, json& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  out = json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return false;
  }
  if (!out.is_object()) {
    error = file.string() + ": not a Tiled map";
    return false;
  }
  return true;
}

// The single object layer of a map; null with an error when there is not exactly one.
const json* objectLayer(const json& map, const std::filesystem::path& file, std::string& error) {
  const json* found = nullptr;
  if (!map.contains("layers") || !map["layers"].is_array()) {
    error = file.string() + ": no layers";
    return nullptr;
  }
  for (const json& layer : map["layers"]) {
    if (!layer.is_object() || layer.value("type", "") != "objectgroup") continue;
    if (found) {
      error = file.string() + ": more than one object layer";
      return nullptr;
    }
    found = &layer;
  }
  if (!found || !found->contains("objects") || !(*found)["objects"].is_array()) {
    error = file.string() + ": no object layer";
    return nullptr;
  }
  return found;
}

bool number(const json& o, const char* key, double& out) {
  if (!o.contains(key)) {
    out = 0;
    return true;
  }
  if (!o[key].is_number()) return false;
  out = o[key].get<double>();
  return std::isfinite(out);
}

}  // namespace

RoomFile loadRoomFile(const std::filesystem::path& file, const KindRegistry& kinds,
                      const SpriteRegistry& sprites, double roomWidth, double roomHeight) {
  RoomFile room;
  json map;
  if (!readJson(file, map, room.error)) return room;
  if (map.value("orientation", "") != "orthogonal") {
    room.error = file.string() + ": not an orthogonal map";
    return room;
  }
  double width = map.value("width", 0.0) * map.value("tilewidth", 0.0);
  double height = map.value("height", 0.0) * map.value("tileheight", 0.0);
  if (width != roomWidth || height != roomHeight) {
    std::ostringstream msg;
    msg << file.string() << ": the map is " << width << " x " << height << " px, a room is "
        << roomWidth << " x " << roomHeight;
    room.error = msg.str();
    return room;
  }
  if (map.contains("properties")) {
    const json& props = map["properties"];
    if (!props.is_array()) {
      room.error = file.string() + ": the map's properties are not a list";
      return room;
    }
    for (const json& p : props) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
        room.error = file.string() + ": a map property without a name and a value";
        return room;
      }
      const json& v = p["value"];
      room.properties[p["name"].get<std::string>()] =
          v.is_string() ? v.get<std::string>() : v.dump();
    }
  }
  const json* layer = objectLayer(map, file, room.error);
  if (!layer) return room;
  for (const json& o : (*layer)["objects"]) {
    if (!o.is_object()) {
      room.error = file.string() + ": an object that is not a JSON object";
      return room;
    }
    auto fail = [&](const std::string& what) {
      room.error = file.string() + ": " + describe(o) + ": " + what;
      return room;
    };
    std::string kindName = o.value("type", "");
    if (kindName.empty()) kindName = o.value("class", "");
    if (kindName.empty()) return fail("has no class naming its kind");
    const KindInfo* kind = kinds.find(kindName);
    if (!kind) return fail("unknown kind '" + kindName + "'");
    PlacedObject placed;
    placed.kind = kindName;
    placed.fileId = o.value("id", 0);
    double x, y, w, h, rotation;
    if (!number(o, "x", x) || !number(o, "y", y) || !number(o, "width", w) ||
        !number(o, "height", h) || !number(o, "rotation", rotation)) {
      return fail("position, size or rotation is not a number");
    }
    placed.angle = rotation == 0 ? 0 : normalizeDegrees(-rotation);
    const Sprite* sprite = sprites.find(kind->sprite);
    if (o.value("point", false) || !sprite) {
      placed.x = x;
      placed.y = y;
    } else {
      if (w <= 0 || h <= 0) return fail("a rectangle needs a width and a height above 0");
      placed.xscale = w / sprite->width();
      placed.yscale = h / sprite->height();
      // The origin, scaled, then turned clockwise about the top left as Tiled does.
      double ox = sprite->originX() * placed.xscale, oy = sprite->originY() * placed.yscale;
      double c = degCos(rotation), s = degSin(rotation);
      placed.x = x + ox * c - oy * s;
      placed.y = y + ox * s + oy * c;
    }
    room.objects.push_back(placed);
  }
  return room;
}

PathFile loadPathFile(const std::filesystem::path& file) {
  PathFile out;
  json map;
  if (!readJson(file, map, out.error)) return out;
  const json* layer = objectLayer(map, file, out.error);
  if (!layer) return out;
  for (const json& o : (*layer)["objects"]) {
    if (!o.is_object()) continue;
    std::string name = o.value("name", "");
    bool closed = o.contains("polygon");
    const char* key = closed ? "polygon" : "polyline";
    if (!o.contains(key) || !o[key].is_array() || o[key].size() < 2) {
      out.error = file.string() + ": " + describe(o) +
                  ": a path needs a polyline or polygon of 2 or more points";
      return out;
    }
    if (name.rfind("p_", 0) != 0) {
      out.error = file.string() + ": " + describe(o) + ": a path's name starts with p_";
      return out;
    }
    double x0, y0;
    if (!number(o, "x", x0) || !number(o, "y", y0)) {
      out.error = file.string() + ": " + describe(o) + ": position is not a number";
      return out;
    }
    std::vector<Vec2> points;
    for (const json& p : o[key]) {
      double px, py;
      if (!p.is_object() || !number(p, "x", px) || !number(p, "y", py)) {
        out.error = file.string() + ": " + describe(o) + ": a point is not a number pair";
        return out;
      }
      points.push_back({x0 + px, y0 + py});
    }
    out.paths.emplace_back(name, std::move(points), closed);
  }
  return out;
}

}  // namespace flagshot
