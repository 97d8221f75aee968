/*
 * Records draw calls as commands in call order, and works out how a room fits a display. Sprites
 * and fonts are held by pointer, so they must outlive the recorded list.
 */
#include "platform/draw/canvas.h"

#include <algorithm>

namespace flagshot {

void Canvas::drawSprite(const Sprite& sprite, int frame, double x, double y, double xscale,
                        double yscale, double angle, Colour tint, double alpha) {
  // Filled in place: a command is large, and copying a finished one in costs more than the
  // rest of the call.
  auto& c = std::get<DrawSpriteCmd>(commands_.emplace_back(std::in_place_type<DrawSpriteCmd>));
  c.sprite = &sprite;
  c.frame = frame;
  c.x = x;
  c.y = y;
  c.xscale = xscale;
  c.yscale = yscale;
  c.angle = angle;
  c.tint = tint;
  c.alpha = alpha;
}

void Canvas::drawText(double x, double y, std::string text, double scale) {
  // Copies the current text settings, so a later setFont() or setColour() leaves this command as
  // recorded.
  commands_.push_back(DrawTextCmd{text_, std::move(text), x, y, scale});
}

void Canvas::drawLine(double x1, double y1, double x2, double y2, double width, Colour colour1,
                      Colour colour2) {
  commands_.push_back(DrawLineCmd{x1, y1, x2, y2, width, colour1, colour2});
}

void Canvas::fillRect(double x, double y, double width, double height, Colour colour, double alpha,
                      bool overBars) {
  commands_.push_back(DrawRectCmd{x, y, width, height, colour, alpha, overBars});
}

Letterbox Letterbox::fit(double roomW, double roomH, double displayW, double displayH) {
  Letterbox box;
  // The smaller ratio keeps the whole room visible: 540x960 in 1080x2400 gets scale 2 and bars of
  // 240 above and below.
  box.scale = std::min(displayW / roomW, displayH / roomH);
  box.offsetX = (displayW - roomW * box.scale) / 2;
  box.offsetY = (displayH - roomH * box.scale) / 2;
  return box;
}

Letterbox Letterbox::fit(double roomW, double roomH, const DisplayMetrics& display) {
  const SafeInsets& in = display.safe;
  double w = display.width - in.left - in.right, h = display.height - in.top - in.bottom;
  // A size of zero would give scale 0, by which toRoomX() divides.
  if (w <= 0 || h <= 0) return fit(roomW, roomH, display.width, display.height);
  Letterbox box = fit(roomW, roomH, w, h);
  // Back from safe-area to display coordinates: a top inset of 100 in a 1080x2400 display gives
  // 190 + 100 = 290.
  box.offsetX += in.left;
  box.offsetY += in.top;
  return box;
}

}  // namespace flagshot
