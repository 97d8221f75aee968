// What a placed instance may be, for every way of placing one (room files, path files, the
// headless runner's `set`): beyond these a value is a typo or an attack, not a design, and
// the runtime's arithmetic (sub-steps, bounds, paths) stops making sense. And what a room file
// may hold, so that no file can make the loader or a frame slow or large.
#pragma once

#include <cstddef>
#include <cstdint>

namespace flagshot::limits {

// Positions and sizes stay within this many room sizes of the room's top left, either way
// (tools park what they want out of the way a few thousand pixels off).
inline constexpr double kRoomsReach = 10;
// A scale (an instance's xscale or yscale): not zero-ish, not absurd. A ball at the smallest
// still takes a few hundred sub-steps at the fastest shot.
inline constexpr double kMinScale = 1.0 / 64;
inline constexpr double kMaxScale = 1024;
// A path shorter than this has no direction to follow.
inline constexpr double kMinPathLength = 1;
// Tiled's object ids are positive 32-bit numbers.
inline constexpr double kMaxObjectId = 2147483647;

// The game's largest room file is 4 KB and holds 17 objects, nested 8 deep; its longest text
// is a designer's note of about a hundred bytes. These leave room for far larger designs.
inline constexpr std::uintmax_t kMaxRoomFileBytes = 16u << 20;
// Objects in a room file's layer, paths in a path file.
inline constexpr std::size_t kMaxRoomObjects = 1000;
inline constexpr std::size_t kMaxNesting = 32;
// A text or a key, in bytes.
inline constexpr std::size_t kMaxTextBytes = 4096;
// Every number, text, list and object: a hundred for each object (a dozen fields, properties
// of four each), which holds the reader's memory to a few times the text's.
inline constexpr std::size_t kMaxJsonValues = 100 * kMaxRoomObjects;

}  // namespace flagshot::limits
