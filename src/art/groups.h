// The sprite groups that registerSprites puts together.
#pragma once

#include "art/painter.h"
#include "platform/draw/font.h"
#include "platform/draw/sprite.h"

namespace flagshot::art {

void addBalls(SpriteRegistry& sprites);
void addCues(SpriteRegistry& sprites);
void addTablePieces(SpriteRegistry& sprites);
void addSlider(SpriteRegistry& sprites);
void addHud(SpriteRegistry& sprites, const FontRegistry& fonts);
void addPanels(SpriteRegistry& sprites, const FontRegistry& fonts);
void addButtons(SpriteRegistry& sprites);
void addScreens(SpriteRegistry& sprites);
void addShop(SpriteRegistry& sprites);
void addBackgrounds(SpriteRegistry& sprites);

// The game's icon, filling the painter's square; a maskable one (for a launcher that cuts its
// own shape) has the felt to the edges and the picture inside the middle 80%.
void paintIcon(Painter& painter, bool maskable = false);

}  // namespace flagshot::art
