// What a placed instance may be, for every way of placing one (room files, path files, the
// headless runner's `set`): beyond these a value is a typo or an attack, not a design, and
// the runtime's arithmetic (sub-steps, bounds, paths) stops making sense.
#pragma once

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

}  // namespace flagshot::limits
