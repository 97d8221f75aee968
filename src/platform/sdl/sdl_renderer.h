// Draws a frame's canvas in the window with SDL_RenderGeometry, the room letterboxed into the
// renderer's output (black bars). Through a room-sized texture, or straight to the window when
// the canvas asks for direct drawing.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/draw/canvas.h"
#include "platform/draw/render_list.h"

namespace flagshot {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, int roomWidth = 960, int roomHeight = 1704);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the output and draws the canvas's commands; present() shows them.
  void draw(const Canvas& canvas);
  void present() { SDL_RenderPresent(renderer_); }
  // The device was reset and took every texture with it.
  void forgetTextures();

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    uint64_t revision = 0;
    int width = 0, height = 0;
  };
  SDL_Texture* textureFor(const Image* image, uint64_t revision);
  void drawBatches(double scale, double offsetX, double offsetY);
  bool ensureTarget();

  SDL_Renderer* renderer_;
  int roomWidth_, roomHeight_;
  RenderList list_;
  std::unordered_map<const Image*, Texture> textures_;
  SDL_Texture* target_ = nullptr;
  bool targetFailed_ = false;
  // Premultiplied textures and blending avoid dark fringes where filtering meets transparency.
  bool premultiplied_ = false;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<uint8_t> upload_;
};

}  // namespace flagshot
