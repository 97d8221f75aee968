// Sprites: named images with an origin, one or more frames and a collision shape.
// Pixels are painted on first use, so headless runs that never draw never paint.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/image.h"
#include "platform/math/geometry.h"

namespace flagshot {

// Insets (in sprite pixels) that keep their size when a sprite is drawn scaled.
struct NineSlice {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool active() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

class Sprite {
 public:
  using Painter = std::function<Image(int frame)>;
  // Paints the part of a frame whose top left texel is (x, y), out.width x out.height texels,
  // into `out`, each texel as a whole frame would have it.
  using PartPainter = std::function<void(int frame, int x, int y, Image& out)>;

  // `shape` is relative to the origin; an empty shape means the whole image rectangle.
  Sprite(std::string name, int width, int height, double originX, double originY, int frames,
         Shape shape, Painter painter, NineSlice slice = {});
  // A sprite whose texels each stand on their own (a room's background): what draws it paints
  // only the part it samples, when it draws it, and keeps none of it (see paintsInParts()).
  // Its painter sets every texel of the part it is given: the part's memory may hold another's.
  static Sprite inParts(std::string name, int width, int height, double originX, double originY,
                        int frames, Shape shape, PartPainter parts);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  double originX() const { return originX_; }
  double originY() const { return originY_; }
  int frameCount() const { return frameCount_; }
  const Shape& shape() const { return shape_; }
  const NineSlice& slice() const { return slice_; }
  // The pixels of a frame (wrapped into range), painted on first request.
  const Image& frame(int index) const;
  // Whether frame(index) would return at once, without painting. Different frames may be
  // painted on different threads at the same time; one frame only on one.
  bool painted(int index) const { return frames_[static_cast<size_t>(wrap(index))] != nullptr; }
  // A large frame nothing needs whole at once: frame() still paints and keeps all of it, but a
  // renderer paints the texels it samples with paintPart() instead.
  bool paintsInParts() const { return static_cast<bool>(parts_); }
  // The texels of frame `index` from (x, y), width x height of them, inside the frame.
  Image paintPart(int index, int x, int y, int width, int height) const;
  // The same into `out`, whose memory is used again where it has room: a renderer painting
  // part after part keeps one buffer for all of them instead of freshly mapped memory for each.
  void paintPart(int index, int x, int y, int width, int height, Image& out) const;
  int wrap(int index) const { return ((index % frameCount_) + frameCount_) % frameCount_; }

 private:
  std::string name_;
  int width_, height_;
  double originX_, originY_;
  int frameCount_;
  Shape shape_;
  Painter painter_;
  PartPainter parts_;
  NineSlice slice_;
  mutable std::vector<std::unique_ptr<Image>> frames_;
};

class SpriteRegistry {
 public:
  const Sprite& add(Sprite sprite);  // replaces a sprite of the same name
  const Sprite* find(const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
};

}  // namespace flagshot
