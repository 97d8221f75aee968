#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/paint_ahead.h"

namespace flagshot {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int roomWidth, int roomHeight)
    : renderer_(renderer), roomWidth_(roomWidth), roomHeight_(roomHeight) {
  SDL_BlendMode premult = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Not every renderer takes custom blend modes (the software one does not).
  SDL_Texture* probe =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (probe && SDL_SetTextureBlendMode(probe, premult) == 0 &&
      SDL_SetRenderDrawBlendMode(renderer_, premult) == 0) {
    premultiplied_ = true;
    blend_ = premult;
  }
  if (probe) SDL_DestroyTexture(probe);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [image, t] : textures_) SDL_DestroyTexture(t.texture);
  if (target_) SDL_DestroyTexture(target_);
}

void SdlRenderer::forgetTextures() {
  for (auto& [image, t] : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  targetFailed_ = false;
}

SDL_Texture* SdlRenderer::textureFor(const Image* image, uint64_t revision) {
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  Texture& t = textures_[image];
  if (t.texture && t.revision == revision && t.width == image->width && t.height == image->height) {
    return t.texture;
  }
  if (t.texture && (t.width != image->width || t.height != image->height)) {
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
  }
  if (!t.texture) {
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  image->width, image->height);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, blend_);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = image->width;
    t.height = image->height;
  }
  // In bands of rows, so that a room-sized image needs no room-sized copy beside it.
  constexpr int kBand = 64;
  const int w = image->width;
  upload_.resize(static_cast<size_t>(w) * kBand * 4);
  for (int top = 0; top < image->height; top += kBand) {
    const int rows = std::min(kBand, image->height - top);
    const Rgba* from = &image->pixels[static_cast<size_t>(top) * w];
    const size_t count = static_cast<size_t>(w) * rows;
    for (size_t i = 0; i < count; ++i) {
      Rgba p = from[i];
      if (premultiplied_) {
        p.r = static_cast<uint8_t>((p.r * p.a + 127) / 255);
        p.g = static_cast<uint8_t>((p.g * p.a + 127) / 255);
        p.b = static_cast<uint8_t>((p.b * p.a + 127) / 255);
      }
      upload_[i * 4] = p.r;
      upload_[i * 4 + 1] = p.g;
      upload_[i * 4 + 2] = p.b;
      upload_[i * 4 + 3] = p.a;
    }
    SDL_Rect band{0, top, w, rows};
    SDL_UpdateTexture(t.texture, &band, upload_.data(), w * 4);
  }
  t.revision = revision;
  return t.texture;
}

void SdlRenderer::drawBatches(double scale, double offsetX, double offsetY) {
  for (const RenderBatch& b : list_.batches()) {
    if (b.indices.empty()) continue;
    SDL_Texture* texture = textureFor(b.texture, b.revision);
    if (b.texture && !texture) continue;
    vertices_.resize(b.vertices.size());
    for (size_t i = 0; i < b.vertices.size(); ++i) {
      const RenderVertex& v = b.vertices[i];
      Rgba c = v.colour;
      if (premultiplied_) {
        c.r = static_cast<uint8_t>((c.r * c.a + 127) / 255);
        c.g = static_cast<uint8_t>((c.g * c.a + 127) / 255);
        c.b = static_cast<uint8_t>((c.b * c.a + 127) / 255);
      }
      vertices_[i] = SDL_Vertex{
          {static_cast<float>(v.x * scale + offsetX), static_cast<float>(v.y * scale + offsetY)},
          {c.r, c.g, c.b, c.a},
          {v.u, v.v}};
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       b.indices.data(), static_cast<int>(b.indices.size()));
  }
}

bool SdlRenderer::ensureTarget() {
  if (target_) return true;
  if (targetFailed_) return false;
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                              roomWidth_, roomHeight_);
  if (!target_) {
    targetFailed_ = true;  // draw straight to the window instead
    return false;
  }
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  return true;
}

void SdlRenderer::draw(const Canvas& canvas) {
  // The first frame shows a room's worth of sprites never drawn before.
  paintAhead(canvas.commands());
  list_.build(canvas.commands());
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  Letterbox box = Letterbox::fit(roomWidth_, roomHeight_, outW, outH);
  SDL_SetRenderDrawBlendMode(renderer_, blend_);
  SDL_FRect room{static_cast<float>(box.offsetX), static_cast<float>(box.offsetY),
                 static_cast<float>(roomWidth_ * box.scale),
                 static_cast<float>(roomHeight_ * box.scale)};

  if (!canvas.directDrawing() && ensureTarget()) {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawBatches(1, 0, 0);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopyF(renderer_, target_, nullptr, &room);
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Whatever reaches past the room stays off the bars.
  SDL_Rect clip{static_cast<int>(std::floor(box.offsetX)),
                static_cast<int>(std::floor(box.offsetY)),
                static_cast<int>(std::ceil(roomWidth_ * box.scale)),
                static_cast<int>(std::ceil(roomHeight_ * box.scale))};
  SDL_RenderSetClipRect(renderer_, &clip);
  drawBatches(box.scale, box.offsetX, box.offsetY);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace flagshot
