// Draws a frame's canvas in the window, at the display's own size: our own rasterizer (the one
// of the screenshots) paints the picture (ScreenPainter), only where the frame's record differs
// from the last one's; the changed rectangles go to a streaming texture that is copied to the
// window whole. A frame whose record is the last one's is neither drawn nor presented.
// With SDL's software renderer (what SdlPlatform opens) that copy is a memory copy and no
// graphics driver draws anything: a software GL would sample every pixel of the window for it.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/draw/canvas.h"
#include "platform/draw/screen_painter.h"

namespace flagshot {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, int roomWidth = 960, int roomHeight = 1704);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Paints what changed in the canvas's commands since the last frame and puts the picture in
  // the window for present() to show, even unchanged when `again` (the window was uncovered).
  // False when there is nothing to present.
  bool draw(const Canvas& canvas, bool again = false);
  void present() { SDL_RenderPresent(renderer_); }
  // The device was reset and took the texture with it.
  void forgetTextures();

 private:
  bool ensureTexture(int width, int height);
  void upload(const PixelRect& rect);

  SDL_Renderer* renderer_;
  ScreenPainter painter_;
  SDL_Texture* texture_ = nullptr;     // the picture, for the renderer
  SDL_PixelFormat* format_ = nullptr;  // the texture's
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace flagshot
