// The save file's numbers: the C library's stand-in, which the web build uses, writes the same
// shortest text as std::to_chars and reads the same numbers as std::from_chars, and every
// number it writes reads back exactly.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/number_text.h"

namespace flagshot {
namespace {

// The reference text. std::to_chars writes no terminating NUL, so the string is cut at the end
// pointer it returns.
std::string standardText(double v) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  EXPECT_EQ(error, std::errc());
  return std::string(buffer, end);
}

// Hand-picked edge cases followed by random values. The generator is local with a fixed seed, so
// each test that calls this gets the same list and a failure can be repeated.
std::vector<double> samples() {
  std::vector<double> out = {0.0,
                             -0.0,
                             1,
                             -1,
                             0.1,
                             1.0 / 3,
                             100,
                             1283,
                             100000,
                             123456789,
                             1e15,
                             1e16,
                             1e21,
                             1e22,
                             1.5e-7,
                             0.0001,
                             0.00001,
                             5e-324,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             1.2345678901234568e20,
                             9007199254740993.0,
                             275.0 / 2.75};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 3000; ++i) {
    // Random bits reach every exponent, which a uniform draw would hardly do. Patterns that come
    // out as infinity or NaN are skipped, so callers may count on finite values.
    uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) out.push_back(any);
    // Gives whole hundredths from 0 to 10000: a draw of 0.1234567 becomes 123457, then 1234.57.
    out.push_back(std::round(unit(random) * 1e6) / 100);  // coins, knob heights, powers
  }
  return out;
}

TEST(NumberText, TheStandInWritesWhatToCharsWrites) {
  for (double v : samples()) ASSERT_EQ(portable::shortestNumberText(v), standardText(v)) << v;
  // The samples are all finite, so the infinities are checked apart.
  EXPECT_EQ(portable::shortestNumberText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(portable::shortestNumberText(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(NumberText, TheStandInReadsBackEveryNumberExactly) {
  for (double v : samples()) {
    double back = 0;
    ASSERT_TRUE(portable::readNumberText(portable::shortestNumberText(v), back)) << v;
    // Compares the bytes because == holds between 0 and -0 and would let a lost sign through.
    ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;  // -0 stays -0
  }
}

TEST(NumberText, TheStandInRefusesWhatFromCharsRefuses) {
  for (const char* text : {"", " 1", "+1", "1 ", "0x10", "1e", "--1", "1,5", "abc", "1.5.2"}) {
    double v = 0;
    auto [end, error] = std::from_chars(text, text + std::strlen(text), v);
    // std::from_chars also succeeds on a valid beginning: it reads 1 from "1,5" and stops at the
    // comma. Only a text used up to its end counts as read, so all ten texts here come out as
    // refused.
    bool standard = error == std::errc() && end == text + std::strlen(text);
    double w = 0;
    EXPECT_EQ(portable::readNumberText(text, w), standard) << "'" << text << "'";
  }
  double v = 0;
  // One text that must be read, since a reader that refused everything would pass the loop above.
  // -1.25 has an exact double, so plain equality will do.
  ASSERT_TRUE(portable::readNumberText("-12.5e-1", v));
  EXPECT_EQ(v, -1.25);
}

}  // namespace
}  // namespace flagshot
