/*
 * Serves a sprite's texels from one of two kinds of painter. A whole-frame painter runs once per
 * frame and its image is kept in that frame's slot. A part painter fills just the rectangle
 * paintPart() is asked for, past the slots, though frame() can still use it to fill a whole one.
 * The registry owns the sprites by name.
 */
#include "platform/draw/sprite.h"

namespace flagshot {

// A frame count below 1 becomes 1, so wrap() never divides by zero and frames_ has at least one
// slot.
Sprite::Sprite(std::string name, int width, int height, double originX, double originY, int frames,
               Shape shape, Painter painter, NineSlice slice)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      originX_(originX),
      originY_(originY),
      frameCount_(frames < 1 ? 1 : frames),
      shape_(std::move(shape)),
      painter_(std::move(painter)),
      slice_(slice),
      frames_(static_cast<size_t>(frameCount_)) {
  // The box is relative to the origin: a 32 x 32 sprite with its origin at (16, 16) runs from -16
  // to 16 both ways.
  if (shape_.empty()) {
    shape_.parts.push_back(
        ConvexPart::box(-originX_, -originY_, width_ - originX_, height_ - originY_));
  }
}

Sprite Sprite::inParts(std::string name, int width, int height, double originX, double originY,
                       int frames, Shape shape, PartPainter parts) {
  Sprite s(std::move(name), width, height, originX, originY, frames, std::move(shape), Painter{});
  s.parts_ = std::move(parts);
  return s;
}

Image Sprite::paintPart(int index, int x, int y, int width, int height) const {
  Image out;
  paintPart(index, x, y, width, height, out);
  return out;
}

void Sprite::paintPart(int index, int x, int y, int width, int height, Image& out) const {
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height);
  if (parts_) {
    parts_(wrap(index), x, y, out);
  } else {
    const Image& whole = frame(index);
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col) out.at(col, row) = whole.at(x + col, y + row);
  }
}

const Image& Sprite::frame(int index) const {
  // With 4 frames, index 5 gives slot 1 and index -1 gives slot 3.
  int i = wrap(index);
  auto& slot = frames_[static_cast<size_t>(i)];
  if (!slot) {
    if (parts_) {
      slot = std::make_unique<Image>(width_, height_);
      parts_(i, 0, 0, *slot);
    } else {
      slot = std::make_unique<Image>(painter_ ? painter_(i) : Image(width_, height_));
    }
  }
  return *slot;
}

const Sprite& SpriteRegistry::add(Sprite sprite) {
  auto owned = std::make_unique<Sprite>(std::move(sprite));
  auto& slot = sprites_[owned->name()];
  // Replacing a sprite destroys the old one, so references and pointers to it from earlier add()
  // or find() calls dangle.
  slot = std::move(owned);
  return *slot;
}

const Sprite* SpriteRegistry::find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

}  // namespace flagshot
