// Pieces that more than one sprite shows: the balls, the cues, the flag and the coin. The shop
// cards and the icon paint them with the same functions as the play sprites, placed elsewhere.
#pragma once

#include "art/painter.h"

namespace flagshot::art {

// The balls 1..6 that a player can pick and 7, the black ball. Drawn in the 64 x 64 frame of
// spr_ballN (centre (32, 32), radius 30.5); the transform moves and scales it.
inline constexpr int kBallLooks = 7;
void paintBall(Painter& p, int look, const Transform& t = {});

// The cues 1..3, drawn in the 540 x 24 frame of spr_istakaN: pointing right, the butt at x 2,
// the tip at x 538, on the line y 12.
inline constexpr int kCueLooks = 3;
void paintCue(Painter& p, int look, const Transform& t = {});

// The flag in its hole, drawn in the 100 x 170 frame of spr_bayrak with the hole at kFlagHole.
// On the table it stands short (its knob 74 px above the hole, its pennant 44 px long), so that
// it stays inside the field wherever a level puts it under a wall; the icon draws it tall.
inline constexpr Vec2 kFlagHole{30, 146};
enum class FlagHeight { onTheTable, tall };
void paintFlag(Painter& p, const Transform& t = {}, FlagHeight height = FlagHeight::onTheTable);

// `shine` in -1..1 places a light band across the face; outside that range there is none.
void paintCoin(Painter& p, Vec2 centre, double radius, double shine);

}  // namespace flagshot::art
