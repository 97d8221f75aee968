// The sprite groups that registerSprites puts together.
#pragma once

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

}  // namespace flagshot::art
