// The drawing facility: a frame's draw calls recorded as a list that a renderer turns into
// pixels (SDL on screen, the software rasterizer headless). Room pixels throughout.
// Text settings (font, colour, alignments) are shared state: they persist across instances
// and frames until set again.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/draw/font.h"
#include "platform/draw/image.h"

namespace flagshot {

class Sprite;

struct TextSettings {
  const Font* font = nullptr;
  Colour colour = kWhite;
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::top;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct DrawSpriteCmd {
  const Sprite* sprite;
  int frame;
  double x, y, xscale, yscale, angle;  // angle in degrees, counterclockwise
  Colour tint;
  double alpha;
  friend bool operator==(const DrawSpriteCmd&, const DrawSpriteCmd&) = default;
};
struct DrawTextCmd {
  TextSettings settings;
  std::string text;  // UTF-8, '#' breaks lines
  double x, y;
  double scale = 1;  // of the font's size
  friend bool operator==(const DrawTextCmd&, const DrawTextCmd&) = default;
};
struct DrawLineCmd {
  double x1, y1, x2, y2, width;
  Colour colour1, colour2;  // at each end, blended along the line
  friend bool operator==(const DrawLineCmd&, const DrawLineCmd&) = default;
};
struct DrawRectCmd {
  double x, y, width, height;
  Colour colour;
  double alpha;
  // Drawn over everything and onto the letterbox's bars too, as a banner that stands on the
  // display rather than in the room.
  bool overBars = false;
  friend bool operator==(const DrawRectCmd&, const DrawRectCmd&) = default;
};
using DrawCommand = std::variant<DrawSpriteCmd, DrawTextCmd, DrawLineCmd, DrawRectCmd>;

// Display pixels at each edge that a notch, rounded corners or a system bar may hide.
struct SafeInsets {
  int top = 0, right = 0, bottom = 0, left = 0;
  friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

// What the display looks like: its size and the part of it the room is letterboxed into.
struct DisplayMetrics {
  int width = 540;  // display pixels
  int height = 960;
  SafeInsets safe;
  friend bool operator==(const DisplayMetrics&, const DisplayMetrics&) = default;
};

class Canvas {
 public:
  void beginFrame() { commands_.clear(); }

  void drawSprite(const Sprite& sprite, int frame, double x, double y, double xscale = 1,
                  double yscale = 1, double angle = 0, Colour tint = kWhite, double alpha = 1);
  void drawText(double x, double y, std::string text, double scale = 1);
  void drawLine(double x1, double y1, double x2, double y2, double width, Colour colour1,
                Colour colour2);
  void fillRect(double x, double y, double width, double height, Colour colour, double alpha = 1,
                bool overBars = false);

  void setFont(const Font* font) { text_.font = font; }
  void setColour(Colour colour) { text_.colour = colour; }
  void setHAlign(HAlign a) { text_.halign = a; }
  void setVAlign(VAlign a) { text_.valign = a; }
  const TextSettings& textSettings() const { return text_; }

  // Draw each frame straight to the display instead of through a room-sized surface.
  void setDirectDrawing(bool direct) { direct_ = direct; }
  bool directDrawing() const { return direct_; }

  void setDisplay(DisplayMetrics m) { display_ = m; }
  const DisplayMetrics& display() const { return display_; }
  int guiWidth() const { return display_.width; }
  // The bottom of the safe area: what stands on the display's bottom edge stays in sight.
  int displayHeight() const { return display_.height - display_.safe.bottom; }

  const std::vector<DrawCommand>& commands() const { return commands_; }

 private:
  std::vector<DrawCommand> commands_;
  TextSettings text_;
  bool direct_ = false;
  DisplayMetrics display_;
};

// Room pixels of a room drawn letterboxed into a display, aspect kept. The picture, the touches
// and the banner all go through the one fit of a display's safe area.
struct Letterbox {
  double scale = 1, offsetX = 0, offsetY = 0;
  static Letterbox fit(double roomW, double roomH, double displayW, double displayH);
  // Into the safe area, centred there; the whole display when the insets leave nothing.
  static Letterbox fit(double roomW, double roomH, const DisplayMetrics& display);
  double toDisplayX(double roomX) const { return roomX * scale + offsetX; }
  double toDisplayY(double roomY) const { return roomY * scale + offsetY; }
  double toRoomX(double displayX) const { return (displayX - offsetX) / scale; }
  double toRoomY(double displayY) const { return (displayY - offsetY) / scale; }
};

}  // namespace flagshot
