/*
 * Keeps a streaming texture that mirrors the painted picture. draw() finds or makes a texture of
 * the picture's size, upload() converts the changed rectangles into the texture's pixel format,
 * and the whole texture is then copied to the renderer. Nothing appears until the caller follows a
 * true result with present(). The texture and its format are made and dropped together, which
 * upload() relies on.
 */
#include "platform/sdl/sdl_renderer.h"

namespace flagshot {

// The renderer is borrowed and must still exist here, because destroying it first would free the
// texture too.
SdlRenderer::~SdlRenderer() {
  forgetTextures();
}

void SdlRenderer::forgetTextures() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (format_) SDL_FreeFormat(format_);
  format_ = nullptr;
  width_ = height_ = 0;
}

bool SdlRenderer::ensureTexture(int width, int height) {
  if (texture_ && width_ == width && height_ == height) return true;
  forgetTextures();
  if (width <= 0 || height <= 0) return false;
  // The window's own format makes the copy to it a plain one.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  Uint32 wanted = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  for (Uint32 f : {wanted, Uint32{SDL_PIXELFORMAT_ARGB8888}}) {
    // upload() writes four packed bytes per pixel, so FOURCC and other depths are passed over.
    // Without a window the first candidate is unknown and ARGB8888 is tried.
    if (f == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(f) || SDL_BITSPERPIXEL(f) != 32)
      continue;
    texture_ = SDL_CreateTexture(renderer_, f, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_) {
      format_ = SDL_AllocFormat(f);
      break;
    }
  }
  // A texture without its format is dropped as well, since upload() reads format_ unchecked.
  if (!texture_ || !format_) {
    forgetTextures();
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  width_ = width;
  height_ = height;
  return true;
}

void SdlRenderer::upload(const Image& picture, const PixelRect& rect) {
  pixels_.resize(static_cast<size_t>(rect.width) * rect.height);
  const Uint32 f = format_->format;
  const bool argb = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
  const bool abgr = f == SDL_PIXELFORMAT_ABGR8888 || f == SDL_PIXELFORMAT_BGR888;
  uint32_t* out = pixels_.data();
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const Rgba* in = &picture.at(rect.x, y);
    for (int x = 0; x < rect.width; ++x) {
      const Rgba p = in[x];
      // With r=0x12, g=0x34, b=0x56 this branch writes 0xFF123456 and the next one 0xFF563412.
      if (argb) {
        *out++ = 0xFF000000u | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
      } else if (abgr) {
        *out++ = 0xFF000000u | uint32_t{p.b} << 16 | uint32_t{p.g} << 8 | p.r;
      } else {
        *out++ = SDL_MapRGB(format_, p.r, p.g, p.b);
      }
    }
  }
  SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
  SDL_UpdateTexture(texture_, &r, pixels_.data(), rect.width * 4);
}

bool SdlRenderer::draw(const Image& picture, const std::vector<PixelRect>& changed, bool again) {
  const int width = picture.width, height = picture.height;
  bool fresh = false;
  if (!texture_ || width != width_ || height != height_) {
    if (!ensureTexture(width, height)) return false;
    fresh = true;
  }
  // The picture outlives the texture: a new texture holds nothing yet.
  const std::vector<PixelRect> all{PixelRect{0, 0, width, height}};
  const std::vector<PixelRect>& rects = fresh ? all : changed;
  // With `again` and no changes, nothing is uploaded and the texture's present contents are copied
  // once more.
  if (rects.empty() && !again) return false;
  for (const PixelRect& r : rects) upload(picture, r);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  return true;
}

}  // namespace flagshot
