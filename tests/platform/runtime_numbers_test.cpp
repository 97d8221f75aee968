/*
 * Pins down the number helpers by themselves, without a world: comparisons with a tolerance, the
 * text form of a number, and angles in degrees on a screen whose y grows downward.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/math/numbers.h"

namespace flagshot {
namespace {

TEST(RuntimeNumbers, ComparisonsAllowTheTolerance) {
  double v = 1.0 - 0.1 - 0.1 - 0.1;
  ASSERT_NE(v, 0.7);  // the reason for the tolerance
  EXPECT_TRUE(nearlyEqual(v, 0.7));
  EXPECT_FALSE(definitelyLess(v, 0.7));
  EXPECT_FALSE(definitelyGreater(0.7, v));
  // These four checks bracket the tolerance between 0.9e-5 and 1.1e-5: inside it two values are
  // equal, beyond it they are unequal and strictly ordered.
  EXPECT_TRUE(nearlyEqual(0.7, 0.7 + 0.9e-5));
  EXPECT_FALSE(nearlyEqual(0.7, 0.7 + 1.1e-5));
  EXPECT_TRUE(definitelyLess(0.7, 0.7 + 1.1e-5));
  EXPECT_TRUE(definitelyGreater(0.7 + 1.1e-5, 0.7));
}

// Whole within the tolerance shows no decimals; anything else shows two, even when they
// round to a whole number.
TEST(RuntimeNumbers, NumberText) {
  struct Case {
    double value;
    const char* text;
  };
  // 100.004 is further from 100 than the tolerance and keeps its decimals, while 5.999999 is
  // within it of 6 and shows none. A negative value that rounds to zero loses its sign, as -0.004
  // does.
  const Case cases[] = {
      {98.91, "98.91"},    {100, "100"},         {0, "0"},
      {-0.0, "0"},         {-3, "-3"},           {-2.5, "-2.50"},
      {-98.91, "-98.91"},  {100.004, "100.00"},  {99.999, "100.00"},
      {-0.004, "0.00"},    {2.5, "2.50"},        {1.0 - 0.1 - 0.1 - 0.1, "0.70"},
      {0.1 + 0.2, "0.30"}, {12.345678, "12.35"}, {1e-6, "0"},
      {5.999999, "6"},     {100.36, "100.36"},   {1 + 0.9e-5, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(RuntimeNumbers, AnglesAreDegreesCounterclockwiseOnAScreenWhoseYGrowsDown) {
  struct Case {
    double dx, dy, direction;
  };
  const Case cases[] = {{1, 0, 0},   {0, -1, 90},  {-1, 0, 180}, {0, 1, 270},
                        {1, -1, 45}, {-1, 1, 225}, {1, 1, 315},  {0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(pointDirection(10, 10, 10 + c.dx, 10 + c.dy), c.direction, 1e-12)
        << c.dx << ", " << c.dy;
  }
  // Exact at quarter turns, so axis motion adds no crumbs.
  EXPECT_EQ(degCos(90), 0);
  EXPECT_EQ(degSin(180), 0);
  EXPECT_EQ(degCos(-90), 0);
  EXPECT_EQ(degSin(450), 1);
  EXPECT_EQ(normalizeDegrees(-90), 270);
  EXPECT_EQ(normalizeDegrees(720), 0);
  // Adding 360 to so small a negative number rounds to exactly 360, which is outside the half-open
  // range from 0 to 360.
  double tiny = normalizeDegrees(-1e-20);
  EXPECT_TRUE(tiny >= 0 && tiny < 360) << tiny;
}

}  // namespace
}  // namespace flagshot
