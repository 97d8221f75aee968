// The painters' working memory, used again on one thread while a scope lasts. The faults this
// catches: a block handed out twice at once (two buffers overwriting each other), one handed out
// too small for what asks, blocks kept after the scope (memory that stays resident for the rest
// of the game), and a block that comes back on another thread or after its scope freed wrongly
// (the sanitizer builds see that).
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/draw/scratch.h"

namespace flagshot {
namespace {

using Floats = std::vector<float, ScratchAllocator<float>>;
constexpr size_t kLarge = scratch::kLargeBytes / sizeof(float);

TEST(Scratch, ALargeBlockFreedInAScopeServesTheNextThatFits) {
  ScratchScope scope;
  const float* first;
  {
    Floats a(4 * kLarge, 1.0f);
    first = a.data();
  }
  EXPECT_EQ(scratch::kept(), 1u);
  Floats smaller(2 * kLarge, 2.0f);  // fits in the kept one
  EXPECT_EQ(smaller.data(), first);
  EXPECT_EQ(scratch::kept(), 0u);
  Floats larger(8 * kLarge, 3.0f);  // does not: memory of its own
  EXPECT_NE(larger.data(), first);
  // Both usable whole, neither over the other.
  std::memset(smaller.data(), 0, smaller.size() * sizeof(float));
  for (float v : larger) ASSERT_EQ(v, 3.0f);
}

TEST(Scratch, TheSmallestFittingBlockIsTakenAndEachOnlyOnce) {
  ScratchScope scope;
  const float* big;
  const float* mid;
  {
    Floats b(8 * kLarge), m(3 * kLarge);
    big = b.data();
    mid = m.data();
  }
  EXPECT_EQ(scratch::kept(), 2u);
  Floats x(2 * kLarge), y(2 * kLarge), z(2 * kLarge);
  EXPECT_EQ(x.data(), mid);  // the smaller of the two that fit
  EXPECT_EQ(y.data(), big);
  EXPECT_NE(z.data(), mid);
  EXPECT_NE(z.data(), big);
  EXPECT_EQ(scratch::kept(), 0u);
}

TEST(Scratch, NothingIsKeptOutsideAScopeOrAfterIt) {
  { Floats a(4 * kLarge); }
  EXPECT_EQ(scratch::kept(), 0u);
  {
    ScratchScope outer;
    {
      ScratchScope inner;
      { Floats a(4 * kLarge), b(4 * kLarge); }
      EXPECT_EQ(scratch::kept(), 2u);
    }
    EXPECT_EQ(scratch::kept(), 2u);  // the outer scope still lasts
    { Floats small(16); }            // small buffers are never kept
    EXPECT_EQ(scratch::kept(), 2u);
  }
  EXPECT_EQ(scratch::kept(), 0u);
}

TEST(Scratch, BlocksMayOutliveTheirScopeAndChangeThreads) {
  Floats survivor;
  {
    ScratchScope scope;
    { Floats a(4 * kLarge, 5.0f); }
    survivor = Floats(4 * kLarge, 7.0f);  // the kept block, handed out
  }
  for (float v : survivor) ASSERT_EQ(v, 7.0f);
  // Freed on a thread with a scope of its own: kept there, and given back when it ends.
  std::thread other([&] {
    ScratchScope scope;
    Floats moved = std::move(survivor);
    Floats().swap(moved);
    EXPECT_EQ(scratch::kept(), 1u);
  });
  other.join();
  EXPECT_EQ(scratch::kept(), 0u);
}

}  // namespace
}  // namespace flagshot
