// Room files: Tiled maps in JSON (orthogonal, one object layer). An object's class names its
// kind; it is placed as in any room editor, by its sprite's origin, scale and angle. Tiled's
// rectangles (top left, size, rotation clockwise about the top left) are converted to that.
// Point objects place the origin directly. An object's custom properties are those its kind
// declares, of the declared Tiled type and range. Path files hold polylines (open) and polygons
// (closed) named p_...; their points are room pixels.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/kind.h"
#include "platform/runtime/path.h"
#include "platform/runtime/world.h"

namespace flagshot {

struct PlacedObject {
  std::string kind;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double angle = 0;           // degrees, counterclockwise
  int fileId = 0;             // the object's id in the file, for messages
  PropertyValues properties;  // in file order, each checked against its kind's declaration
};

struct RoomFile {
  std::vector<PlacedObject> objects;  // in file order, back to front
  // The map's own properties by name (a level's idea, say); values as text.
  std::map<std::string, std::string> properties;
  std::string error;  // empty when the file was read; names file and object
  bool ok() const { return error.empty(); }
};

// Every value is checked for its type and range (room_limits.h, the kinds' properties) against
// the game's kinds, sprites, paths and room size; a refused file's error names the file and the
// object (and the property), or the line and column of a JSON syntax error.
RoomFile loadRoomFile(const std::filesystem::path& file, const GameDefinition& game);
// The same for a file's text already in memory; `fileName` only names it in messages.
RoomFile readRoomFile(std::string_view text, const std::string& fileName,
                      const GameDefinition& game);

struct PathFile {
  std::vector<Path> paths;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Path names are unique; points lie within reach of the room, and a path has a length.
PathFile loadPathFile(const std::filesystem::path& file, double roomWidth, double roomHeight);
PathFile readPathFile(std::string_view text, const std::string& fileName, double roomWidth,
                      double roomHeight);

}  // namespace flagshot
