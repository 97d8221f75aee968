// Shows the painted picture in the window: our own rasterizer (the one of the screenshots)
// paints it at the display's own size (ScreenPainter, only where the frame's record differs
// from the last one's); the changed rectangles go to a streaming texture that is copied to the
// window whole. A frame whose record is the last one's is neither drawn nor presented.
// With SDL's software renderer (what SdlPlatform opens) that copy is a memory copy and no
// graphics driver draws anything: a software GL would sample every pixel of the window for it.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/draw/image.h"
#include "platform/draw/screen_painter.h"

namespace flagshot {

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Puts the picture in the window for present() to show: the rectangles painted again, or all
  // of it into a new texture; even unchanged when `again` (the window was uncovered). False
  // when there is nothing to present.
  bool draw(const Image& picture, const std::vector<PixelRect>& changed, bool again = false);
  void present() { SDL_RenderPresent(renderer_); }
  // The device was reset and took the texture with it.
  void forgetTextures();

 private:
  bool ensureTexture(int width, int height);
  void upload(const Image& picture, const PixelRect& rect);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;     // the picture, for the renderer
  SDL_PixelFormat* format_ = nullptr;  // the texture's
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace flagshot
