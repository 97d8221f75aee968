// The game's own screens, headless: enter one, find its controls by kind name and touch them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "apps/common/headless_session.h"
#include "platform/draw/canvas.h"
#include "platform/draw/sprite.h"
#include "state/globals.h"

namespace flagshot {

class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(const HeadlessOptions& options = {}) : session(options) {}

  HeadlessSession session;
  World& w = session.world();
  TouchInput& touch = session.platform().touch;
  Globals& g = session.globals();

  // Enters a room between frames; what the earlier room played is forgotten.
  void enter(const std::string& room) {
    ASSERT_TRUE(session.enter(room)) << room;
    sounds();
  }
  std::vector<Instance*> all(const std::string& kind) {
    std::vector<Instance*> out;
    for (Instance* i : w.liveInstances())
      if (w.kinds().find(i->kind())->name == kind) out.push_back(i);
    return out;
  }
  Instance& the(const std::string& kind) {
    auto found = all(kind);
    if (found.empty()) throw std::runtime_error("no " + kind + " in " + w.roomName());
    return *found.front();
  }
  double field(Instance& i, const std::string& name) {
    return w.kinds().find(i.kind())->findField(name)->get(i);
  }
  void frames(int n = 1) { session.frames(n); }
  void down(const Instance& i, int point = 0) {
    touch.queueDown(point, static_cast<int>(i.x), static_cast<int>(i.y));
  }
  // Down on the control for one frame, then up (the release is in the next frame).
  void tap(const Instance& i, int point = 0) {
    down(i, point);
    frames();
    touch.queueUp(point);
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> names;
    for (const auto& s : session.platform().audio.takePlayed()) names.push_back(s.name);
    return names;
  }
  std::string room() { return w.roomName(); }

  // What the last frame drew, in drawing order.
  const std::vector<DrawCommand>& drawn() { return session.platform().canvas.commands(); }
  std::vector<DrawTextCmd> textsDrawn() {
    std::vector<DrawTextCmd> out;
    for (const DrawCommand& c : drawn())
      if (auto* t = std::get_if<DrawTextCmd>(&c)) out.push_back(*t);
    return out;
  }
  std::vector<DrawSpriteCmd> spritesDrawn(const std::string& name) {
    std::vector<DrawSpriteCmd> out;
    for (const DrawCommand& c : drawn())
      if (auto* s = std::get_if<DrawSpriteCmd>(&c); s && s->sprite->name() == name)
        out.push_back(*s);
    return out;
  }
  // Where a text's glyphs land, as the renderers lay them out.
  static Box inkOf(const DrawTextCmd& t) {
    Box ink{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const PlacedGlyph& g : layoutText(*t.settings.font, t.text, t.x, t.y, t.settings.halign,
                                           t.settings.valign, t.scale)) {
      if (g.glyph->width == 0) continue;
      ink.left = std::min(ink.left, g.x);
      ink.top = std::min(ink.top, g.y);
      ink.right = std::max(ink.right, g.x + g.glyph->width * t.scale);
      ink.bottom = std::max(ink.bottom, g.y + g.glyph->height * t.scale);
    }
    return ink;
  }
  // The box of a sprite's opaque pixels (alpha above a quarter) where it is drawn unrotated;
  // a nine-sliced sprite keeps its edges' size as the renderers draw it.
  static Box inkOf(const DrawSpriteCmd& d) {
    const Sprite& s = *d.sprite;
    const Image& image = s.frame(d.frame);
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.at(x, y).a > 64) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    const NineSlice& cut = s.slice();
    auto place = [](double v, double size, double origin, double scale, double near, double far) {
      double a = -origin * scale, b = (size - origin) * scale;
      if (near + far <= 0) return a + v * scale;
      if (v <= near) return a + v;
      if (v >= size - far) return b - (size - v);
      return a + near + (v - near) * (b - a - near - far) / (size - near - far);
    };
    return {d.x + place(left, image.width, s.originX(), d.xscale, cut.left, cut.right),
            d.y + place(top, image.height, s.originY(), d.yscale, cut.top, cut.bottom),
            d.x + place(right + 1, image.width, s.originX(), d.xscale, cut.left, cut.right),
            d.y + place(bottom + 1, image.height, s.originY(), d.yscale, cut.top, cut.bottom)};
  }
  static bool contains(const Box& outer, const Box& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  }
};

}  // namespace flagshot
