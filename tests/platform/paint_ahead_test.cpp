// Painting ahead shares a few threads between the sprites a frame shows for the first time and
// work handed alongside them (a background's bands). The faults this catches: a job skipped
// where there are too few sprites to be worth threads, a frame painted twice or not at all, a
// job run twice when the threads race for the next one.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/paint_ahead.h"
#include "platform/draw/sprite.h"

namespace flagshot {
namespace {

// Sprites that count how often each of their frames is painted.
struct CountedSprites {
  explicit CountedSprites(int count, int frames = 1) {
    paints.reserve(static_cast<size_t>(count));  // each sprite keeps a pointer to its counts
    for (int i = 0; i < count; ++i) {
      auto* counts = &paints.emplace_back(static_cast<size_t>(frames));
      sprites.push_back(std::make_unique<Sprite>("counted" + std::to_string(i), 8 + i, 8, 0, 0,
                                                 frames, Shape{}, [counts](int frame) {
                                                   ++(*counts)[static_cast<size_t>(frame)];
                                                   return Image(8, 8);
                                                 }));
    }
  }
  std::vector<std::unique_ptr<Sprite>> sprites;
  std::vector<std::vector<std::atomic<int>>> paints;
};

struct Case {
  int sprites;
  int frames;      // of each sprite, each drawn
  int drawnTwice;  // sprites whose frames the commands draw a second time
  int alongside;   // jobs handed beside them
};

TEST(PaintAhead, PaintsEachFrameOnceAndRunsEachJobOnce) {
  for (const Case& c : {Case{0, 1, 0, 1}, Case{0, 1, 0, 16}, Case{1, 1, 0, 9}, Case{1, 1, 1, 0},
                        Case{2, 1, 0, 0}, Case{6, 3, 2, 0}, Case{9, 2, 9, 40}}) {
    SCOPED_TRACE(::testing::Message() << c.sprites << " sprites of " << c.frames << " frames, "
                                      << c.alongside << " jobs");
    CountedSprites counted(c.sprites, c.frames);
    Canvas canvas;
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < c.sprites; ++i) {
        if (pass == 1 && i >= c.drawnTwice) break;
        for (int f = 0; f < c.frames; ++f)
          canvas.drawSprite(*counted.sprites[static_cast<size_t>(i)], f, 10.0 * i, 5.0 * f);
      }
    }
    std::vector<std::atomic<int>> runs(static_cast<size_t>(c.alongside));
    std::vector<std::function<void()>> jobs;
    for (auto& r : runs) jobs.emplace_back([&r] { ++r; });
    paintAhead(canvas.commands(), jobs);
    for (size_t j = 0; j < runs.size(); ++j) EXPECT_EQ(runs[j].load(), 1) << "job " << j;
#ifndef __EMSCRIPTEN__
    // With fewer than two frames to paint and nothing beside them a thread is not worth it:
    // the frame is painted where it is first drawn.
    const bool ahead = c.sprites * c.frames >= 2 || c.alongside > 0;
    for (size_t i = 0; i < counted.paints.size(); ++i) {
      for (size_t f = 0; f < counted.paints[i].size(); ++f)
        EXPECT_EQ(counted.paints[i][f].load(), ahead ? 1 : 0) << "sprite " << i << " frame " << f;
    }
#endif
  }
}

}  // namespace
}  // namespace flagshot
