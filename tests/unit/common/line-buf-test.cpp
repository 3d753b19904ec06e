// The output line builder's numbers in fixed columns.
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.hpp"

TEST(LineBuf, NumberInFixedColumns) {
  struct {
    long long value;
    int width;
    const char *text;
  } cases[] = {
      {42, 6, "    42"},
      {-7, 3, " -7"},
      {123456, 6, "123456"},
      {1234567, 6, "******"},
      {-12, 3, "-12"},
      {-123, 3, "***"},
      {0, 1, "0"},
      {10, 1, "*"},
      {5, 31, "                              5"},
      {5, 0, ""},
      {5, 32, ""},
  };
  for (auto &c : cases) {
    LineBuf line("<");
    line.addInt(c.value, c.width).add('>');
    EXPECT_EQ(std::string(line.view()), "<" + std::string(c.text) + ">")
        << c.value << " in " << c.width;
  }
}

TEST(LineBuf, NumberCutAtTheLineCapacity) {
  LineBuf line;
  line.blanks(LineBuf::CAPACITY - 2).addInt(12345, 5);
  EXPECT_EQ(line.len(), LineBuf::CAPACITY);
  EXPECT_EQ(std::string(line.view().substr(LineBuf::CAPACITY - 2)), "12");
}

// The digits are laid out from the right into the field; against the plain rule (the decimal
// text, blank-padded on the left, or stars when it is longer than the field) over values of
// every magnitude and sign, the extremes and every width, through both the line builder and a
// field of a record.
TEST(LineBuf, NumbersInFixedColumnsFollowThePlainRule) {
  auto model = [](long long v, int width) {
    std::string digits = std::to_string(v);
    auto w = static_cast<std::size_t>(width);
    return digits.size() > w ? std::string(w, '*') : std::string(w - digits.size(), ' ') + digits;
  };
  std::vector<long long> values = {0,
                                   -1,
                                   9,
                                   10,
                                   -10,
                                   99999,
                                   100000,
                                   -99999,
                                   -100000,
                                   std::numeric_limits<long long>::max(),
                                   std::numeric_limits<long long>::min()};
  std::mt19937_64 random(18);
  for (int i = 0; i < 4000; ++i) {
    int digits = static_cast<int>(random() % 19) + 1;
    long long magnitude = static_cast<long long>(random() % 1000000000000000000ull);
    for (int d = digits; d < 18; ++d)
      magnitude /= 10;
    values.push_back(random() % 2 ? -magnitude : magnitude);
  }
  for (long long v : values)
    for (int width = 1; width <= 31; ++width) {
      LineBuf line("<");
      line.addInt(v, width).add('>');
      ASSERT_EQ(std::string(line.view()), "<" + model(v, width) + ">") << v << " in " << width;
      std::string field(static_cast<std::size_t>(width) + 2, '#');
      formatInt(v, Slice(field.data() + 1, width));
      ASSERT_EQ(field, "#" + model(v, width) + "#") << v << " in a field of " << width;
    }
}
